// The fairness overlay's cells: a cell set visits the cells of a rectangle exactly, and the
// overlay marks both cells of each break and the cells each shown player reaches.
#include "editor/fairness_overlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "tests/editor/rows_cave.h"

namespace cave {
namespace {

using testing::RowsCave;
using testing::SetExits;
using testing::SetStarts;
using CellList = std::vector<std::pair<int, int>>;

CellList Visited(const CellMask& mask, const CellRegion& region) {
  CellList out;
  mask.ForEachIn(region, [&](int x, int y) { out.emplace_back(x, y); });
  return out;
}

CellList AllOf(const CellMask& mask) { return Visited(mask, {0, 0, kGridSide, kGridSide}); }

TEST(CellMask, VisitsTheCellsOfARegionColumnByColumnLikeAPlainScan) {
  std::mt19937 random(36);
  for (int round = 0; round < 200; ++round) {
    CellMask mask;
    std::set<std::pair<int, int>> cells;
    // Sparse and dense masks, with cells on the words' edges (rows 63, 64, 127, ...).
    const int count = round % 4 == 0 ? 3000 : static_cast<int>(random() % 60);
    for (int i = 0; i < count; ++i) {
      const int x = static_cast<int>(random() % kGridSide);
      const int y = i % 5 == 0 ? static_cast<int>(63 + 64 * (random() % 3) + random() % 2)
                               : static_cast<int>(random() % kGridSide);
      mask.Set(x, y);
      cells.emplace(x, y);
    }
    // Cells outside the grid are not kept.
    mask.Set(-1, 3);
    mask.Set(3, kGridSide);
    auto edge = [&] { return static_cast<int>(random() % (kGridSide + 40)) - 20; };
    CellRegion region{edge(), edge(), edge(), edge()};
    if (round % 7 == 0) region = {-5, -5, kGridSide + 5, kGridSide + 5};
    CellList want;
    for (const auto& [x, y] : cells) {  // ordered by column, then row
      if (x >= region.left && x < region.right && y >= region.top && y < region.bottom)
        want.emplace_back(x, y);
    }
    const std::string what = "round " + std::to_string(round);
    EXPECT_EQ(Visited(mask, region), want) << what;
    EXPECT_EQ(mask.Count(), static_cast<int>(cells.size())) << what;
    for (const auto& [x, y] : cells) ASSERT_TRUE(mask.Test(x, y)) << what;
    EXPECT_FALSE(mask.Test(-1, 3));
    EXPECT_FALSE(mask.Test(3, kGridSide));
  }
}

// 5 x 3 under left-right: the axis is column 2. Player 1 starts at (0, 0) and reaches every
// cell but the walls and the pocket (2, 2) they close; player 2 starts in that pocket.
//   0  0 20  0  0     (2, 0): player 1's exit on the axis turns into player 2's
//   6  2  2  2  1     (0, 1): a gem opposite ground
//   0  2  0  2  6     (0, 2): space opposite a gem
TACave PocketCave() {
  TACave cave = RowsCave({{0, 0, 20, 0, 0}, {6, 2, 2, 2, 1}, {0, 2, 0, 2, 6}});
  SetStarts(cave, 0, 0, 2, 2);
  SetExits(cave, 4, 2, 0, 2);
  return cave;
}

TEST(FairnessOverlay, MarksBothCellsOfEachBreakAndEachShownPlayersReach) {
  const TACave cave = PocketCave();
  const FairnessFigures figures = ComputeFairness(cave, MirrorMode::kLeftRight);
  const CellList player1_reach = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 0},
                                  {3, 0}, {4, 0}, {4, 1}, {4, 2}};
  struct Case {
    const char* what;
    std::array<bool, 2> shown;
    CellList reach1, reach2;
  };
  const Case cases[] = {
      {"no tint", {false, false}, {}, {}},
      {"player 1", {true, false}, player1_reach, {}},
      {"player 2", {false, true}, {}, {{2, 2}}},
      {"both", {true, true}, player1_reach, {{2, 2}}},
  };
  FairnessOverlay overlay;
  // Marks left from before are cleared.
  overlay.breaks.Set(9, 9);
  overlay.reach[0].cells.Set(9, 9);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FillFairnessOverlay(cave, figures, c.shown, overlay);
    EXPECT_EQ(AllOf(overlay.breaks), (CellList{{0, 1}, {0, 2}, {2, 0}, {4, 1}, {4, 2}}));
    EXPECT_EQ(overlay.reach[0].shown, c.shown[0]);
    EXPECT_EQ(overlay.reach[1].shown, c.shown[1]);
    EXPECT_EQ(AllOf(overlay.reach[0].cells), c.reach1);
    EXPECT_EQ(AllOf(overlay.reach[1].cells), c.reach2);
    EXPECT_EQ(overlay.reach[0].colour, kPlayer1ReachTint);
    EXPECT_EQ(overlay.reach[1].colour, kPlayer2ReachTint);
  }
}

TEST(FairnessOverlay, EachMirrorPairsItsOwnCells) {
  // 4 x 3, all space but a gem at (0, 0): its partner depends on the mirror.
  TACave cave = RowsCave({{6, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}});
  const std::pair<MirrorMode, CellList> cases[] = {
      {MirrorMode::kLeftRight, {{0, 0}, {3, 0}}},
      {MirrorMode::kTopBottom, {{0, 0}, {0, 2}}},
      {MirrorMode::kPoint, {{0, 0}, {3, 2}}},
  };
  for (const auto& [mode, cells] : cases) {
    SCOPED_TRACE(MirrorName(mode));
    FairnessOverlay overlay;
    FillFairnessOverlay(cave, ComputeFairness(cave, mode), {false, false}, overlay);
    EXPECT_EQ(AllOf(overlay.breaks), cells);
  }
}

}  // namespace
}  // namespace cave
