#include "window/grid_surface.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cstring>

#include "editor/block_colours.h"
#include "window/cell_blocks.h"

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

void GridSurface::Fit(QSize size) {
  if (image_.size() != size) image_ = QImage(size, QImage::Format_RGB32);
}

// The same picture drawn without painting the whole surface black first: each framed
// tile covers its cell and the grid lines right of and below it, so only the area past the
// last cell is left to blacken. The framed tiles are in the surface's own pixel format, so
// each of their rows is copied straight in, cut at the surface's right and bottom edges.
void GridSurface::RenderFramed(const GridGeometry& g, int end_x, int end_y) {
  const int width = image_.width();
  const int height = image_.height();
  const int block_width = std::max(0, end_x - g.left_column) * g.pitch;
  const int block_height = std::max(0, end_y - g.top_row) * g.pitch;
  {
    QPainter painter(&image_);
    painter.fillRect(block_width, 0, width - block_width, height, Qt::black);
    painter.fillRect(0, block_height, block_width, height - block_height, Qt::black);
  }
  if (g.pitch < kFirstLinedPitch) {
    WriteBlocks(g, {g.left_column, g.top_row, end_x, end_y});
  } else {
    CopyFramedCells(g, {g.left_column, g.top_row, end_x, end_y});
  }
}

// Far out each cell is a block of its tile's colour, pitch x pitch pixels, written a row of
// cells at a time.
void GridSurface::WriteBlocks(const GridGeometry& g, const CellRegion& cells_in_view) {
  const Cell origin = CellOrigin(g, {cells_in_view.left, cells_in_view.top});
  const int right =
      std::min(image_.width(), origin.x + (cells_in_view.right - cells_in_view.left) * g.pitch);
  const int bottom =
      std::min(image_.height(), origin.y + (cells_in_view.bottom - cells_in_view.top) * g.pitch);
  if (origin.x >= right || origin.y >= bottom) return;
  const std::array<std::uint32_t, 256>& colours = images_.TileColours();
  std::array<std::uint32_t, kGridSide> row{};
  auto* const first = reinterpret_cast<std::uint32_t*>(image_.bits()) +
                      std::ptrdiff_t{origin.y} * (image_.bytesPerLine() / 4) + origin.x;
  WriteCellBlocks(first, image_.bytesPerLine() / 4, g.pitch, 0, 0, right - origin.x,
                  bottom - origin.y, [&](int cell_row) {
                    const int y = cells_in_view.top + cell_row;
                    for (int x = cells_in_view.left; x < cells_in_view.right; ++x)
                      row[std::size_t(x - cells_in_view.left)] = colours[cave_.Cell(x, y)];
                    return row.data();
                  });
  // At 6 pixels a tile that faces a side shows a darker column on that side, 2 pixels wide.
  if (g.pitch < 6) return;
  const std::ptrdiff_t stride = image_.bytesPerLine() / 4;
  for (int y = cells_in_view.top; y < cells_in_view.bottom; ++y)
    for (int x = cells_in_view.left; x < cells_in_view.right; ++x) {
      const TileCode code = cave_.Cell(x, y);
      const int side = FacingSide(code);
      if (side == 0) continue;
      const int left = (x - cells_in_view.left) * g.pitch + (side < 0 ? 0 : g.pitch - 2);
      const int top = (y - cells_in_view.top) * g.pitch;
      const std::uint32_t column = FacingColumnColour(colours[code]);
      for (int j = top; j < top + g.pitch && origin.y + j < bottom; ++j)
        for (int i = left; i < left + 2 && origin.x + i < right; ++i)
          first[j * stride + i] = column;
    }
}

