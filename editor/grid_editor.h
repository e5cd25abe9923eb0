// What the mouse does in the grid: freehand and rectangle painting, the rectangle
// selection with copy and paste, the wheel and the middle-button drag. Free of any widget:
// the grid widget hands it the events, and it answers through EditView.
#pragma once

#include "core/cave.h"
#include "editor/edit_view.h"
#include "editor/selection.h"

namespace cave {

class GridEditor {
 public:
  GridEditor(TACave& cave, EditView& view, const ButtonState& buttons);

  // The grid's mouse events, in grid pixels.
  void EditorMouseDown(MouseButton button, int x, int y);
  void EditorMouseMove(int x, int y);
  void EditorMouseUp(MouseButton button, int x, int y);
  void EditorMouseWheelDown();
  void EditorMouseWheelUp();
  // After every change of the grid's left column or top row.
  void EditorTopLeftChanged();

  // Paints the cell under the pointer while the right button is held.
  void DrawByOne(int x, int y);

  // A palette tile was clicked: it becomes the tool; the selection stays as it is.
  void PickTile(TileCode code);
  // The preview was clicked: the selection tool becomes current.
  void SellmClick();

  void CopyToC();
  void PasteFromC();

  // While not editable, painting, fills and paste change no cell; choosing, selecting,
  // copying and scrolling go on.
  void SetEditable(bool editable) { editable_ = editable; }
  bool Editable() const { return editable_; }

  TileCode CurrentTool() const { return current_tool_; }
  bool SelectionToolActive() const { return current_tool_ == kSelectionTool; }
  Cell PressCell() const { return press_cell_; }
  const Selection& CurrentSelection() const { return selection_; }
  const CopyBuffer& Copied() const { return copy_; }
  Cell ScrollAnchor() const { return scroll_anchor_; }

 private:
  void LeftRelease(int x, int y);
  void DragSelection(int x, int y);
  void MiddleDrag(int x, int y);
  void PaintAndDraw(Cell cell);

  TACave& cave_;
  EditView& view_;
  const ButtonState& buttons_;
  TileCode current_tool_ = kSpace;
  Cell press_cell_{0, 0};
  Selection selection_{};
  CopyBuffer copy_{};
  Cell scroll_anchor_{0, 0};
  bool editable_ = true;
};

}  // namespace cave
