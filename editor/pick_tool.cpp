/*
 * A press inside the cave hands that cell's tile to choose_tile, when the context has one set.
 */
#include "editor/pick_tool.h"

namespace cave {

void PickTool::Press(MouseButton /*button*/, Cell cell, KeyModifiers /*modifiers*/) {
  const TACave& cave = context_.cave;
  if (cell.x < 0 || cell.y < 0 || cell.x > cave.MaxX || cell.y > cave.MaxY) return;
  if (context_.choose_tile) context_.choose_tile(cave.Cell(cell.x, cell.y));
}

}  // namespace cave
