/*
 * Puts a cell in half A, half B or on the axis by comparing it with its mirror partner.
 */
#include "editor/mirror_halves.h"

namespace cave {

MirrorHalf HalfOf(const TACave& cave, MirrorMode mode, Cell cell) {
  const std::optional<Cell> partner = MirrorCell(cave, mode, cell);
  if (!partner || *partner == cell) return MirrorHalf::kAxis;
  const Cell p = *partner;
  bool before = false;
  switch (mode) {
    case MirrorMode::kLeftRight:
      before = cell.x < p.x;
      break;
    case MirrorMode::kTopBottom:
      before = cell.y < p.y;
      break;
    case MirrorMode::kPoint:
      // With MaxX 9 and MaxY 5, (3,2) pairs with (6,3) and is kA.
      before = cell.x < p.x || (cell.x == p.x && cell.y < p.y);
      break;
    case MirrorMode::kOff:
      break;
  }
  return before ? MirrorHalf::kA : MirrorHalf::kB;
}

}  // namespace cave
