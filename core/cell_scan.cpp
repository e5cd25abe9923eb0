#include "core/cell_scan.h"

#include <algorithm>

namespace cave {

namespace {

const TileCode* Column(const TACave& c, int x) {
  return c.Cells.data() + static_cast<std::size_t>(x) * kGridSide;
}

bool RowOrder(const std::pair<int, int>& a, const std::pair<int, int>& b) {
  return a.second != b.second ? a.second < b.second : a.first < b.first;
}

}  // namespace

std::array<CellPlaces, kTileCount> PlacesOfTiles(const TACave& c,
                                                 const std::array<bool, kTileCount>& wanted) {
  std::array<bool, 256> look{};
  std::copy(wanted.begin(), wanted.end(), look.begin());
  std::array<CellPlaces, kTileCount> where;
  const int rows = c.Rows();
  for (int x = 0; x <= c.MaxX; ++x) {
    const TileCode* const column = Column(c, x);
    for (int y = 0; y < rows; ++y) {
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
    for (int y = 0; y < rows; ++y) {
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
