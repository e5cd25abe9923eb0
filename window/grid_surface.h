// The draw grid's surface: the picture of its client area, and the quick ways of writing
// cells into it at every zoom level (the framed tiles copied in row by row, far out the
// blocks of each tile's colour, one cell alone) and of drawing the selection's outline and
// the anchor mark straight onto it. It only writes pixels; the grid says when to show them.
#pragma once

#include <QImage>
#include <QPen>
#include <QRect>

#include "core/cave.h"
#include "editor/edit_view.h"
#include "editor/grid_geometry.h"
#include "window/scaled_tiles.h"
#include "window/tile_images.h"

namespace cave {

class GridSurface {
 public:
  GridSurface(const TileImages& images, const TACave& cave)
      : images_(images), cave_(cave), scaled_(images) {}

  QImage& Image() { return image_; }
  const QImage& Image() const { return image_; }
  // Gives the surface the client area's size; what it held is lost when the size changes.
  void Fit(QSize size);
  // Whether the cells at this pitch can be copied in as framed tiles.
  bool HasFramed(int pitch) const { return scaled_.HasFramed(pitch); }

  // Renders the cells from the grid's top-left one to (end_x, end_y) without painting the
  // whole surface black first, far out as blocks, else as framed tiles; only the area past
  // the last cell is blackened.
  void RenderFramed(const GridGeometry& g, int end_x, int end_y);
  // Far out: each cell of a region in view a block of its tile's colour.
  void WriteBlocks(const GridGeometry& g, const CellRegion& cells_in_view);
  // The framed tiles of the cells of a region in view.
  void CopyFramedCells(const GridGeometry& g, const CellRegion& cells_in_view);
  // Draws a cell's picture without showing it; the rectangle drawn, empty for a cell out of
  // view.
  QRect PutCell(const GridGeometry& g, Cell cell, TileCode code);
  // The selection's outline, 3 pixels wide; the rectangle to show again.
  QRect DrawOutline(const GridGeometry& g, const Selection& selection, OutlineColor color);
  // The anchor mark at pixel (x, y), in the last outline's colour; the rectangle to show.
  QRect DrawAnchorMark(int x, int y);

 private:
  const TileImages& images_;
  const TACave& cave_;
  ScaledTiles scaled_;
  QImage image_;
  QPen pen_{Qt::black, 1};  // the surface's current pen, as the last outline left it
};

}  // namespace cave
