/*
 * Drives the selection with the pointer: a press starts it as the press cell, a drag grows it, and
 * a release marks it red.
 */
#include "editor/selection_tool.h"

namespace cave {

void SelectionTool::Press(MouseButton /*button*/, Cell /*cell*/, KeyModifiers /*modifiers*/) {
  context_.selection = SelectionAt(context_.press_cell);
}

void SelectionTool::Move(Cell cell) {
  // Greys the old outline before drawing the grown one in lime.
  context_.view.DrawOutline(context_.selection, OutlineColor::kGrey);
  context_.selection = DragSelectionTo(context_.selection, cell);
  context_.view.DrawOutline(context_.selection, OutlineColor::kLime);
}

void SelectionTool::Release(Cell /*cell*/) {
  context_.view.DrawOutline(context_.selection, OutlineColor::kRed);
}

}  // namespace cave
