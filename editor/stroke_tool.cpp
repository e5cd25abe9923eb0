#include "editor/stroke_tool.h"

#include "editor/cell_edits.h"
#include "editor/line_cells.h"

namespace cave {

void StrokeTool::Press(MouseButton /*button*/, Cell cell, KeyModifiers /*modifiers*/) {
  context_.EndStroke();  // a stroke whose release was lost ends here
  at_.reset();
  Move(cell);
}

void StrokeTool::Move(Cell cell) {
  if (!context_.editable || context_.SelectionChosen() || !buttons_.IsHeld(MouseButton::kRight))
    return;
  // A stroke that something else ended while the button stayed down goes on from its last
  // cell, as a new step.
  if (!context_.writer.Open()) context_.writer.Begin();
  if (cell == kNoCell) return;
  // A fast move paints the cells it passed over, not only the one it ended on.
  const std::vector<Cell> line = LineCells(at_.value_or(cell), cell);
  at_ = cell;
  bool painted = false;
  const TACave& cave = context_.cave;
  for (const Cell c : line) {
    if (!IsInnerCell(cave, c.x, c.y)) continue;
    const ColumnRun run{c.x, c.y, c.y};
    painted = context_.Paint({&run, 1}, context_.tile, context_.mirror, true) || painted;
  }
  if (painted || IsInnerCell(cave, cell.x, cell.y)) context_.view.RefreshPosAndCounts();
}

void StrokeTool::Release(Cell /*cell*/) {
  context_.EndStroke();
  at_.reset();
}

}  // namespace cave
