// The one path by which the editor writes cells: painting a cell, filling a rectangle and
// pasting a block. Each clips to where it may write, keeps the counts (and, for painting,
// the player positions) and tells which cells changed.
#pragma once

#include "core/cave.h"
#include "editor/selection.h"

namespace cave {

// Cells with 0 < x < MaxX and 0 < y < MaxY. The outer ring is never painted.
bool IsInnerCell(const TACave& cave, int x, int y);

// Paints one inner cell with a tile: the old tile leaves the counts, the new one joins
// them and a player or exit tile records its cell in the matching position fields.
// Returns false, changing nothing, for a cell that is not inner.
bool PaintCell(TACave& cave, int x, int y, TileCode tile);

// The cells a paste or fill wrote: columns left..right-1, rows top..bottom-1; empty when
// right <= left.
struct CellRegion {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool empty() const { return right <= left || bottom <= top; }
};

// Fills columns x0..x1 and rows y0..y1 (both inclusive) with a tile, counts kept, no
// position recorded. An empty range paints nothing; cells outside the inner cells are
// skipped.
CellRegion FillRectangle(TACave& cave, int x0, int y0, int x1, int y1, TileCode tile);

// Writes the buffer's block with its top-left cell at (left, top). Cells that would land
// outside the cave's rectangle are dropped; the outer ring is written too. No position
// field changes; the counts are recounted over the whole cave afterwards.
CellRegion PasteBlock(TACave& cave, const CopyBuffer& buffer, int left, int top);

// Walls the four edges of the cave at its size now with iron and repaints the grid.
CellRegion WallCaveBorder(TACave& cave, GridPort& grid);

}  // namespace cave
