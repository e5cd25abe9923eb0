// The record codec works on whole rows at once. These tests hold it, over many random
// caves and records, to the cell-by-cell rules written out plainly here: the same bytes
// written, the same cells read, the same rows reported.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "core/cave_record.h"
#include "core/cell_transpose.h"
#include "tests/support/fixtures.h"

namespace cave {
namespace {

using testing::RecordingPort;

// The grid section cell by cell: a pending run of one cell of 255 that stands in no cell,
// runs cut at 252.
Bytes PlainGridSection(const TACave& cave) {
  Bytes out;
  auto emit = [&](std::uint8_t p, int n) {
    if (n == 1) {
      out.push_back(p);
    } else if (n == 2) {
      out.insert(out.end(), {p, p});
    } else {
      out.insert(out.end(), {kRunMarker, p, static_cast<std::uint8_t>(n)});
    }
  };
  std::uint8_t p = kSkipByte;
  int n = 1;
  for (int y = 0; y <= cave.MaxY; ++y) {
    for (int x = 0; x <= cave.MaxX; ++x) {
      const std::uint8_t c = cave.Cell(x, y);
      if (c == p) {
        if (++n == 253) {
          emit(p, 252);
          n = 1;
        }
      } else {
        emit(p, n);
        p = c;
        n = 1;
      }
    }
  }
  emit(p, n);
  return out;
}

// Reads a grid section with the token walker, cell by cell, reporting after every token
// the row of the next cell, or the last row once every cell of the rectangle was filled.
void PlainReadGrid(ByteView grid, TACave& cave, std::vector<int>& rows) {
  const std::uint8_t max_y = cave.MaxY;
  const std::size_t area = static_cast<std::size_t>(cave.Columns()) * cave.Rows();
  std::size_t cells = 0;
  WalkGridSection(
      grid, cave.MaxX,
      [&](std::uint8_t x, std::uint8_t y, std::uint8_t tile, std::size_t) {
        cave.Cell(x, y) = tile;
        ++cells;
      },
      [&](std::uint8_t y) { rows.push_back(cells >= area ? max_y : std::min(y, max_y)); });
}

// The rows reported, each change once.
std::vector<int> Changes(const std::vector<int>& rows) {
  std::vector<int> changes;
  for (int r : rows) {
    if (changes.empty() || changes.back() != r) changes.push_back(r);
  }
  return changes;
}

// Caves of every shape: random sizes, and cells drawn from few tiles (long runs), from all
// tiles, or from every byte (254 and 255 included).
TACave ShapedCave(std::mt19937& rng) {
  TACave c;
  const int shape = static_cast<int>(rng() % 4);
  c.MaxX = static_cast<std::uint8_t>(shape == 0 ? 255 : rng() % 256);
  c.MaxY = static_cast<std::uint8_t>(shape == 1 ? 255 : rng() % 256);
  const int kinds[] = {2, 3, kTileCount, 256};
  const int kind = kinds[rng() % 4];
  const int stretch = 1 + static_cast<int>(rng() % 600);
  std::uint8_t tile = 0;
  for (std::size_t i = 0; i < c.Cells.size(); ++i) {
    if (rng() % static_cast<unsigned>(stretch) == 0) tile = static_cast<std::uint8_t>(rng() % kind);
    c.Cells[i] = kind == 256 && rng() % 3 == 0 ? static_cast<std::uint8_t>(254 + rng() % 2) : tile;
  }
  c.Name = "Shaped";
  return c;
}

TEST(RecordCodecRows, TransposeTurnsColumnsIntoRows) {
  CellBlock in;
  for (std::size_t i = 0; i < in.size(); ++i) in[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
  CellBlock out;
  TransposeCells(in, out);
  for (int a = 0; a < kGridSide; ++a) {
    for (int b = 0; b < kGridSide; ++b) ASSERT_EQ(out[a * 256 + b], in[b * 256 + a]);
  }
}

TEST(RecordCodecRows, WritesTheSameBytesAsTheCellByCellRules) {
  std::mt19937 rng(20261215);
  for (int round = 0; round < 300; ++round) {
    const TACave c = ShapedCave(rng);
    ProgressPort quiet;
    Bytes record;
    WriteCaveRecord(c, record, quiet);
    const Bytes expected = PlainGridSection(c);
    ASSERT_EQ(record.size(), 45 + c.Name.size() + expected.size() + 1) << "round " << round;
    ASSERT_TRUE(std::equal(expected.begin(), expected.end(),
                           record.begin() + 45 + static_cast<std::ptrdiff_t>(c.Name.size())))
        << "round " << round << ", " << int(c.MaxX) << " x " << int(c.MaxY);
  }
}

TEST(RecordCodecRows, WritesEveryRunLength) {
  // Runs of 1 to 800 cells, one after another in scan order, spread over as many caves as
  // they need; neighbouring runs hold different tiles.
  int length = 1;
  while (length <= 800) {
    TACave c;
    c.MaxX = 255;
    c.MaxY = 255;
    std::size_t cell = 0;
    for (; length <= 800 && cell + static_cast<std::size_t>(length) <= kGridCells; ++length) {
      for (int i = 0; i < length; ++i, ++cell) {
        c.Cell(static_cast<int>(cell % 256), static_cast<int>(cell / 256)) =
            static_cast<TileCode>(length % 2 ? 3 : 4);
      }
    }
    ProgressPort quiet;
    Bytes record;
    WriteCaveRecord(c, record, quiet);
    const Bytes expected = PlainGridSection(c);
    ASSERT_EQ(record.size(), 45 + c.Name.size() + expected.size() + 1) << "up to " << length;
    ASSERT_TRUE(std::equal(expected.begin(), expected.end(),
                           record.begin() + 45 + static_cast<std::ptrdiff_t>(c.Name.size())))
        << "up to " << length;
  }
}

TEST(RecordCodecRows, ReadsTheSameCellsAndRowsAsTheTokenWalker) {
  std::mt19937 rng(7);
  for (int round = 0; round < 300; ++round) {
    const TACave source = ShapedCave(rng);
    ProgressPort quiet;
    Bytes record;
    WriteCaveRecord(source, record, quiet);
    // Damage most records: cut them, change bytes, change the rectangle, add runs.
    const int damage = static_cast<int>(rng() % 5);
    if (damage == 1) record.resize(45 + rng() % (record.size() - 44));
    if (damage == 2) {
      for (int i = 0; i < 40; ++i)
        record[45 + rng() % (record.size() - 45)] = static_cast<std::uint8_t>(rng());
    }
    if (damage == 3) {
      record[7] = static_cast<std::uint8_t>(rng());
      record[8] = static_cast<std::uint8_t>(rng());
    }
    if (damage == 4) {
      for (int i = 0; i < 30; ++i)
        record.insert(record.end() - 1, {kRunMarker, static_cast<std::uint8_t>(rng()),
                                         static_cast<std::uint8_t>(rng())});
    }
    TACave before = ShapedCave(rng);
    TACave fast = before;
    TACave plain = before;
    RecordingPort port;
    ASSERT_EQ(ReadCaveRecord(record, fast, port), RecordRead::kRead);
    const auto header = ParseRecordHeader(record);
    plain.MaxX = header->MaxX;
    plain.MaxY = header->MaxY;
    std::vector<int> rows;
    PlainReadGrid(ByteView(record).subspan(header->grid_offset), plain, rows);
    ASSERT_TRUE(fast.Cells == plain.Cells) << "round " << round << " damage " << damage;
    ASSERT_EQ(port.progress_values, Changes(rows)) << "round " << round;
  }
}

TEST(RecordCodecRows, ReadsShortAndOddGridSections) {
  std::mt19937 rng(99);
  for (int round = 0; round < 3000; ++round) {
    Bytes record(45, 0);
    const std::string magic = "QN2C:";
    std::copy(magic.begin(), magic.end(), record.begin());
    record[7] = static_cast<std::uint8_t>(rng() % 4);
    record[8] = static_cast<std::uint8_t>(rng() % 256);
    record[9] = kNameEnd;
    const std::size_t length = rng() % 24;
    const std::uint8_t pool[] = {0, 1, 5, 253, kRunMarker, kSkipByte};
    for (std::size_t i = 0; i < length; ++i) record.push_back(pool[rng() % 6]);
    TACave fast;
    fast.Cells.fill(9);
    TACave plain = fast;
    RecordingPort port;
    ASSERT_EQ(ReadCaveRecord(record, fast, port), RecordRead::kRead);
    plain.MaxX = record[7];
    plain.MaxY = record[8];
    std::vector<int> rows;
    PlainReadGrid(ByteView(record).subspan(45), plain, rows);
    ASSERT_TRUE(fast.Cells == plain.Cells) << "round " << round;
    ASSERT_EQ(port.progress_values, Changes(rows)) << "round " << round;
  }
}

TEST(RecordCodecRows, CellsPastTheRectangleGoOnBelowItAsTheTokenWalkerPutsThem) {
  // Rectangles on both sides of the block edges, and grid sections that fill them exactly,
  // go half a row past, run on to the last row or wrap round to the first.
  const int sides[] = {1, 2, 15, 16, 17, 255, 256};
  std::mt19937 rng(1218);
  for (int columns : sides) {
    for (int rows : sides) {
      const std::size_t area = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
      const std::size_t column_band = static_cast<std::size_t>(columns) * kGridSide;
      for (std::size_t cells :
           {area, area + (columns + 1) / 2, column_band, column_band + 3 * area}) {
        Bytes record(45, 0);
        const std::string magic = "QN2C:";
        std::copy(magic.begin(), magic.end(), record.begin());
        record[7] = static_cast<std::uint8_t>(columns - 1);
        record[8] = static_cast<std::uint8_t>(rows - 1);
        record[9] = kNameEnd;
        for (std::size_t left = cells; left > 0;) {
          const std::size_t run = std::min<std::size_t>(left, 1 + rng() % 200);
          record.insert(record.end(), {kRunMarker, static_cast<std::uint8_t>(rng() % kTileCount),
                                       static_cast<std::uint8_t>(run)});
          left -= run;
        }
        record.push_back(0);
        TACave fast;
        for (TileCode& t : fast.Cells) t = static_cast<TileCode>(rng());
        TACave plain = fast;
        RecordingPort port;
        ASSERT_EQ(ReadCaveRecord(record, fast, port), RecordRead::kRead);
        plain.MaxX = record[7];
        plain.MaxY = record[8];
        std::vector<int> reported;
        PlainReadGrid(ByteView(record).subspan(45), plain, reported);
        const std::string what =
            std::to_string(columns) + " x " + std::to_string(rows) + ", " + std::to_string(cells);
        ASSERT_TRUE(fast.Cells == plain.Cells) << what;
        ASSERT_EQ(port.progress_values, Changes(reported)) << what;
      }
    }
  }
}

}  // namespace
}  // namespace cave
