// Turns the 256 x 256 cells of a cave from column-by-column order into row-by-row order and
// back, so that the record codec can work on whole rows at once.
#pragma once

#include <array>

#include "core/cave.h"

namespace cave {

// Cells in either order: a 256 x 256 block of tile codes.
using CellBlock = std::array<TileCode, kGridCells>;

// out[a * 256 + b] = in[b * 256 + a] for every a and b. The same call turns columns into
// rows and rows into columns.
void TransposeCells(const CellBlock& in, CellBlock& out);

}  // namespace cave
