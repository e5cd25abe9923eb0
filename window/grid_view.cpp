#include "window/grid_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <cstring>

#include "editor/block_colours.h"
#include "window/cell_blocks.h"
#include "window/fairness_marks.h"
#include "window/qt_mouse_button.h"

namespace cave {

GridView::GridView(const TileImages& images, const TACave& cave, QWidget* parent)
    : QAbstractScrollArea(parent), images_(images), cave_(cave), surface_(images, cave) {
  setObjectName("Editor");
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  QPalette palette = viewport()->palette();
  palette.setColor(QPalette::Base, Qt::black);
  palette.setColor(QPalette::Window, Qt::black);
  viewport()->setPalette(palette);
  setPalette(palette);
  horizontalScrollBar()->setTracking(true);
  verticalScrollBar()->setTracking(true);
  // A wheel over the scroll bars is a wheel over the grid: same rules, sideways only with
  // Shift.
  horizontalScrollBar()->installEventFilter(this);
  verticalScrollBar()->installEventFilter(this);
  // Moves without a button name the cell under the pointer.
  viewport()->setMouseTracking(true);
  UpdateScrollRanges();
}

bool GridView::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::Leave) emit pointerLeft();
  return QAbstractScrollArea::viewportEvent(event);
}

bool GridView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Wheel &&
      (watched == horizontalScrollBar() || watched == verticalScrollBar())) {
    wheelEvent(static_cast<QWheelEvent*>(event));
    return true;
  }
  return QAbstractScrollArea::eventFilter(watched, event);
}

void GridView::keyPressEvent(QKeyEvent* event) {
  // The grid takes no keys: arrows and page keys do not scroll it.
  event->ignore();
}

GridGeometry GridView::Geometry() const {
  return {horizontalScrollBar()->value(),
          verticalScrollBar()->value(),
          columns_,
          rows_,
          viewport()->width(),
          viewport()->height(),
          pitch_};
}

void GridView::SetGridSize(int columns, int rows) {
  columns_ = columns;
  rows_ = rows;
  UpdateScrollRanges();
}

void GridView::UpdateScrollRanges() {
  const GridGeometry g = Geometry();
  horizontalScrollBar()->setPageStep(std::max(1, g.client_width / pitch_));
  verticalScrollBar()->setPageStep(std::max(1, g.client_height / pitch_));
  // A value beyond the new range is pulled back by the bar, which scrolls the grid.
  horizontalScrollBar()->setRange(0, MaxLeftColumn(g));
  verticalScrollBar()->setRange(0, MaxTopRow(g));
}

void GridView::EditorDrawCell(QPainter& painter, Cell cell, QPoint top_left) const {
  const QPixmap& tile = images_.Tile(cave_.Cell(cell.x, cell.y));
  if (!tile.isNull()) painter.drawPixmap(top_left, tile);
}

CellRegion GridView::CellsInView(const GridGeometry& g) const {
  // The grid never shows more than the 256 x 256 cells a cave has.
  return {g.left_column, g.top_row,
          std::min({columns_, g.left_column + g.client_width / pitch_ + 1, kGridSide}),
          std::min({rows_, g.top_row + g.client_height / pitch_ + 1, kGridSide})};
}

void GridView::RenderSurface() {
  surface_.Fit(viewport()->size());
  const GridGeometry g = Geometry();
  const CellRegion view = CellsInView(g);
  if (pitch_ < kFirstLinedPitch || surface_.HasFramed(pitch_)) {
    surface_.RenderFramed(g, view.right, view.bottom);
  } else {
    surface_.Image().fill(Qt::black);
    QPainter painter(&surface_.Image());
    for (int x = g.left_column; x < view.right; ++x) {
      for (int y = g.top_row; y < view.bottom; ++y) {
        const Cell origin = CellOrigin(g, {x, y});
        EditorDrawCell(painter, {x, y}, QPoint(origin.x, origin.y));
      }
    }
  }
  DrawPreview(g, view);
  DrawOverlay(g, view);
  DrawCursor(g, view);
}

