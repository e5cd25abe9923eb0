#include "window/overview_window.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "editor/overview_rules.h"

namespace cave {

namespace {

constexpr std::uint32_t kBlack = 0xFF000000u;

QRect ToQRect(const PixelRect& r) { return {r.left, r.top, r.width, r.height}; }

}  // namespace

OverviewWindow::OverviewWindow(const std::array<std::uint32_t, 256>& colours, QWidget* parent)
    : QWidget(parent),
      colours_(colours),
      picture_(kOverviewCells, kOverviewCells, QImage::Format_RGB32) {
  setObjectName("Overview");
  setWindowTitle("Overview");
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::CrossCursor);
  picture_.fill(Qt::black);
  SetScale(1);
}

void OverviewWindow::SetScale(int scale) {
  scale_ = std::clamp(scale, 1, kOverviewMaxScale);
  setFixedSize(kOverviewCells * scale_, kOverviewCells * scale_);
  update();
}

CellRegion OverviewWindow::Draw(const TACave& cave, const CellRegion& region) {
  const int left = std::max(region.left, 0);
  const int top = std::max(region.top, 0);
  const int right = std::min(region.right, kOverviewCells);
  const int bottom = std::min(region.bottom, kOverviewCells);
  const int cave_right = std::min(int{cave.MaxX} + 1, kOverviewCells);
  const int cave_bottom = std::min(int{cave.MaxY} + 1, kOverviewCells);
  CellRegion changed{kOverviewCells, kOverviewCells, 0, 0};
  auto* const bits = reinterpret_cast<std::uint32_t*>(picture_.bits());
  const auto stride = static_cast<std::size_t>(picture_.bytesPerLine() / 4);
  // The cells are kept column by column; the picture row by row.
  for (int x = left; x < right; ++x) {
    const TileCode* column = cave.Cells.data() + static_cast<std::size_t>(x) * kGridSide;
    std::uint32_t* pixel = bits + static_cast<std::size_t>(top) * stride + x;
    for (int y = top; y < bottom; ++y, pixel += stride) {
      const std::uint32_t colour = x < cave_right && y < cave_bottom ? colours_[column[y]] : kBlack;
      if (*pixel == colour) continue;
      *pixel = colour;
      changed.left = std::min(changed.left, x);
      changed.right = std::max(changed.right, x + 1);
      changed.top = std::min(changed.top, y);
      changed.bottom = std::max(changed.bottom, y + 1);
    }
  }
  return changed;
}

void OverviewWindow::ShowCells(const CellRegion& cells) {
  if (!cells.empty()) update(ToQRect(OverviewPixels(scale_, cells)));
}

void OverviewWindow::RedrawAll(const TACave& cave) {
  ShowCells(Draw(cave, {0, 0, kOverviewCells, kOverviewCells}));
}

void OverviewWindow::RedrawRegion(const TACave& cave, const CellRegion& region) {
  ShowCells(Draw(cave, region));
}

QRect OverviewWindow::OutlineRect() const {
  if (view_.empty()) return {};
  // The outline's pixels lie just inside the shown cells' edges.
  return ToQRect(OverviewPixels(scale_, view_)).adjusted(0, 0, -1, -1);
}

void OverviewWindow::ShowView(const CellRegion& shown) {
  if (shown == view_) return;
  const QRect before = OutlineRect();
  view_ = shown;
  if (!before.isNull()) update(before.adjusted(0, 0, 1, 1));
  update(OutlineRect().adjusted(0, 0, 1, 1));
}

void OverviewWindow::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect exposed = event->rect() & rect();
  if (exposed.isEmpty()) return;
  // The exposed pixels widened to whole cells, each cell a block of scale x scale pixels.
  const int left = exposed.left() / scale_;
  const int top = exposed.top() / scale_;
  const int right = std::min(exposed.right() / scale_ + 1, kOverviewCells);
  const int bottom = std::min(exposed.bottom() / scale_ + 1, kOverviewCells);
  const QRect source(left, top, right - left, bottom - top);
  painter.setClipRect(exposed);
  painter.drawImage(
      QRect(left * scale_, top * scale_, source.width() * scale_, source.height() * scale_),
      picture_, source);
  const QRect outline = OutlineRect();
  if (!outline.isNull() && outline.adjusted(0, 0, 1, 1).intersects(exposed)) {
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(outline);
  }
}

void OverviewWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragging_ = true;
  const Cell cell =
      OverviewCellAt(scale_, event->position().toPoint().x(), event->position().toPoint().y());
  emit centreOn(cell.x, cell.y);
}

void OverviewWindow::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_ || !(event->buttons() & Qt::LeftButton)) {
    dragging_ = false;
    return;
  }
  const Cell cell =
      OverviewCellAt(scale_, event->position().toPoint().x(), event->position().toPoint().y());
  emit centreOn(cell.x, cell.y);
}

void OverviewWindow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) dragging_ = false;
}

}  // namespace cave
