/*
 * Turns a left drag from a press cell to a release cell into column runs, then into the cells it
 * paints. ShapeRuns picks the shape (outline, side-sharing line or rectangle) and returns runs not
 * yet clipped. PaintedCells turns those runs into cells inside the cave, followed by their mirror
 * cells. NextShape and ShapeName only cycle and label the three shapes.
 */
#include "editor/drag_shape.h"

#include <algorithm>
#include <cstdlib>

#include "editor/cell_edits.h"

namespace cave {

// kLine falls out of the switch, so the cycle closes back on the rectangle.
DragShape NextShape(DragShape shape) {
  switch (shape) {
    case DragShape::kRectangle:
      return DragShape::kOutline;
    case DragShape::kOutline:
      return DragShape::kLine;
    case DragShape::kLine:
      break;
  }
  return DragShape::kRectangle;
}

std::string_view ShapeName(DragShape shape) {
  switch (shape) {
    case DragShape::kOutline:
      return "Outline";
    case DragShape::kLine:
      return "Line";
    case DragShape::kRectangle:
      break;
  }
  return "";
}

std::vector<Cell> SideLineCells(Cell a, Cell b) {
  // Differences are taken in long long, so the later products (2i+1)dy and (2j+1)dx cannot
  // overflow int.
  const long long dx = std::llabs(static_cast<long long>(b.x) - a.x);
  const long long dy = std::llabs(static_cast<long long>(b.y) - a.y);
  const int sx = b.x >= a.x ? 1 : -1;
  const int sy = b.y >= a.y ? 1 : -1;
  std::vector<Cell> cells;
  // Each loop pass moves exactly one column or one row, so the line has dx + dy + 1 cells.
  cells.reserve(static_cast<std::size_t>(dx + dy + 1));
  Cell at = a;
  cells.push_back(at);
  long long i = 0;
  long long j = 0;
  while (i < dx || j < dy) {
    // Integer form of stepping along the longer slope. For a = (0,0) and b = (3,1), with dx 3 and
    // dy 1, the cells are (0,0), (1,0), (2,0), (2,1), (3,1).
    if ((2 * i + 1) * dy <= (2 * j + 1) * dx) {
      ++i;
      at.x += sx;
    } else {
      ++j;
      at.y += sy;
    }
    cells.push_back(at);
  }
  return cells;
}

std::vector<ColumnRun> OutlineRuns(Cell a, Cell b) {
  const int left = std::min(a.x, b.x);
  const int right = std::max(a.x, b.x);
  const int top = std::min(a.y, b.y);
  const int bottom = std::max(a.y, b.y);
  std::vector<ColumnRun> runs;
  for (int x = left; x <= right; ++x) {
    if (x == left || x == right) {
      runs.push_back({x, top, bottom});
    } else {
      runs.push_back({x, top, top});
      if (bottom != top) runs.push_back({x, bottom, bottom});
    }
  }
  return runs;
}

std::vector<ColumnRun> ShapeRuns(DragShape shape, Cell press, Cell release, TileCode tile) {
  const std::vector<ColumnRun> one{{release.x, release.y, release.y}};
  // Player tiles ignore the shape and go to the release cell alone.
  if (IsPlayerTile(tile)) return one;
  switch (shape) {
    case DragShape::kOutline:
      return OutlineRuns(press, release);
    case DragShape::kLine: {
      std::vector<ColumnRun> runs;
      for (const Cell c : SideLineCells(press, release)) runs.push_back({c.x, c.y, c.y});
      return runs;
    }
    case DragShape::kRectangle:
      break;
  }
  // A rectangle released up-left of the press, or on it, paints just the release cell; every other
  // direction goes to RectangleRuns.
  if (release.x <= press.x && release.y <= press.y) return one;
  return RectangleRuns(press, release);
}

std::vector<PreviewCell> PaintedCells(const TACave& cave, std::span<const ColumnRun> runs,
                                      TileCode tile, MirrorMode mirror) {
  std::vector<PreviewCell> cells;
  for (const ColumnRun& run : runs) {
    for (int y = run.top; y <= run.bottom; ++y) {
      if (IsInnerCell(cave, run.x, y)) cells.push_back({{run.x, y}, tile});
    }
  }
  if (mirror == MirrorMode::kOff) return cells;
  const TileCode mirrored = MirrorTile(mirror, tile);
  for (const ColumnRun& run : runs) {
    for (int y = run.top; y <= run.bottom; ++y) {
      const std::optional<Cell> m = MirrorCell(cave, mirror, {run.x, y});
      // Mirror cells that land on their own cell, fall outside the inner cells, or have no mirror
      // are left out.
      if (m && !(*m == Cell{run.x, y}) && IsInnerCell(cave, m->x, m->y))
        cells.push_back({*m, mirrored});
    }
  }
  return cells;
}

}  // namespace cave
