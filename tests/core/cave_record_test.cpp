/*
 * Checks the cave record codec. WriteCaveRecord is pinned to exact bytes for the default cave and
 * for small grids, names and number fields. Random caves of every size are then written, read back
 * with ReadCaveRecord and written again to the same bytes. Reader cases cover odd or short grid
 * sections, rows that wrap past the last one and damaged headers, each on a cave pre-filled with a
 * marker tile so untouched cells can be seen.
 */
#include "core/cave_record.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/support/fixtures.h"

namespace cave {
namespace {

using testing::Hex;
using testing::MakeRandomCave;
using testing::RecordingPort;
using testing::ToHex;

Bytes Write(const TACave& c) {
  ProgressPort quiet;
  Bytes out;
  WriteCaveRecord(c, out, quiet);
  return out;
}

// The port handed to CreateDefaultCave is dropped; only the filled cave is returned.
TACave DefaultCave() {
  TACave c;
  GridPort grid;
  CreateDefaultCave(c, grid);
  return c;
}

// The grid section of a record with an empty name: after the 45 header bytes, without the
// trailing byte.
std::string GridSectionHex(const Bytes& record) {
  // With an empty name the header is 45 bytes, so the grid starts at 45, and size minus 46 leaves
  // out the final byte; the 48-byte smallest record gives a 2-byte section.
  return ToHex(ByteView(record).subspan(45, record.size() - 46));
}

TEST(WriteCaveRecord, DefaultCaveGivesTheKnown1842Bytes) {
  const Bytes record = Write(DefaultCave());
  // The header and first grid bytes are checked before the whole fixture, so a mismatch shows
  // which part went wrong.
  ASSERT_EQ(record.size(), 1842u);
  EXPECT_EQ(ToHex(ByteView(record).first(52)),
            ToHex(Hex("51 4E 32 43 3A 00 00 FF FF 44 65 66 61 75 6C 74 FF 01 01 00 00 02 02 00 00"
                      "00 00 01 00 00 01 09 09 09 01 02 08 01 02 08 01 02 08 00 00 04 01 02 08"
                      "01 02 08")));
  EXPECT_EQ(ToHex(ByteView(record).subspan(52, 17)),
            "FF FE 02 FC FE 02 05 FE 00 FC 00 00 02 02 FE 00 FC");
  EXPECT_EQ(ToHex(record), ToHex(testing::ReadFixture("default_record.bin")));
}

TEST(WriteCaveRecord, SmallestCaveIs48Bytes) {
  TACave c;
  c.Name = "";
  const Bytes record = Write(c);
  ASSERT_EQ(record.size(), 48u);
  EXPECT_EQ(record[9], 0xFF);  // the name terminator
  EXPECT_EQ(GridSectionHex(record), "FF 00");
  EXPECT_EQ(record.back(), 0);
}

TEST(WriteCaveRecord, RunsAreCutAt252Cells) {
  // Each case is one row of n cells of tile 5; the short lengths and the lengths around 252 cover
  // both the change from single cells to a run and the cut.
  const std::pair<int, const char*> table[] = {
      {1, "FF 05"},
      {2, "FF 05 05"},
      {3, "FF FE 05 03"},
      {252, "FF FE 05 FC"},
      {253, "FF FE 05 FC 05"},
      {254, "FF FE 05 FC 05 05"},
      {255, "FF FE 05 FC FE 05 03"},
      {256, "FF FE 05 FC FE 05 04"},
  };
  for (auto [n, expected] : table) {
    TACave c;
    // MaxX is the last column, so n cells need MaxX of n - 1; n = 256 gives 255, the widest row.
    c.MaxX = static_cast<std::uint8_t>(n - 1);
    c.MaxY = 0;
    for (int x = 0; x < n; ++x) c.Cell(x, 0) = 5;
    EXPECT_EQ(GridSectionHex(Write(c)), expected) << n << " cells";
  }
}

TEST(WriteCaveRecord, FirstCellOfSpaceStillFollowsTheLeading255) {
  TACave c;
  c.MaxX = 4;
  // The cells before (3, 0) form a run, which must still follow the leading 255 rather than take
  // its place.
  c.Cell(3, 0) = 1;
  EXPECT_EQ(GridSectionHex(Write(c)), "FF FE 00 03 01 00");
}

TEST(DecimalTriple, HoldsDigitValuesAndReadsBack) {
  // Values above 999 keep their last two digits in the low bytes and put the hundreds count in the
  // first byte, as 1234 and 25599 show; each value is also sent through CaveTime and read back.
  const std::pair<std::int32_t, const char*> table[] = {
      {0, "00 00 00"},   {4, "00 00 04"},    {128, "01 02 08"},
      {999, "09 09 09"}, {1234, "0C 03 04"}, {25599, "FF 09 09"},
  };
  for (auto [value, expected] : table) {
    const auto t = DecimalTriple(value);
    EXPECT_EQ(ToHex(t), expected) << value;
    TACave c;
    c.CaveTime = value;
    TACave back;
    RecordingPort port;
    ASSERT_EQ(ReadCaveRecord(Write(c), back, port), RecordRead::kRead);
    EXPECT_EQ(back.CaveTime, value);
  }
  // Values the record cannot hold come back as other numbers rather than failing.
  EXPECT_EQ(ToHex(DecimalTriple(-1)), "00 00 FF");
  EXPECT_EQ(ToHex(DecimalTriple(25600)), "00 00 00");
}

// Compares only what a record stores. An ASSERT on a cell ends this comparison at the first
// differing cell rather than listing thousands.
void ExpectSameCave(const TACave& a, const TACave& b) {
  EXPECT_EQ(a.Name, b.Name);
  EXPECT_EQ(a.MaxX, b.MaxX);
  EXPECT_EQ(a.MaxY, b.MaxY);
  EXPECT_EQ(a.CounterMode, b.CounterMode);
  EXPECT_EQ(a.CaveKind, b.CaveKind);
  for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(*PositionFields(a)[i], *PositionFields(b)[i]);
  for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(*ValueFields(a)[i], *ValueFields(b)[i]);
  for (int x = 0; x <= a.MaxX; ++x) {
    for (int y = 0; y <= a.MaxY; ++y) {
      ASSERT_EQ(a.Cell(x, y), b.Cell(x, y)) << "cell " << x << "," << y;
    }
  }
}

// The target is seeded with 99 so a write outside the rectangle shows up; column w + 1 and row h +
// 1 exist only while w and h are below 255.
void ExpectRoundTrip(int w, int h, unsigned seed) {
  const TACave original = MakeRandomCave(w, h, seed);
  const Bytes record = Write(original);
  ASSERT_LE(record.size(), kMaxRecordSize);
  TACave back;
  back.Cells.fill(99);
  RecordingPort port;
  ASSERT_EQ(ReadCaveRecord(record, back, port), RecordRead::kRead);
  ExpectSameCave(original, back);
  if (w < 255) {
    EXPECT_EQ(back.Cell(w + 1, 0), 99) << "a cell outside the rectangle changed";
  }
  if (h < 255) {
    EXPECT_EQ(back.Cell(0, h + 1), 99) << "a cell outside the rectangle changed";
  }
  // Writing what was read gives the same bytes.
  EXPECT_EQ(Write(back), record);
}

TEST(CaveRecord, RandomCavesOfEveryWidthAndHeightReadBackAsWritten) {
  // Every width with a height drawn at random, and every height with a random width, so
  // each of the 256 values of MaxX and MaxY is met; then the corners of the size range.
  std::mt19937 rng(2024);
  for (int side = 0; side < 256; ++side) {
    const int other = static_cast<int>(rng() % 256);
    ExpectRoundTrip(side, other, rng());
    ExpectRoundTrip(other, side, rng());
    // Stops after the first failing size so one fault is not repeated for hundreds of sizes.
    if (::testing::Test::HasFailure()) return;
  }
  for (int w : {0, 1, 254, 255}) {
    for (int h : {0, 1, 254, 255}) ExpectRoundTrip(w, h, rng());
  }
}

TEST(CaveRecord, LongestNameReadsBackWhole) {
  TACave c;
  c.Name = std::string(50, 'N');
  c.P1StartX = 77;
  const Bytes record = Write(c);
  // A 50-byte name moves the terminator to 9 + 50 = 59, the first position field to 60 and the
  // grid start from 45 to 95.
  EXPECT_EQ(record[59], 0xFF);
  EXPECT_EQ(record[60], 77);
  EXPECT_EQ(record[95], 0xFF);  // the grid section begins here
  TACave back;
  RecordingPort port;
  ReadCaveRecord(record, back, port);
  EXPECT_EQ(back.Name, c.Name);
  EXPECT_EQ(back.P1StartX, 77);
}

TEST(WriteCaveRecord, DropsNameBytesThatWouldNotReadBack) {
  // Names over 50 bytes are cut to 50, and 0xFF bytes are dropped because 0xFF ends the name;
  // other high bytes such as 0xE9 stay.
  const std::pair<std::string, std::string> table[] = {
      {std::string(51, 'a'), std::string(50, 'a')},
      {std::string(70, 'b'), std::string(50, 'b')},
      {"ab\xFF"
       "cd",
       "abcd"},
      {"\xFF" + std::string(50, 'c'), std::string(50, 'c')},
      {"caf\xE9", "caf\xE9"},
  };
  for (const auto& [name, stored] : table) {
    TACave c;
    c.Name = name;
    c.P1StartX = 12;
    c.CaveTime = 345;
    TACave back;
    RecordingPort port;
    ReadCaveRecord(Write(c), back, port);
    EXPECT_EQ(back.Name, stored);
    EXPECT_EQ(back.P1StartX, 12);
    EXPECT_EQ(back.CaveTime, 345);
  }
}

TEST(WriteCaveRecord, ReportsEachRowAndTheTrailingByteIsZero) {
  TACave c = MakeRandomCave(3, 4, 9);
  RecordingPort port;
  Bytes record;
  WriteCaveRecord(c, record, port);
  // With MaxY 4 the port is told a maximum of 4 and receives the values 0 through 4.
  EXPECT_EQ(port.progress_max, 4);
  EXPECT_EQ(port.progress_values, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(record.back(), 0);
}

// A record with an empty name, a 3 x 2 rectangle and the given grid section.
Bytes RecordWithGrid(const std::string& grid_hex, std::uint8_t max_x = 2, std::uint8_t max_y = 1) {
  Bytes r = Hex("51 4E 32 43 3A 00 00");
  r.push_back(max_x);
  r.push_back(max_y);
  r.push_back(0xFF);
  // Zero-fills the position and number fields up to byte 45, where an empty-name record's grid
  // section begins.
  r.resize(45, 0);
  const Bytes grid = Hex(grid_hex);
  r.insert(r.end(), grid.begin(), grid.end());
  return r;
}

TACave FilledCave(TileCode tile) {
  TACave c;
  c.Cells.fill(tile);
  return c;
}

TEST(ReadCaveRecord, UnusualGridSections) {
  struct Case {
    const char* what;
    const char* grid;
    std::vector<std::tuple<int, int, int>> cells;  // x, y, expected tile
  };
  // Each case pre-fills the cave with 9 and lists cells that must have changed or kept 9. In the 3
  // x 2 rectangle, a run starting at (0, 0) that reaches (0, 1) has crossed the row end, which
  // leaves (1, 1) at 9.
  const Case cases[] = {
      {"a run of 0 puts nothing", "FF FE 05 00 01 02 00", {{0, 0, 1}, {1, 0, 2}, {2, 0, 9}}},
      {"255 between tokens is skipped",
       "FF 01 FF FF 02 FF 03 00",
       {{0, 0, 1}, {1, 0, 2}, {2, 0, 3}, {0, 1, 9}}},
      {"runs pass the end of a row", "FF FE 04 04 00", {{2, 0, 4}, {0, 1, 4}, {1, 1, 9}}},
      {"surplus cells go on below the rectangle",
       "FF FE 06 08 00",
       {{1, 1, 6}, {2, 1, 6}, {0, 2, 6}, {1, 2, 6}, {2, 2, 9}}},
      {"a short grid leaves the rest as it was", "FF 01 00", {{0, 0, 1}, {1, 0, 9}}},
      {"with no trailing byte the last one-byte token is not read",
       "FF 01 02",
       {{0, 0, 1}, {1, 0, 9}}},
      {"a run cut off by the end puts nothing", "FF 01 FE 07", {{0, 0, 1}, {1, 0, 9}}},
      {"no grid bytes at all", "", {{0, 0, 9}}},
  };
  for (const Case& c : cases) {
    TACave cave = FilledCave(9);
    RecordingPort port;
    ASSERT_EQ(ReadCaveRecord(RecordWithGrid(c.grid), cave, port), RecordRead::kRead) << c.what;
    for (auto [x, y, tile] : c.cells) {
      EXPECT_EQ(cave.Cell(x, y), tile) << c.what << " at " << x << "," << y;
    }
  }
}

TEST(ReadCaveRecord, SurplusRowsWrapModulo256WithoutLeavingTheGrid) {
  // A one-column cave of 256 rows given 300 cells: rows 0..255, then rows 0..43 again.
  TACave cave = FilledCave(9);
  RecordingPort port;
  const Bytes record = RecordWithGrid("FF FE 01 FC FE 02 30 00", 0, 255);
  ASSERT_EQ(ReadCaveRecord(record, cave, port), RecordRead::kRead);
  // Rows 0..43 were overwritten by the wrapped surplus, so they hold the second tile while row 44
  // onward keeps the first; column 1 is never touched.
  EXPECT_EQ(cave.Cell(0, 0), 2);
  EXPECT_EQ(cave.Cell(0, 43), 2);
  EXPECT_EQ(cave.Cell(0, 44), 1);
  EXPECT_EQ(cave.Cell(0, 255), 2);
  EXPECT_EQ(cave.Cell(1, 0), 9);
  EXPECT_EQ(port.progress_max, 255);
  // Every row was filled: the gauge stays full while the surplus wraps round.
  EXPECT_EQ(port.progress_values.back(), 255);
}

TEST(ReadCaveRecord, DamagedRecordsChangeNothing) {
  const Bytes good = Write(DefaultCave());
  // Cutting at 12 bytes ends inside the name "Default", and cutting at 51 ends one byte short of
  // the 52-byte header.
  const std::pair<const char*, Bytes> cases[] = {
      {"empty", Bytes{}},
      {"shorter than the magic", Hex("51 4E 32")},
      {"wrong magic", Hex("51 4E 32 43 3B 00 00 05 05 FF")},
      {"ends in the name", Bytes(good.begin(), good.begin() + 12)},
      {"ends in the numbers", Bytes(good.begin(), good.begin() + 51)},
  };
  for (const auto& [what, bytes] : cases) {
    TACave cave = FilledCave(9);
    cave.Name = "Mine";
    cave.MaxX = 3;
    RecordingPort port;
    EXPECT_EQ(ReadCaveRecord(bytes, cave, port), RecordRead::kDamaged) << what;
    EXPECT_EQ(cave.Name, "Mine") << what;
    EXPECT_EQ(cave.MaxX, 3) << what;
    EXPECT_EQ(cave.Cell(0, 0), 9) << what;
  }
  // A header that ends exactly where the grid section would begin is complete.
  TACave cave = FilledCave(9);
  RecordingPort port;
  EXPECT_EQ(ReadCaveRecord(Bytes(good.begin(), good.begin() + 52), cave, port), RecordRead::kRead);
  EXPECT_EQ(cave.Name, "Default");
  EXPECT_EQ(cave.Cell(0, 0), 9);
}

// MaxX and MaxY are 0, so the grid holds one cell. Without a terminator the name takes 51 bytes
// and the position fields start right after it, taking 10..17. The 27 one-bytes fill the nine
// number triples, so CaveTime reads 111.
TEST(ReadCaveRecord, ANameOf51BytesWithoutTerminatorShiftsTheFields) {
  Bytes r = Hex("51 4E 32 43 3A 00 00 00 00");
  for (int i = 0; i < 51; ++i) r.push_back('x');
  for (int i = 0; i < 8; ++i) r.push_back(static_cast<std::uint8_t>(10 + i));
  r.resize(r.size() + 27, 1);
  r.insert(r.end(), {0xFF, 0x05, 0x00});
  TACave cave;
  RecordingPort port;
  ASSERT_EQ(ReadCaveRecord(r, cave, port), RecordRead::kRead);
  EXPECT_EQ(cave.Name, std::string(51, 'x'));
  EXPECT_EQ(cave.P1StartX, 10);
  EXPECT_EQ(cave.P2EndY, 17);
  EXPECT_EQ(cave.CaveTime, 111);
  EXPECT_EQ(cave.Cell(0, 0), 5);
}

// RecordListText reads the name straight from the bytes without needing a full record: input too
// short for a name gives an empty string, and an unterminated name stops after 51 bytes.
TEST(RecordListText, StopsAtTheTerminatorOrAfter51Bytes) {
  EXPECT_EQ(RecordListText(Write(DefaultCave())), "Default");
  Bytes r = Hex("51 4E 32 43 3A 00 00 00 00");
  r.resize(r.size() + 60, 'q');
  EXPECT_EQ(RecordListText(r), std::string(51, 'q'));
  EXPECT_EQ(RecordListText(Hex("51 4E 32 43 3A 00 00 00 00 41 42")), "AB");
  EXPECT_EQ(RecordListText(Hex("51 4E")), "");
}

}  // namespace
}  // namespace cave
