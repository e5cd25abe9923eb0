/*
 * Tests the cell geometry of the drag shapes. SideLineCells gives a path of side-sharing steps
 * between two cells. OutlineRuns and ShapeRuns give column runs, each an x with an inclusive top
 * and bottom. NextShape and ShapeName cycle and name the shapes. PaintedCells turns runs into
 * preview cells on a cave, mirrored copies included. CellSet flattens runs into (x, y) pairs so
 * that tests compare cells whatever the order or split of the runs.
 */
#include "editor/drag_shape.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <set>
#include <utility>

#include "tests/editor/rows_cave.h"

namespace cave {
namespace {

using Cells = std::vector<Cell>;

// A cell listed by two runs appears here once, so comparing this set's size with the summed run
// lengths shows any overlap.
std::set<std::pair<int, int>> CellSet(const std::vector<ColumnRun>& runs) {
  std::set<std::pair<int, int>> cells;
  for (const ColumnRun& run : runs) {
    for (int y = run.top; y <= run.bottom; ++y) cells.insert({run.x, y});
  }
  return cells;
}

// Worked by hand from the rule: a column step while (2i + 1) dy <= (2j + 1) dx.
TEST(SideLine, FollowsTheStepRuleInEveryDirection) {
  struct Case {
    Cell a, b;
    Cells cells;
  };
  // Take (0, 0) to (3, 1), with i the column steps and j the row steps taken so far. At i = 0, 1·1
  // ≤ 1·3, and at i = 1, 3 ≤ 3, so two column steps. At i = 2, 5 > 3, so a row step gives j = 1.
  // Then 5 ≤ 9 gives the last column step.
  const Case cases[] = {
      {{0, 0}, {0, 0}, {{0, 0}}},
      {{0, 0}, {3, 1}, {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {3, 1}}},
      {{3, 1}, {0, 0}, {{3, 1}, {2, 1}, {1, 1}, {1, 0}, {0, 0}}},
      {{0, 0}, {1, 1}, {{0, 0}, {1, 0}, {1, 1}}},
      {{0, 0}, {1, 3}, {{0, 0}, {0, 1}, {1, 1}, {1, 2}, {1, 3}}},
      {{2, 5}, {2, 2}, {{2, 5}, {2, 4}, {2, 3}, {2, 2}}},
      {{5, 2}, {2, 2}, {{5, 2}, {4, 2}, {3, 2}, {2, 2}}},
      {{4, 0}, {2, 2}, {{4, 0}, {3, 0}, {3, 1}, {2, 1}, {2, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.a.x << "," << c.a.y << " to " << c.b.x << "," << c.b.y);
    EXPECT_EQ(SideLineCells(c.a, c.b), c.cells);
  }
}

// Over 2000 random pairs the line has dx + dy + 1 cells and each step moves one unit. With the
// distance left falling each time, it is a shortest side-sharing path from a to b.
TEST(SideLine, EachStepSharesASideAndHeadsForTheEnd) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> coordinate(0, 255);
  for (int n = 0; n < 2000; ++n) {
    const Cell a{coordinate(random), coordinate(random)};
    const Cell b{coordinate(random), coordinate(random)};
    const Cells line = SideLineCells(a, b);
    const int dx = std::abs(b.x - a.x);
    const int dy = std::abs(b.y - a.y);
    ASSERT_EQ(line.size(), static_cast<std::size_t>(dx + dy + 1));
    ASSERT_EQ(line.front(), a);
    ASSERT_EQ(line.back(), b);
    for (std::size_t i = 1; i < line.size(); ++i) {
      const int step_x = line[i].x - line[i - 1].x;
      const int step_y = line[i].y - line[i - 1].y;
      ASSERT_EQ(std::abs(step_x) + std::abs(step_y), 1);
      // Never away from the end: the distance left falls by one each step.
      ASSERT_EQ(std::abs(b.x - line[i].x) + std::abs(b.y - line[i].y),
                dx + dy - static_cast<int>(i));
    }
  }
}

// The counts are the border cells. From (2, 2) to (5, 4) is 4 x 3, giving 2·4 + 2·3 − 4 = 10. A 10
// x 10 square gives 36, and a single column or row gives its full length. The corner order of a
// and b does not change the result.
TEST(Outline, HoldsTheBorderOfTheRectangleEachCellOnce) {
  struct Case {
    Cell a, b;
    std::size_t count;
  };
  const Case cases[] = {
      {{2, 2}, {5, 4}, 10}, {{5, 4}, {2, 2}, 10}, {{5, 2}, {2, 4}, 10}, {{3, 3}, {3, 3}, 1},
      {{3, 1}, {3, 4}, 4},  {{1, 3}, {4, 3}, 4},  {{1, 1}, {2, 2}, 4},  {{0, 0}, {9, 9}, 36},
  };
  for (const Case& c : cases) {
    const std::vector<ColumnRun> runs = OutlineRuns(c.a, c.b);
    std::size_t total = 0;
    for (const ColumnRun& run : runs) total += static_cast<std::size_t>(run.bottom - run.top + 1);
    const auto cells = CellSet(runs);
    EXPECT_EQ(total, c.count) << "no cell twice";
    EXPECT_EQ(cells.size(), c.count);
    const int left = std::min(c.a.x, c.b.x), right = std::max(c.a.x, c.b.x);
    const int top = std::min(c.a.y, c.b.y), bottom = std::max(c.a.y, c.b.y);
    for (const auto& [x, y] : cells) {
      EXPECT_TRUE(x == left || x == right || y == top || y == bottom) << x << "," << y;
      EXPECT_TRUE(x >= left && x <= right && y >= top && y <= bottom);
    }
  }
}

TEST(ShapeRuns, KeepTheRectanglesRulesAndPaintPlayersOnce) {
  const Cell press{5, 5};
  struct Case {
    const char* what;
    DragShape shape;
    Cell release;
    TileCode tile;
    std::size_t cells;
  };
  // From the press at (5, 5), a rectangle to (7, 6) covers 3 x 2 = 6 cells, up-left gives only the
  // release cell, and up-right or down-left gives nothing. An outline to (8, 2) is a 4 x 4 border
  // of 12 cells. A line to (2, 3) takes 3 + 2 + 1 = 6 cells. A player's start or exit cuts any
  // shape down to the release cell.
  const Case cases[] = {
      {"rectangle down-right", DragShape::kRectangle, {7, 6}, kStone, 6},
      {"rectangle up-left: the release cell", DragShape::kRectangle, {3, 3}, kStone, 1},
      {"rectangle up-right: nothing", DragShape::kRectangle, {7, 3}, kStone, 0},
      {"rectangle down-left: nothing", DragShape::kRectangle, {3, 7}, kStone, 0},
      {"outline up-right", DragShape::kOutline, {8, 2}, kStone, 12},
      {"line up-left", DragShape::kLine, {2, 3}, kStone, 6},
      {"line with a player's start: the release cell", DragShape::kLine, {9, 9}, kPlayer1Start, 1},
      {"outline with an exit: the release cell", DragShape::kOutline, {9, 9}, kPlayer2Exit, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto cells = CellSet(ShapeRuns(c.shape, press, c.release, c.tile));
    EXPECT_EQ(cells.size(), c.cells);
    if (c.cells == 1) {
      EXPECT_EQ(*cells.begin(), std::make_pair(c.release.x, c.release.y));
    }
  }
}

TEST(ShapeRuns, CycleOfShapesAndTheirNames) {
  EXPECT_EQ(NextShape(DragShape::kRectangle), DragShape::kOutline);
  EXPECT_EQ(NextShape(DragShape::kOutline), DragShape::kLine);
  EXPECT_EQ(NextShape(DragShape::kLine), DragShape::kRectangle);
  // The rectangle alone has an empty name.
  EXPECT_EQ(ShapeName(DragShape::kRectangle), "");
  EXPECT_EQ(ShapeName(DragShape::kOutline), "Outline");
  EXPECT_EQ(ShapeName(DragShape::kLine), "Line");
}

TEST(PaintedCells, InnerCellsThenTheirMirrorWithTheMirroredTile) {
  // 7 x 5: columns 0..6, the axis of left-right at column 3.
  TACave cave = testing::RowsCave(std::vector<std::vector<int>>(5, std::vector<int>(7, 0)));
  // Each run is {x, top, bottom}. PaintedCells lists every kept inner cell first, then the
  // mirrored copies in the same order with MirrorTile's tile. The mirror column is 6 − x, so 1
  // maps to 5 and 3 maps to itself.
  const std::vector<ColumnRun> runs{{0, 1, 1}, {1, 1, 2}, {3, 2, 2}};
  const std::vector<PreviewCell> cells = PaintedCells(cave, runs, 18, MirrorMode::kLeftRight);
  const std::vector<PreviewCell> expected{
      {{1, 1}, 18},
      {{1, 2}, 18},
      {{3, 2}, 18},  // the ring cell (0, 1) is left out
      {{5, 1}, MirrorTile(MirrorMode::kLeftRight, 18)},
      {{5, 2}, MirrorTile(MirrorMode::kLeftRight, 18)},  // (3, 2) is its own mirror
  };
  EXPECT_EQ(cells, expected);
}

}  // namespace
}  // namespace cave
