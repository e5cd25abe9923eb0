// Which cells a flood fill and a replace touch. Both work on the inner cells only, so the
// border is never part of them.
#pragma once

#include <cstdint>
#include <vector>

#include "core/cave.h"
#include "editor/grid_geometry.h"

namespace cave {

// Cells top..bottom (both included) of column x.
struct ColumnRun {
  int x = 0;
  int top = 0;
  int bottom = 0;
  friend bool operator==(const ColumnRun&, const ColumnRun&) = default;
};

// The inner cells holding the start cell's tile that the start cell reaches through
// neighbours across a side (not a corner), as runs down the columns, each cell in one run.
// None when the start cell is not inner.
std::vector<ColumnRun> FloodRegion(const TACave& cave, Cell start);

// Every inner cell holding the tile, as runs down the columns.
std::vector<ColumnRun> CellsHolding(const TACave& cave, TileCode tile);

}  // namespace cave
