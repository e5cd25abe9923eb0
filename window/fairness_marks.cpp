#include "window/fairness_marks.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace cave {

namespace {

// The pixels of one cell clipped to the surface: rows [top, bottom) and columns
// [left, right), and the cell's own square [x0, x0 + side) x [y0, y0 + side) they lie in.
struct CellPixels {
  int x0, y0, side;
  int left, top, right, bottom;
  bool Empty() const { return left >= right || top >= bottom; }
};

CellPixels PixelsOf(const GridGeometry& g, int x, int y, int width, int height) {
  const Cell origin = CellOrigin(g, {x, y});
  const int side = g.pitch < kFirstLinedPitch ? g.pitch : g.pitch - 1;
  return {origin.x,
          origin.y,
          side,
          std::max(origin.x, 0),
          std::max(origin.y, 0),
          std::min(origin.x + side, width),
          std::min(origin.y + side, height)};
}

// The surface's pixels, one row after another: taken once, since every scanLine of an
// image that may be shared asks whether to copy it first.
struct Pixels {
  std::uint32_t* first;
  std::ptrdiff_t stride;  // in pixels
  std::uint32_t* Line(int row) const { return first + row * stride; }
};

// Mixes a colour over every pixel of the cell: each channel moves by alpha / 255 of the way
// from what it was to the colour.
void Tint(const Pixels& surface, const CellPixels& p, std::uint32_t argb) {
  const std::uint32_t alpha = argb >> 24, keep = 255 - alpha;
  const std::uint32_t red = ((argb >> 16) & 0xFF) * alpha, green = ((argb >> 8) & 0xFF) * alpha,
                      blue = (argb & 0xFF) * alpha;
  for (int row = p.top; row < p.bottom; ++row) {
    std::uint32_t* const line = surface.Line(row);
    for (int col = p.left; col < p.right; ++col) {
      const std::uint32_t was = line[col];
      const std::uint32_t r = (((was >> 16) & 0xFF) * keep + red + 127) / 255;
      const std::uint32_t gr = (((was >> 8) & 0xFF) * keep + green + 127) / 255;
      const std::uint32_t b = ((was & 0xFF) * keep + blue + 127) / 255;
      line[col] = 0xFF000000u | r << 16 | gr << 8 | b;
    }
  }
}

// The frame: the two outermost rows and columns of the cell's own square.
void Frame(const Pixels& surface, const CellPixels& p, std::uint32_t colour) {
  const int inner_left = p.x0 + kBreakFrameWidth, inner_right = p.x0 + p.side - kBreakFrameWidth;
  const int inner_top = p.y0 + kBreakFrameWidth, inner_bottom = p.y0 + p.side - kBreakFrameWidth;
  for (int row = p.top; row < p.bottom; ++row) {
    std::uint32_t* const line = surface.Line(row);
    if (row < inner_top || row >= inner_bottom) {
      std::fill(line + p.left, line + p.right, colour);
      continue;
    }
    for (int col = p.left; col < std::min(inner_left, p.right); ++col) line[col] = colour;
    for (int col = std::max(inner_right, p.left); col < p.right; ++col) line[col] = colour;
  }
}

}  // namespace

void DrawFairnessMarks(QImage& surface, const GridGeometry& g, const CellRegion& cells,
                       const FairnessOverlay& overlay) {
  const QImage::Format format = surface.format();
  if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
      format != QImage::Format_ARGB32_Premultiplied)
    return;
  const int width = surface.width(), height = surface.height();
  const Pixels pixels{reinterpret_cast<std::uint32_t*>(surface.bits()),
                      surface.bytesPerLine() / static_cast<qsizetype>(sizeof(std::uint32_t))};
  for (const ReachTint& tint : overlay.reach) {
    if (!tint.shown) continue;
    tint.cells.ForEachIn(cells, [&](int x, int y) {
      const CellPixels p = PixelsOf(g, x, y, width, height);
      if (!p.Empty()) Tint(pixels, p, tint.colour);
    });
  }
  const std::uint32_t cyan = kBreakFrameColour.rgb();
  overlay.breaks.ForEachIn(cells, [&](int x, int y) {
    const CellPixels p = PixelsOf(g, x, y, width, height);
    if (!p.Empty()) Frame(pixels, p, cyan);
  });
}

}  // namespace cave
