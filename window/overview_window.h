// The "Overview" window: the whole current cave drawn small, each cell in its tile's colour,
// with the part the grid shows outlined. A left click or drag in it asks for the grid to be
// centred on that cell. It keeps one pixel per cell and shows the cave's rectangle at the
// largest whole number of pixels per cell that fits the window; the rest is black.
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

  // Pixels per cell, at least 1: as many as let the cave's rectangle fit the window.
  int Scale() const;
  // The cave's rectangle: its columns and rows, as the last redraw found them.
  int Columns() const { return shown_columns_; }
  int Rows() const { return shown_rows_; }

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
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Takes the cave's rectangle; the whole window is shown again when it changed.
  void TakeExtent(const TACave& cave);
  // Writes the cells of a region into the picture; the cells whose colour changed, as a
  // region (empty when none did).
  CellRegion Draw(const TACave& cave, const CellRegion& region);
  void ShowCells(const CellRegion& cells);
  QRect OutlineRect() const;
  bool WriteScaled(QPainter& painter, const QRect& exposed, int scale) const;

  const std::array<std::uint32_t, 256>& colours_;
  QImage picture_;
  int shown_columns_ = kGridSide;
  int shown_rows_ = kGridSide;
  CellRegion view_;
  bool dragging_ = false;
  std::array<TileCode, kGridCells> rows_{};  // the cave's cells row by row, while drawing
};

}  // namespace cave
