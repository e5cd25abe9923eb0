/*
 * Moves the keyboard cursor within the cave's rectangle and finds the least scroll that shows a
 * cell fully.
 */
#include "editor/cell_cursor.h"

#include <algorithm>

namespace cave {

void CellCursor::Step(const TACave& cave, int dx, int dy) {
  at_ = {at_.x + dx, at_.y + dy};
  // Any arrow step shows the cursor, even one stopped at an edge.
  shown_ = true;
  Clamp(cave);
}

void CellCursor::PressAt(Cell cell) {
  // A press off the grid keeps the old cell but still hides the cursor.
  if (cell != kNoCell) at_ = cell;
  shown_ = false;
}

void CellCursor::Clamp(const TACave& cave) {
  at_.x = std::clamp(at_.x, 0, int{cave.MaxX});
  at_.y = std::clamp(at_.y, 0, int{cave.MaxY});
}

ScrollPosition ScrollToShow(const GridGeometry& g, Cell cell) {
  ScrollPosition p{g.left_column, g.top_row};
  const int columns = std::max(FullyVisibleColumns(g), 1);
  const int rows = std::max(FullyVisibleRows(g), 1);
  if (cell.x < p.left_column) p.left_column = cell.x;
  // With 10 full columns, left 5 and cell 20, left becomes 11, leaving the cell in the last full
  // column.
  if (cell.x >= p.left_column + columns) p.left_column = cell.x - columns + 1;
  if (cell.y < p.top_row) p.top_row = cell.y;
  if (cell.y >= p.top_row + rows) p.top_row = cell.y - rows + 1;
  // Clamping to at least 0 keeps a cave smaller than the view at the top-left.
  p.left_column = std::clamp(p.left_column, 0, std::max(MaxLeftColumn(g), 0));
  p.top_row = std::clamp(p.top_row, 0, std::max(MaxTopRow(g), 0));
  return p;
}

}  // namespace cave
