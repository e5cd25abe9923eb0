#include "editor/overview_rules.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/editor/editor_grid.h"

namespace cave {
namespace {

// The editor's grid shows 33 x 23 whole cells and a part of one more each way.
using testing::Grid;

TEST(OverviewScale, TakesTheLargestWholeScaleAtWhichTheCaveFitsTheWindow) {
  struct Case {
    int width, height, columns, rows, scale;
  };
  const Case cases[] = {
      // Where the overview opens beside the layout, on a 1280 x 800 and a 1920 x 1080 screen.
      {256, 800, 40, 22, 6},
      {256, 800, 256, 256, 1},
      {896, 1080, 40, 22, 22},
      {896, 1080, 256, 256, 3},
      // 512 x 512 over the grid, when the screen has no room beside it.
      {512, 512, 40, 22, 12},
      {512, 512, 256, 256, 2},
      {1024, 1024, 256, 256, 4},
      {1023, 1024, 256, 256, 3},
      // Never below one pixel a cell, however small the window.
      {100, 40, 256, 256, 1},
      {0, 0, 40, 22, 1},
      {5000, 5000, 3, 3, 1666},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OverviewScale(c.width, c.height, c.columns, c.rows), c.scale)
        << c.width << " x " << c.height << " for " << c.columns << " x " << c.rows;
  }
}

TEST(ListPictureScale, KeepsTheLongerSideWithin256Pixels) {
  EXPECT_EQ(ListPictureScale(256, 256), 1);
  EXPECT_EQ(ListPictureScale(40, 22), 6);  // 240 x 132
  EXPECT_EQ(ListPictureScale(22, 40), 6);
  EXPECT_EQ(ListPictureScale(129, 3), 1);
  EXPECT_EQ(ListPictureScale(128, 128), 2);
  EXPECT_EQ(ListPictureScale(3, 3), 85);
  EXPECT_EQ(ListPictureScale(0, 0), 256);
}

TEST(OverviewCellAt, MapsPixelsToCellsAndPullsOutsidePixelsIn) {
  struct Case {
    int scale, x, y;
    Cell cell;
  };
  const Case cases[] = {
      {4, 0, 0, {0, 0}},
      {4, 3, 3, {0, 0}},
      {4, 4, 7, {1, 1}},
      {4, 1023, 1023, {255, 255}},
      {3, 767, 10, {255, 3}},
      {1, 17, 200, {17, 200}},
      // Outside the overview, as a drag goes on past its edge.
      {4, -5, 2000, {0, 255}},
      {2, 9000, -1, {255, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OverviewCellAt(c.scale, 256, 256, c.x, c.y), c.cell)
        << c.scale << ": " << c.x << "," << c.y;
  }
  // A smaller cave: a pixel beyond its rectangle gives its nearest cell.
  EXPECT_EQ(OverviewCellAt(6, 40, 22, 6 * 40 + 30, 5), (Cell{39, 0}));
  EXPECT_EQ(OverviewCellAt(6, 40, 22, 13, 6 * 22), (Cell{2, 21}));
  EXPECT_EQ(OverviewCellAt(6, 40, 22, 6 * 39, 6 * 21 + 5), (Cell{39, 21}));
}

TEST(OverviewPixels, CoversEachCellWithScaleByScalePixels) {
  EXPECT_EQ(OverviewPixels(4, {0, 0, 1, 1}), (PixelRect{0, 0, 4, 4}));
  EXPECT_EQ(OverviewPixels(3, {10, 2, 43, 25}), (PixelRect{30, 6, 99, 69}));
  EXPECT_EQ(OverviewPixels(4, {0, 0, 256, 256}), (PixelRect{0, 0, 1024, 1024}));
  EXPECT_EQ(OverviewPixels(4, {5, 5, 5, 9}), PixelRect{});
  // A pixel maps back into the cell whose pixels hold it.
  for (int scale = 1; scale <= 4; ++scale) {
    const PixelRect r = OverviewPixels(scale, {77, 140, 78, 141});
    EXPECT_EQ(OverviewCellAt(scale, 256, 256, r.left, r.top), (Cell{77, 140}));
    EXPECT_EQ(OverviewCellAt(scale, 256, 256, r.left + r.width - 1, r.top + r.height - 1),
              (Cell{77, 140}));
  }
}

TEST(ShownCells, AreTheCellsInViewAlsoInPartUpToTheCavesEdge) {
  // 828 / 25 = 33.1: the 34th column is in view in part; 578 / 25 = 23.1 likewise.
  EXPECT_EQ(ShownCells(Grid(0, 0)), (CellRegion{0, 0, 34, 24}));
  EXPECT_EQ(ShownCells(Grid(100, 50)), (CellRegion{100, 50, 134, 74}));
  EXPECT_EQ(ShownCells(Grid(223, 233)), (CellRegion{223, 233, 256, 256}));
  // A small cave: the view ends with its last column and row.
  EXPECT_EQ(ShownCells(Grid(0, 0, 21, 11)), (CellRegion{0, 0, 21, 11}));
  // A client area of whole cells shows no part of another.
  EXPECT_EQ(ShownCells({0, 0, 256, 256, 250, 100}), (CellRegion{0, 0, 10, 4}));
  EXPECT_TRUE(ShownCells({0, 0, 256, 256, 0, 0}).empty());
}

TEST(CentreOn, PutsTheCellInTheMiddleOfTheViewWithinTheScrollBars) {
  struct Case {
    GridGeometry g;
    Cell cell;
    ScrollPosition to;
  };
  // 33 whole columns and 23 whole rows: the cell lands in column 16 and row 11 of the view.
  const Case cases[] = {
      {Grid(0, 0), {100, 100}, {84, 89}},
      {Grid(50, 50), {16, 11}, {0, 0}},
      // Near the edges the bars' limits hold: 223 columns and 233 rows at most.
      {Grid(0, 0), {3, 2}, {0, 0}},
      {Grid(0, 0), {255, 255}, {223, 233}},
      {Grid(0, 0), {250, 5}, {223, 0}},
      // A cave smaller than the view does not scroll at all.
      {Grid(0, 0, 21, 11), {20, 10}, {0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CentreOn(c.g, c.cell), c.to) << c.cell.x << "," << c.cell.y;
  }
}

TEST(ScrollToShow, CentresARegionOnlyWhenNoneOfItIsInView) {
  struct Case {
    GridGeometry g;
    CellRegion region;
    std::optional<ScrollPosition> to;
  };
  // The view from (0, 0) shows columns 0 to 33 and rows 0 to 23, the last ones in part.
  const Case cases[] = {
      {Grid(0, 0), {200, 150, 210, 160}, ScrollPosition{188, 143}},
      {Grid(0, 0), {10, 10, 12, 12}, std::nullopt},
      // A cell shown only in part counts as in view.
      {Grid(0, 0), {33, 23, 40, 30}, std::nullopt},
      {Grid(0, 0), {34, 0, 40, 3}, ScrollPosition{20, 0}},
      // Left of and above the view.
      {Grid(100, 100), {5, 5, 6, 6}, ScrollPosition{0, 0}},
      {Grid(100, 100), {0, 0, 0, 0}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScrollToShow(c.g, c.region), c.to) << c.region.left << "," << c.region.top;
  }
}

TEST(AverageColour, IsTheRoundedMeanOfEachChannel) {
  EXPECT_EQ(AverageColour({}), 0u);
  // One colour stays itself; the alpha byte is left out.
  const std::vector<std::uint32_t> one(576, 0xFF12AB34u);
  EXPECT_EQ(AverageColour(one), 0x12AB34u);
  // Half white, half black: 127.5 rounds to 128 in each channel.
  std::vector<std::uint32_t> half(576, 0xFF000000u);
  std::fill(half.begin(), half.begin() + 288, 0xFFFFFFFFu);
  EXPECT_EQ(AverageColour(half), 0x808080u);
  // Channels do not leak into each other: red only in one pixel of four.
  const std::vector<std::uint32_t> quarter = {0xFFFF0000u, 0xFF000000u, 0xFF000000u, 0xFF0000FFu};
  EXPECT_EQ(AverageColour(quarter), 0x400040u);
}

}  // namespace
}  // namespace cave