void GridView::DrawCursor(const GridGeometry& g, const CellRegion& cells_in_view) {
  if (!cursor_) return;
  const Cell c = *cursor_;
  if (c.x < cells_in_view.left || c.x >= cells_in_view.right || c.y < cells_in_view.top ||
      c.y >= cells_in_view.bottom || c.x < g.left_column || c.y < g.top_row)
    return;
  const Cell origin = CellOrigin(g, c);
  const int side = pitch_ < kFirstLinedPitch ? pitch_ : pitch_ - 1;
  const int width = std::min(2, side);
  QPainter painter(&surface_.Image());
  const QColor yellow(Qt::yellow);
  painter.fillRect(origin.x, origin.y, side, width, yellow);
  painter.fillRect(origin.x, origin.y + side - width, side, width, yellow);
  painter.fillRect(origin.x, origin.y, width, side, yellow);
  painter.fillRect(origin.x + side - width, origin.y, width, side, yellow);
  viewport()->update(QRect(origin.x, origin.y, side, side));
}

void GridView::ShowCursor(std::optional<Cell> cell) {
  const std::optional<Cell> old = cursor_;
  cursor_ = cell;
  if (surface_.Image().isNull()) return;
  if (old && old != cell) RedrawCells({old->x, old->y, old->x + 1, old->y + 1});
  const GridGeometry g = Geometry();
  DrawCursor(g, CellsInView(g));
}

void GridView::DrawPreview(const GridGeometry& g, const CellRegion& cells_in_view) {
  for (const PreviewCell& p : preview_.Cells()) {
    const Cell c = p.cell;
    if (c.x >= cells_in_view.left && c.x < cells_in_view.right && c.y >= cells_in_view.top &&
        c.y < cells_in_view.bottom)
      surface_.PutCell(g, c, p.tile);
  }
}

void GridView::ShowPreview(const std::vector<PreviewCell>& cells) {
  const PreviewLayer::Change change = preview_.Show(cells);
  if (surface_.Image().isNull()) return;
  const GridGeometry g = Geometry();
  QRect changed;
  auto put = [&](Cell c, TileCode tile) {
    const QRect rect = surface_.PutCell(g, c, tile);
    if (rect.isEmpty()) return;
    DrawOverlay(g, {c.x, c.y, c.x + 1, c.y + 1});
    DrawCursor(g, {c.x, c.y, c.x + 1, c.y + 1});
    changed |= rect;
  };
  for (const Cell c : change.restore) put(c, cave_.Cell(c.x, c.y));
  for (const PreviewCell& p : change.draw) put(p.cell, p.tile);
  if (!changed.isEmpty()) viewport()->update(changed.adjusted(-2, -2, 2, 2));
}

void GridView::DrawOverlay(const GridGeometry& g, const CellRegion& cells_in_view) {
  if (overlay_ != nullptr) DrawFairnessMarks(surface_.Image(), g, cells_in_view, *overlay_);
}

void GridView::SetFairnessOverlay(const FairnessOverlay* overlay) {
  overlay_ = overlay;
  RepaintGrid();
}

void GridView::RepaintGrid() {
  RenderSurface();
  viewport()->update();
}

void GridView::RedrawCells(const CellRegion& region) {
  const GridGeometry g = Geometry();
  const CellRegion view = CellsInView(g);
  const int left = std::max(region.left, g.left_column);
  const int top = std::max(region.top, g.top_row);
  const int right = std::min(region.right, view.right);
  const int bottom = std::min(region.bottom, view.bottom);
  if (left >= right || top >= bottom || surface_.Image().isNull()) return;
  if (pitch_ < kFirstLinedPitch) {
    surface_.WriteBlocks(g, {left, top, right, bottom});
  } else if (surface_.HasFramed(pitch_)) {
    surface_.CopyFramedCells(g, {left, top, right, bottom});
  } else {
    // Pictures that are not one cell in size reach into their neighbours: only drawing
    // every cell in order gives the same picture.
    RepaintGrid();
    return;
  }
  DrawPreview(g, {left, top, right, bottom});
  DrawOverlay(g, {left, top, right, bottom});
  DrawCursor(g, {left, top, right, bottom});
  const Cell first = CellOrigin(g, {left, top});
  const Cell last = CellOrigin(g, {right - 1, bottom - 1});
  viewport()->update(QRect(QPoint(first.x, first.y), QPoint(last.x + pitch_, last.y + pitch_)));
}

