/*
 * Checks cave routines against fixed numbers: CreateDefaultCave on a cave filled with gems and
 * stale counts, RecountTiles on hand-placed and random cells, and TileHint's texts.
 * CreateDefaultCave is expected to wall the full 256 by 256 grid, zero the counts and end
 * positions, and give the port the grid size without a repaint. RecountTiles is expected to count
 * only inside the MaxX by MaxY rectangle, both edges included.
 */
#include "core/cave.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/support/fixtures.h"

namespace cave {
namespace {

using testing::RecordingPort;

TEST(CreateDefaultCave, WallsTheFullGridWhateverTheCaveWasBefore) {
  TACave c;
  c.MaxX = 10;
  c.MaxY = 10;
  // Gems everywhere and nonzero counts, so any value left over from the cave before would show.
  c.Cells.fill(kGem);
  c.GemCount = c.StoneCount = c.SkullCount = c.GhostCount = 7;
  c.P1EndX = c.P1EndY = c.P2EndX = c.P2EndY = 9;
  RecordingPort port;
  CreateDefaultCave(c, port);

  for (auto [x, y] : {std::pair{0, 0}, {255, 0}, {0, 255}, {255, 255}, {128, 0}, {0, 128}}) {
    EXPECT_EQ(c.Cell(x, y), kIronWall) << x << "," << y;
  }
  // (10, 10) was the old rectangle's far corner; after the reset it is an inner cell and must be
  // space.
  for (auto [x, y] : {std::pair{1, 1}, {2, 2}, {254, 254}, {10, 5}, {10, 10}}) {
    EXPECT_EQ(c.Cell(x, y), kSpace) << x << "," << y;
  }
  EXPECT_EQ(c.Name, "Default");
  EXPECT_EQ(c.MaxX, 255);
  EXPECT_EQ(c.MaxY, 255);
  EXPECT_EQ(c.CaveTime, 999);
  EXPECT_EQ(c.ScorePerGem, 4);
  EXPECT_EQ(c.P2StartX, 2);
  EXPECT_EQ(c.GemCount + c.StoneCount + c.SkullCount + c.GhostCount, 0);
  // The end positions no longer depend on the cave current before.
  EXPECT_EQ(c.P1EndX + c.P1EndY + c.P2EndX + c.P2EndY, 0);
  EXPECT_EQ(port.grid_columns, 256);
  EXPECT_EQ(port.grid_rows, 256);
  EXPECT_EQ(port.repaints, 0);
}

TEST(RecountTiles, CountsEachClassInsideTheRectangleOnly) {
  TACave c;
  c.MaxX = 10;
  c.MaxY = 10;
  c.GemCount = 99;
  c.Cell(1, 1) = kGem;
  c.Cell(11, 3) = kGem;  // outside the rectangle
  c.Cell(10, 10) = kGem;
  c.Cell(2, 2) = kStone;
  // Codes 10 to 17 go to (3, 1) through (3, 8); the expected counts split them into four skulls
  // and four ghosts, while codes 8 and 18 fall in neither range.
  for (int t = 10; t <= 17; ++t) c.Cell(3, t - 9) = static_cast<TileCode>(t);
  c.Cell(4, 4) = 8;  // counts nowhere
  c.Cell(4, 5) = 18;
  RecountTiles(c);
  // Two gems: (1, 1) and (10, 10), because the rectangle reaches MaxX and MaxY inclusive; (11, 3)
  // is left out and the stale 99 is replaced.
  EXPECT_EQ(c.GemCount, 2);
  EXPECT_EQ(c.StoneCount, 1);
  EXPECT_EQ(c.SkullCount, 4);
  EXPECT_EQ(c.GhostCount, 4);
}

// The count runs sixteen cells at a time; held here to the rule applied cell by cell.
TEST(RecountTiles, MatchesACellByCellCountOnRandomCaves) {
  std::mt19937 rng(5);
  for (int round = 0; round < 200; ++round) {
    TACave c;
    // Half the rounds take the full side of 255 and the rest any size, so rectangles both fill the
    // grid and stop inside it.
    c.MaxX = static_cast<std::uint8_t>(rng() % 2 ? 255 : rng() % 256);
    c.MaxY = static_cast<std::uint8_t>(rng() % 2 ? 255 : rng() % 256);
    const unsigned kinds = rng() % 2 ? 20 : 256;
    for (auto& cell : c.Cells) cell = static_cast<TileCode>(rng() % kinds);
    std::int32_t counts[4] = {};
    for (int x = 0; x <= c.MaxX; ++x) {
      for (int y = 0; y <= c.MaxY; ++y) {
        const TileCode t = c.Cell(x, y);
        counts[0] += t == kStone;
        counts[1] += t == kGem;
        counts[2] += t >= kFirstSkull && t <= kLastSkull;
        counts[3] += t >= kFirstGhost && t <= kLastGhost;
      }
    }
    RecountTiles(c);
    ASSERT_EQ(c.StoneCount, counts[0]) << "round " << round;
    ASSERT_EQ(c.GemCount, counts[1]) << "round " << round;
    ASSERT_EQ(c.SkullCount, counts[2]) << "round " << round;
    ASSERT_EQ(c.GhostCount, counts[3]) << "round " << round;
  }
}

TEST(TileHint, KeepsTheGameTextsAndHasNoneBeyondTheLastTile) {
  EXPECT_EQ(TileHint(0), "Space");
  EXPECT_EQ(TileHint(22), "Player 1 chatacter");
  EXPECT_EQ(TileHint(23), "Palyer 2 character");
  EXPECT_EQ(TileHint(35), "Swith controlled wall 1");
  EXPECT_EQ(TileHint(45), "Decremental Teleport");
  EXPECT_EQ(TileHint(46), "");
  EXPECT_EQ(TileHint(255), "");
}

}  // namespace
}  // namespace cave
