// cavetool fill as a user runs it: the real binary fills one cave of a set, leaves every other
// record and the input as they were, and refuses a request it cannot fill in one line.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "core/file_io.h"
#include "editor/cell_edits.h"
#include "editor/seeded_fill.h"
#include "exchange/cave_set_file.h"
#include "tests/cli/run_tool.h"
#include "tests/cli/tool_files.h"
#include "tests/support/fixtures.h"

namespace cave {
namespace {

using testing::Lines;
using testing::RunCavetool;

class FillTest : public testing::ToolFileTest {
 protected:
  // Three caves: random ones before and after, and between them `middle`.
  std::string ThreeCaves(const TACave& middle) {
    return WriteSet(
        "set.cav", {testing::MakeRandomCave(30, 20, 1), middle, testing::MakeRandomCave(9, 40, 2)});
  }

  std::vector<Bytes> Records(const std::string& path) {
    SetParse parsed = ParseCaveSet(ReadWholeFile(path));
    EXPECT_EQ(parsed.problem, SetProblem::kNone) << path;
    return parsed.records;
  }
};

TACave Decoded(ByteView record) {
  TACave cave;
  ProgressPort quiet;
  EXPECT_EQ(ReadCaveRecord(record, cave, quiet), RecordRead::kRead);
  RecountTiles(cave);
  return cave;
}

// An iron ring around inner cells of tile 5.
TACave Walled(int columns, int rows) {
  TACave cave;
  cave.MaxX = static_cast<std::uint8_t>(columns - 1);
  cave.MaxY = static_cast<std::uint8_t>(rows - 1);
  for (int x = 0; x < columns; ++x)
    for (int y = 0; y < rows; ++y) cave.Cell(x, y) = IsInnerCell(cave, x, y) ? 5 : kIronWall;
  return cave;
}

// Seed 0 draws the rests 535, 700 and 679 first: with 600 per mille of gems the column's
// three cells become gem, dirt, dirt.
TEST_F(FillTest, FillsTheCaveAskedForAndKeepsTheOtherRecordsAndTheInput) {
  const std::string set = ThreeCaves(Walled(5, 6));
  const Bytes input = ReadWholeFile(set);
  const std::string out = Path("out.cav");
  const auto run = RunCavetool({"fill", set, "--cave", "1", "--rect", "2,1,1,3", "--base", "1",
                                "--tile", "6:600", "--seed", "0", "-o", out});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(ReadWholeFile(set), input);

  const std::vector<Bytes> before = Records(set), after = Records(out);
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after[0], before[0]);
  EXPECT_EQ(after[2], before[2]);
  TACave expected = Walled(5, 6);
  expected.Cell(2, 1) = kGem;
  expected.Cell(2, 2) = 1;
  expected.Cell(2, 3) = 1;
  RecountTiles(expected);
  EXPECT_TRUE(Decoded(after[1]) == expected);
  EXPECT_EQ(RunCavetool({"validate", out}).status, 0);
}

// The binary gives the cells the fill gives in the editor, for each mirror, seeds at both
// ends of their range, the default rectangle and one across the axes.
TEST_F(FillTest, WritesWhatTheEditorsFillWrites) {
  TACave middle = testing::MakeRandomCave(40, 25, 3);
  const std::string set = ThreeCaves(middle);
  const std::vector<Bytes> before = Records(set);
  const TACave read = Decoded(before[1]);
  struct Case {
    std::vector<std::string> extra;
    MirrorMode mode;
    FillRect rect;
    std::uint32_t seed;
  };
  const Case cases[] = {
      {{"--seed", "4294967295"}, MirrorMode::kOff, InnerRect(read), 4294967295u},
      {{"--seed", "0", "--mirror", "left-right", "--rect", "3,2,30,9"},
       MirrorMode::kLeftRight,
       {3, 2, 30, 9},
       0},
      {{"--seed", "77", "--mirror", "top-bottom", "--rect", "0,0,41,26"},
       MirrorMode::kTopBottom,
       {0, 0, 41, 26},
       77},
      {{"--seed", "0012345", "--mirror", "point", "--rect", "25,15,6,10"},
       MirrorMode::kPoint,
       {25, 15, 6, 10},
       12345},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string out = Path("out" + std::to_string(n++) + ".cav");
    std::vector<std::string> args = {"fill",   set,      "--cave", "1",      "--base",
                                     "7",      "--tile", "24:150", "--tile", "6:0",
                                     "--tile", "0:300",  "-o",     out};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const auto run = RunCavetool(args);
    ASSERT_EQ(run.status, 0) << run.err;
    TACave expected = read;
    CellWriter writer(expected);
    writer.Begin();
    ASSERT_TRUE(ApplyFill(writer, {7, {{24, 150}, {6, 0}, {0, 300}}, c.seed, c.rect}, c.mode));
    writer.Finish();
    const std::vector<Bytes> after = Records(out);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_TRUE(Decoded(after[1]) == expected) << n;
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[2], before[2]);
    EXPECT_EQ(RunCavetool({"validate", out}).status, 0) << n;
  }
}

