// cavetool as a user runs it: the real binary on real files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>

#include "core/file_io.h"
#include "exchange/cave_set_file.h"
#include "tests/cli/run_tool.h"
#include "tests/cli/tool_files.h"
#include "tests/support/fixtures.h"
#include "tests/support/temp_dir.h"

namespace cave {
namespace {

namespace fs = std::filesystem;
using testing::RunCavetool;

class CavetoolTest : public testing::ToolFileTest {
 protected:
  // Turns the text into bytes one char per byte, with no re-encoding, so a JSON dump that is
  // already UTF-8 is stored exactly as the tool printed it. Returns what Write returns, which
  // later lines pass on as the file's path.
  std::string WriteText(const std::string& name, const std::string& text) {
    return Write(name, Bytes(text.begin(), text.end()));
  }

  // Whole file as bytes, so results compare byte for byte rather than by parsed content.
  Bytes Read(const std::string& path) { return ReadWholeFile(path); }
};

// Six caves: five random ones from seeds 100 to 104, repeatable from run to run, then a default
// cave. The random ones range from a single cell up to 256 x 255 cells.
std::vector<TACave> SampleCaves() {
  std::vector<TACave> caves;
  unsigned seed = 100;
  // Each pair is the MaxX and MaxY given to MakeRandomCave, so {0, 0} is a one-cell cave and {255,
  // 254} is 256 columns by 255 rows.
  for (auto [w, h] : {std::pair{0, 0}, {19, 11}, {255, 3}, {39, 21}, {255, 254}}) {
    caves.push_back(testing::MakeRandomCave(w, h, seed++));
  }
  // The names cover a Latin-1 name, an empty name and a 50-character name. Fifty is one under the
  // 51 characters that build refuses below.
  caves[1].Name = "Caf\xE9 na\xEFve";  // Latin-1 letters travel through JSON as UTF-8
  caves[2].Name = "";
  caves[3].Name = std::string(50, 'Z');
  // The default cave is appended last, so it is cave 5 of the set.
  GridPort grid;
  caves.emplace_back();
  CreateDefaultCave(caves.back(), grid);
  return caves;
}

// If the rebuilt set matches byte for byte, the JSON carries every field and name exactly,
// including the Latin-1 letters that go out as UTF-8 and come back.
TEST_F(CavetoolTest, DumpThenBuildGivesBackTheSameBytes) {
  const std::string set = WriteSet("set.cav", SampleCaves());
  const auto dumped = RunCavetool({"dump", set});
  ASSERT_EQ(dumped.status, 0) << dumped.err;
  WriteText("set.json", dumped.out);
  const auto built = RunCavetool({"build", Path("set.json"), "-o", Path("again.cav")});
  ASSERT_EQ(built.status, 0) << built.err;
  EXPECT_EQ(Read(Path("again.cav")), Read(set));

  // One cave of it, as a single record, is the record the set holds.
  const auto one = RunCavetool({"dump", set, "--cave", "1"});
  ASSERT_EQ(one.status, 0) << one.err;
  WriteText("one.json", one.out);
  ASSERT_EQ(RunCavetool({"build", Path("one.json"), "-o", Path("one.rec"), "--record"}).status, 0);
  ASSERT_EQ(RunCavetool({"extract", set, "--cave", "1", "-o", Path("extracted.rec")}).status, 0);
  EXPECT_EQ(Read(Path("one.rec")), Read(Path("extracted.rec")));
  // The record's name is back in Latin-1 bytes, so the UTF-8 of the JSON was converted on the way
  // in.
  EXPECT_EQ(RecordListText(Read(Path("one.rec"))), "Caf\xE9 na\xEFve");
}

// The cave is 3 columns by 2 rows. The counts are never set on c, so the GemCount and SkullCount
// of 1 come from the grid that was written. Cells is a list of rows, so Cell(x, y) appears at
// Cells[y][x]: Cell(1, 0) is row 0, column 1.
TEST_F(CavetoolTest, DumpWritesTheFieldsCountsAndRowsOfCells) {
  TACave c;
  c.MaxX = 2;
  c.MaxY = 1;
  // Latin-1 0xC5 must come out as the two UTF-8 bytes C3 85.
  c.Name = "\xC5sa";
  c.CaveTime = 1234;
  c.Cell(1, 0) = kGem;
  c.Cell(2, 1) = 12;
  ProgressPort quiet;
  Bytes record;
  WriteCaveRecord(c, record, quiet);
  const auto run = RunCavetool({"dump", Write("c.rec", record)});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto j = nlohmann::json::parse(run.out);
  const auto& cave = j.at("caves").at(0);
  EXPECT_EQ(cave.at("Name"), "\xC3\x85sa");
  EXPECT_EQ(cave.at("CaveTime"), 1234);
  EXPECT_EQ(cave.at("GemCount"), 1);
  EXPECT_EQ(cave.at("SkullCount"), 1);
  EXPECT_EQ(cave.at("Cells"), nlohmann::json::parse("[[0,6,0],[0,0,12]]"));
}

// The output has a summary line, then a header line, then one row per cave. Alignment is checked
// by screen width, not by bytes.
TEST_F(CavetoolTest, InfoListsEveryCaveAligned) {
  const std::string set = WriteSet("set.cav", SampleCaves());
  const auto run = RunCavetool({"info", set});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find(set + ": cave set, 6 caves"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("256 x 256   1842"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Caf\xC3\xA9 na\xC3\xAFve"), std::string::npos) << run.out;
  // Every row of the table is as wide as its header, in characters on the screen; control
  // characters of a name never break a row.
  auto width = [](const std::string& utf8) {
    // Counts each byte that does not match 10xxxxxx, so each UTF-8 character counts once. For
    // example, the bytes C3 A9 of é count as 1.
    return std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; });
  };
  std::istringstream lines(run.out);
  std::string line, header;
  std::getline(lines, line);
  std::getline(lines, header);
  int rows = 0;
  while (std::getline(lines, line)) {
    EXPECT_EQ(width(line), width(header)) << line;
    ++rows;
  }
  // One row for each of the six sample caves.
  EXPECT_EQ(rows, 6);
}

TEST_F(CavetoolTest, ValidateFindsEachProblem) {
  const Bytes good = testing::ReadFixture("default_record.bin");
  Bytes bad_tile = good;
  bad_tile[53] = 46;  // the first grid token after the leading 255: a tile code too high
  Bytes no_trailer = good;
  no_trailer.pop_back();
  Bytes bad_kind = good;
  // Only this one byte changes, so the reported kind 7 is the only fault in the record.
  bad_kind[6] = 7;
  // BuildCaveSet is assumed to succeed on two sound records; its bytes are used without a check.
  const Bytes set = *BuildCaveSet({good, good}).bytes;
  Bytes cut_set = set;
  cut_set.resize(set.size() - 5);
  Bytes set_with_junk = set;
  set_with_junk.push_back(9);
  // Keeps 59 bytes and then appends a 0 as the trailing byte. The record still ends properly, so
  // its one fault is a grid far shorter than the cave needs.
  Bytes short_grid = good;
  short_grid.resize(52 + 7);
  short_grid.push_back(0);

  // Each case pairs a file with a piece of the message that validate must print for it. The search
  // is by substring, so fragments such as "damaged" stay loose on purpose.
  const std::pair<Bytes, std::string> cases[] = {
      {bad_tile, "cave 0: byte 53: 46 is not a tile code"},
      {no_trailer, "lacks its trailing byte"},
      {bad_kind, "byte 6: cave kind 7"},
      {cut_set, "damaged"},
      {set_with_junk, "1 bytes after the last record"},
      {short_grid, "the grid holds 257 cells but the cave has 65536 cells"},
      {Bytes{'Q', 'N', '2', 'C', ':', 0}, "ends before its grid section"},
      {Bytes{'h', 'e', 'l', 'l', 'o'}, "byte 0: not a cave set"},
      {Bytes{'1', 'A', '$', 'n', 'o', ' ', 'e', 'n', 'd'}, "carriage return"},
  };
  int i = 0;
  for (const auto& [bytes, expected] : cases) {
    const std::string path = Write("bad" + std::to_string(i++) + ".cav", bytes);
    const auto run = RunCavetool({"validate", path});
    EXPECT_EQ(run.status, 1) << expected;
    // Every report line begins with the file's path and a colon.
    EXPECT_NE(run.out.find(path + ": "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(expected), std::string::npos)
        << "wanted: " << expected << "\ngot: " << run.out;
  }
  // A sound set, record and version-1 cave pass together.
  const auto run = RunCavetool({"validate", Write("good.cav", set), Write("good.rec", good),
                                testing::FixturePath("v1_first.cav")});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.out, "");
}

// Starts from a sound dump of a cave with MaxX 3 and MaxY 2, so 4 columns by 3 rows. Each case
// breaks one thing, and the message must name the JSON path of that thing.
TEST_F(CavetoolTest, BuildNamesTheJsonPathOfEachError) {
  const auto dumped =
      RunCavetool({"dump", WriteSet("set.cav", {testing::MakeRandomCave(3, 2, 1)})});
  ASSERT_EQ(dumped.status, 0);
  const auto base = nlohmann::json::parse(dumped.out);
  struct Case {
    const char* expected;
    std::function<void(nlohmann::json&)> change;
  };
  const Case cases[] = {
      {"caves[0].Cells[1][2]: 46 is not a tile code",
       [](auto& j) { j["caves"][0]["Cells"][1][2] = 46; }},
      {"caves[0].CaveTime: 25600 is not in 0..25599 (too large)",
       [](auto& j) { j["caves"][0]["CaveTime"] = 25600; }},
      {"caves[0].P1EndY: -1 is not in 0..255", [](auto& j) { j["caves"][0]["P1EndY"] = -1; }},
      {"caves[0].MaxX: \"3\" is not a whole number", [](auto& j) { j["caves"][0]["MaxX"] = "3"; }},
      {"caves[0].MaxY: 2.5 is not a whole number", [](auto& j) { j["caves"][0]["MaxY"] = 2.5; }},
      // Whole numbers too large for 64 bits or written as doubles are still whole numbers.
      {"caves[0].MaxX: 1e+30 is not in 0..255 (too large)",
       [](auto& j) { j["caves"][0]["MaxX"] = 1e30; }},
      {"caves[0].Delayer: 18446744073709551615 is not in 0..25599 (too large)",
       [](auto& j) { j["caves"][0]["Delayer"] = 18446744073709551615u; }},
      {"caves[0].LavaGrow: -9223372036854775808 is not in 0..25599 (too small)",
       [](auto& j) { j["caves"][0]["LavaGrow"] = std::numeric_limits<std::int64_t>::min(); }},
      {"caves[0].Cells[0][1]: 1e+300 is not a tile code",
       [](auto& j) { j["caves"][0]["Cells"][0][1] = 1e300; }},
      {"caves[0].Name: 51 characters",
       [](auto& j) { j["caves"][0]["Name"] = std::string(51, 'a'); }},
      {"caves[0].Name: holds", [](auto& j) { j["caves"][0]["Name"] = "\xC3\xBF"; }},
      {"caves[0].Name: holds a character that is not Latin-1",
       [](auto& j) { j["caves"][0]["Name"] = "\xE2\x82\xAC"; }},
      {"caves[0].Cells: 2 rows, but MaxY 2 needs 3",
       [](auto& j) { j["caves"][0]["Cells"].erase(0); }},
      {"caves[0].Cells[0]: 3 cells, but MaxX 3 needs 4",
       [](auto& j) { j["caves"][0]["Cells"][0].erase(0); }},
      {"caves[0]: LavaEnd is missing", [](auto& j) { j["caves"][0].erase("LavaEnd"); }},
      {"caves[0].Lava: not a field of a cave", [](auto& j) { j["caves"][0]["Lava"] = 1; }},
      {"caves: 255 caves",
       [](auto& j) {
         // The elements are 0, not cave objects, yet the expected error is the count. So too many
         // caves is reported before any cave is checked.
         j["caves"] = nlohmann::json::array();
         for (int i = 0; i < 255; ++i) j["caves"].push_back(0);
       }},
  };
  // old.cav holds "old" before every case. A failed build must leave it untouched, so the output
  // may not be opened or truncated before the input checks pass.
  WriteText("old.cav", "old");
  for (const Case& c : cases) {
    nlohmann::json j = base;
    c.change(j);
    // in.json is overwritten each case at the same path, so the expected prefix stays the same.
    const auto run = RunCavetool({"build", WriteText("in.json", j.dump()), "-o", Path("old.cav")});
    EXPECT_EQ(run.status, 1) << c.expected;
    EXPECT_NE(run.err.find(Path("in.json") + ": " + c.expected), std::string::npos)
        << "wanted: " << c.expected << "\ngot: " << run.err;
    EXPECT_EQ(Read(Path("old.cav")), (Bytes{'o', 'l', 'd'})) << "a failed build wrote its output";
  }
}

// Numbers beyond a double end the JSON parse itself; build reports them as any bad JSON.
TEST_F(CavetoolTest, BuildReportsNumbersBeyondADoubleInOneLine) {
  const std::string cases[] = {
      R"({"caves":[{"Name":"x","MaxX":1e3333}]})",
      R"({"caves":[{"Name":"x","MaxX":-1e400}]})",
      R"({"caves":[{"Name":"x","Cells":[[1e999999999999999999]]}]})",
  };
  WriteText("old.cav", "old");
  for (const std::string& text : cases) {
    const std::string in = WriteText("in.json", text);
    const auto run = RunCavetool({"build", in, "-o", Path("old.cav")});
    EXPECT_EQ(run.status, 1) << text << "\n" << run.err;
    // rfind with position 0 tests that the message starts with the path.
    EXPECT_EQ(run.err.rfind(in + ": ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find("number overflow"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("json.exception"), std::string::npos) << "the library's own tag";
    // Exactly one newline means a one-line message, with no second line from the JSON library.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(Read(Path("old.cav")), (Bytes{'o', 'l', 'd'})) << "a failed build wrote its output";
  }
}

TEST_F(CavetoolTest, BuildRefusesARecordTooLongForASet) {
  TACave chess;
  chess.MaxX = 255;
  chess.MaxY = 255;
  chess.Name = "Chess";
  // (x + y) % 2 gives tiles 0 and 1 in a checkerboard: no two side-by-side cells share a tile,
  // across the largest grid of 256 x 256.
  for (int x = 0; x < 256; ++x) {
    for (int y = 0; y < 256; ++y) chess.Cell(x, y) = static_cast<TileCode>((x + y) % 2);
  }
  ProgressPort quiet;
  Bytes record;
  WriteCaveRecord(chess, record, quiet);
  const auto dumped = RunCavetool({"dump", Write("chess.rec", record)});
  ASSERT_EQ(dumped.status, 0);
  WriteText("chess.json", dumped.out);
  const auto as_set = RunCavetool({"build", Path("chess.json"), "-o", Path("chess.cav")});
  EXPECT_EQ(as_set.status, 1);
  // The refusal names the cave by its index and its name.
  EXPECT_NE(as_set.err.find("Cave 0 \"Chess\""), std::string::npos) << as_set.err;
  EXPECT_FALSE(fs::exists(Path("chess.cav")));
  // As a single record it is fine: records of the largest caves only do not fit a set.
  EXPECT_EQ(RunCavetool({"build", Path("chess.json"), "-o", Path("chess2.rec"), "--record"}).status,
            0);
  // Dumping a record and building it back gives the very bytes WriteCaveRecord wrote.
  EXPECT_EQ(Read(Path("chess2.rec")), record);
}

// Bad arguments give status 2 and a non-empty stderr. --help on a subcommand instead gives status
// 0 and lists its options.
TEST_F(CavetoolTest, WrongUsageExitsWith2) {
  const std::string set = WriteSet("set.cav", {testing::MakeRandomCave(3, 2, 1)});
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"frobnicate"},
      {"dump"},
      {"dump", set, "--cave", "one"},
      {"build", set},
      {"extract", set, "-o", Path("x.rec")},
      {"render", set},
      {"info", set, "--bogus"},
      {"check"},
      {"check", set, "--bogus"},
      {"diff", set},
      {"diff", set, set, set},
      {"fill", set, "--cave", "0", "--base", "1", "-o", Path("x.cav")},  // no --seed
  };
  for (const auto& args : cases) {
    const auto run = RunCavetool(args);
    EXPECT_EQ(run.status, 2) << ::testing::PrintToString(args);
    EXPECT_FALSE(run.err.empty());
  }
  const auto help = RunCavetool({"extract", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--cave"), std::string::npos);
}

// A file that is missing or unsound, or a cave index out of range, gives status 1 and a stderr
// message with the expected text.
TEST_F(CavetoolTest, UnsoundInputExitsWith1AndNamesTheFile) {
  const std::string set = WriteSet("set.cav", {testing::MakeRandomCave(3, 2, 1)});
  const std::string junk = WriteText("junk.txt", "hello");
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"info", Path("missing.cav")}, Path("missing.cav") + ": Cannot open file"},
      {{"info", junk}, junk + ": not a cave set"},
      {{"dump", set, "--cave", "1"}, set + ": holds 1 cave; there is no cave 1"},
      {{"extract", set, "--cave", "-1", "-o", Path("x.rec")}, "there is no cave -1"},
      {{"extract", testing::FixturePath("default_record.bin"), "--cave", "0", "-o", Path("x.rec")},
       "not a cave set"},
      {{"import-v1", set, "-o", Path("x.cav")}, set + ": It is not a Quarrion 1 cave!"},
      {{"render", set, "-o", Path("x.png"), "--gfx", Path("nowhere")},
       "cannot read the tile picture"},
  };
  for (const auto& [args, expected] : cases) {
    const auto run = RunCavetool(args);
    EXPECT_EQ(run.status, 1) << expected;
    EXPECT_NE(run.err.find(expected), std::string::npos)
        << "wanted: " << expected << "\ngot: " << run.err;
  }
  // No failing command left its output file behind.
  EXPECT_FALSE(fs::exists(Path("x.rec")));
  EXPECT_FALSE(fs::exists(Path("x.cav")));
  EXPECT_FALSE(fs::exists(Path("x.png")));
}

}  // namespace
}  // namespace cave
