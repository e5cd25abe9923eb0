/*
 * Makes and grows the rectangle selection and copies its cells into the copy buffer, column by
 * column.
 */
#include "editor/selection.h"

#include <algorithm>

namespace cave {

Selection SelectionAt(Cell cell) { return {cell.x, cell.y, cell.x + 1, cell.y + 1}; }

Selection DragSelectionTo(const Selection& present, Cell pointer) {
  Selection next = present;
  next.Right = pointer.x + 1;
  next.Bottom = pointer.y + 1;
  // A pointer left of or above the start, or at (-1, -1), keeps the selection one cell wide or
  // high at its start.
  if (next.Right <= next.Left) next.Right = next.Left + 1;
  if (next.Bottom <= next.Top) next.Bottom = next.Top + 1;
  return next;
}

void CopySelection(const TACave& cave, const Selection& selection, CopyBuffer& buffer) {
  // A selection wider than 256 keeps only its first 256 columns.
  buffer.CopyMaxX = std::min(selection.Right - selection.Left, kGridSide) - 1;
  buffer.CopyMaxY = std::min(selection.Bottom - selection.Top, kGridSide) - 1;
  auto in_grid = [](int v) { return v >= 0 && v < kGridSide; };
  for (int i = 0; i <= buffer.CopyMaxX; ++i) {
    for (int j = 0; j <= buffer.CopyMaxY; ++j) {
      const int x = selection.Left + i;
      const int y = selection.Top + j;
      buffer.Cell(i, j) = in_grid(x) && in_grid(y) ? cave.Cell(x, y) : kSpace;
    }
  }
}

}  // namespace cave
