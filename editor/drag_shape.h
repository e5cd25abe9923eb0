// The shapes a left drag with a tile draws, from the press cell to the release cell: the
// rectangle, its outline, or a line whose every cell shares a side with the next, so a
// tunnel drawn with it can be walked. The same cells for the grid, its preview and cavetool.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "core/cave.h"
#include "editor/flood_region.h"
#include "editor/grid_geometry.h"
#include "editor/mirror.h"
#include "editor/tool.h"

namespace cave {

enum class DragShape { kRectangle, kOutline, kLine };

// L's order: rectangle, outline, line, and back to the rectangle.
DragShape NextShape(DragShape shape);

// The shape's name for the mirror line; empty for the rectangle, which needs none.
std::string_view ShapeName(DragShape shape);

// The cells from a to b, both included: with dx and dy the absolute differences of their
// columns and rows, from a with i = j = 0 and until i = dx and j = dy, one column toward b
// (i + 1) when (2i + 1) dy <= (2j + 1) dx, else one row (j + 1).
std::vector<Cell> SideLineCells(Cell a, Cell b);

// The border cells of the rectangle with corners a and b, in any direction, each once.
std::vector<ColumnRun> OutlineRuns(Cell a, Cell b);

// The cells a drag from press to release writes with a tile, before clipping to the inner
// cells and before the mirror. A player's or exit tile writes the release cell only. The
// rectangle keeps the click's rules: a release up or left of the press (or on it) writes
// the release cell, a rectangle up-right or down-left writes nothing.
std::vector<ColumnRun> ShapeRuns(DragShape shape, Cell press, Cell release, TileCode tile);

// What PaintRuns writes for runs with a tile, in its order: the runs' inner cells, then in
// a mirror mode the mirror cells of each (but a cell's own) with the mirrored tile.
std::vector<PreviewCell> PaintedCells(const TACave& cave, std::span<const ColumnRun> runs,
                                      TileCode tile, MirrorMode mirror);

}  // namespace cave