TEST_F(FillTest, RefusesARequestItCannotFillInOneLine) {
  const std::string set = ThreeCaves(Walled(20, 10));  // cave 1: columns 0..19, rows 0..9
  const Bytes input = ReadWholeFile(set);
  const std::string out = Path("out.cav");
  // A sound request with the options of a case put in: a case's --cave, --base or --seed
  // stands for the request's, its other options are added.
  using Options = std::vector<std::pair<std::string, std::string>>;
  auto request = [&](const Options& changed) {
    std::map<std::string, std::string> once = {{"--cave", "1"}, {"--base", "1"}, {"--seed", "5"}};
    std::vector<std::string> args = {"fill", set, "-o", out};
    for (const auto& [option, value] : changed) {
      if (once.count(option)) {
        once[option] = value;
      } else {
        args.insert(args.end(), {option, value});
      }
    }
    for (const auto& [option, value] : once) args.insert(args.end(), {option, value});
    return args;
  };
  const Options cases[] = {
      {{"--tile", "6:600"}, {"--tile", "7:401"}},
      {{"--tile", "6:1001"}},
      {{"--tile", "6:-1"}},
      {{"--tile", "6:lots"}},
      {{"--tile", "6"}},
      {{"--tile", "20:10"}},
      {{"--tile", "23:0"}},
      {{"--base", "21"}},
      {{"--base", "46"}},
      {{"--base", "stone"}},
      {{"--tile", "46:10"}},
      {{"--tile", "6:1"},
       {"--tile", "6:1"},
       {"--tile", "6:1"},
       {"--tile", "6:1"},
       {"--tile", "6:1"}},
      {{"--rect", "0,0,21,10"}},
      {{"--rect", "0,0,20,11"}},
      {{"--rect", "-1,0,2,2"}},
      {{"--rect", "19,9,2,1"}},
      {{"--rect", "3,3,0,2"}},
      {{"--rect", "3,3,2,0"}},
      {{"--rect", "3,3,2"}},
      {{"--rect", "3,3,2,2,2"}},
      {{"--rect", "99999999999999999999999,0,1,1"}},
      {{"--seed", "4294967296"}},
      {{"--seed", "-1"}},
      {{"--seed", "12ab"}},
      {{"--seed", "0x10"}},
      {{"--cave", "3"}},
      {{"--cave", "-1"}},
      {{"--cave", "one"}},
      {{"--mirror", "diagonal"}},
  };
  for (const Options& changed : cases) {
    const std::vector<std::string> args = request(changed);
    const auto run = RunCavetool(args);
    EXPECT_EQ(run.status, 2) << ::testing::PrintToString(args) << run.err;
    EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(std::filesystem::exists(out)) << ::testing::PrintToString(args);
  }
  EXPECT_EQ(ReadWholeFile(set), input);
  // The same request with sound values fills.
  EXPECT_EQ(RunCavetool(request({{"--rect", "0,0,20,10"}, {"--tile", "6:1000"}})).status, 0);
}

TEST_F(FillTest, AFileThatIsNoSoundSetFailsWithStatus1) {
  const std::string set = ThreeCaves(Walled(8, 8));
  Bytes cut = ReadWholeFile(set);
  cut.resize(cut.size() - 30);
  Bytes bad_cell = ReadWholeFile(set);
  bad_cell[bad_cell.size() - 3] = 200;  // a cell of the last cave that names no tile
  const std::string files[] = {Path("missing.cav"), Write("cut.cav", cut),
                               Write("bad-cell.cav", bad_cell),
                               Write("record.rec", testing::RecordOf(Walled(8, 8)))};
  for (const std::string& file : files) {
    const auto run = RunCavetool(
        {"fill", file, "--cave", "0", "--base", "1", "--seed", "1", "-o", Path("out.cav")});
    EXPECT_EQ(run.status, 1) << file << ": " << run.err;
    EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
    EXPECT_FALSE(std::filesystem::exists(Path("out.cav")));
  }
}

}  // namespace
}  // namespace cave
