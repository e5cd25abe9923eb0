/*
 * Routes mouse, wheel and key events from the grid to tools that share one ToolContext, which
 * holds the cave, the view, the chosen tool, the tile, the mirror, the selection and the last
 * press cell. A left press picks a tool from the modifiers and keeps it in left_ until the
 * release, so moves and the release reach that same tool; right presses feed the stroke tool.
 * Keyboard state lives beside it: a cell cursor, a shift-selection anchor and a shape start set by
 * Enter, each dropped when the mouse takes over. Copy, paste, fill and mirror commands work
 * through the same context and its writer.
 */
#include "editor/grid_editor.h"

#include <algorithm>
#include <utility>

#include "editor/cell_edits.h"
#include "editor/step_note.h"

namespace cave {

// The chosen tool starts as the shape tool, and the context's choose_tile callback lets any tool
// pick a tile through PickTile.
GridEditor::GridEditor(TACave& cave, EditView& view, const ButtonState& buttons)
    : context_(cave, view),
      buttons_(buttons),
      stroke_(context_, buttons),
      shape_(context_),
      flood_(context_),
      replace_(context_),
      pick_(context_),
      selection_tool_(context_),
      move_(context_) {
  context_.chosen = &shape_;
  context_.choose_tile = [this](TileCode code) { PickTile(code); };
}

Tool& GridEditor::ToolForLeftPress(KeyModifiers modifiers) {
  if (SelectionToolActive()) {
    const Selection& s = context_.selection;
    const Cell c = context_.press_cell;
    // Selection bounds are half-open: Right and Bottom lie one past the last cell, so Left 2 and
    // Right 5 cover columns 2, 3 and 4.
    const bool inside = c.x >= s.Left && c.x < s.Right && c.y >= s.Top && c.y < s.Bottom;
    // Control with a press inside the selection moves the block; any other press goes to the
    // chosen tool.
    return modifiers.control && inside ? static_cast<Tool&>(move_) : *context_.chosen;
  }
  // Shift with Control replaces, Shift alone floods, Control alone picks a tile; otherwise the
  // chosen tool takes the press.
  if (modifiers.shift) return modifiers.control ? static_cast<Tool&>(replace_) : flood_;
  if (modifiers.control) return pick_;
  return *context_.chosen;
}

void GridEditor::Choose(Tool& tool) {
  // A held press switches to the new tool only when it was driving the chosen tool or the new tool
  // selects, so a held flood, replace, pick or move keeps running until its release.
  if (left_ != nullptr && (left_ == context_.chosen || tool.Selects())) left_ = &tool;
  context_.chosen = &tool;
}

void GridEditor::EditorMouseDown(MouseButton button, int x, int y, KeyModifiers modifiers) {
  const Cell cell = HitTest(context_.view.Geometry(), x, y);
  // The mouse takes over from the keyboard: the cursor hides on the pressed cell, and a
  // shape begun with Enter is dropped.
  cursor_.PressAt(cell);
  // A press also drops the anchor of a shift-arrow selection.
  shift_from_.reset();
  if (key_shape_from_) {
    key_shape_from_.reset();
    context_.view.ShowPreview({});
  }
  ShowCursor();
  if (button == MouseButton::kLeft) {
    context_.press_cell = cell;
    // The tool is picked once per press and kept in left_, so moves and the release reach it even
    // if the modifiers change meanwhile.
    left_ = &ToolForLeftPress(modifiers);
    left_->Press(button, cell, modifiers);
  } else {
    if (button == MouseButton::kRight) stroke_.Press(button, cell, modifiers);
    // Any button starts a selection; a right or middle press starts it at the cell the
    // last left press or release left behind. Not while a block is held: its selection
    // stays, for Escape to put back.
    if (SelectionToolActive() && left_ != &move_) context_.chosen->Press(button, cell, modifiers);
  }
  // The middle press point anchors MiddleDrag's scrolling and the mark drawn there.
  if (button == MouseButton::kMiddle) scroll_anchor_ = {x, y};
}

void GridEditor::EditorMouseMove(int x, int y) {
  const Cell cell = HitTest(context_.view.Geometry(), x, y);
  stroke_.Move(cell);
  // Held buttons are asked of ButtonState at each move rather than taken from the event.
  if (buttons_.IsHeld(MouseButton::kMiddle)) MiddleDrag(x, y);
  if (buttons_.IsHeld(MouseButton::kLeft)) {
    (left_ ? *left_ : *context_.chosen).Move(cell);
    ShowPreview();
  }
}

// The held tool's preview comes first; otherwise an Enter shape previews from its start to the
// cursor; otherwise the preview is cleared.
void GridEditor::ShowPreview() {
  if (left_ != nullptr) {
    context_.view.ShowPreview(left_->Preview());
  } else if (key_shape_from_) {
    context_.view.ShowPreview(shape_.PreviewBetween(*key_shape_from_, cursor_.At()));
  } else {
    context_.view.ShowPreview({});
  }
}

void GridEditor::ShowCursor() {
  context_.view.ShowCursor(cursor_.Shown() ? std::optional<Cell>(cursor_.At()) : std::nullopt);
}

bool GridEditor::GridKey(cave::ToolKey key, KeyModifiers modifiers) {
  // The cursor is brought within the cave before any key uses its cell.
  cursor_.Clamp(context_.cave);
  switch (key) {
    case ToolKey::kEscape:
      // A tool held by the mouse gets Escape first; with no Enter shape either, false lets the key
      // be handled elsewhere.
      if (KeyForTool(key, modifiers)) return true;
      if (!key_shape_from_) return false;
      key_shape_from_.reset();
      ShowPreview();
      return true;
    case ToolKey::kLeft:
      ArrowKey(-1, 0, modifiers);
      return true;
    case ToolKey::kRight:
      ArrowKey(1, 0, modifiers);
      return true;
    case ToolKey::kUp:
      ArrowKey(0, -1, modifiers);
      return true;
    case ToolKey::kDown:
      ArrowKey(0, 1, modifiers);
      return true;
    case ToolKey::kSpace:
      // Space leaves the switch and is handled below it.
      break;
    case ToolKey::kEnter:
      // With the selection tool Enter does nothing; with a tile it begins a shape, or draws
      // the one begun.
      if (SelectionToolActive() || left_ != nullptr) return true;
      if (!key_shape_from_) {
        key_shape_from_ = cursor_.At();
        cursor_.Step(context_.cave, 0, 0);
        ShowCursor();
      } else {
        // std::exchange takes the start and clears it in one step, so the shape is drawn once and
        // the next Enter begins a new one.
        const Cell from = *std::exchange(key_shape_from_, std::nullopt);
        context_.view.ShowPreview({});
        shape_.Draw(from, cursor_.At());
        context_.view.RefreshPosAndCounts();
      }
      ShowPreview();
      return true;
  }
  // Space: a left click on the cursor's cell.
  if (left_ != nullptr) return true;
  const Cell cell = cursor_.At();
  cursor_.Step(context_.cave, 0, 0);
  ShowCursor();
  if (SelectionToolActive()) {
    context_.press_cell = cell;
    context_.selection = SelectionAt(cell);
    context_.view.DrawOutline(context_.selection, OutlineColor::kRed);
  } else {
    context_.press_cell = cell;
    shape_.Draw(cell, cell);
  }
  context_.view.RefreshPosAndCounts();
  return true;
}

void GridEditor::ArrowKey(int dx, int dy, KeyModifiers modifiers) {
  // Shift with an arrow grows a selection only with the selection tool and no held press; the
  // anchor is the cursor cell at the first shifted arrow, and any other arrow drops it.
  const bool selecting = modifiers.shift && SelectionToolActive() && left_ == nullptr;
  if (!selecting) shift_from_.reset();
  if (selecting && !shift_from_) shift_from_ = cursor_.At();
  cursor_.Step(context_.cave, dx, dy);
  EditView& view = context_.view;
  const GridGeometry g = view.Geometry();
  const ScrollPosition to = ScrollToShow(g, cursor_.At());
  // Scrolls only when ScrollToShow asks for a different top-left, so moves within view leave the
  // scroll alone.
  if (to.left_column != g.left_column || to.top_row != g.top_row) view.ScrollTo(to);
  if (selecting) {
    // The old outline is drawn grey before the new one is drawn red.
    view.DrawOutline(context_.selection, OutlineColor::kGrey);
    context_.selection = DragSelectionTo(SelectionAt(*shift_from_), cursor_.At());
    context_.press_cell = cursor_.At();
    view.DrawOutline(context_.selection, OutlineColor::kRed);
  }
  ShowCursor();
  if (key_shape_from_) ShowPreview();
}

void GridEditor::EditorMouseUp(MouseButton button, int x, int y) {
  const Cell cell = HitTest(context_.view.Geometry(), x, y);
  if (button == MouseButton::kLeft) {
    // The preview goes before the cells are written; a release whose press never came here
    // goes to the tool chosen.
    context_.view.ShowPreview({});
    (left_ ? *left_ : *context_.chosen).Release(cell);
    // Clearing left_ sends later moves and releases to the chosen tool until the next left press.
    left_ = nullptr;
    // The release cell becomes the press cell, where a later right or middle press starts a
    // selection.
    context_.press_cell = cell;
    context_.view.RefreshPosAndCounts();
  }
  // The right button's stroke ends on its release.
  if (button == MouseButton::kRight) stroke_.Release(cell);
}

void GridEditor::EditorMouseWheelDown() {
  context_.view.ScrollTo(WheelDownStep(context_.view.Geometry()));
}

void GridEditor::EditorMouseWheelUp() {
  context_.view.ScrollTo(WheelUpStep(context_.view.Geometry()));
}

void GridEditor::EditorMouseWheelLeft() {
  context_.view.ScrollTo(WheelLeftStep(context_.view.Geometry()));
}

void GridEditor::EditorMouseWheelRight() {
  context_.view.ScrollTo(WheelRightStep(context_.view.Geometry()));
}

void GridEditor::EditorTopLeftChanged() {
  // The outline is drawn straight onto the grid, so it is drawn again after the view moves.
  if (SelectionToolActive()) context_.view.DrawOutline(context_.selection, OutlineColor::kRed);
}

void GridEditor::EditorZoomed() {
  stroke_.LoseTrack();
  EditorTopLeftChanged();
  // The grid was drawn afresh at the new level: a middle drag's mark is drawn again.
  if (buttons_.IsHeld(MouseButton::kMiddle))
    context_.view.DrawAnchorMark(scroll_anchor_.x, scroll_anchor_.y);
}

// Feeds a screen point to the right-button stroke as if the mouse had moved there.
void GridEditor::DrawByOne(int x, int y) { stroke_.Move(HitTest(context_.view.Geometry(), x, y)); }

bool GridEditor::KeyForTool(cave::ToolKey key, KeyModifiers modifiers) {
  if (left_ == nullptr || !left_->Key(key, modifiers)) return false;
  ShowPreview();
  return true;
}

std::string GridEditor::MoveSelected(Cell by, bool copy) {
  // Refused with an empty note unless the selection tool is active and no mouse press is held.
  if (!SelectionToolActive() || left_ != nullptr) return {};
  return move_.MoveSelected(by, copy);
}

void GridEditor::DrawShape(Cell from, Cell to) {
  if (SelectionToolActive()) return;
  shape_.Draw(from, to);
}

void GridEditor::MiddleDrag(int x, int y) {
  EditView& view = context_.view;
  // Repainting first wipes the old anchor mark; after the scroll the mark is drawn again at the
  // anchor.
  view.RepaintGrid();
  view.ScrollTo(MiddleDragStep(view.Geometry(), x, y, scroll_anchor_.x, scroll_anchor_.y));
  view.DrawAnchorMark(scroll_anchor_.x, scroll_anchor_.y);
}

void GridEditor::PickTile(TileCode code) {
  // Codes that are not tiles are ignored.
  if (!IsTileCode(code)) return;
  context_.tile = code;
  // Picking a tile switches back to the shape tool.
  Choose(shape_);
  context_.view.ShowToolPreview(CurrentTool());
  ShowPreview();
}

void GridEditor::CycleMirror() {
  context_.mirror = NextMirrorMode(context_.mirror);
  ShowPreview();
}

void GridEditor::CycleShape() {
  shape_.CycleShape();
  ShowPreview();
}

void GridEditor::SellmClick() {
  Choose(selection_tool_);
  context_.view.ShowToolPreview(CurrentTool());
  // A shape begun with Enter belongs to a tile: the selection tool drops it.
  if (key_shape_from_) {
    key_shape_from_.reset();
    ShowPreview();
  }
}

void GridEditor::SelectCell(Cell cell) {
  const TACave& cave = context_.cave;
  // A cell off the grid selects the nearest edge cell: x of -3 becomes 0, and x past MaxX becomes
  // MaxX.
  cell.x = std::clamp(cell.x, 0, int{cave.MaxX});
  cell.y = std::clamp(cell.y, 0, int{cave.MaxY});
  SellmClick();
  context_.press_cell = cell;
  context_.selection = SelectionAt(cell);
  context_.view.DrawOutline(context_.selection, OutlineColor::kRed);
}

std::string GridEditor::CopyToC() {
  if (!SelectionToolActive()) return {};
  const Selection& selection = context_.selection;
  CopySelection(context_.cave, selection, copy_);
  // copied_ lets FlipCopied refuse when nothing has been copied yet.
  copied_ = true;
  return CopyNote(copy_, {selection.Left, selection.Top});
}

bool GridEditor::FlipCopied(bool left_right) {
  if (!copied_) return false;
  cave::FlipCopied(copy_, left_right);
  return true;
}

std::string GridEditor::PasteFromC() {
  if (!context_.editable) return {};
  std::string note;
  // Without the selection tool nothing is pasted and the note stays empty; the tile counts are
  // recounted instead.
  if (SelectionToolActive()) {
    const Selection& selection = context_.selection;
    context_.EndStroke();
    context_.writer.Begin();
    // A paste writes the outer ring too and is never mirrored: straight through the writer.
    PasteBlock(context_.writer, copy_, selection.Left, selection.Top);
    const bool changed = context_.Commit(false, "paste");
    // The whole grid is drawn again: no outline or drag line stays around the source.
    context_.view.RepaintGrid();
    note = PasteNote(copy_, {selection.Left, selection.Top}, changed);
  } else {
    RecountTiles(context_.cave);
  }
  context_.view.RefreshProps();
  return note;
}

bool GridEditor::FillWithChances(const FillPlan& plan) {
  if (!context_.editable) return false;
  context_.EndStroke();
  context_.writer.Begin();
  // The fill honours the current mirror mode, and FillNote names the plan's seed in the commit.
  ApplyFill(context_.writer, plan, context_.mirror);
  context_.Commit(true, FillNote(plan.seed));
  return true;
}

FillRect GridEditor::FillArea() const {
  const Selection& s = context_.selection;
  const TACave& cave = context_.cave;
  // The selection is used only when it lies wholly in the cave and is not empty: Left 2, Right 5,
  // Top 1, Bottom 3 gives a rectangle at (2, 1), 3 wide and 2 high.
  if (SelectionToolActive() && s.Left >= 0 && s.Top >= 0 && s.Right - 1 <= cave.MaxX &&
      s.Bottom - 1 <= cave.MaxY && s.Right > s.Left && s.Bottom > s.Top)
    return {s.Left, s.Top, s.Right - s.Left, s.Bottom - s.Top};
  // Otherwise the fill covers the cave's inner rectangle.
  return InnerRect(cave);
}

}  // namespace cave
