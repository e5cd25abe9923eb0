#include "editor/grid_geometry.h"

#include <gtest/gtest.h>

#include "tests/editor/editor_grid.h"

namespace cave {
namespace {

using testing::Grid;

TEST(HitTest, MapsPixelsToCells) {
  struct Case {
    GridGeometry g;
    int x, y;
    Cell expected;
  };
  const Case cases[] = {
      {Grid(0, 0), 0, 0, {0, 0}},
      {Grid(0, 0), 23, 23, {0, 0}},
      // The grid line right of a cell, and below it, belongs to that cell.
      {Grid(0, 0), 24, 24, {0, 0}},
      {Grid(0, 0), 25, 49, {1, 1}},
      {Grid(10, 3), 0, 0, {10, 3}},
      {Grid(10, 3), 60, 30, {12, 4}},
      // Beyond the visible part the count goes on, up to the last column and row.
      {Grid(0, 0), 2000, 1000, {80, 40}},
      {Grid(0, 0), 256 * 25 - 1, 0, {255, 0}},
      {Grid(0, 0), 256 * 25, 0, kNoCell},
      // Left of or above the grid.
      {Grid(0, 0), -1, 10, kNoCell},
      {Grid(5, 5), 10, -1, kNoCell},
      // A cave of 21 x 11 cells: right of column 20 or below row 10 hits nothing.
      {Grid(0, 0, 21, 11), 20 * 25 + 5, 5, {20, 0}},
      {Grid(0, 0, 21, 11), 21 * 25 + 5, 5, kNoCell},
      {Grid(0, 0, 21, 11), 5, 11 * 25 + 1, kNoCell},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HitTest(c.g, c.x, c.y), c.expected) << c.x << "," << c.y;
  }
}

TEST(GridGeometry, CellOriginAndVisibleCounts) {
  EXPECT_EQ(CellOrigin(Grid(10, 3), {12, 4}), (Cell{50, 25}));
  EXPECT_EQ(CellOrigin(Grid(10, 3), {9, 2}), (Cell{-25, -25}));
  EXPECT_EQ(FullyVisibleColumns(Grid(0, 0)), 33);
  EXPECT_EQ(FullyVisibleRows(Grid(0, 0)), 23);
  // Near the end only the columns that are left count.
  EXPECT_EQ(FullyVisibleColumns(Grid(250, 0)), 6);
  EXPECT_EQ(MaxLeftColumn(Grid(0, 0)), 256 - 33);
  EXPECT_EQ(MaxTopRow(Grid(0, 0)), 256 - 23);
  EXPECT_EQ(MaxLeftColumn(Grid(0, 0, 21, 11)), 0);
}

TEST(MiddleDrag, ScrollsOneCellTowardThePointerWhateverTheDistance) {
  struct Case {
    GridGeometry g;
    int x, y;
    ScrollPosition expected;
  };
  const int ax = 100, ay = 100;
  const Case cases[] = {
      {Grid(5, 5), 101, 100, {6, 5}},
      {Grid(5, 5), 300, 100, {6, 5}},
      {Grid(5, 5), 99, 100, {4, 5}},
      {Grid(5, 5), 100, 101, {5, 6}},
      {Grid(5, 5), 100, 99, {5, 4}},
      {Grid(5, 5), 200, 0, {6, 4}},
      {Grid(5, 5), 100, 100, {5, 5}},
      // At the left and top edge nothing more scrolls back.
      {Grid(0, 0), 0, 0, {0, 0}},
      // Once the last column (row) is wholly in view, nothing more scrolls on.
      {Grid(223, 233), 500, 500, {223, 233}},
      {Grid(222, 232), 500, 500, {223, 233}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MiddleDragStep(c.g, c.x, c.y, ax, ay), c.expected) << c.x << "," << c.y;
  }
}

TEST(Wheel, DownStopsOneRowBeforeTheDragAndUpNeverReachesRowZero) {
  EXPECT_EQ(WheelDownStep(Grid(0, 0)).top_row, 1);
  // The drag goes to 233, the wheel stops at 232.
  EXPECT_EQ(WheelDownStep(Grid(0, 231)).top_row, 232);
  EXPECT_EQ(WheelDownStep(Grid(0, 232)).top_row, 232);
  EXPECT_EQ(MiddleDragStep(Grid(0, 232), 0, 500, 0, 0).top_row, 233);
  EXPECT_EQ(WheelUpStep(Grid(0, 2)).top_row, 1);
  EXPECT_EQ(WheelUpStep(Grid(0, 1)).top_row, 1);
  EXPECT_EQ(WheelUpStep(Grid(7, 9)), (ScrollPosition{7, 8}));
  // The wheel never scrolls sideways.
  EXPECT_EQ(WheelDownStep(Grid(7, 9)).left_column, 7);
}

TEST(Wheel, FineStepsAddUpToWholeNotchesEitherWay) {
  struct Case {
    int remainder, delta, notches, left;
  };
  const Case cases[] = {
      {0, 120, 1, 0},       {0, -240, -2, 0},   {0, 60, 0, 60},      {60, 60, 1, 0},
      {-100, -30, -1, -10}, {-100, 30, 0, -70}, {110, -120, 0, -10}, {0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    int remainder = c.remainder;
    EXPECT_EQ(TakeWholeNotches(remainder, c.delta), c.notches) << c.remainder << " " << c.delta;
    EXPECT_EQ(remainder, c.left) << c.remainder << " " << c.delta;
  }
}

TEST(Wheel, WithShiftMovesOneColumnWithinTheScrollBarsLimits) {
  struct Case {
    GridGeometry g;
    ScrollPosition left, right;
  };
  // 828 pixels hold 33 columns: the bar ends at column 223 of 256, at 0 of 30.
  const Case cases[] = {
      {Grid(7, 9), {6, 9}, {8, 9}},
      {Grid(0, 4), {0, 4}, {1, 4}},
      {Grid(222, 0), {221, 0}, {223, 0}},
      {Grid(223, 0), {222, 0}, {223, 0}},
      {Grid(0, 0, 30, 30), {0, 0}, {0, 0}},
      // A cave made smaller than where the grid stands comes back within the bar.
      {Grid(100, 0, 60, 60), {27, 0}, {27, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WheelLeftStep(c.g), c.left) << c.g.left_column << " of " << c.g.columns;
    EXPECT_EQ(WheelRightStep(c.g), c.right) << c.g.left_column << " of " << c.g.columns;
  }
}

// The client area at each zoom level: 828 x 578 pixels.
GridGeometry Zoomed(int pitch, int left = 0, int top = 0, int columns = 256, int rows = 256) {
  GridGeometry g = Grid(left, top, columns, rows);
  g.pitch = pitch;
  return g;
}

TEST(Zoom, EveryLevelMapsCellsAndPixelsAndLimitsTheScroll) {
  struct Case {
    int pitch;
    int full_columns, full_rows;  // wholly in view from the top-left cell
    int max_left, max_top;        // of a 256 x 256 cave
  };
  const Case cases[] = {
      {3, 256, 192, 0, 64},  // 276 columns would fit: all 256 are in view
      {6, 138, 96, 118, 160}, {12, 69, 48, 187, 208},
      {25, 33, 23, 223, 233}, {50, 16, 11, 240, 245},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pitch);
    const GridGeometry g = Zoomed(c.pitch);
    EXPECT_EQ(FullyVisibleColumns(g), c.full_columns);
    EXPECT_EQ(FullyVisibleRows(g), c.full_rows);
    EXPECT_EQ(MaxLeftColumn(g), c.max_left);
    EXPECT_EQ(MaxTopRow(g), c.max_top);
    // Every pixel of a cell, its grid line included, hits it; the next pixel the next cell.
    const GridGeometry scrolled = Zoomed(c.pitch, 7, 9);
    const Cell origin = CellOrigin(scrolled, {10, 12});
    EXPECT_EQ(origin, (Cell{3 * c.pitch, 3 * c.pitch}));
    EXPECT_EQ(HitTest(scrolled, origin.x, origin.y), (Cell{10, 12}));
    EXPECT_EQ(HitTest(scrolled, origin.x + c.pitch - 1, origin.y + c.pitch - 1), (Cell{10, 12}));
    EXPECT_EQ(HitTest(scrolled, origin.x + c.pitch, origin.y), (Cell{11, 12}));
    // Past the last column nothing is hit, at any level.
    EXPECT_EQ(HitTest(Zoomed(c.pitch, 0, 0, 21, 11), 21 * c.pitch, 0), kNoCell);
    EXPECT_EQ(HitTest(Zoomed(c.pitch, 0, 0, 21, 11), 21 * c.pitch - 1, 0), (Cell{20, 0}));
  }
}

TEST(Zoom, LevelsStepInAndOutAndStopAtTheEnds) {
  EXPECT_EQ(ZoomedPitch(25, 1), 50);
  EXPECT_EQ(ZoomedPitch(25, -1), 12);
  EXPECT_EQ(ZoomedPitch(12, -2), 3);
  EXPECT_EQ(ZoomedPitch(50, 1), 50);
  EXPECT_EQ(ZoomedPitch(3, -1), 3);
  EXPECT_EQ(ZoomedPitch(3, 9), 50);
  EXPECT_EQ(ZoomedPitch(25, 0), 25);
  // A pitch that is no level counts as the standard one.
  EXPECT_EQ(ZoomedPitch(24, 0), 25);
  EXPECT_EQ(ZoomedPitch(0, 1), 50);
}

TEST(Zoom, TheCellUnderThePointStaysUnderItWithinTheLimits) {
  struct Case {
    const char* name;
    GridGeometry g;
    int new_pitch, x, y;
    ScrollPosition expected;
  };
  const Case cases[] = {
      // (100, 60) + 300 / 25 = cell (112, 65) under pixel (300, 125); at 50 the pixel is
      // 6 cells and 2 rows into the view.
      {"in", Zoomed(25, 100, 60), 50, 300, 125, {106, 63}},
      {"out", Zoomed(25, 100, 60), 12, 300, 125, {87, 55}},
      // The top-left cell stays when the point is the top-left pixel.
      {"top-left", Zoomed(25, 100, 60), 6, 0, 0, {100, 60}},
      // Out to 3 pixels the whole width is in view: the grid can only be at column 0.
      {"far out", Zoomed(25, 100, 60), 3, 300, 125, {0, 24}},
      // Near the top-left corner the scroll cannot go below 0.
      {"held at 0", Zoomed(50, 2, 1), 12, 400, 300, {0, 0}},
      // Near the end it cannot go past the last full view.
      {"held at the end", Zoomed(50, 240, 245), 25, 0, 0, {223, 233}},
      // The last cell under the bottom-right corner stays there, zooming in.
      {"last cell", Zoomed(25, 223, 233), 50, 800, 570, {239, 244}},
      // A small cave at 50: cell (32, 20) stays under (800, 500).
      {"small cave", Zoomed(25, 0, 0, 40, 22), 50, 800, 500, {16, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScrollPosition to = ZoomAround(c.g, c.new_pitch, c.x, c.y);
    EXPECT_EQ(to, c.expected);
    GridGeometry after = c.g;
    after.pitch = c.new_pitch;
    after.left_column = to.left_column;
    after.top_row = to.top_row;
    const bool held = to.left_column == 0 || to.top_row == 0 ||
                      to.left_column == MaxLeftColumn(after) || to.top_row == MaxTopRow(after);
    if (!held) {
      EXPECT_EQ(HitTest(after, c.x, c.y), HitTest(c.g, c.x, c.y));
    }
  }
  // Unheld, the cell stays exactly: checked over many points and pairs of levels.
  for (int from : kZoomPitches) {
    for (int to_pitch : kZoomPitches) {
      for (int x = 0; x < 828; x += 37) {
        const GridGeometry g = Zoomed(from, 60, 70);
        const ScrollPosition to = ZoomAround(g, to_pitch, x, 200);
        GridGeometry after = Zoomed(to_pitch, to.left_column, to.top_row);
        if (to.left_column > 0 && to.left_column < MaxLeftColumn(after) && to.top_row > 0 &&
            to.top_row < MaxTopRow(after)) {
          EXPECT_EQ(HitTest(after, x, 200), HitTest(g, x, 200)) << from << "->" << to_pitch;
        }
      }
    }
  }
}

TEST(FitPitch, TheLargestLevelUpToTheStandardAtWhichEveryCellIsInView) {
  struct Case {
    int columns, rows, width, height, pitch;
  };
  const Case cases[] = {
      {20, 12, 845, 480, 25},  // fits at 25; 50 is never taken
      {40, 22, 845, 480, 12},  // 40 x 25 = 1000 is too wide; 40 x 12 = 480 fits
      {34, 19, 850, 475, 25},  // exactly the client area
      {35, 19, 850, 475, 12},  // one column more
      {80, 60, 845, 480, 6},   {256, 256, 845, 480, 3},  // fits at no level: the smallest
      {256, 100, 845, 480, 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FitPitch(c.columns, c.rows, c.width, c.height), c.pitch)
        << c.columns << "x" << c.rows;
}

}  // namespace
}  // namespace cave
