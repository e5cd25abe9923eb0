#include "editor/grid_editor.h"

#include <algorithm>

#include "editor/cell_edits.h"
#include "editor/flood_region.h"
#include "editor/line_cells.h"
#include "editor/step_note.h"

namespace cave {

GridEditor::GridEditor(TACave& cave, EditView& view, const ButtonState& buttons)
    : cave_(cave), view_(view), buttons_(buttons), writer_(cave) {}

void GridEditor::EditorMouseDown(MouseButton button, int x, int y, KeyModifiers modifiers) {
  if (button == MouseButton::kLeft) {
    press_cell_ = HitTest(view_.Geometry(), x, y);
    gesture_ = SelectionToolActive() ? Gesture::kSelecting : Gesture::kLeftPaint;
    if (!SelectionToolActive() && (modifiers.shift || modifiers.control)) {
      gesture_ = Gesture::kModifiedPress;
      if (modifiers.shift) {
        FloodOrReplace(press_cell_, modifiers.control);
      } else if (press_cell_.x >= 0 && press_cell_.y >= 0 && press_cell_.x <= cave_.MaxX &&
                 press_cell_.y <= cave_.MaxY) {
        PickTile(cave_.Cell(press_cell_.x, press_cell_.y));
      }
    }
  }
  if (button == MouseButton::kRight) {
    EndStroke();  // a stroke whose release was lost ends here
    stroke_at_.reset();
    // A left press held meanwhile keeps its gesture: its release still decides.
    if (gesture_ == Gesture::kIdle) gesture_ = Gesture::kStroke;
    DrawByOne(x, y);
  }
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
  if (button == MouseButton::kRight) {
    EndStroke();
    stroke_at_.reset();
    if (gesture_ == Gesture::kStroke) gesture_ = Gesture::kIdle;
  }
}

void GridEditor::EditorMouseWheelDown() { view_.ScrollTo(WheelDownStep(view_.Geometry())); }

void GridEditor::EditorMouseWheelUp() { view_.ScrollTo(WheelUpStep(view_.Geometry())); }

void GridEditor::EditorMouseWheelLeft() { view_.ScrollTo(WheelLeftStep(view_.Geometry())); }

void GridEditor::EditorMouseWheelRight() { view_.ScrollTo(WheelRightStep(view_.Geometry())); }

void GridEditor::EditorTopLeftChanged() {
  if (SelectionToolActive()) view_.DrawOutline(selection_, OutlineColor::kRed);
}

void GridEditor::EditorZoomed() {
  stroke_at_.reset();
  EditorTopLeftChanged();
  // The grid was drawn afresh at the new level: a middle drag's mark is drawn again.
  if (buttons_.IsHeld(MouseButton::kMiddle))
    view_.DrawAnchorMark(scroll_anchor_.x, scroll_anchor_.y);
}

bool GridEditor::Commit(bool redraw, std::string_view what) {
  const CellRegion region = writer_.Region();
  CellPatch patch = writer_.Finish();
  patch.what = what;
  if (redraw && !region.empty()) view_.RedrawCells(region);
  const bool changed = !patch.cells.empty();
  if (!patch.Empty() && sink_) sink_(std::move(patch));
  return changed;
}

void GridEditor::EndStroke() {
  if (!writer_.Open()) return;
  Commit(false, "stroke");
}

bool GridEditor::PaintWithMirror(Cell cell, MirrorMode mirror) {
  // Only a cell whose tile changed is drawn again, at once.
  const ColumnRun run{cell.x, cell.y, cell.y};
  return PaintRuns(writer_, {&run, 1}, current_tool_, mirror,
                   [&](Cell c, TileCode tile) { view_.DrawCell(c, tile); });
}

void GridEditor::DrawByOne(int x, int y) {
  // The selection tool is no tile: the right button paints nothing while it is current.
  if (!editable_ || SelectionToolActive() || !buttons_.IsHeld(MouseButton::kRight)) return;
  const Cell cell = HitTest(view_.Geometry(), x, y);
  // A stroke that something else ended while the button stayed down goes on from its last
  // cell, as a new step.
  if (!writer_.Open()) {
    writer_.Begin();
    if (gesture_ == Gesture::kIdle) gesture_ = Gesture::kStroke;
  }
  if (cell == kNoCell) return;
  // A fast move paints the cells it passed over, not only the one it ended on.
  const std::vector<Cell> line = LineCells(stroke_at_.value_or(cell), cell);
  stroke_at_ = cell;
  bool painted = false;
  for (const Cell c : line) {
    if (IsInnerCell(cave_, c.x, c.y)) painted = PaintWithMirror(c, mirror_) || painted;
  }
  if (painted || IsInnerCell(cave_, cell.x, cell.y)) view_.RefreshPosAndCounts();
}

void GridEditor::FloodOrReplace(Cell cell, bool everywhere) {
  if (!editable_ || !IsInnerCell(cave_, cell.x, cell.y)) return;
  const TileCode clicked = cave_.Cell(cell.x, cell.y);
  if (clicked == current_tool_) return;
  EndStroke();
  writer_.Begin();
  if (IsPlayerTile(current_tool_)) {
    // A player's start or exit is one cell, as a click paints it; a replace is never
    // mirrored.
    PaintWithMirror(cell, everywhere ? MirrorMode::kOff : mirror_);
  } else if (everywhere) {
    // Whole runs at once: a replace over a large cave is a few long runs.
    for (const ColumnRun& run : CellsHolding(cave_, clicked))
      writer_.PutRun(run.x, run.top, run.bottom, current_tool_);
  } else {
    PaintRuns(writer_, FloodRegion(cave_, cell), current_tool_, mirror_);
  }
  Commit(true, everywhere ? "replace" : "flood fill");
  view_.RefreshPosAndCounts();
}

void GridEditor::LeftRelease(int x, int y) {
  const Cell release = HitTest(view_.Geometry(), x, y);
  const Cell press = press_cell_;
  if (SelectionToolActive()) {
    view_.DrawOutline(selection_, OutlineColor::kRed);
  } else if (gesture_ != Gesture::kModifiedPress && editable_ &&
             IsInnerCell(cave_, release.x, release.y) && IsInnerCell(cave_, press.x, press.y)) {
    EndStroke();
    writer_.Begin();
    if ((release.x <= press.x && release.y <= press.y) || IsPlayerTile(current_tool_)) {
      PaintWithMirror(release, mirror_);
      Commit(false, "click");
    } else {
      PaintRuns(writer_, RectangleRuns(press, release), current_tool_, mirror_);
      Commit(true, "rectangle");
    }
  }
  gesture_ = Gesture::kIdle;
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

void GridEditor::SelectCell(Cell cell) {
  cell.x = std::clamp(cell.x, 0, int{cave_.MaxX});
  cell.y = std::clamp(cell.y, 0, int{cave_.MaxY});
  SellmClick();
  press_cell_ = cell;
  selection_ = SelectionAt(cell);
  view_.DrawOutline(selection_, OutlineColor::kRed);
}

std::string GridEditor::CopyToC() {
  if (!SelectionToolActive()) return {};
  CopySelection(cave_, selection_, copy_);
  copied_ = true;
  return CopyNote(copy_, {selection_.Left, selection_.Top});
}

bool GridEditor::FlipCopied(bool left_right) {
  if (!copied_) return false;
  cave::FlipCopied(copy_, left_right);
  return true;
}

std::string GridEditor::PasteFromC() {
  if (!editable_) return {};
  std::string note;
  if (SelectionToolActive()) {
    EndStroke();
    writer_.Begin();
    PasteBlock(writer_, copy_, selection_.Left, selection_.Top);
    const bool changed = Commit(false, "paste");
    // The whole grid is drawn again: no outline or drag line stays around the source.
    view_.RepaintGrid();
    note = PasteNote(copy_, {selection_.Left, selection_.Top}, changed);
  } else {
    RecountTiles(cave_);
  }
  view_.RefreshProps();
  return note;
}

bool GridEditor::FillWithChances(const FillPlan& plan) {
  if (!editable_) return false;
  EndStroke();
  writer_.Begin();
  ApplyFill(writer_, plan, mirror_);
  Commit(true, FillNote(plan.seed));
  return true;
}

FillRect GridEditor::FillArea() const {
  const Selection& s = selection_;
  if (SelectionToolActive() && s.Left >= 0 && s.Top >= 0 && s.Right - 1 <= cave_.MaxX &&
      s.Bottom - 1 <= cave_.MaxY && s.Right > s.Left && s.Bottom > s.Top)
    return {s.Left, s.Top, s.Right - s.Left, s.Bottom - s.Top};
  return InnerRect(cave_);
}

}  // namespace cave
