#include "editor/preview_layer.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

#include "core/cave.h"

namespace cave {
namespace {

// What the screen shows of the preview, cell by cell: -1 where the cave's own tile shows.
using Screen = std::vector<int>;

int Index(Cell c) { return c.x * kGridSide + c.y; }

// The plain rule: a cell shows the tile the last preview gives it, or the cave's own.
Screen Expected(const std::vector<PreviewCell>& preview) {
  Screen screen(kGridCells, -1);
  for (const PreviewCell& p : preview) {
    if (p.cell.x >= 0 && p.cell.y >= 0 && p.cell.x < kGridSide && p.cell.y < kGridSide)
      screen[static_cast<std::size_t>(Index(p.cell))] = p.tile;
  }
  return screen;
}

TEST(PreviewLayer, DrawsExactlyTheCellsThatChangeAgainstAPlainScreen) {
  std::mt19937 random(11);
  PreviewLayer layer;
  Screen screen(kGridCells, -1);
  for (int round = 0; round < 200; ++round) {
    // Small and large previews, clustered so that consecutive ones overlap, with cells off
    // the grid and cells given twice.
    std::uniform_int_distribution<int> size(0, round % 10 == 0 ? 70000 : 300);
    std::uniform_int_distribution<int> coordinate(-2, 257);
    std::uniform_int_distribution<int> near(0, 40);
    std::uniform_int_distribution<int> tile(0, 3);
    std::vector<PreviewCell> next(static_cast<std::size_t>(size(random)));
    for (PreviewCell& p : next) {
      const bool wide = round % 10 == 0;
      p.cell =
          wide ? Cell{coordinate(random), coordinate(random)} : Cell{near(random), near(random)};
      p.tile = static_cast<TileCode>(tile(random));
    }
    const PreviewLayer::Change change = layer.Show(next);
    std::vector<char> touched(kGridCells, 0);
    for (const Cell c : change.restore) {
      ASSERT_FALSE(touched[static_cast<std::size_t>(Index(c))]) << "a cell drawn twice";
      touched[static_cast<std::size_t>(Index(c))] = 1;
      screen[static_cast<std::size_t>(Index(c))] = -1;
    }
    for (const PreviewCell& p : change.draw) {
      ASSERT_FALSE(touched[static_cast<std::size_t>(Index(p.cell))]) << "a cell drawn twice";
      touched[static_cast<std::size_t>(Index(p.cell))] = 1;
      screen[static_cast<std::size_t>(Index(p.cell))] = p.tile;
    }
    const Screen expected = Expected(next);
    ASSERT_EQ(screen, expected) << "round " << round;
    // Nothing is drawn that did not change, and every shown cell answers for its tile.
    std::size_t shown = 0;
    for (int i = 0; i < kGridCells; ++i) shown += expected[static_cast<std::size_t>(i)] >= 0;
    ASSERT_EQ(layer.Cells().size(), shown);
    for (const PreviewCell& p : layer.Cells()) ASSERT_EQ(layer.TileAt(p.cell), p.tile);
  }
}

TEST(PreviewLayer, AnUnchangedPreviewDrawsNothingAndAnEmptyOneRestoresAll) {
  PreviewLayer layer;
  const std::vector<PreviewCell> line{{{1, 1}, 7}, {{2, 1}, 7}, {{2, 2}, 7}};
  EXPECT_EQ(layer.Show(line).draw.size(), 3u);
  const PreviewLayer::Change same = layer.Show(line);
  EXPECT_TRUE(same.draw.empty());
  EXPECT_TRUE(same.restore.empty());
  const PreviewLayer::Change gone = layer.Show({});
  EXPECT_EQ(gone.restore, (std::vector<Cell>{{1, 1}, {2, 1}, {2, 2}}));
  EXPECT_FALSE(layer.TileAt({1, 1}).has_value());
}

}  // namespace
}  // namespace cave