void GridView::DrawCell(Cell cell, TileCode code) {
  const GridGeometry g = Geometry();
  // A cell under the preview shows the preview's tile until the preview leaves it.
  const QRect rect = surface_.PutCell(g, cell, preview_.TileAt(cell).value_or(code));
  if (rect.isEmpty()) return;
  DrawOverlay(g, {cell.x, cell.y, cell.x + 1, cell.y + 1});
  DrawCursor(g, {cell.x, cell.y, cell.x + 1, cell.y + 1});
  viewport()->update(rect);
}

void GridView::DrawOutline(const Selection& selection, OutlineColor color) {
  viewport()->update(surface_.DrawOutline(Geometry(), selection, color));
}

void GridView::DrawAnchorMark(int x, int y) { viewport()->update(surface_.DrawAnchorMark(x, y)); }

void GridView::ScrollTo(ScrollPosition position) {
  horizontalScrollBar()->setValue(position.left_column);
  verticalScrollBar()->setValue(position.top_row);
}

void GridView::ZoomTo(int pitch, int x, int y) {
  pitch = ZoomedPitch(pitch, 0);
  const ScrollPosition to = ZoomAround(Geometry(), pitch, x, y);
  pitch_ = pitch;
  // Scrolling renders at the new pitch; a position that stays must be rendered here.
  const QSignalBlocker horizontal(horizontalScrollBar());
  const QSignalBlocker vertical(verticalScrollBar());
  UpdateScrollRanges();
  ScrollTo(to);
  RepaintGrid();
  emit zoomed();
}

void GridView::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  if (surface_.Image().size() != viewport()->size()) RenderSurface();
  painter.drawImage(event->rect(), surface_.Image(), event->rect());
}

void GridView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollRanges();
  // Only a new size needs a new surface; a resize to the same size keeps what is drawn.
  if (surface_.Image().size() != viewport()->size()) RepaintGrid();
}

void GridView::scrollContentsBy(int, int) {
  // The grid moves in whole cells: render them afresh instead of shifting pixels.
  RenderSurface();
  viewport()->update();
  emit topLeftChanged();
}

void GridView::mousePressEvent(QMouseEvent* event) {
  if (auto button = ButtonOf(event->button())) {
    const QPoint p = event->position().toPoint();
    const Qt::KeyboardModifiers keys = event->modifiers();
    emit mousePressed(
        *button, p.x(), p.y(),
        KeyModifiers{keys.testFlag(Qt::ShiftModifier), keys.testFlag(Qt::ControlModifier)});
  }
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void GridView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  // Moves reach the editing only with a button down, as they did before the pointer was
  // followed for the cell line; the line then names the tile the move left there.
  if (event->buttons() != Qt::NoButton) emit mouseMoved(p.x(), p.y());
  emit pointerAt(p.x(), p.y());
}

void GridView::mouseReleaseEvent(QMouseEvent* event) {
  if (auto button = ButtonOf(event->button())) {
    const QPoint p = event->position().toPoint();
    emit mouseReleased(*button, p.x(), p.y());
  }
}

void GridView::wheelEvent(QWheelEvent* event) {
  if (event->modifiers().testFlag(Qt::ControlModifier)) {
    // Around the pointer, wherever the event came from (the grid or a scroll bar).
    const QPoint p = viewport()->mapFromGlobal(event->globalPosition().toPoint());
    const QPoint delta = event->angleDelta();
    const int notches = TakeWholeNotches(zoom_remainder_, delta.y() != 0 ? delta.y() : delta.x());
    if (notches != 0) emit zoomWheel(notches, p.x(), p.y());
  } else if (event->modifiers().testFlag(Qt::ShiftModifier)) {
    // Some systems turn a wheel with Shift into a sideways one themselves.
    const QPoint delta = event->angleDelta();
    const int notches =
        TakeWholeNotches(sideways_remainder_, delta.y() != 0 ? delta.y() : delta.x());
    for (int i = 0; i < notches; ++i) emit wheelLeft();
    for (int i = 0; i > notches; --i) emit wheelRight();
  } else {
    const int notches = TakeWholeNotches(wheel_remainder_, event->angleDelta().y());
    for (int i = 0; i < notches; ++i) emit wheelUp();
    for (int i = 0; i > notches; --i) emit wheelDown();
  }
  event->accept();
}

}  // namespace cave
