#include "editor/flood_region.h"

#include <array>
#include <bit>
#include <cstring>

#include "editor/cell_edits.h"

namespace cave {

namespace {

// One bit for each cell of a column, row y at bit y % 64 of word y / 64.
using ColumnBits = std::array<std::uint64_t, kGridSide / 64>;

bool Test(const ColumnBits& bits, int y) {
  return (bits[std::size_t(y / 64)] >> (y % 64) & 1) != 0;
}

// Rows top..bottom, both included.
ColumnBits Rows(int top, int bottom) {
  ColumnBits bits{};
  for (int w = 0; w < 4; ++w) {
    const int from = std::max(top, w * 64);
    const int to = std::min(bottom, w * 64 + 63);
    if (from > to) continue;
    const int n = to - from + 1;
    const std::uint64_t ones = n == 64 ? ~std::uint64_t{0} : ((std::uint64_t{1} << n) - 1);
    bits[std::size_t(w)] = ones << (from - w * 64);
  }
  return bits;
}

// The last row of the run of set bits that holds row y.
int RunBottom(const ColumnBits& bits, int y) {
  for (int w = y / 64, b = y % 64; w < 4; ++w, b = 0) {
    const std::uint64_t clear = ~bits[std::size_t(w)] >> b;
    if (clear != 0) return w * 64 + b + std::countr_zero(clear) - 1;
  }
  return kGridSide - 1;
}

// One bit for each of the 8 cells from p on that holds the tile (bit i for cell i), eight
// cells compared at once.
std::uint64_t EightEqual(const TileCode* p, TileCode tile) {
  std::uint64_t cells;
  std::memcpy(&cells, p, sizeof cells);
  const std::uint64_t x = cells ^ (0x0101010101010101ULL * tile);
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
  const std::uint64_t zero_bytes = ~(((x & kLow7) + kLow7) | x | kLow7);  // 0x80 where equal
  return ((zero_bytes >> 7) * 0x0102040810204080ULL) >> 56;
}

// The first row of the run of set bits that holds row y.
int RunTop(const ColumnBits& bits, int y) {
  for (int w = y / 64, b = y % 64; w >= 0; --w, b = 63) {
    const std::uint64_t clear = ~bits[std::size_t(w)] << (63 - b);
    if (clear != 0) return w * 64 + b - std::countl_zero(clear) + 1;
  }
  return 0;
}

// Where runs of set bits begin.
ColumnBits RunStarts(const ColumnBits& bits) {
  ColumnBits starts{};
  for (std::size_t w = 0; w < 4; ++w) {
    const std::uint64_t below = (bits[w] << 1) | (w > 0 ? bits[w - 1] >> 63 : 0);
    starts[w] = bits[w] & ~below;
  }
  return starts;
}

}  // namespace

std::vector<ColumnRun> FloodRegion(const TACave& cave, Cell start) {
  std::vector<ColumnRun> runs;
  if (!IsInnerCell(cave, start.x, start.y)) return runs;
  const TileCode tile = cave.Cell(start.x, start.y);
  const ColumnBits inner = Rows(1, cave.MaxY - 1);
  // Per column: the inner cells that hold the tile and are not yet in the region, worked
  // out when the flood first reaches the column.
  std::array<ColumnBits, kGridSide> open{};
  std::array<bool, kGridSide> known{};
  auto Open = [&](int x) -> ColumnBits& {
    ColumnBits& bits = open[std::size_t(x)];
    if (!known[std::size_t(x)]) {
      known[std::size_t(x)] = true;
      const TileCode* column = &cave.Cells[std::size_t(x * kGridSide)];
      const std::uint64_t all_tile = 0x0101010101010101ULL * tile;
      for (int w = 0; w < 4; ++w) {
        // Most columns of a region are the tile all the way down: eight equal cells are
        // one compare, and each word of bits is gathered before it is stored.
        std::uint64_t word = 0;
        for (int k = 0; k < 8; ++k) {
          const TileCode* eight = column + w * 64 + k * 8;
          std::uint64_t cells;
          std::memcpy(&cells, eight, sizeof cells);
          const std::uint64_t equal = cells == all_tile ? 0xFF : EightEqual(eight, tile);
          word |= equal << (k * 8);
        }
        bits[std::size_t(w)] = word & inner[std::size_t(w)];
      }
    }
    return bits;
  };
  std::vector<Cell> seeds{start};
  while (!seeds.empty()) {
    const Cell seed = seeds.back();
    seeds.pop_back();
    ColumnBits& column = Open(seed.x);
    if (!Test(column, seed.y)) continue;
    const int top = RunTop(column, seed.y);
    const int bottom = RunBottom(column, seed.y);
    const ColumnBits run = Rows(top, bottom);
    for (int w = 0; w < 4; ++w) column[std::size_t(w)] &= ~run[std::size_t(w)];
    runs.push_back({seed.x, top, bottom});
    // One seed for each run of open cells beside this run, in the columns left and right.
    for (const int x : {seed.x - 1, seed.x + 1}) {
      if (x < 1 || x >= cave.MaxX) continue;
      ColumnBits beside = Open(x);
      for (int w = 0; w < 4; ++w) beside[std::size_t(w)] &= run[std::size_t(w)];
      const ColumnBits starts = RunStarts(beside);
      for (int w = 0; w < 4; ++w) {
        for (std::uint64_t s = starts[std::size_t(w)]; s != 0; s &= s - 1)
          seeds.push_back({x, w * 64 + std::countr_zero(s)});
      }
    }
  }
  return runs;
}

std::vector<ColumnRun> CellsHolding(const TACave& cave, TileCode tile) {
  std::vector<ColumnRun> runs;
  for (int x = 1; x < cave.MaxX; ++x) {
    int y = 1;
    while (y < cave.MaxY) {
      if (cave.Cell(x, y) != tile) {
        ++y;
        continue;
      }
      const int top = y;
      while (y < cave.MaxY && cave.Cell(x, y) == tile) ++y;
      runs.push_back({x, top, y - 1});
    }
  }
  return runs;
}

}  // namespace cave
