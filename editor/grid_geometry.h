// The geometry of the draw grid: which cell a pixel hits, where a cell lies, how far the
// grid may scroll, and the rules of the wheel and the middle-button drag.
#pragma once

#include <array>

namespace cave {

// Cells are 24 pixels with a 1-pixel grid line after each, so they repeat every 25 pixels.
inline constexpr int kCellSize = 24;
inline constexpr int kCellPitch = 25;

// The zoom levels of the grid, in pixels from one cell to the next, the grid line included.
// Below kFirstLinedPitch a cell is a solid block with no grid line.
inline constexpr std::array<int, 5> kZoomPitches = {3, 6, 12, 25, 50};
inline constexpr int kFirstLinedPitch = 12;

struct Cell {
  int x = 0;
  int y = 0;
  friend bool operator==(const Cell&, const Cell&) = default;
};

inline constexpr Cell kNoCell{-1, -1};

// What the grid looks like at this moment: its scroll position (left column, top row), its
// column and row counts, the size of its client area in pixels, and its zoom level.
struct GridGeometry {
  int left_column = 0;
  int top_row = 0;
  int columns = 0;
  int rows = 0;
  int client_width = 0;
  int client_height = 0;
  int pitch = kCellPitch;
};

// The cell under a pixel of the client area. Pixels beyond the visible part still hit the
// cell that would lie there, up to the last column and row; a pixel left of or above the
// grid, or past its last column or row, gives (-1, -1).
Cell HitTest(const GridGeometry& g, int x, int y);

// The top-left pixel of a cell's rectangle in the client area.
Cell CellOrigin(const GridGeometry& g, Cell cell);

// Columns (rows) from the left column (top row) that lie wholly inside the client area.
int FullyVisibleColumns(const GridGeometry& g);
int FullyVisibleRows(const GridGeometry& g);

// The furthest the grid scrolls: until the last column (row) is wholly in view.
int MaxLeftColumn(const GridGeometry& g);
int MaxTopRow(const GridGeometry& g);

struct ScrollPosition {
  int left_column = 0;
  int top_row = 0;
  friend bool operator==(const ScrollPosition&, const ScrollPosition&) = default;
};

// One step of a middle-button drag: at most one column and one row toward the pointer's
// side of the anchor, whatever the distance, stopping once the last column (row) is wholly
// in view.
ScrollPosition MiddleDragStep(const GridGeometry& g, int x, int y, int anchor_x, int anchor_y);

// A wheel turns in notches of 120; a fine-grained wheel's smaller steps add up. Adds a turn
// to what was left over from the last ones and takes out the whole notches: positive away
// from the user (up), negative toward (down).
int TakeWholeNotches(int& remainder, int delta);

// One notch of the wheel. Down stops one row before the middle drag would; up never goes
// back to row 0 by itself.
ScrollPosition WheelDownStep(const GridGeometry& g);
ScrollPosition WheelUpStep(const GridGeometry& g);
// One notch of the wheel with Shift held: one column left or right, within the limits of
// the horizontal scroll bar.
ScrollPosition WheelLeftStep(const GridGeometry& g);
ScrollPosition WheelRightStep(const GridGeometry& g);

// The zoom level steps levels in (positive) or out (negative) from a pitch, held within the
// levels there are. A pitch that is no level counts as the standard one.
int ZoomedPitch(int pitch, int steps);

// The zoom that fits a cave of columns x rows cells into a client area of this size: the
// largest level up to the standard one at which every cell is in view, else the smallest.
int FitPitch(int columns, int rows, int client_width, int client_height);

// Where the grid scrolls when it changes to a new pitch so that the cell under pixel (x, y)
// stays under it, as far as the limits of the scroll bars at the new pitch allow.
ScrollPosition ZoomAround(const GridGeometry& g, int new_pitch, int x, int y);

}  // namespace cave
