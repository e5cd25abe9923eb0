/*
 * Tests the import of version-1 cave files. V1File lays out a file byte by byte. Imported parses
 * it with ParseVersion1Cave and then fills a freshly made default cave with FillFromVersion1. The
 * tests cover how header bytes are decoded, how size bytes wrap, how names are filtered, how grid
 * tokens become cells, how progress is reported by row, and which short or foreign files the
 * parser refuses.
 */
#include "exchange/version1_cave.h"

#include <gtest/gtest.h>

#include "tests/support/fixtures.h"

namespace cave {
namespace {

// Builds a version-1 file field by field; every number is given as the file holds it.
struct V1File {
  std::string head = "1B";
  // Numbers are stored offset by 32, so 37 reads as a score of 5 and a byte below 32 gives a
  // negative score.
  std::uint8_t score = 32 + 5;
  std::string name = "Old cave";
  // Size bytes read as the byte minus 33, the highest index: 36 gives MaxY 3 (four rows), and 38
  // gives MaxX 5 (six columns).
  std::uint8_t rows = 32 + 4;
  std::uint8_t columns = 32 + 6;
  // Six three-digit fields, each digit read as its character minus 48 and weighted 100, 10 and 1;
  // they land in CaveTime, Delayer, Stoning, GrowTime, P1ReqDias and P2ReqDias, in that order.
  std::string numbers =
      "120"
      "010"
      "020"
      "030"
      "007"
      "008";
  // Start and end positions of both players, each read as the byte minus 32: 33 is 1 and 36 is 4.
  std::array<std::uint8_t, 8> positions = {33, 33, 36, 34, 34, 33, 35, 34};
  Bytes grid;

