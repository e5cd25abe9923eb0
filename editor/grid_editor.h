// What the mouse does in the grid: each press goes to a tool (the right button's stroke; for
// the left button the tool chosen, or with a tile Shift for flood, Ctrl + Shift for replace
// and Ctrl for pick), which gets the moves while its button is held and the release. Here
// too: the choice of tool, the mirror mode, copy and paste, the fill with chances, the
// wheel and the middle-button drag. Free of any widget: the grid widget hands it the
// events, and it answers through EditView. Every cell goes through the one cell writer of
// the tools' context, and each finished edit is handed to the edit sink as one patch.
#pragma once

#include <functional>
#include <optional>

#include "core/cave.h"
#include "editor/cell_cursor.h"
#include "editor/flood_tool.h"
#include "editor/move_tool.h"
#include "editor/pick_tool.h"
#include "editor/replace_tool.h"
#include "editor/seeded_fill.h"
#include "editor/selection_tool.h"
#include "editor/shape_tool.h"
#include "editor/stroke_tool.h"

namespace cave {

class GridEditor {
 public:
  GridEditor(TACave& cave, EditView& view, const ButtonState& buttons);

  // The grid's mouse events, in grid pixels. With a tile as the tool, Shift + left press
  // flood-fills, Ctrl + Shift + left press replaces the tile everywhere and Ctrl + left
  // press picks the tile; the release of such a press paints nothing.
  void EditorMouseDown(MouseButton button, int x, int y, KeyModifiers modifiers = {});
  void EditorMouseMove(int x, int y);
  void EditorMouseUp(MouseButton button, int x, int y);
  void EditorMouseWheelDown();
  void EditorMouseWheelUp();
  // Shift + wheel: up scrolls left, down scrolls right.
  void EditorMouseWheelLeft();
  void EditorMouseWheelRight();
  // After every change of the grid's left column or top row.
  void EditorTopLeftChanged();
  // After a change of zoom: a stroke held meanwhile goes on from the cell under the pointer
  // at its next move, not along a line from a cell the pointer never left.
  void EditorZoomed();

  // Paints the cell under the pointer while the right button is held, and every cell on the
  // line from the cell the stroke was at before.
  void DrawByOne(int x, int y);

  // A palette tile was clicked: it becomes the tool; the selection stays as it is.
  void PickTile(TileCode code);
  // The preview was clicked: the selection tool becomes current.
  void SellmClick();

  // What Copy and Paste did, for the note line; empty when they did nothing.
  std::string CopyToC();
  std::string PasteFromC();
  // Flips the copied block left-right or top-bottom; false, and nothing flipped, while
  // nothing was copied.
  bool FlipCopied(bool left_right);

  // The fill with chances: one step, named by its seed, mirrored in a mirror mode; false,
  // and nothing written, while the cave takes no edits.
  bool FillWithChances(const FillPlan& plan);
  // The cells "Fill with chances…" covers: the selection while the selection tool is
  // current and the selection lies in the cave, else the cave's inner cells.
  FillRect FillArea() const;
  bool Editable() const { return context_.editable; }

  // Chooses the selection tool and selects the cell, drawn with the red outline; a cell off
  // the cave is taken as the nearest one of it.
  void SelectCell(Cell cell);

  // While not editable, painting, fills and paste change no cell; choosing, selecting,
  // copying and scrolling go on.
  void SetEditable(bool editable) { context_.editable = editable; }

  // Where each finished edit goes: a stroke from press to release, a click, a fill, a
  // flood fill, a replace or a paste, each with its mirrored copy.
  void SetEditSink(std::function<void(CellPatch)> sink) { context_.sink = std::move(sink); }
  // Ends a stroke whose release never came; its patch goes to the sink.
  void EndStroke() { context_.EndStroke(); }
  bool StrokeOpen() const { return context_.writer.Open(); }

  // M: the next mirror mode; a preview shown takes it at once.
  void CycleMirror();
  MirrorMode Mirror() const { return context_.mirror; }

  // L: the shape a left drag with a tile draws, rectangle, outline, line, in turn; a
  // preview shown takes it at once.
  void CycleShape();
  DragShape Shape() const { return shape_.Shape(); }

  // A key for the tool at work (Escape drops a move in progress); true when it was used.
  bool KeyForTool(cave::ToolKey key, KeyModifiers modifiers = {});
  // Ctrl + arrow: with the selection tool, the selected block moves by a cell (with Shift
  // too, a copy of it), one undo step each. Returns the note, empty when nothing moved.
  std::string MoveSelected(Cell by, bool copy);
  // What a move done by the mouse said, taken once; empty when none was done.
  std::string TakeNote() { return move_.TakeNote(); }
  // Draws the current shape from one cell to another at once, as a left drag would.
  void DrawShape(Cell from, Cell to);

  // The keyboard in the grid: the arrows move the cell cursor (with Shift and the selection
  // tool, they select as a drag from where Shift was first pressed would); Space does what
  // a left click on the cursor's cell does; Enter with a tile starts the current shape at
  // the cursor, and again draws it to the cursor; Escape drops a move or a shape in
  // progress. True when the key was used.
  bool GridKey(cave::ToolKey key, KeyModifiers modifiers = {});
  const CellCursor& Cursor() const { return cursor_; }
  // A shape begun with Enter and not yet drawn.
  bool KeyShapeOpen() const { return key_shape_from_.has_value(); }

  ToolChoice CurrentTool() const { return {SelectionToolActive(), context_.tile}; }
  bool SelectionToolActive() const { return context_.SelectionChosen(); }
  Cell PressCell() const { return context_.press_cell; }
  const Selection& CurrentSelection() const { return context_.selection; }
  const CopyBuffer& Copied() const { return copy_; }
  Cell ScrollAnchor() const { return scroll_anchor_; }

 private:
  // The tool a left press goes to: the one chosen, or with a tile and Shift or Ctrl held,
  // flood, replace or pick.
  Tool& ToolForLeftPress(KeyModifiers modifiers);
  // Makes a tool the chosen one. A choice made while the left button is held takes over
  // the press, but for a Shift or Ctrl press of a tile, which did its work at the press.
  void Choose(Tool& tool);
  void MiddleDrag(int x, int y);
  // Shows the preview of the left press's tool or of a shape begun with Enter, or none.
  void ShowPreview();
  void ArrowKey(int dx, int dy, KeyModifiers modifiers);
  void ShowCursor();

  ToolContext context_;
  const ButtonState& buttons_;
  StrokeTool stroke_;
  ShapeTool shape_;
  FloodTool flood_;
  ReplaceTool replace_;
  PickTool pick_;
  SelectionTool selection_tool_;
  MoveTool move_;
  Tool* left_ = nullptr;  // the tool of the left press, until its release
  CellCursor cursor_;
  std::optional<Cell> key_shape_from_;  // where Enter began a shape
  std::optional<Cell> shift_from_;      // where Shift + arrows began selecting
  CopyBuffer copy_{};
  bool copied_ = false;
  Cell scroll_anchor_{0, 0};
};

}  // namespace cave
