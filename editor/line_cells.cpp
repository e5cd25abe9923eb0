/*
 * Walks a straight line cell by cell with an integer error term, stopping when it reaches the end
 * cell.
 */
#include "editor/line_cells.h"

#include <cstdlib>

namespace cave {

std::vector<Cell> LineCells(Cell from, Cell to) {
  std::vector<Cell> cells;
  const int dx = std::abs(to.x - from.x);
  const int dy = -std::abs(to.y - from.y);
  const int sx = from.x < to.x ? 1 : -1;
  const int sy = from.y < to.y ? 1 : -1;
  int error = dx + dy;
  Cell at = from;
  cells.reserve(static_cast<std::size_t>(std::max(dx, -dy)) + 1);
  while (true) {
    cells.push_back(at);
    if (at == to) break;
    // From (0,0) to (2,2) both tests pass at each step, so the line moves diagonally.
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      at.x += sx;
    }
    if (twice <= dx) {
      error += dx;
      at.y += sy;
    }
  }
  return cells;
}

}  // namespace cave
