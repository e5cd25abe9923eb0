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

// The same for a part only: out[a * 256 + b] = in[b * 256 + a] for a in [a_begin, a_end) and
// b in [b_begin, b_end), each range within 0..256; every other element of out keeps what it
// held. For a cave's rectangle from columns to rows, a runs over its rows and b over its
// columns.
void TransposeCellRect(const CellBlock& in, CellBlock& out, int a_begin, int a_end, int b_begin,
                       int b_end);

}  // namespace cave
