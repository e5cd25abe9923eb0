// The "Overview" window: the whole current cave drawn small, each cell in its tile's colour,
// with the part the grid shows outlined. A left click or drag in it asks for the grid to be
// centred on that cell. It keeps one pixel per cell and shows each at the scale it is given.
#pragma once

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <array>
#include <cstdint>

#include "core/cave.h"
#include "core/ports.h"
#include "editor/grid_geometry.h"

namespace cave {

class OverviewWindow : public QWidget {
  Q_OBJECT
 public:
  // colours: the colour of each tile code, 0xFFRRGGBB, kept by reference for the window's
  // life.
  explicit OverviewWindow(const std::array<std::uint32_t, 256>& colours, QWidget* parent = nullptr);

  // Pixels per cell, 1 to 4; the window takes the size of 256 x 256 cells at that scale.
  void SetScale(int scale);
  int Scale() const { return scale_; }

  // Draws every cell of the cave again, black beyond its rectangle; only the cells whose
  // colour changed are shown anew.
  void RedrawAll(const TACave& cave);
  // Draws the cells of a region again.
  void RedrawRegion(const TACave& cave, const CellRegion& region);
  // The cells the grid shows, outlined.
  void ShowView(const CellRegion& shown);
  const CellRegion& View() const { return view_; }

  // One pixel per cell, as the window shows it before scaling.
  const QImage& Picture() const { return picture_; }

 signals:
  void centreOn(int x, int y);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // Writes the cells of a region into the picture; the cells whose colour changed, as a
  // region (empty when none did).
  CellRegion Draw(const TACave& cave, const CellRegion& region);
  void ShowCells(const CellRegion& cells);
  QRect OutlineRect() const;
  bool WriteScaled(QPainter& painter, const QRect& exposed) const;

  const std::array<std::uint32_t, 256>& colours_;
  QImage picture_;
  int scale_ = 1;
  CellRegion view_;
  bool dragging_ = false;
  std::array<TileCode, kGridCells> rows_{};  // the cave's cells row by row, while drawing
};

}  // namespace cave
