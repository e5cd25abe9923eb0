// The scans of a cave's rectangle that its check needs. Each answers in the order of rows and
// then columns, as the check names cells, but reads the cells column by column, the way the
// cave keeps them, and reads no cell it does not need.
#pragma once

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#include "core/cave.h"

namespace cave {

// (x, y) of cells, in the order of rows and then columns.
using CellPlaces = std::vector<std::pair<int, int>>;

// For each tile code that is wanted, the cells of the rectangle that hold it.
std::array<CellPlaces, kTileCount> PlacesOfTiles(const TACave& c,
                                                 const std::array<bool, kTileCount>& wanted);

// The cells of the rectangle's outer ring that do not hold the tile.
CellPlaces RingCellsWithout(const TACave& c, TileCode tile);

// The cells of the rectangle holding a code that is no tile (kTileCount and above): how many,
// and the first of them (0, 0 when there is none).
struct NoTileCells {
  std::size_t count = 0;
  int first_x = 0;
  int first_y = 0;
};
NoTileCells FindNoTileCells(const TACave& c);

}  // namespace cave