// Copies the framed tiles of the cells of a region in view into the surface, row of pixels
// after row of pixels, so the surface is written front to back.
void GridSurface::CopyFramedCells(const GridGeometry& g, const CellRegion& cells_in_view) {
  const int width = image_.width();
  const int height = image_.height();
  uchar* const bits = image_.bits();
  const qsizetype stride = image_.bytesPerLine();
  constexpr int kPixelBytes = 4;
  // A framed tile's rows follow each other with no padding: pitch pixels of 4 bytes.
  const int pitch = g.pitch;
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

QRect GridSurface::PutCell(const GridGeometry& g, Cell cell, TileCode code) {
  if (cell.x < g.left_column || cell.y < g.top_row) return {};
  const Cell origin = CellOrigin(g, cell);
  // The cell without its grid line; far out, where there are no lines, the whole block.
  const int side = g.pitch < kFirstLinedPitch ? g.pitch : g.pitch - 1;
  const QRect rect(origin.x, origin.y, side, side);
  if (!rect.intersects(image_.rect())) return {};
  if (g.pitch >= kFirstLinedPitch && scaled_.HasFramed(g.pitch)) {
    // The framed tile's rows straight in, as a region's redraw puts them: no painter.
    const QRect framed = QRect(origin.x, origin.y, g.pitch, g.pitch) & image_.rect();
    const QImage& tile = scaled_.Framed(g.pitch)[code];
    const auto bytes = static_cast<std::size_t>(framed.width()) * 4;
    for (int r = 0; r < framed.height(); ++r) {
      std::memcpy(
          image_.scanLine(framed.top() + r) + qsizetype{framed.left()} * 4,
          tile.constScanLine(framed.top() - origin.y + r) + qsizetype{framed.left() - origin.x} * 4,
          bytes);
    }
    return rect;
  }
  if (g.pitch < kFirstLinedPitch) {
    // The block of the tile's colour, with the darker column on the side a tile faces, as
    // the zoomed-out repaint writes it.
    const QRect block = rect & image_.rect();
    const std::uint32_t colour = images_.TileColours()[code];
    const int facing = g.pitch >= 6 ? FacingSide(code) : 0;
    const int dark_from = facing < 0 ? 0 : g.pitch - 2;
    for (int y = block.top(); y <= block.bottom(); ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(image_.scanLine(y));
      for (int x = block.left(); x <= block.right(); ++x) {
        const int i = x - origin.x;
        row[x] = facing != 0 && i >= dark_from && i < dark_from + 2 ? FacingColumnColour(colour)
                                                                    : colour;
      }
    }
    return rect;
  }
  {
    QPainter painter(&image_);
    if (g.pitch < kFirstLinedPitch) {
      painter.fillRect(rect, QColor::fromRgb(images_.TileColours()[code]));
    } else if (g.pitch != kCellPitch) {
      painter.drawImage(rect.topLeft(), scaled_.Framed(g.pitch)[code], QRect(0, 0, side, side));
    } else {
      painter.fillRect(rect, Qt::black);
      const QPixmap& tile = images_.Tile(code);
      if (!tile.isNull()) painter.drawPixmap(rect.topLeft(), tile);
    }
  }
  return rect;
}

QRect GridSurface::DrawOutline(const GridGeometry& g, const Selection& selection,
                               OutlineColor color) {
  pen_ = QPen(ColorOf(color), 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
  const int left = (selection.Left - g.left_column) * g.pitch;
  const int top = (selection.Top - g.top_row) * g.pitch;
  const int right = (selection.Right - g.left_column) * g.pitch;
  const int bottom = (selection.Bottom - g.top_row) * g.pitch;
  QPainter painter(&image_);
  painter.setPen(pen_);
  painter.setBrush(Qt::NoBrush);
  const QPoint corners[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
  painter.drawPolygon(corners, 4);
  return QRect(QPoint(left, top), QPoint(right, bottom)).adjusted(-2, -2, 2, 2);
}

QRect GridSurface::DrawAnchorMark(int x, int y) {
  QPainter painter(&image_);
  painter.setPen(pen_);
  painter.setBrush(Qt::white);
  // A 4 x 4 square: from (x - 2, y - 2), its right and bottom edges left out.
  painter.drawRect(QRect(x - 2, y - 2, 3, 3));
  return QRect(x - 4, y - 4, 9, 9);
}

}  // namespace cave
