/*
 * Pure arithmetic for the overview: a pixel scale that fits the cave in the window, the cell under
 * a pixel, the pixels of a cell region, the grid cells in view and where to scroll to show others,
 * and a picture's mean colour. Divisors are held at 1 or more, so zero or negative sizes give a
 * scale of 1 or an empty region instead of a division by zero.
 */
#include "editor/overview_rules.h"

#include <algorithm>

namespace cave {

int OverviewScale(int width, int height, int columns, int rows) {
  // A 600 x 400 window and a 40 x 20 cave give 15 across and 20 down; the smaller, 15, fits both
  // sides.
  const int across = std::max(width, 0) / std::max(columns, 1);
  const int down = std::max(height, 0) / std::max(rows, 1);
  return std::max(1, std::min(across, down));
}

int ListPictureScale(int columns, int rows) {
  // A 100 x 40 cave gets 256 / 100 = 2 pixels a cell.
  return std::max(1, kOverviewCells / std::max({columns, rows, 1}));
}

Cell OverviewCellAt(int scale, int columns, int rows, int x, int y) {
  const int s = std::max(scale, 1);
  // Held at 1 or more so that the clamp bounds below never cross.
  const int across = std::clamp(columns, 1, kOverviewCells);
  const int down = std::clamp(rows, 1, kOverviewCells);
  // Division rounds toward zero: a pixel left of or above the overview is pulled in first.
  return {std::clamp(x, 0, across * s - 1) / s, std::clamp(y, 0, down * s - 1) / s};
}

PixelRect OverviewPixels(int scale, const CellRegion& cells) {
  if (cells.empty()) return {};
  return {cells.left * scale, cells.top * scale, (cells.right - cells.left) * scale,
          (cells.bottom - cells.top) * scale};
}

CellRegion ShownCells(const GridGeometry& g) {
  const int columns = std::min(g.columns, kOverviewCells);
  const int rows = std::min(g.rows, kOverviewCells);
  const int pitch = std::max(g.pitch, 1);
  // Rounded up, so a cell cut off at the client edge still counts as shown.
  const int across = (std::max(g.client_width, 0) + pitch - 1) / pitch;
  const int down = (std::max(g.client_height, 0) + pitch - 1) / pitch;
  const int left = std::clamp(g.left_column, 0, columns);
  const int top = std::clamp(g.top_row, 0, rows);
  return {left, top, std::min(columns, left + across), std::min(rows, top + down)};
}

ScrollPosition CentreOn(const GridGeometry& g, Cell cell) {
  const int across = std::max(1, g.client_width / std::max(g.pitch, 1));
  const int down = std::max(1, g.client_height / std::max(g.pitch, 1));
  return {std::clamp(cell.x - across / 2, 0, MaxLeftColumn(g)),
          std::clamp(cell.y - down / 2, 0, MaxTopRow(g))};
}

std::optional<ScrollPosition> ScrollToShow(const GridGeometry& g, const CellRegion& region) {
  if (region.empty()) return std::nullopt;
  const CellRegion shown = ShownCells(g);
  const bool overlaps = region.left < shown.right && shown.left < region.right &&
                        region.top < shown.bottom && shown.top < region.bottom;
  if (overlaps) return std::nullopt;
  // Right and bottom are exclusive: columns 10 to 13 give (10 + 14 - 1) / 2 = 11.
  return CentreOn(g, {(region.left + region.right - 1) / 2, (region.top + region.bottom - 1) / 2});
}

std::uint32_t AverageColour(std::span<const std::uint32_t> pixels) {
  if (pixels.empty()) return 0;
  std::uint64_t red = 0;
  std::uint64_t green = 0;
  std::uint64_t blue = 0;
  for (const std::uint32_t p : pixels) {
    red += (p >> 16) & 0xFF;
    green += (p >> 8) & 0xFF;
    blue += p & 0xFF;
  }
  const std::uint64_t n = pixels.size();
  // Rounded to the nearest value, so a picture of one colour keeps it exactly.
  auto mean = [n](std::uint64_t sum) { return static_cast<std::uint32_t>((sum + n / 2) / n); };
  return (mean(red) << 16) | (mean(green) << 8) | mean(blue);
}

}  // namespace cave
