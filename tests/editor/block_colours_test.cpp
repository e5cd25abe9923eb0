#include "editor/block_colours.h"

#include <gtest/gtest.h>

namespace cave {
namespace {

constexpr std::uint32_t kNavy = 0xFF101050u;

// 46 pictures of one colour each, Space navy, every other tile a grey far from it.
std::vector<std::vector<std::uint32_t>> Plain() {
  std::vector<std::vector<std::uint32_t>> pictures(kTileCount, std::vector<std::uint32_t>(4));
  for (int code = 0; code < kTileCount; ++code)
    std::fill(
        pictures[std::size_t(code)].begin(), pictures[std::size_t(code)].end(),
        code == 0 ? kNavy : 0xFF000000u | static_cast<std::uint32_t>(0x60 + 3 * code) * 0x010101u);
  return pictures;
}

TEST(BlockColours, ATileDrawnMostlyInBlackTakesItsMostTellingColour) {
  auto pictures = Plain();
  // A mine: three pixels nearly Space's navy and one red: its mean is too near Space.
  pictures[29] = {0xFF101048u, 0xFF101048u, 0xFF101048u, 0xFFC00000u};
  // A picture with no pixel apart from Space is made lighter until it stands apart.
  pictures[30] = {kNavy, kNavy, 0xFF101060u, kNavy};
  const auto colours = BlockColours(pictures);
  EXPECT_EQ(colours[29], 0xFFC00000u);
  EXPECT_TRUE(ColoursDiffer(colours[30], kNavy, kBlockContrast));
  // A tile whose mean stands apart keeps it.
  EXPECT_EQ(colours[2], 0xFF000000u | (0x60 + 6) * 0x010101u);
  EXPECT_EQ(colours[0], kNavy);
}

TEST(BlockColours, EveryTileButSpaceStandsApartAndThePlayersAndExitsHaveTheirOwn) {
  const auto colours = BlockColours(Plain());
  for (int code = 1; code < kTileCount; ++code)
    EXPECT_TRUE(ColoursDiffer(colours[std::size_t(code)], colours[0], kBlockContrast)) << code;
  for (TileCode own : {kPlayer1Start, kPlayer2Start, kPlayer1Exit, kPlayer2Exit})
    for (int code = 0; code < kTileCount; ++code) {
      if (code == own) continue;
      EXPECT_TRUE(ColoursDiffer(colours[own], colours[std::size_t(code)], kBlockContrast))
          << int{own} << " against " << code;
    }
  // The tiles facing a side are told from their pair.
  EXPECT_TRUE(ColoursDiffer(colours[18], colours[19], 32));
  EXPECT_TRUE(ColoursDiffer(colours[24], colours[25], 32));
  // Codes that are no tile are magenta; the two that never stand in a cell are black.
  EXPECT_EQ(colours[46], kNoTileColour);
  EXPECT_EQ(colours[253], kNoTileColour);
  EXPECT_EQ(colours[255], 0xFF000000u);
}

TEST(FacingSide, TheGrowingWallsAndLasersFaceTheSideTheyGrowOrShootTo) {
  const std::pair<TileCode, int> cases[] = {{18, -1}, {19, 1}, {24, 1}, {25, -1}, {0, 0}, {7, 0}};
  for (const auto& [code, side] : cases) EXPECT_EQ(FacingSide(code), side) << int{code};
  EXPECT_EQ(FacingColumnColour(0xFF808040u), 0xFF404020u);
}

}  // namespace
}  // namespace cave