  // Lays the fields out in file order: head, score, name ended by CR LF, sizes, numbers,
  // positions, one separator byte, then the grid tokens.
  Bytes Bytes_() const {
    Bytes f(head.begin(), head.end());
    f.push_back(score);
    f.insert(f.end(), name.begin(), name.end());
    f.push_back(13);
    f.push_back(10);  // not examined
    f.push_back(rows);
    f.push_back(columns);
    f.insert(f.end(), numbers.begin(), numbers.end());
    f.insert(f.end(), positions.begin(), positions.end());
    f.push_back(10);  // not examined
    f.insert(f.end(), grid.begin(), grid.end());
    return f;
  }
};

// The cave starts as the default cave, so any field or cell the file does not set keeps its
// default; a parse problem fails the test, but the import still runs.
TACave Imported(const Bytes& file) {
  const Version1Parse parsed = ParseVersion1Cave(file);
  EXPECT_EQ(parsed.problem, Version1Problem::kNone) << parsed.detail;
  TACave cave;
  GridPort grid;
  CreateDefaultCave(cave, grid);
  ProgressPort progress;
  FillFromVersion1(parsed.cave, cave, progress);
  return cave;
}

TEST(Version1Import, TakesTheHeaderFields) {
  V1File f;
  // Two single-cell tokens, codes 6 and 7, ended by 0.
  f.grid = {32 + 6, 32 + 7, 0};
  TACave c = Imported(f.Bytes_());
  EXPECT_EQ(c.CounterMode, 1);
  EXPECT_EQ(c.CaveKind, 0);
  EXPECT_EQ(c.ScorePerGem, 5);
  EXPECT_EQ(c.Name, "Old cave");
  EXPECT_EQ(c.MaxY, 3);
  EXPECT_EQ(c.MaxX, 5);
  EXPECT_EQ(c.CaveTime, 120);
  EXPECT_EQ(c.Delayer, 10);
  EXPECT_EQ(c.Stoning, 20);
  EXPECT_EQ(c.GrowTime, 30);
  EXPECT_EQ(c.P1ReqDias, 7);
  EXPECT_EQ(c.P2ReqDias, 8);
  EXPECT_EQ((std::array{c.P1StartX, c.P1StartY, c.P1EndX, c.P1EndY, c.P2StartX, c.P2StartY,
                        c.P2EndX, c.P2EndY}),
            (std::array<std::int32_t, 8>{1, 1, 4, 2, 2, 1, 3, 2}));
  // What the file does not carry stays as the default cave has it.
  EXPECT_EQ(c.LavaGrow, 128);
  EXPECT_EQ(c.LavaEnd, 128);
  EXPECT_EQ(c.Cell(0, 0), kGem);
  EXPECT_EQ(c.Cell(1, 0), kStone);
  EXPECT_EQ(c.GemCount, 1);
  EXPECT_EQ(c.StoneCount, 1);

  // A head of '0' then 'A' is also accepted; its first character sets CounterMode to 0.
  f.head = "0A";
  f.score = 20;  // below 32: a negative score
  f.numbers =
      "A00"
      "000"
      "000"
      "000"
      "000"
      "000";
  c = Imported(f.Bytes_());
  EXPECT_EQ(c.CounterMode, 0);
  EXPECT_EQ(c.ScorePerGem, -12);
  EXPECT_EQ(c.CaveTime, 1700);  // 'A' - 48 = 17
}

TEST(Version1Import, SizesWrapAsBytes) {
  // Each pair is a size byte and the MaxX and MaxY it gives, the byte minus 33 taken modulo 256:
  // 32 wraps to 255, and 255 gives 222.
  const std::pair<std::uint8_t, int> table[] = {{72, 39}, {32, 255}, {33, 0}, {255, 222}};
  for (auto [byte, max] : table) {
    V1File f;
    f.columns = byte;
    f.rows = byte;
    const TACave c = Imported(f.Bytes_());
    EXPECT_EQ(c.MaxX, max) << int(byte);
    EXPECT_EQ(c.MaxY, max) << int(byte);
  }
}

TEST(Version1Import, NamesKeepPrintableBytesUpTo50) {
  // Tab and the byte 255 are dropped, 0xE9 is kept, and a name is cut to 50 bytes.
  const std::pair<std::string, std::string> table[] = {
      {"Tab\there", "Tabhere"},
      {"with \xFF gone", "with  gone"},
      {"Caf\xE9", "Caf\xE9"},
      {std::string(70, 'L'), std::string(50, 'L')},
      {"", ""},
  };
  for (const auto& [name, expected] : table) {
    V1File f;
    f.name = name;
    EXPECT_EQ(Imported(f.Bytes_()).Name, expected);
  }
}

// A token is a code plus 32 for one cell, or 254 followed by a code and a count, each plus 32. A 0
// ends the data, and cells fill row by row across the six columns. Example: 254, 34, 37 puts code
// 2 into five cells, x 0 to 4.
TEST(Version1Import, GridTokens) {
  struct Case {
    const char* what;
    Bytes grid;
    std::vector<std::tuple<int, int, int>> cells;  // x, y, tile after the import
  };
  // The cave has 6 columns and 4 rows.
  const Case cases[] = {
      {"a run of five iron walls", {254, 34, 37, 32 + 6, 0}, {{4, 0, 2}, {5, 0, 6}}},
      {"a run of count 32 puts nothing", {254, 38, 32, 32 + 7, 0}, {{0, 0, 7}, {1, 0, 2}}},
      {"255 between tokens is skipped", {32 + 6, 255, 255, 32 + 7, 0}, {{0, 0, 6}, {1, 0, 7}}},
      {"no double translation",
       {32 + 14, 32 + 22, 32 + 11, 32 + 24, 32 + 12, 32 + 27, 0},
       {{0, 0, 22}, {1, 0, 12}, {2, 0, 14}, {3, 0, 14}, {4, 0, 20}, {5, 0, 17}}},
      {"codes without a tile become space",
       {32 + 50, 32 + 46, 32 + 45, 0},
       {{0, 0, 0}, {1, 0, 0}, {2, 0, 45}}},
      {"a row runs on into the next", {254, 32 + 6, 32 + 8, 0}, {{5, 0, 6}, {1, 1, 6}, {2, 1, 0}}},
      {"short data leaves the default cave", {32 + 6, 0}, {{1, 0, 2}, {1, 1, 0}, {5, 3, 0}}},
      {"empty data leaves the default cave", {}, {{0, 0, 2}, {1, 1, 0}}},
      {"a last byte alone is not read", {32 + 6, 32 + 7}, {{0, 0, 6}, {1, 0, 2}}},
  };
  // In the no-double-translation case, code 14 becomes 22 while code 22 becomes 12, so each cell
  // is translated exactly once.
  for (const Case& c : cases) {
    V1File f;
    f.grid = c.grid;
    const TACave cave = Imported(f.Bytes_());
    for (auto [x, y, tile] : c.cells)
      EXPECT_EQ(cave.Cell(x, y), tile) << c.what << " " << x << "," << y;
  }
}

TEST(Version1Import, SurplusCellsStayInTheGridAndOutsideCellsAreNotTranslated) {
  V1File f;
  f.columns = 32 + 1;  // one column
  f.rows = 32 + 2;     // two rows
  // 300 cells: rows 0..255 of the column, then rows 0..43 again.
  f.grid = {254, 32 + 14, 32 + 200, 254, 32 + 60, 32 + 56, 254, 32 + 22, 32 + 44, 0};
  // Filling wraps at row 256 of the single column, so the last run overwrites rows 0 to 43. Only
  // the two cells inside the cave are translated and counted.
  const TACave c = Imported(f.Bytes_());
  EXPECT_EQ(c.Cell(0, 0), 12);  // version-1 22 written last, translated once
  EXPECT_EQ(c.Cell(0, 1), 12);
  EXPECT_EQ(c.Cell(0, 2), 22);  // below the cave: the version-1 code stays
  EXPECT_EQ(c.Cell(0, 60), 14);
  EXPECT_EQ(c.Cell(0, 210), 0);  // a version-1 code that names no tile of ours
  EXPECT_EQ(c.Cell(1, 0), 2);
  EXPECT_EQ(c.SkullCount, 2);
  EXPECT_EQ(c.GhostCount, 0);
}

TEST(Version1Import, ReportsProgressByRow) {
  V1File f;
  // One run of code 1 over 13 cells fills rows 0 and 1 of the six columns and one cell of row 2.
  f.grid = {254, 32 + 1, 32 + 13, 0};
  const Version1Parse parsed = ParseVersion1Cave(f.Bytes_());
  TACave cave;
  testing::RecordingPort port;
  FillFromVersion1(parsed.cave, cave, port);
  EXPECT_EQ(port.progress_max, 3);
  EXPECT_EQ(port.progress_values, std::vector<int>{2});
}

TEST(ParseVersion1Cave, RefusesFilesThatAreNotWhole) {
  V1File f;
  const Bytes good = f.Bytes_();
  // Index of the carriage return: two head bytes, the score, then the name.
  const std::size_t cr = 3 + f.name.size();
  // The numbers start at cr+4, after CR, LF and the two sizes. Cut at cr+10 the file stops inside
  // those 18 bytes; cut at cr+29 it lacks the last position byte.
  const std::tuple<const char*, Bytes, Version1Problem> cases[] = {
      {"2A", Bytes{'2', 'A', 40, 'x', 13}, Version1Problem::kNotVersion1},
      {"0C", Bytes{'0', 'C', 40, 'x', 13}, Version1Problem::kNotVersion1},
      {"one byte", Bytes{'1'}, Version1Problem::kNotVersion1},
      {"a set file", Bytes{'Q', 'N', 'C', 'S', 1}, Version1Problem::kNotVersion1},
      {"only the head", Bytes{'1', 'A'}, Version1Problem::kTruncated},
      {"no carriage return", Bytes(good.begin(), good.begin() + static_cast<long>(cr)),
       Version1Problem::kTruncated},
      {"ends in the numbers", Bytes(good.begin(), good.begin() + static_cast<long>(cr + 10)),
       Version1Problem::kTruncated},
      {"ends in the positions", Bytes(good.begin(), good.begin() + static_cast<long>(cr + 29)),
       Version1Problem::kTruncated},
  };
  // At cr+30 all eight positions are present; neither the separator nor the grid is required.
  for (const auto& [what, file, problem] : cases) {
    EXPECT_EQ(ParseVersion1Cave(file).problem, problem) << what;
  }
  // The positions complete, nothing after them: a cave without grid data.
  EXPECT_EQ(
      ParseVersion1Cave(Bytes(good.begin(), good.begin() + static_cast<long>(cr + 30))).problem,
      Version1Problem::kNone);
}

}  // namespace
}  // namespace cave
