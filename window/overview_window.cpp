#include "window/overview_window.h"

#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <cstring>

#include "core/cell_transpose.h"
#include "editor/overview_rules.h"
#include "window/cell_blocks.h"

namespace cave {

namespace {

constexpr std::uint32_t kBlack = 0xFF000000u;

QRect ToQRect(const PixelRect& r) { return {r.left, r.top, r.width, r.height}; }

// The cells of the cave's own rectangle: right of or below it the overview is black.
struct CaveExtent {
  explicit CaveExtent(const TACave& cave)
      : right(std::min(int{cave.MaxX} + 1, kOverviewCells)),
        bottom(std::min(int{cave.MaxY} + 1, kOverviewCells)) {}
  int right;
  int bottom;
};

// Widens a region of changed cells to take in a run of cells of one row.
void TakeIn(CellRegion& changed, int y, int first, int last) {
  changed.left = std::min(changed.left, first);
  changed.right = std::max(changed.right, last + 1);
  changed.top = std::min(changed.top, y);
  changed.bottom = std::max(changed.bottom, y + 1);
}

constexpr CellRegion kNothingChanged{kOverviewCells, kOverviewCells, 0, 0};

}  // namespace

OverviewWindow::OverviewWindow(const std::array<std::uint32_t, 256>& colours, QWidget* parent)
    : QWidget(parent),
      colours_(colours),
      picture_(kOverviewCells, kOverviewCells, QImage::Format_RGB32) {
  setObjectName("Overview");
  setWindowTitle("Overview");
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::CrossCursor);
  // A click in it leaves the keyboard with the main window, where the keys are bound.
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_ShowWithoutActivating);
  picture_.fill(Qt::black);
  setMinimumSize(64, 64);
  resize(kOverviewCells, kOverviewCells);
}

int OverviewWindow::Scale() const {
  return OverviewScale(width(), height(), shown_columns_, shown_rows_);
}

void OverviewWindow::TakeExtent(const TACave& cave) {
  const CaveExtent extent(cave);
  if (extent.right == shown_columns_ && extent.bottom == shown_rows_) return;
  shown_columns_ = extent.right;
  shown_rows_ = extent.bottom;
  update();
}

void OverviewWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  update();
}

CellRegion OverviewWindow::Draw(const TACave& cave, const CellRegion& region) {
  const int left = std::max(region.left, 0);
  const int top = std::max(region.top, 0);
  const int right = std::min(region.right, kOverviewCells);
  const int bottom = std::min(region.bottom, kOverviewCells);
  const CaveExtent extent(cave);
  CellRegion changed = kNothingChanged;
  auto* const bits = reinterpret_cast<std::uint32_t*>(picture_.bits());
  const auto stride = static_cast<std::size_t>(picture_.bytesPerLine() / 4);
  // The cells are kept column by column; the picture row by row.
  for (int x = left; x < right; ++x) {
    const TileCode* column = cave.Cells.data() + static_cast<std::size_t>(x) * kGridSide;
    std::uint32_t* pixel = bits + static_cast<std::size_t>(top) * stride + x;
    for (int y = top; y < bottom; ++y, pixel += stride) {
      const std::uint32_t colour =
          x < extent.right && y < extent.bottom ? colours_[column[y]] : kBlack;
      if (*pixel == colour) continue;
      *pixel = colour;
      TakeIn(changed, y, x, x);
    }
  }
  return changed;
}

void OverviewWindow::ShowCells(const CellRegion& cells) {
  if (!cells.empty()) update(ToQRect(OverviewPixels(Scale(), cells)));
}

void OverviewWindow::RedrawAll(const TACave& cave) {
  TakeExtent(cave);
  // Row by row, as the picture lies: the cells turned from columns into rows first.
  TransposeCells(cave.Cells, rows_);
  const CaveExtent extent(cave);
  CellRegion changed = kNothingChanged;
  std::array<std::uint32_t, kOverviewCells> fresh;
  for (int y = 0; y < kOverviewCells; ++y) {
    const TileCode* row = rows_.data() + static_cast<std::size_t>(y) * kGridSide;
    const int inside = y < extent.bottom ? extent.right : 0;
    for (int x = 0; x < inside; ++x) fresh[std::size_t(x)] = colours_[row[x]];
    std::fill(fresh.begin() + inside, fresh.end(), kBlack);
    auto* line = reinterpret_cast<std::uint32_t*>(picture_.scanLine(y));
    if (std::memcmp(line, fresh.data(), sizeof fresh) == 0) continue;
    int first = 0;
    while (line[first] == fresh[std::size_t(first)]) ++first;
    int last = kOverviewCells - 1;
    while (line[last] == fresh[std::size_t(last)]) --last;
    std::memcpy(line + first, fresh.data() + first, std::size_t(last + 1 - first) * 4);
    TakeIn(changed, y, first, last);
  }
  ShowCells(changed);
}

