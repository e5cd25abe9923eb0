// cavetool check and diff as a user runs them: the real binary on sets the tests write.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "core/file_io.h"
#include "exchange/cave_set_file.h"
#include "tests/cli/clean_cave.h"
#include "tests/cli/run_tool.h"
#include "tests/cli/tool_files.h"
#include "tests/support/fixtures.h"
#include "tests/support/temp_dir.h"

namespace cave {
namespace {

using testing::CleanCave;
using testing::RunCavetool;

using testing::RecordOf;

// Takes WriteSet, Write and Path from ToolFileTest and adds nothing, so these tests make their
// input files the same way as the other tool tests.
class CheckDiffTest : public testing::ToolFileTest {};

using testing::Lines;

TEST_F(CheckDiffTest, CheckListsEachSlipOfEachCaveAndChangesNoFile) {
  TACave slips = CleanCave();
  slips.Name = "Slips";
  slips.CaveTime = 0;
  slips.Cell(0, 2) = kSpace;
  // Two clean inputs, a set of two caves and a single record, must both pass in one run.
  const std::string clean = WriteSet("clean.cav", {CleanCave(), CleanCave()});
  const std::string record = Write("clean.rec", RecordOf(CleanCave()));
  const std::string mixed = WriteSet("mixed.cav", {CleanCave(), slips});
  const Bytes clean_bytes = ReadWholeFile(clean);
  const Bytes mixed_bytes = ReadWholeFile(mixed);

  const auto passed = RunCavetool({"check", clean, record});
  EXPECT_EQ(passed.status, 0) << passed.out << passed.err;
  // A pass prints nothing on either stream, not even a summary.
  EXPECT_EQ(passed.out + passed.err, "");

  const auto found = RunCavetool({"check", clean, mixed});
  EXPECT_EQ(found.status, 1) << found.err;
  // Only the second cave of mixed gives lines, prefixed with the file, the cave's index and its
  // name; the cave time finding comes before the ring finding, and the clean file adds none.
  EXPECT_EQ(Lines(found.out),
            (std::vector<std::string>{
                mixed + ": cave 1 \"Slips\": the cave time is 0",
                mixed + ": cave 1 \"Slips\": (0, 2): 1 cell of the outer ring is not tile 2 "
                        "(Iron wall): (0, 2) tile 0 (Space)",
            }));
  // The bytes are compared before and after the runs, so check must only read its files.
  EXPECT_EQ(ReadWholeFile(clean), clean_bytes);
  EXPECT_EQ(ReadWholeFile(mixed), mixed_bytes);
}

TEST_F(CheckDiffTest, CheckJsonHoldsTheSameFindingsWithStableFields) {
  TACave c = CleanCave();
  // \xE9 is a Latin-1 é, and the JSON below expects "Café" in UTF-8, so the name is converted when
  // it is printed.
  c.Name = "Caf\xE9";
  c.Cell(1, 1) = kSpace;  // a missing tile, no cell; and its position, at a cell
  const std::string set = WriteSet("set.cav", {c});
  const auto text = RunCavetool({"check", set});
  const auto json = RunCavetool({"check", set, "--json"});
  EXPECT_EQ(json.status, 1);
  const auto findings = nlohmann::json::parse(json.out);
  ASSERT_TRUE(findings.is_array());
  // One JSON object for each text line: both forms list the same findings.
  ASSERT_EQ(findings.size(), Lines(text.out).size()) << text.out;
  const auto expected = nlohmann::json::parse(R"json([
    {"file": null, "cave": 0, "name": "Café", "x": null, "y": null, "kind": "missing-tile",
     "message": "no player 1 start (tile 22) in the cave"},
    {"file": null, "cave": 0, "name": "Café", "x": 1, "y": 1, "kind": "position-mismatch",
     "message": "P1StartX/P1StartY name this cell, but it holds tile 0 (Space), not the player 1 start (tile 22)"
}
  ])json");
  for (std::size_t i = 0; i < findings.size(); ++i) {
    nlohmann::json want = expected[i];
    // The file field holds the path the test wrote, so it is set here; the missing-tile finding
    // names no cell, so its x and y are null.
    want["file"] = set;
    EXPECT_EQ(findings[i], want);
  }
  // Nothing found is an empty array.
  const auto none = RunCavetool({"check", "--json", WriteSet("clean.cav", {CleanCave()})});
  EXPECT_EQ(none.status, 0);
  EXPECT_EQ(nlohmann::json::parse(none.out), nlohmann::json::array());
}

// An unsound file is reported line for line as validate reports it; the caves that can be
// read are still checked.
TEST_F(CheckDiffTest, CheckReportsAnUnsoundFileAsValidateDoes) {
  TACave slips = CleanCave();
  slips.P1ReqDias = 9;
  TACave bad_tile = CleanCave();
  bad_tile.Cell(5, 4) = 46;  // no tile: a corner of the ring
  const std::vector<Bytes> records = {RecordOf(bad_tile), RecordOf(slips)};
  // Built from the records directly: bad_tile keeps code 46 in a corner of the ring, and slips
  // needs 9 gems, two slips of different kinds.
  const std::string set = Write("set.cav", *BuildCaveSet(records).bytes);
  const std::string junk = Write("junk.cav", Bytes{'h', 'i'});
  for (const std::string& file : {set, junk}) {
    const auto validate = RunCavetool({"validate", file});
    const auto check = RunCavetool({"check", file});
    EXPECT_EQ(check.status, 1);
    ASSERT_FALSE(validate.out.empty());
    // For the set with a bad tile and for a two-byte file that is no set, check's output must
    // begin with validate's output exactly; rfind with position 0 is a test for a prefix.
    EXPECT_EQ(check.out.rfind(validate.out, 0), 0u) << "validate:\n"
                                                    << validate.out << "check:\n"
                                                    << check.out;
  }
  // After validate's lines, the caves are still checked: code 46 counts as a gap in the ring, and
  // the second cave, never renamed, shows as "Clean".
  const auto check = RunCavetool({"check", set});
  EXPECT_NE(check.out.find(set + ": cave 0 \"Clean\": (5, 4): 1 cell of the outer ring is not "
                                 "tile 2 (Iron wall): (5, 4) tile 46"),
            std::string::npos)
      << check.out;
  EXPECT_NE(check.out.find(set + ": cave 1 \"Clean\": player 1 must collect 9 gems"),
            std::string::npos)
      << check.out;

  const auto missing = RunCavetool({"check", Path("missing.cav"), set});
  EXPECT_EQ(missing.status, 1);
  // A file that cannot be opened is reported on stderr, and the status is 1, as it is for
  // findings.
  EXPECT_NE(missing.err.find(Path("missing.cav") + ": Cannot open file"), std::string::npos);
}

// A version-1 cave is checked as the import makes it, before a record keeps one byte of
// each position: its player 1 start lies at column -16.
TEST_F(CheckDiffTest, CheckTakesAVersion1CaveAsTheEditorImportsIt) {
  const std::string v1 = Write(
      "old.cav", testing::Hex("31 42 26 4E 65 67 0D 0A 23 25"  // 1B, score, "Neg", 5 x 3 cells
                              "31 35 30 30 32 30 30 33 30 30 34 30 30 30 35 30 30 36"
                              "10 21 24 21 22 21 23 21 0A"  // positions: P1Start byte 16
                              "FE 22 25"));                 // five iron walls
  const auto run = RunCavetool({"check", v1});
  EXPECT_EQ(run.status, 1);
  // The line shows the column as -16, so the imported position is read as signed before it is
  // checked against the cave's 5 x 3 size.
  EXPECT_NE(run.out.find(v1 + ": cave 0 \"Neg\": (-16, 1): P1StartX/P1StartY name this cell, "
                              "outside the cave (columns 0 to 4, rows 0 to 2)"),
            std::string::npos)
      << run.out;
}

// Each case writes both sets, runs diff, and expects status 0 only when nothing differs, 1
// otherwise; renamed keeps every cell of b, and painted changes two of c's cells and its time.
TEST_F(CheckDiffTest, DiffNamesWhatChangedBetweenTwoSets) {
  TACave a = CleanCave(), b = CleanCave(), c = CleanCave(), d = CleanCave();
  a.Name = "Alpha";
  b.Name = "Beta";
  b.Cell(2, 3) = kStone;
  c.Name = "Gamma";
  c.Cell(3, 1) = kGem;
  d.Name = "Delta";
  TACave renamed = b;
  renamed.Name = "Beta II";
  TACave painted = c;
  painted.Cell(1, 3) = kGem;
  painted.Cell(4, 1) = 45;
  painted.CaveTime = 250;
  struct Case {
    const char* what;
    std::vector<TACave> before, after;
    int status;
    std::string out;
  };
  // The painted cells are listed in row order, (4, 1) before (1, 3), out of the 30 cells of the
  // clean 6 x 5 cave.
  const Case cases[] = {
      {"identical", {a, b, c}, {a, b, c}, 0, ""},
      {"a moved cave", {a, b, c}, {b, c, a}, 1, "cave 0 -> 2 \"Alpha\": moved\n"},
      {"a renamed cave",
       {a, b, c},
       {a, renamed, c},
       1,
       "cave 1 \"Beta II\": changed\n  Name: \"Beta\" -> \"Beta II\"\n"},
      {"painted cells",
       {a, b, c},
       {a, b, painted},
       1,
       "cave 2 \"Gamma\": changed\n"
       "  CaveTime: 100 -> 250\n"
       "  cells: 2 of 30 differ\n"
       "    (4, 1): tile 0 (Space) -> tile 45 (Decremental Teleport)\n"
       "    (1, 3): tile 0 (Space) -> tile 6 (Gem)\n"},
      {"an added cave", {a, b}, {a, d, b}, 1, "cave 1 \"Delta\": added\n"},
      {"a removed cave", {a, b, c}, {a, c}, 1, "cave 1 \"Beta\": removed\n"},
  };
  for (const Case& k : cases) {
    const std::string before = WriteSet("before.cav", k.before);
    const std::string after = WriteSet("after.cav", k.after);
    const Bytes before_bytes = ReadWholeFile(before);
    const auto run = RunCavetool({"diff", before, after});
    EXPECT_EQ(run.status, k.status) << k.what << "\n" << run.err;
    EXPECT_EQ(run.out, k.out) << k.what;
    // Only before.cav is compared after the run, to show that diff did not write it.
    EXPECT_EQ(ReadWholeFile(before), before_bytes) << k.what;
  }
  // A record holds the same one cave as a set of it.
  const auto same = RunCavetool({"diff", Write("a.rec", RecordOf(a)), WriteSet("a.cav", {a})});
  // A record file and a set holding only that cave compare as identical, so the status is 0.
  EXPECT_EQ(same.status, 0) << same.out << same.err;
}

// As diff does: 2 when a file cannot be compared, naming the file.
TEST_F(CheckDiffTest, DiffExitsWith2ForAFileItCannotRead) {
  const std::string set = WriteSet("set.cav", {CleanCave()});
  // The expected message names byte 4, the fifth and last byte of this file.
  const std::string junk = Write("junk.cav", Bytes{'Q', 'N', 'C', 'S', 0});
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"diff", set, Path("missing.cav")}, Path("missing.cav") + ": Cannot open file"},
      {{"diff", junk, set}, junk + ": byte 4: "},
  };
  // Status 2 sets a file that cannot be compared apart from status 1, a difference found; stdout
  // stays empty, and stderr names the file.
  for (const auto& [args, expected] : cases) {
    const auto run = RunCavetool(args);
    EXPECT_EQ(run.status, 2) << expected;
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(expected), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace cave
