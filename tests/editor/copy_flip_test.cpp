#include <gtest/gtest.h>

#include "editor/mirror.h"

namespace cave {
namespace {

constexpr TileCode kLeftWall = 18, kRightWall = 19, kLaserRight = 24, kLaserLeft = 25;

TEST(FlippedTile, LeftRightTurnsTheTilesThatFaceASideAndNothingElse) {
  struct Case {
    TileCode tile;
    TileCode left_right;
    TileCode top_bottom;
  };
  const Case cases[] = {
      {kLeftWall, kRightWall, kLeftWall},
      {kRightWall, kLeftWall, kRightWall},
      {kLaserRight, kLaserLeft, kLaserRight},
      {kLaserLeft, kLaserRight, kLaserLeft},
      // The players' tiles move with the block; they are not given to the other player.
      {kPlayer1Start, kPlayer1Start, kPlayer1Start},
      {kPlayer2Exit, kPlayer2Exit, kPlayer2Exit},
      {kStone, kStone, kStone},
      {kSpace, kSpace, kSpace},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FlippedTile(true, c.tile), c.left_right) << int{c.tile};
    EXPECT_EQ(FlippedTile(false, c.tile), c.top_bottom) << int{c.tile};
  }
}

// A block of width x height of codes 40 to 44, none of them a tile that turns.
CopyBuffer Numbered(int width, int height) {
  CopyBuffer b;
  b.CopyMaxX = width - 1;
  b.CopyMaxY = height - 1;
  for (int i = 0; i < width; ++i)
    for (int j = 0; j < height; ++j) b.Cell(i, j) = static_cast<TileCode>(40 + (i * 3 + j) % 5);
  return b;
}

TEST(FlipCopied, MirrorsTheBlockWithinItsOwnSize) {
  for (const auto& [width, height] : {std::pair{7, 4}, {6, 5}, {1, 1}, {1, 3}, {4, 1}, {256, 2}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    const CopyBuffer before = Numbered(width, height);
    CopyBuffer across = before;
    FlipCopied(across, true);
    CopyBuffer down = before;
    FlipCopied(down, false);
    for (int i = 0; i < width; ++i) {
      for (int j = 0; j < height; ++j) {
        EXPECT_EQ(across.Cell(i, j), before.Cell(width - 1 - i, j));
        EXPECT_EQ(down.Cell(i, j), before.Cell(i, height - 1 - j));
      }
    }
    // Nothing outside the block moves, and its size stays.
    EXPECT_EQ(across.CopyMaxX, width - 1);
    EXPECT_EQ(down.CopyMaxY, height - 1);
    if (width < 256) {
      EXPECT_EQ(across.Cell(width, 0), 0);
    }
    // Twice is the block as it was.
    FlipCopied(across, true);
    EXPECT_TRUE(across.Cells == before.Cells);
  }
}

TEST(FlipCopied, TurnsTheDirectionalTilesAndSaysWhatItDid) {
  CopyBuffer b;
  b.CopyMaxX = 2;
  b.CopyMaxY = 0;
  b.Cell(0, 0) = kLeftWall;
  b.Cell(1, 0) = kPlayer1Start;
  b.Cell(2, 0) = kLaserRight;
  FlipCopied(b, true);
  EXPECT_EQ(b.Cell(0, 0), kLaserLeft);
  EXPECT_EQ(b.Cell(1, 0), kPlayer1Start);
  EXPECT_EQ(b.Cell(2, 0), kRightWall);
  EXPECT_EQ(FlipNote(b, true), "Flipped left-right: 3 \u00d7 1");
  EXPECT_EQ(FlipNote(Numbered(7, 4), false), "Flipped top-bottom: 7 \u00d7 4");
}

}  // namespace
}  // namespace cave
