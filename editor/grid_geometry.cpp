/*
 * Converts between client pixels and cells for a grid scrolled to a left column and top row, and
 * works out the scroll limits and the wheel, middle-drag and zoom steps from one GridGeometry.
 * Each function only computes and returns a value, and the caller applies the new position.
 */
#include "editor/grid_geometry.h"

#include <algorithm>

namespace cave {

namespace {

// A pitch below 1 divides as 1, so no function here divides by zero.
int PitchOf(const GridGeometry& g) { return std::max(g.pitch, 1); }

// A pixel coordinate to a column (row) counted from the first visible one, or -1.
int HitAxis(int pixel, int first, int count, int pitch) {
  if (pixel < 0) return -1;
  // With pitch 25 and first column 10, pixel 60 gives column 12. Only the upper bound is checked,
  // so pixels past the client area still hit a cell.
  const int index = first + pixel / pitch;
  return index < count ? index : -1;
}

int FullyVisible(int client, int first, int count, int pitch) {
  // Only whole cells count, and never more than remain after first: 130 pixels at pitch 25 give 5.
  return std::clamp(client / pitch, 0, std::max(0, count - first));
}

}  // namespace

Cell HitTest(const GridGeometry& g, int x, int y) {
  const int column = HitAxis(x, g.left_column, g.columns, PitchOf(g));
  const int row = HitAxis(y, g.top_row, g.rows, PitchOf(g));
  if (column < 0 || row < 0) return kNoCell;
  return {column, row};
}

Cell CellOrigin(const GridGeometry& g, Cell cell) {
  return {(cell.x - g.left_column) * PitchOf(g), (cell.y - g.top_row) * PitchOf(g)};
}

int FullyVisibleColumns(const GridGeometry& g) {
  return FullyVisible(g.client_width, g.left_column, g.columns, PitchOf(g));
}

int FullyVisibleRows(const GridGeometry& g) {
  return FullyVisible(g.client_height, g.top_row, g.rows, PitchOf(g));
}

int MaxLeftColumn(const GridGeometry& g) {
  return std::max(0, g.columns - g.client_width / PitchOf(g));
}

int MaxTopRow(const GridGeometry& g) { return std::max(0, g.rows - g.client_height / PitchOf(g)); }

ScrollPosition MiddleDragStep(const GridGeometry& g, int x, int y, int anchor_x, int anchor_y) {
  ScrollPosition to{g.left_column, g.top_row};
  if (x > anchor_x && FullyVisibleColumns(g) + g.left_column < g.columns) ++to.left_column;
  if (x < anchor_x && g.left_column > 0) --to.left_column;
  if (y > anchor_y && FullyVisibleRows(g) + g.top_row < g.rows) ++to.top_row;
  if (y < anchor_y && g.top_row > 0) --to.top_row;
  return to;
}

int TakeWholeNotches(int& remainder, int delta) {
  remainder += delta;
  const int notches = remainder / 120;  // toward zero: a part-notch either way is kept
  // The rest keeps its sign: 150 gives 1 notch with 30 left over, and -150 gives -1 with -30 left
  // over.
  remainder -= notches * 120;
  return notches;
}

ScrollPosition WheelDownStep(const GridGeometry& g) {
  ScrollPosition to{g.left_column, g.top_row};
  // With 40 rows and 20 in view, the step goes from top row 18 to 19, and from 19 it stops.
  if (FullyVisibleRows(g) + g.top_row + 1 < g.rows) ++to.top_row;
  return to;
}

ScrollPosition WheelUpStep(const GridGeometry& g) {
  ScrollPosition to{g.left_column, g.top_row};
  if (g.top_row - 1 > 0) --to.top_row;
  return to;
}

ScrollPosition WheelLeftStep(const GridGeometry& g) {
  return {std::clamp(g.left_column - 1, 0, MaxLeftColumn(g)), g.top_row};
}

ScrollPosition WheelRightStep(const GridGeometry& g) {
  return {std::clamp(g.left_column + 1, 0, MaxLeftColumn(g)), g.top_row};
}

int ZoomedPitch(int pitch, int steps) {
  auto level = std::find(kZoomPitches.begin(), kZoomPitches.end(), pitch);
  if (level == kZoomPitches.end())
    level = std::find(kZoomPitches.begin(), kZoomPitches.end(), kCellPitch);
  const auto index = std::clamp(static_cast<int>(level - kZoomPitches.begin()) + steps, 0,
                                static_cast<int>(kZoomPitches.size()) - 1);
  return kZoomPitches[static_cast<std::size_t>(index)];
}

ScrollPosition ZoomAround(const GridGeometry& g, int new_pitch, int x, int y) {
  GridGeometry zoomed = g;
  zoomed.pitch = std::max(new_pitch, 1);
  // With left column 0, pitch going from 25 to 50 and x at 260, column 10 is under the pointer, so
  // the new left column is 10 - 260 / 50 = 5, before clamping.
  const int column = g.left_column + std::max(x, 0) / PitchOf(g);
  const int row = g.top_row + std::max(y, 0) / PitchOf(g);
  return {std::clamp(column - std::max(x, 0) / zoomed.pitch, 0, MaxLeftColumn(zoomed)),
          std::clamp(row - std::max(y, 0) / zoomed.pitch, 0, MaxTopRow(zoomed))};
}

int FitPitch(int columns, int rows, int client_width, int client_height) {
  // Tries 25, 12 and 6 in turn. The smallest level, 3, is never tested, but it is returned when
  // none fits, because -kCellPitch steps clamp to it.
  for (int pitch = kCellPitch; pitch > ZoomedPitch(pitch, -1); pitch = ZoomedPitch(pitch, -1))
    if (columns * pitch <= client_width && rows * pitch <= client_height) return pitch;
  return ZoomedPitch(kCellPitch, -kCellPitch);
}

}  // namespace cave
