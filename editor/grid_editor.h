// What the mouse does in the grid: freehand and rectangle painting, flood fill, replace and
// picking a tile, mirror painting, the rectangle selection with copy and paste, the wheel
// and the middle-button drag. Free of any widget: the grid widget hands it the events, and
// it answers through EditView. Every cell it writes goes through its cell writer, and each
// finished edit is handed to the edit sink as one patch.
#pragma once

#include <functional>
#include <optional>

#include "core/cave.h"
#include "editor/cell_writer.h"
#include "editor/edit_view.h"
#include "editor/mirror.h"
#include "editor/seeded_fill.h"
#include "editor/selection.h"

namespace cave {

// The keys held with a click.
struct KeyModifiers {
  bool shift = false;
  bool control = false;
};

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
  bool Editable() const { return editable_; }

  // Chooses the selection tool and selects the cell, drawn with the red outline; a cell off
  // the cave is taken as the nearest one of it.
  void SelectCell(Cell cell);

  // While not editable, painting, fills and paste change no cell; choosing, selecting,
  // copying and scrolling go on.
  void SetEditable(bool editable) { editable_ = editable; }

  // Where each finished edit goes: a stroke from press to release, a click, a fill, a
  // flood fill, a replace or a paste, each with its mirrored copy.
  void SetEditSink(std::function<void(CellPatch)> sink) { sink_ = std::move(sink); }
  // Ends a stroke whose release never came; its patch goes to the sink.
  void EndStroke();
  bool StrokeOpen() const { return writer_.Open(); }

  void CycleMirror() { mirror_ = NextMirrorMode(mirror_); }
  MirrorMode Mirror() const { return mirror_; }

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
  // Paints an inner cell and, in this mirror mode, its mirror, drawing each at once; false
  // when nothing changed.
  bool PaintWithMirror(Cell cell, MirrorMode mirror);
  void FloodOrReplace(Cell cell, bool everywhere);
  // Hands the writer's patch, named by what made it, to the sink and redraws its region.
  bool Commit(bool redraw, std::string_view what);

  TACave& cave_;
  EditView& view_;
  const ButtonState& buttons_;
  CellWriter writer_;
  std::function<void(CellPatch)> sink_;
  TileCode current_tool_ = kSpace;
  Cell press_cell_{0, 0};
  Selection selection_{};
  CopyBuffer copy_{};
  bool copied_ = false;
  Cell scroll_anchor_{0, 0};
  bool editable_ = true;
  std::optional<Cell> stroke_at_;  // the last cell of the stroke under the right button
  // What the mouse is doing, from a press to its release. A stroke of the right button
  // goes on under a left press; the left press's gesture is kept until its release, which
  // decides by it. The stroke's open edit is the writer's.
  enum class Gesture {
    kIdle,
    kStroke,         // the right button paints cell by cell
    kLeftPaint,      // a left press waits for its release: a click or a rectangle
    kModifiedPress,  // a Shift or Ctrl left press did its work at the press
    kSelecting,      // a left press of the selection tool drags the selection
  };
  Gesture gesture_ = Gesture::kIdle;
  MirrorMode mirror_ = MirrorMode::kOff;
};

}  // namespace cave
