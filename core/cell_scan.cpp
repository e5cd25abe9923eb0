#include "core/cell_scan.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace cave {

namespace {

const TileCode* Column(const TACave& c, int x) {
  return c.Cells.data() + static_cast<std::size_t>(x) * kGridSide;
}

constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
constexpr std::uint64_t kRaise = 0x0101010101010101ULL * (128 - kTileCount);

bool RowOrder(const std::pair<int, int>& a, const std::pair<int, int>& b) {
  return a.second != b.second ? a.second < b.second : a.first < b.first;
}

}  // namespace

std::array<CellPlaces, kTileCount> PlacesOfTiles(const TACave& c,
                                                 const std::array<bool, kTileCount>& wanted) {
  std::array<std::uint8_t, 256> look{};
  std::copy(wanted.begin(), wanted.end(), look.begin());
  std::array<CellPlaces, kTileCount> where;
  const int rows = c.Rows();
  for (int x = 0; x <= c.MaxX; ++x) {
    const TileCode* const column = Column(c, x);
    int y = 0;
    // Eight cells are looked up before one branch: most cells hold no wanted tile.
    for (; y + 8 <= rows; y += 8) {
      const TileCode* const p = column + y;
      if ((look[p[0]] | look[p[1]] | look[p[2]] | look[p[3]] | look[p[4]] | look[p[5]] |
           look[p[6]] | look[p[7]]) == 0) {
        continue;
      }
      for (int k = 0; k < 8; ++k) {
        if (look[p[k]]) where[p[k]].emplace_back(x, y + k);
      }
    }
    for (; y < rows; ++y) {
      if (look[column[y]]) where[column[y]].emplace_back(x, y);
    }
  }
  for (CellPlaces& places : where) std::sort(places.begin(), places.end(), RowOrder);
  return where;
}

CellPlaces RingCellsWithout(const TACave& c, TileCode tile) {
  CellPlaces out;
  auto row = [&](int y) {
    for (int x = 0; x <= c.MaxX; ++x) {
      if (c.Cell(x, y) != tile) out.emplace_back(x, y);
    }
  };
  row(0);
  for (int y = 1; y < c.MaxY; ++y) {
    if (c.Cell(0, y) != tile) out.emplace_back(0, y);
    if (c.MaxX > 0 && c.Cell(c.MaxX, y) != tile) out.emplace_back(c.MaxX, y);
  }
  if (c.MaxY > 0) row(c.MaxY);
  return out;
}

NoTileCells FindNoTileCells(const TACave& c) {
  NoTileCells found;
  const int rows = c.Rows();
  int first_y = rows;  // no such cell yet
  for (int x = 0; x <= c.MaxX; ++x) {
    const TileCode* const column = Column(c, x);
    int y = 0;
    // Past eight cells at once: a byte below 128 reaches the high bit with 128 - kTileCount
    // added exactly when it is kTileCount or more, and no sum carries into the next byte.
    for (; y + 8 <= rows; y += 8) {
      std::uint64_t w;
      std::memcpy(&w, column + y, sizeof w);
      if ((((w & kLow7) + kRaise) | w) & kHigh) break;
    }
    for (; y < rows; ++y) {
      if (column[y] < kTileCount) continue;
      ++found.count;
      // Columns go left to right, so a cell is first only in a higher row.
      if (y < first_y) {
        first_y = y;
        found.first_x = x;
        found.first_y = y;
      }
    }
  }
  return found;
}

}  // namespace cave
