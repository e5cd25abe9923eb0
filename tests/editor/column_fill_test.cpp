// The fill's fast way of writing a cave: a column of mixed tiles written at once, and a fill
// without a mirror written a column at a time, each held to writing the same cells one Put at
// a time over many random caves.
#include <gtest/gtest.h>

#include <random>

#include "editor/cell_writer.h"
#include "editor/seeded_fill.h"
#include "tests/support/fixtures.h"

namespace cave {
namespace {

// Everything two writers hand over: the cells changed, in order, and the fields after.
void ExpectSamePatch(const CellPatch& a, const CellPatch& b, const std::string& where) {
  ASSERT_EQ(a.cells.size(), b.cells.size()) << where;
  for (std::size_t i = 0; i < a.cells.size(); ++i) {
    ASSERT_EQ(a.cells[i].index, b.cells[i].index) << where << " change " << i;
    ASSERT_EQ(a.cells[i].before, b.cells[i].before) << where << " change " << i;
    ASSERT_EQ(a.cells[i].after, b.cells[i].after) << where << " change " << i;
    ASSERT_EQ(a.cells[i].count, b.cells[i].count) << where << " change " << i;
  }
  ASSERT_TRUE(a.before == b.before) << where;
  ASSERT_TRUE(a.after == b.after) << where;
}

// Columns of tiles drawn from a few codes (so that runs of one change occur and cells keep
// their tile) and from all 256, some reaching past the grid's last row, some over cells the
// same patch wrote before.
TEST(CellWriter, AColumnWrittenAtOnceLeavesWhatOnePutPerCellLeaves) {
  std::mt19937 random(11);
  for (int round = 0; round < 200; ++round) {
    TACave cave = testing::MakeRandomCave(255, 255, static_cast<unsigned>(round));
    for (int x = 0; x < 256; x += 3) {
      for (int y = 0; y < 256; ++y) cave.Cell(x, y) = static_cast<TileCode>(random() % 3);
    }
    RecountTiles(cave);
    TACave each = cave;
    CellWriter at_once(cave);
    CellWriter one_by_one(each);
    at_once.Begin();
    one_by_one.Begin();
    for (int k = 0; k < 8; ++k) {
      const int x = static_cast<int>(random() % 256);
      const int top = static_cast<int>(random() % 256);
      std::vector<TileCode> tiles(random() % 300);
      const unsigned codes = k % 2 == 0 ? 3 : 256;
      for (TileCode& tile : tiles) tile = static_cast<TileCode>(random() % codes);
      const bool changed = at_once.PutColumn(x, top, tiles);
      bool any = false;
      for (std::size_t i = 0; i < tiles.size(); ++i)
        any = one_by_one.Put(x, top + static_cast<int>(i), tiles[i]) || any;
      ASSERT_EQ(changed, any) << round << " column " << k;
    }
    ASSERT_EQ(at_once.Region(), one_by_one.Region()) << round;
    ExpectSamePatch(at_once.Finish(), one_by_one.Finish(), "round " + std::to_string(round));
    ASSERT_TRUE(cave.Cells == each.Cells) << round;
    ASSERT_TRUE(cave == each) << round << ": the counts moved alike";
  }
}

// Without a mirror, ApplyFill writes what putting each cell DrawFill lists, in its order,
// one at a time leaves: the same cells, counts, patch and region.
TEST(SeededFill, AFillWithoutAMirrorWritesWhatItsDrawnCellsPutOneByOneWrite) {
  std::mt19937 random(12);
  for (int round = 0; round < 100; ++round) {
    const auto max_x = static_cast<int>(2 + random() % 254);
    const auto max_y = static_cast<int>(2 + random() % 254);
    TACave cave = testing::MakeRandomCave(max_x, max_y, static_cast<unsigned>(round));
    RecountTiles(cave);
    FillPlan plan;
    plan.base = static_cast<TileCode>(random() % 3);
    plan.chances = {{kStone, static_cast<int>(random() % 400)},
                    {kGem, static_cast<int>(random() % 400)}};
    plan.seed = static_cast<std::uint32_t>(random());
    // Rectangles over the whole cave, inside it and reaching past its inner cells.
    plan.rect = round % 3 == 0 ? InnerRect(cave)
                               : FillRect{static_cast<int>(random() % (max_x + 1)),
                                          static_cast<int>(random() % (max_y + 1)),
                                          static_cast<int>(1 + random() % 300),
                                          static_cast<int>(1 + random() % 300)};
    TACave each = cave;
    CellWriter fill(cave);
    CellWriter one_by_one(each);
    fill.Begin();
    one_by_one.Begin();
    const bool changed = ApplyFill(fill, plan, MirrorMode::kOff);
    bool any = false;
    for (const FilledCell& c : DrawFill(each, plan, MirrorMode::kOff))
      any = one_by_one.Put(c.cell.x, c.cell.y, c.tile) || any;
    const std::string where = "round " + std::to_string(round);
    ASSERT_EQ(changed, any) << where;
    ASSERT_EQ(fill.Region(), one_by_one.Region()) << where;
    ExpectSamePatch(fill.Finish(), one_by_one.Finish(), where);
    ASSERT_TRUE(cave == each) << where;
  }
}

}  // namespace
}  // namespace cave
