// The grid panel: the draw grid "Editor" with its handlers, the palette's and the preview's
// clicks, Copy and Paste, and the lines the grid owns in the free space (the mirror's line
// and the cell under the pointer). It is the grid as the painting logic and the session see it.
#pragma once

#include <QObject>
#include <QPoint>
#include <optional>
#include <vector>

#include "editor/edit_view.h"
#include "editor/grid_editor.h"
#include "session/cave_session.h"
#include "session/session_view.h"
#include "window/form_layout.h"
#include "window/handler_guard.h"
#include "window/note_lines.h"
#include "window/tile_images.h"

namespace cave {

// What follows the grid beside it (the overview while it is shown).
class GridFollower {
 public:
  virtual ~GridFollower() = default;
  // The grid drew these cells again as the cave holds them now.
  virtual void CellsRedrawn(const CellRegion& region) = 0;
  // The grid drew every visible cell again.
  virtual void AllRedrawn() = 0;
  // The grid's view moved: scrolled, zoomed or resized.
  virtual void ViewMoved() = 0;
};

class GridPanel : public EditView, public GridShowView {
 public:
  // controls: the window's controls, built before the panel is wired. props: where the
  // position and count labels are shown.
  GridPanel(HandlerGuard& guard, const FormControls& controls, CaveSession& session,
            GridEditor& grid_editor, const TileImages& images, PropertyView& props,
            NoteLines& notes);

  // Connects the grid's, the palette's, the preview's and Copy's and Paste's events.
  void Wire(QObject* context);
  void SetFollower(GridFollower* follower) { follower_ = follower; }
  // Once the pictures are loaded: the palette shows them, scrolled to its start, and the
  // picture beside the cave list is put up.
  void ShowPictures();

  // Handlers, named after their controls and events.
  void EditorMouseDown(MouseButton button, int x, int y, KeyModifiers modifiers = {});
  void EditorMouseMove(int x, int y);
  void EditorMouseUp(MouseButton button, int x, int y);
  void EditorMouseWheelDown();
  void EditorMouseWheelUp();
  void EditorMouseWheelLeft();
  void EditorMouseWheelRight();
  void EditorTopLeftChanged();
  void ImageClick(int code);
  void SellmClick();
  void CopyBtnClick();
  void PastebtnClick();
  // Zoom: levels in (positive) or out around pixel (x, y) of the grid; back to the standard
  // level around the grid's top-left cell.
  void ZoomBy(int levels, int x, int y);
  void ZoomReset();
  // Ctrl+F: the zoom at which the whole cave fits the grid, from its top-left cell.
  void FitKey();
  // The pointer over the grid, or gone from it: the cell line and the mirror's line.
  void PointerAt(int x, int y);
  void PointerLeft();
  // A key of the grid: the cell cursor, Space, Enter, Escape; with Ctrl an arrow moves the
  // selected block.
  void GridKey(ToolKey key, KeyModifiers modifiers);
  // X, Y: the copied block flipped, said on the note line.
  void FlipKey(bool left_right);
  // M and L: the next mirror mode, the next shape of a left drag.
  void MirrorKey();
  void ShapeKey();
  // The mirror's line and the cell line as the pointer and the mode are now.
  void ShowPointerLines();

  GridView& View() const { return *controls_.Editor; }

  // EditView: the grid and the panels as the painting logic sees them.
  GridGeometry Geometry() const override;
  void DrawCell(Cell cell, TileCode code) override;
  void RepaintGrid() override;
  void RedrawCells(const CellRegion& region) override;
  void DrawOutline(const Selection& selection, OutlineColor color) override;
  void DrawAnchorMark(int x, int y) override;
  void ScrollTo(ScrollPosition position) override;
  void RefreshPosAndCounts() override;
  void RefreshProps() override;
  void ShowToolPreview(ToolChoice tool) override;
  void ShowPreview(const std::vector<PreviewCell>& cells) override;
  void ShowCursor(std::optional<Cell> cell) override;

  // GridShowView: the grid's size and scrolling to cells.
  void SetGridSize(int columns, int rows) override;
  void ShowCells(const CellRegion& region) override;

 private:
  // After a change of zoom: the outlines, the follower's view and the cell line follow.
  void EditorZoomed();
  void ShowCopyNote(const std::string& note);

  HandlerGuard& guard_;
  const FormControls& controls_;
  CaveSession& session_;
  GridEditor& grid_editor_;
  const TileImages& images_;
  PropertyView& props_;
  NoteLines& notes_;
  GridFollower* follower_ = nullptr;
  std::optional<QPoint> pointer_at_;  // over the grid's client area
};

}  // namespace cave
