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

}  // namespace
}  // namespace cave
