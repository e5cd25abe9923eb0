// The edits that write cells, each through the cell writer: painting a cell, filling a
// rectangle, pasting a block and walling the border. Each clips to where it may write and
// keeps the counts (and, for painting, the player positions) as the editor always has.
#pragma once

#include <functional>
#include <span>

#include "core/cave.h"
#include "editor/cell_writer.h"
#include "editor/flood_region.h"
#include "editor/mirror.h"
#include "editor/selection.h"

namespace cave {

// Cells with 0 < x < MaxX and 0 < y < MaxY. The outer ring is never painted.
bool IsInnerCell(const TACave& cave, int x, int y);

// The tiles that mark a player's start or exit: never filled, painted one cell at a time.
bool IsPlayerTile(TileCode tile);

// Paints one inner cell with a tile: the old tile leaves the counts, the new one joins
// them and a player or exit tile records its cell in the matching position fields.
// Returns false, changing nothing, for a cell that is not inner.
bool PaintCell(CellWriter& writer, int x, int y, TileCode tile);

// Writes the buffer's block with its top-left cell at (left, top). Cells that would land
// outside the cave's rectangle are dropped; the outer ring is written too. No position
// field changes; the counts are recounted over the whole cave afterwards.
CellRegion PasteBlock(CellWriter& writer, const CopyBuffer& buffer, int left, int top);

// Every tool's cells and their mirror are written here, and only here: the tile goes into
// each inner cell of the runs (a player's tile records its cell), then, with a mirror mode
// on, the mirrored tile into the mirrored cell of each of them, but for a cell that is its
// own mirror, which keeps the tile painted. drawn, when given, hears of each cell whose
// tile changed, as it changes. Returns whether any cell changed.
using CellDrawn = std::function<void(Cell, TileCode)>;
bool PaintRuns(CellWriter& writer, std::span<const ColumnRun> runs, TileCode tile,
               MirrorMode mirror, const CellDrawn& drawn = {});

// The runs of columns a.x..b.x and rows a.y..b.y, one a column; none when b lies left of or
// above a.
std::vector<ColumnRun> RectangleRuns(Cell a, Cell b);

// Walls the four edges of the cave at its size now with iron; the counts are left to the
// caller. Returns the cave's rectangle.
CellRegion DoCaveBounds(CellWriter& writer);

}  // namespace cave
