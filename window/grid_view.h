// The draw grid "Editor": the current cave as 24 x 24 tile pictures with 1-pixel black grid
// lines, scrolled in whole cells, or zoomed to another level: smaller or larger pictures,
// or far out solid blocks of each tile's colour with no lines. It keeps a picture of its client
// area, the surface: a repaint renders every visible cell into it at once, direct drawing (a
// painted cell, an outline, the anchor mark) goes straight onto it and lasts until the next
// repaint, and showing the widget only copies it. While the fairness figures are shown, their
// marks are drawn over the cells whenever cells are rendered.
#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <QPen>
#include <optional>

#include "core/cave.h"
#include "editor/edit_view.h"
#include "editor/fairness_overlay.h"
#include "editor/grid_editor.h"
#include "editor/preview_layer.h"
#include "window/grid_surface.h"
#include "window/tile_images.h"

namespace cave {

class GridView : public QAbstractScrollArea {
  Q_OBJECT
 public:
  GridView(const TileImages& images, const TACave& cave, QWidget* parent = nullptr);

  void SetGridSize(int columns, int rows);
  int ColumnCount() const { return columns_; }
  int RowCount() const { return rows_; }
  GridGeometry Geometry() const;

  void RepaintGrid();
  // Redraws the visible cells of a region, and only those.
  void RedrawCells(const CellRegion& region);
  // Draws one cell with a tile; a cell under the preview shows the preview's tile.
  void DrawCell(Cell cell, TileCode code);
  // Shows a tool's preview over the cells in place of the one shown, drawing only the cells
  // that change; it is drawn over every repaint until replaced.
  void ShowPreview(const std::vector<PreviewCell>& cells);
  const PreviewLayer& Preview() const { return preview_; }
  // Shows the keyboard's cell cursor, a 2-pixel yellow frame, on a cell, or hides it; it is
  // drawn over every repaint.
  void ShowCursor(std::optional<Cell> cell);
  std::optional<Cell> CursorCell() const { return cursor_; }
  void DrawOutline(const Selection& selection, OutlineColor color);
  void DrawAnchorMark(int x, int y);
  void ScrollTo(ScrollPosition position);

  // Pixels from one cell to the next, the grid line included: one of kZoomPitches.
  int Pitch() const { return pitch_; }
  // Changes the zoom level so that the cell under pixel (x, y) of the client area stays
  // under it, within the scroll limits; then emits zoomed.
  void ZoomTo(int pitch, int x, int y);

  // Draws one cell's picture at a cell rectangle's top-left corner; a code with no picture
  // leaves the cell black.
  void EditorDrawCell(QPainter& painter, Cell cell, QPoint top_left) const;

  // Draws the overlay over the cells from now on, at every zoom level, whenever cells are
  // rendered (a repaint, a region's redraw, one drawn cell), and repaints; nullptr removes
  // it. The overlay stays the caller's and must outlive its use here; after changing it in
  // place, set it again (or repaint) to show the change.
  void SetFairnessOverlay(const FairnessOverlay* overlay);
  const FairnessOverlay* Overlay() const { return overlay_; }

  const QImage& Surface() const { return surface_.Image(); }
  const TileImages& Images() const { return images_; }

 signals:
  void mousePressed(cave::MouseButton button, int x, int y, cave::KeyModifiers modifiers);
  void mouseMoved(int x, int y);
  void mouseReleased(cave::MouseButton button, int x, int y);
  void wheelDown();
  void wheelUp();
  // Shift + wheel.
  void wheelLeft();
  void wheelRight();
  void topLeftChanged();
  // Ctrl + wheel: notches up (positive) zoom in, down zoom out, around pixel (x, y).
  void zoomWheel(int notches, int x, int y);
  void zoomed();
  // The pointer moved over the client area (with or without a button), or left it.
  void pointerAt(int x, int y);
  void pointerLeft();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  void UpdateScrollRanges();
  void RenderSurface();
  // The preview's cells of a region in view over the cells drawn there.
  void DrawPreview(const GridGeometry& g, const CellRegion& cells_in_view);
  // The cell cursor when it lies in a region in view.
  void DrawCursor(const GridGeometry& g, const CellRegion& cells_in_view);
  // The overlay, if any, over the cells of a region in view.
  void DrawOverlay(const GridGeometry& g, const CellRegion& cells_in_view);
  // The end of the cells in view: one past the last column and row that show in part.
  CellRegion CellsInView(const GridGeometry& g) const;

  const TileImages& images_;
  const TACave& cave_;
  GridSurface surface_;
  int pitch_ = kCellPitch;
  int columns_ = 250;
  int rows_ = 250;
  const FairnessOverlay* overlay_ = nullptr;
  PreviewLayer preview_;
  std::optional<Cell> cursor_;
  int wheel_remainder_ = 0;
  int sideways_remainder_ = 0;
  int zoom_remainder_ = 0;
};

}  // namespace cave
