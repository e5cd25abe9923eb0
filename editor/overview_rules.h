// The rules of the overview, the whole cave drawn small: how many pixels a cell gets, which
// cell a pixel of it hits, which part of it the grid shows, where a click there scrolls
// the grid, and the one colour each tile is drawn in.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "core/cave.h"
#include "core/ports.h"
#include "editor/grid_geometry.h"

namespace cave {

// The overview keeps a picture of the largest cave, 256 x 256 cells, and shows the cave's
// own rectangle of it from its top-left corner, as large as the window lets it.
inline constexpr int kOverviewCells = kGridSide;

struct PixelRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The largest whole number of pixels per cell, at least 1, at which a cave of columns x rows
// cells fits a window of width x height pixels.
int OverviewScale(int width, int height, int columns, int rows);

// Pixels per cell of a cave's picture in the list's tooltip: as many as keep its longer
// side within 256 pixels, at least 1.
int ListPictureScale(int columns, int rows);

// The cell under a pixel of the overview of a cave of columns x rows cells; a pixel outside
// the cave's rectangle gives the nearest cell of it.
Cell OverviewCellAt(int scale, int columns, int rows, int x, int y);

// The pixels of a region of cells in the overview.
PixelRect OverviewPixels(int scale, const CellRegion& cells);

// The cells the grid shows at least in part, from its left column and top row to the edge
// of its client area or the end of its columns and rows, whichever comes first.
CellRegion ShownCells(const GridGeometry& g);

// Where the grid scrolls so that a cell is at the centre of its view, held within the
// limits of its scroll bars.
ScrollPosition CentreOn(const GridGeometry& g, Cell cell);

// Where the grid scrolls to show a region of cells none of which it shows now: the region's
// middle cell at the centre of the view. Nothing when some of it is in view already.
std::optional<ScrollPosition> ScrollToShow(const GridGeometry& g, const CellRegion& region);

// The colour a picture shows from afar: the mean of each channel over its pixels, each
// pixel 0xAARRGGBB (the alpha byte is not looked at). Black for no pixels.
std::uint32_t AverageColour(std::span<const std::uint32_t> pixels);

}  // namespace cave