void OverviewWindow::RedrawRegion(const TACave& cave, const CellRegion& region) {
  TakeExtent(cave);
  ShowCells(Draw(cave, region));
}

QRect OverviewWindow::OutlineRect() const {
  if (view_.empty()) return {};
  // The outline's pixels lie just inside the shown cells' edges.
  return ToQRect(OverviewPixels(Scale(), view_)).adjusted(0, 0, -1, -1);
}

void OverviewWindow::ShowView(const CellRegion& shown) {
  if (shown == view_) return;
  const QRect before = OutlineRect();
  view_ = shown;
  if (!before.isNull()) update(before.adjusted(0, 0, 1, 1));
  update(OutlineRect().adjusted(0, 0, 1, 1));
}

// Writes the picture, each cell a block of scale x scale pixels, straight into the image the
// window is painted into, when that is a plain 32-bit image at one device pixel per pixel.
// A million pixels a time is more than the painter's own scaling does in the same time.
bool OverviewWindow::WriteScaled(QPainter& painter, const QRect& exposed, int scale) const {
  QPaintEngine* engine = painter.paintEngine();
  if (engine == nullptr || engine->type() != QPaintEngine::Raster) return false;
  QPaintDevice* device = engine->paintDevice();
  if (device == nullptr || device->devType() != QInternal::Image) return false;
  auto* target = static_cast<QImage*>(device);
  const QImage::Format format = target->format();
  if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
      format != QImage::Format_ARGB32_Premultiplied)
    return false;
  const QTransform to_device = painter.deviceTransform();
  if (to_device.type() > QTransform::TxTranslate) return false;
  const int dx = static_cast<int>(to_device.dx());
  const int dy = static_cast<int>(to_device.dy());
  if (dx != to_device.dx() || dy != to_device.dy() || dx < 0 || dy < 0) return false;
  const QRect area = exposed.translated(dx, dy) & target->rect();
  if (area.isEmpty()) return true;
  // Counted from the window's own top-left pixel.
  auto* origin = reinterpret_cast<std::uint32_t*>(target->scanLine(dy)) + dx;
  const std::ptrdiff_t stride = target->bytesPerLine() / 4;
  WriteCellBlocks(origin, stride, scale, area.left() - dx, area.top() - dy, area.right() + 1 - dx,
                  area.bottom() + 1 - dy, [this](int cell_row) {
                    return reinterpret_cast<const std::uint32_t*>(picture_.constScanLine(cell_row));
                  });
  return true;
}

void OverviewWindow::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const int scale = Scale();
  // The cave's rectangle at the scale; the rest of the window is black.
  const QRect cave_rect(0, 0, shown_columns_ * scale, shown_rows_ * scale);
  const QRegion outside = QRegion(event->rect()) - QRegion(cave_rect);
  for (const QRect& r : outside) painter.fillRect(r, Qt::black);
  const QRect exposed = event->rect() & cave_rect;
  if (!exposed.isEmpty() && !WriteScaled(painter, exposed, scale)) {
    // The exposed pixels widened to whole cells, each cell a block of scale x scale pixels.
    const int left = exposed.left() / scale;
    const int top = exposed.top() / scale;
    const int right = std::min(exposed.right() / scale + 1, shown_columns_);
    const int bottom = std::min(exposed.bottom() / scale + 1, shown_rows_);
    const QRect source(left, top, right - left, bottom - top);
    painter.setClipRect(exposed);
    painter.drawImage(
        QRect(left * scale, top * scale, source.width() * scale, source.height() * scale), picture_,
        source);
    painter.setClipping(false);
  }
  const QRect outline = OutlineRect();
  if (!outline.isNull() && outline.adjusted(0, 0, 1, 1).intersects(event->rect())) {
    painter.setClipRect(event->rect());
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(outline);
  }
}

void OverviewWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragging_ = true;
  const Cell cell =
      OverviewCellAt(Scale(), shown_columns_, shown_rows_, event->position().toPoint().x(),
                     event->position().toPoint().y());
  emit centreOn(cell.x, cell.y);
}

void OverviewWindow::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_ || !(event->buttons() & Qt::LeftButton)) {
    dragging_ = false;
    return;
  }
  const Cell cell =
      OverviewCellAt(Scale(), shown_columns_, shown_rows_, event->position().toPoint().x(),
                     event->position().toPoint().y());
  emit centreOn(cell.x, cell.y);
}

void OverviewWindow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) dragging_ = false;
}

}  // namespace cave
