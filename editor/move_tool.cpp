#include "editor/move_tool.h"

#include <utility>

namespace cave {

namespace {

bool InCave(const TACave& cave, Cell c) {
  return c.x >= 0 && c.y >= 0 && c.x <= cave.MaxX && c.y <= cave.MaxY;
}

}  // namespace

void MoveTool::Press(MouseButton /*button*/, Cell cell, KeyModifiers modifiers) {
  from_ = cell;
  move_ = BlockMove{context_.selection, {0, 0}, modifiers.shift};
}

void MoveTool::Move(Cell cell) {
  // Off the cells the block stays where it was last shown.
  if (!move_ || cell == kNoCell) return;
  move_->by = {cell.x - from_.x, cell.y - from_.y};
}

void MoveTool::Release(Cell cell) {
  if (!move_) return;  // cancelled: nothing is written
  const BlockMove move = *std::exchange(move_, std::nullopt);
  if (!InCave(context_.cave, cell)) return;
  if (cell == from_) {
    // A Ctrl click inside the selection selects the cell, as a click does.
    context_.selection = SelectionAt(cell);
    context_.view.DrawOutline(context_.selection, OutlineColor::kRed);
    return;
  }
  Write({move.block, {cell.x - from_.x, cell.y - from_.y}, move.copy});
}

bool MoveTool::Key(ToolKey key, KeyModifiers /*modifiers*/) {
  if (key != ToolKey::kEscape || !move_) return false;
  Cancel();
  return true;
}

std::vector<PreviewCell> MoveTool::Preview() const {
  // A cave that takes no edits shows no block moving, as it writes none.
  if (!move_ || (move_->by == Cell{0, 0}) || !context_.editable) return {};
  return MovedCells(context_.cave, *move_, context_.mirror);
}

std::string MoveTool::MoveSelected(Cell by, bool copy) {
  if (!context_.editable) return {};
  Write({context_.selection, by, copy});
  return TakeNote();
}

void MoveTool::Write(const BlockMove& move) {
  // A cave that takes no edits keeps its cells, and the selection stays where it was.
  if (context_.editable) {
    context_.selection = MovedSelection(move);
    context_.EndStroke();
    context_.writer.Begin();
    WriteBlockMove(context_.writer, move, context_.mirror);
    const bool changed = context_.Commit(false, MoveStepName(move));
    // The whole grid is drawn again: no outline stays around the old place.
    context_.view.RepaintGrid();
    context_.view.RefreshPosAndCounts();
    note_ = MoveNote(move) + (changed ? "" : ": no cell changed");
  }
  context_.view.DrawOutline(context_.selection, OutlineColor::kRed);
}

}  // namespace cave
