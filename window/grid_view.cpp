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

namespace {

QColor ColorOf(OutlineColor color) {
  switch (color) {
    case OutlineColor::kGrey:
      return QColor(128, 128, 128);
    case OutlineColor::kLime:
      return QColor(0, 255, 0);
    case OutlineColor::kRed:
      break;
  }
  return QColor(255, 0, 0);
}

}  // namespace

GridView::GridView(const TileImages& images, const TACave& cave, QWidget* parent)
    : QAbstractScrollArea(parent), images_(images), cave_(cave), scaled_(images) {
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
  const QSize size = viewport()->size();
  if (surface_.size() != size) surface_ = QImage(size, QImage::Format_RGB32);
  const GridGeometry g = Geometry();
  const CellRegion view = CellsInView(g);
  if (pitch_ < kFirstLinedPitch || scaled_.HasFramed(pitch_)) {
    RenderFramed(g, view.right, view.bottom);
  } else {
    surface_.fill(Qt::black);
    QPainter painter(&surface_);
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
  QPainter painter(&surface_);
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
  if (surface_.isNull()) return;
  if (old && old != cell) RedrawCells({old->x, old->y, old->x + 1, old->y + 1});
  const GridGeometry g = Geometry();
  DrawCursor(g, CellsInView(g));
}

void GridView::DrawPreview(const GridGeometry& g, const CellRegion& cells_in_view) {
  for (const PreviewCell& p : preview_.Cells()) {
    const Cell c = p.cell;
    if (c.x >= cells_in_view.left && c.x < cells_in_view.right && c.y >= cells_in_view.top &&
        c.y < cells_in_view.bottom)
      PutCell(g, c, p.tile);
  }
}

void GridView::ShowPreview(const std::vector<PreviewCell>& cells) {
  const PreviewLayer::Change change = preview_.Show(cells);
  if (surface_.isNull()) return;
  const GridGeometry g = Geometry();
  QRect changed;
  auto put = [&](Cell c, TileCode tile) {
    const QRect rect = PutCell(g, c, tile);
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
  if (overlay_ != nullptr) DrawFairnessMarks(surface_, g, cells_in_view, *overlay_);
}

void GridView::SetFairnessOverlay(const FairnessOverlay* overlay) {
  overlay_ = overlay;
  RepaintGrid();
}

// The same picture drawn without painting the whole surface black first: each framed
// tile covers its cell and the grid lines right of and below it, so only the area past the
// last cell is left to blacken. The framed tiles are in the surface's own pixel format, so
// each of their rows is copied straight in, cut at the surface's right and bottom edges.
void GridView::RenderFramed(const GridGeometry& g, int end_x, int end_y) {
  const int width = surface_.width();
  const int height = surface_.height();
  const int block_width = std::max(0, end_x - g.left_column) * pitch_;
  const int block_height = std::max(0, end_y - g.top_row) * pitch_;
  {
    QPainter painter(&surface_);
    painter.fillRect(block_width, 0, width - block_width, height, Qt::black);
    painter.fillRect(0, block_height, block_width, height - block_height, Qt::black);
  }
  if (pitch_ < kFirstLinedPitch) {
    WriteBlocks(g, {g.left_column, g.top_row, end_x, end_y});
  } else {
    CopyFramedCells(g, {g.left_column, g.top_row, end_x, end_y});
  }
}

// Far out each cell is a block of its tile's colour, pitch x pitch pixels, written a row of
// cells at a time.
void GridView::WriteBlocks(const GridGeometry& g, const CellRegion& cells_in_view) {
  const Cell origin = CellOrigin(g, {cells_in_view.left, cells_in_view.top});
  const int right =
      std::min(surface_.width(), origin.x + (cells_in_view.right - cells_in_view.left) * pitch_);
  const int bottom =
      std::min(surface_.height(), origin.y + (cells_in_view.bottom - cells_in_view.top) * pitch_);
  if (origin.x >= right || origin.y >= bottom) return;
  const std::array<std::uint32_t, 256>& colours = images_.TileColours();
  std::array<std::uint32_t, kGridSide> row{};
  auto* const first = reinterpret_cast<std::uint32_t*>(surface_.bits()) +
                      std::ptrdiff_t{origin.y} * (surface_.bytesPerLine() / 4) + origin.x;
  WriteCellBlocks(first, surface_.bytesPerLine() / 4, pitch_, 0, 0, right - origin.x,
                  bottom - origin.y, [&](int cell_row) {
                    const int y = cells_in_view.top + cell_row;
                    for (int x = cells_in_view.left; x < cells_in_view.right; ++x)
                      row[std::size_t(x - cells_in_view.left)] = colours[cave_.Cell(x, y)];
                    return row.data();
                  });
  // At 6 pixels a tile that faces a side shows a darker column on that side, 2 pixels wide.
  if (pitch_ < 6) return;
  const std::ptrdiff_t stride = surface_.bytesPerLine() / 4;
  for (int y = cells_in_view.top; y < cells_in_view.bottom; ++y)
    for (int x = cells_in_view.left; x < cells_in_view.right; ++x) {
      const TileCode code = cave_.Cell(x, y);
      const int side = FacingSide(code);
      if (side == 0) continue;
      const int left = (x - cells_in_view.left) * pitch_ + (side < 0 ? 0 : pitch_ - 2);
      const int top = (y - cells_in_view.top) * pitch_;
      const std::uint32_t column = FacingColumnColour(colours[code]);
      for (int j = top; j < top + pitch_ && origin.y + j < bottom; ++j)
        for (int i = left; i < left + 2 && origin.x + i < right; ++i)
          first[j * stride + i] = column;
    }
}

// Copies the framed tiles of the cells of a region in view into the surface, row of pixels
// after row of pixels, so the surface is written front to back.
void GridView::CopyFramedCells(const GridGeometry& g, const CellRegion& cells_in_view) {
  const int width = surface_.width();
  const int height = surface_.height();
  uchar* const bits = surface_.bits();
  const qsizetype stride = surface_.bytesPerLine();
  constexpr int kPixelBytes = 4;
  // A framed tile's rows follow each other with no padding: pitch pixels of 4 bytes.
  const int pitch = pitch_;
  const qsizetype kFramedRowBytes = qsizetype{pitch} * kPixelBytes;
  const std::array<QImage, 256>& framed = scaled_.Framed(pitch);
  const Cell origin = CellOrigin(g, {cells_in_view.left, cells_in_view.top});
  if (origin.x >= width) return;
  std::array<const uchar*, kGridSide> sources{};
  int top = origin.y;
  for (int y = cells_in_view.top; y < cells_in_view.bottom && top < height; ++y, top += pitch) {
    int cells = 0;
    for (int x = cells_in_view.left;
         x < cells_in_view.right && origin.x + (x - cells_in_view.left) * pitch < width; ++x)
      sources[static_cast<std::size_t>(cells++)] = framed[cave_.Cell(x, y)].constBits();
    if (cells == 0) continue;
    // The last cell in view may be cut at the right edge.
    const int last_columns = std::min(pitch, width - origin.x - (cells - 1) * pitch);
    const auto last_bytes = static_cast<std::size_t>(last_columns) * kPixelBytes;
    const int rows = std::min(pitch, height - top);
    for (int r = 0; r < rows; ++r) {
      uchar* target = bits + (top + r) * stride + qsizetype{origin.x} * kPixelBytes;
      const qsizetype offset = r * kFramedRowBytes;
      for (int i = 0; i + 1 < cells; ++i, target += kFramedRowBytes)
        std::memcpy(target, sources[static_cast<std::size_t>(i)] + offset, kFramedRowBytes);
      std::memcpy(target, sources[static_cast<std::size_t>(cells - 1)] + offset, last_bytes);
    }
  }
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
  if (left >= right || top >= bottom || surface_.isNull()) return;
  if (pitch_ < kFirstLinedPitch) {
    WriteBlocks(g, {left, top, right, bottom});
  } else if (scaled_.HasFramed(pitch_)) {
    CopyFramedCells(g, {left, top, right, bottom});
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
  const QRect rect = PutCell(g, cell, preview_.TileAt(cell).value_or(code));
  if (rect.isEmpty()) return;
  DrawOverlay(g, {cell.x, cell.y, cell.x + 1, cell.y + 1});
  DrawCursor(g, {cell.x, cell.y, cell.x + 1, cell.y + 1});
  viewport()->update(rect);
}

QRect GridView::PutCell(const GridGeometry& g, Cell cell, TileCode code) {
  if (cell.x < g.left_column || cell.y < g.top_row) return {};
  const Cell origin = CellOrigin(g, cell);
  // The cell without its grid line; far out, where there are no lines, the whole block.
  const int side = pitch_ < kFirstLinedPitch ? pitch_ : pitch_ - 1;
  const QRect rect(origin.x, origin.y, side, side);
  if (!rect.intersects(surface_.rect())) return {};
  if (pitch_ >= kFirstLinedPitch && scaled_.HasFramed(pitch_)) {
    // The framed tile's rows straight in, as a region's redraw puts them: no painter.
    const QRect framed = QRect(origin.x, origin.y, pitch_, pitch_) & surface_.rect();
    const QImage& tile = scaled_.Framed(pitch_)[code];
    const auto bytes = static_cast<std::size_t>(framed.width()) * 4;
    for (int r = 0; r < framed.height(); ++r) {
      std::memcpy(
          surface_.scanLine(framed.top() + r) + qsizetype{framed.left()} * 4,
          tile.constScanLine(framed.top() - origin.y + r) + qsizetype{framed.left() - origin.x} * 4,
          bytes);
    }
    return rect;
  }
  if (pitch_ < kFirstLinedPitch) {
    // The block of the tile's colour, with the darker column on the side a tile faces, as
    // the zoomed-out repaint writes it.
    const QRect block = rect & surface_.rect();
    const std::uint32_t colour = images_.TileColours()[code];
    const int facing = pitch_ >= 6 ? FacingSide(code) : 0;
    const int dark_from = facing < 0 ? 0 : pitch_ - 2;
    for (int y = block.top(); y <= block.bottom(); ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(surface_.scanLine(y));
      for (int x = block.left(); x <= block.right(); ++x) {
        const int i = x - origin.x;
        row[x] = facing != 0 && i >= dark_from && i < dark_from + 2 ? FacingColumnColour(colour)
                                                                    : colour;
      }
    }
    return rect;
  }
  {
    QPainter painter(&surface_);
    if (pitch_ < kFirstLinedPitch) {
      painter.fillRect(rect, QColor::fromRgb(images_.TileColours()[code]));
    } else if (pitch_ != kCellPitch) {
      painter.drawImage(rect.topLeft(), scaled_.Framed(pitch_)[code], QRect(0, 0, side, side));
    } else {
      painter.fillRect(rect, Qt::black);
      const QPixmap& tile = images_.Tile(code);
      if (!tile.isNull()) painter.drawPixmap(rect.topLeft(), tile);
    }
  }
  return rect;
}

void GridView::DrawOutline(const Selection& selection, OutlineColor color) {
  pen_ = QPen(ColorOf(color), 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
  const GridGeometry g = Geometry();
  const int left = (selection.Left - g.left_column) * pitch_;
  const int top = (selection.Top - g.top_row) * pitch_;
  const int right = (selection.Right - g.left_column) * pitch_;
  const int bottom = (selection.Bottom - g.top_row) * pitch_;
  QPainter painter(&surface_);
  painter.setPen(pen_);
  painter.setBrush(Qt::NoBrush);
  const QPoint corners[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
  painter.drawPolygon(corners, 4);
  viewport()->update(QRect(QPoint(left, top), QPoint(right, bottom)).adjusted(-2, -2, 2, 2));
}

void GridView::DrawAnchorMark(int x, int y) {
  QPainter painter(&surface_);
  painter.setPen(pen_);
  painter.setBrush(Qt::white);
  // A 4 x 4 square: from (x - 2, y - 2), its right and bottom edges left out.
  painter.drawRect(QRect(x - 2, y - 2, 3, 3));
  viewport()->update(QRect(x - 4, y - 4, 9, 9));
}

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
  if (surface_.size() != viewport()->size()) RenderSurface();
  painter.drawImage(event->rect(), surface_, event->rect());
}

void GridView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollRanges();
  // Only a new size needs a new surface; a resize to the same size keeps what is drawn.
  if (surface_.size() != viewport()->size()) RepaintGrid();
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
