#include "editor/grid_editor.h"

#include "editor/cell_edits.h"

namespace cave {

GridEditor::GridEditor(TACave& cave, EditView& view, const ButtonState& buttons)
    : cave_(cave), view_(view), buttons_(buttons) {}

void GridEditor::EditorMouseDown(MouseButton button, int x, int y) {
  if (button == MouseButton::kLeft) press_cell_ = HitTest(view_.Geometry(), x, y);
  if (button == MouseButton::kRight) DrawByOne(x, y);
  // Any button starts a selection; a right or middle press starts it at the cell the last
  // left press or release left behind.
  if (SelectionToolActive()) selection_ = SelectionAt(press_cell_);
  if (button == MouseButton::kMiddle) scroll_anchor_ = {x, y};
}

void GridEditor::EditorMouseMove(int x, int y) {
  DrawByOne(x, y);
  if (buttons_.IsHeld(MouseButton::kMiddle)) MiddleDrag(x, y);
  if (buttons_.IsHeld(MouseButton::kLeft) && SelectionToolActive()) DragSelection(x, y);
}

void GridEditor::EditorMouseUp(MouseButton button, int x, int y) {
  if (button == MouseButton::kLeft) LeftRelease(x, y);
}

void GridEditor::EditorMouseWheelDown() { view_.ScrollTo(WheelDownStep(view_.Geometry())); }

void GridEditor::EditorMouseWheelUp() { view_.ScrollTo(WheelUpStep(view_.Geometry())); }

void GridEditor::EditorTopLeftChanged() {
  if (SelectionToolActive()) view_.DrawOutline(selection_, OutlineColor::kRed);
}

void GridEditor::PaintAndDraw(Cell cell) {
  if (PaintCell(cave_, cell.x, cell.y, current_tool_)) view_.DrawCell(cell, current_tool_);
}

void GridEditor::DrawByOne(int x, int y) {
  // The selection tool is no tile: the right button paints nothing while it is current.
  if (!editable_ || SelectionToolActive() || !buttons_.IsHeld(MouseButton::kRight)) return;
  const Cell cell = HitTest(view_.Geometry(), x, y);
  if (!IsInnerCell(cave_, cell.x, cell.y)) return;
  PaintAndDraw(cell);
  view_.RefreshPosAndCounts();
}

void GridEditor::LeftRelease(int x, int y) {
  const Cell release = HitTest(view_.Geometry(), x, y);
  const Cell press = press_cell_;
  if (SelectionToolActive()) {
    view_.DrawOutline(selection_, OutlineColor::kRed);
  } else if (editable_ && IsInnerCell(cave_, release.x, release.y) &&
             IsInnerCell(cave_, press.x, press.y)) {
    const bool player_tile = current_tool_ >= kPlayer1Exit && current_tool_ <= kPlayer2Start;
    if ((release.x <= press.x && release.y <= press.y) || player_tile) {
      PaintAndDraw(release);
    } else {
      FillRectangle(cave_, press.x, press.y, release.x, release.y, current_tool_);
      view_.RepaintGrid();
    }
  }
  press_cell_ = release;
  view_.RefreshPosAndCounts();
}

void GridEditor::DragSelection(int x, int y) {
  view_.DrawOutline(selection_, OutlineColor::kGrey);
  selection_ = DragSelectionTo(selection_, HitTest(view_.Geometry(), x, y));
  view_.DrawOutline(selection_, OutlineColor::kLime);
}

void GridEditor::MiddleDrag(int x, int y) {
  view_.RepaintGrid();
  view_.ScrollTo(MiddleDragStep(view_.Geometry(), x, y, scroll_anchor_.x, scroll_anchor_.y));
  view_.DrawAnchorMark(scroll_anchor_.x, scroll_anchor_.y);
}

void GridEditor::PickTile(TileCode code) {
  if (!IsTileCode(code)) return;
  current_tool_ = code;
  view_.ShowToolPreview(code);
}

void GridEditor::SellmClick() {
  current_tool_ = kSelectionTool;
  view_.ShowToolPreview(kSelectionTool);
}

void GridEditor::CopyToC() {
  if (SelectionToolActive()) CopySelection(cave_, selection_, copy_);
}

void GridEditor::PasteFromC() {
  if (!editable_) return;
  if (SelectionToolActive()) {
    PasteBlock(cave_, copy_, selection_.Left, selection_.Top);
    view_.RepaintGrid();
  } else {
    RecountTiles(cave_);
  }
  view_.RefreshProps();
}

}  // namespace cave
