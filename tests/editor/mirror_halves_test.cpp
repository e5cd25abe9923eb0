/*
 * Checks HalfOf, which puts each cell of a cave in half A, half B or on the axis of a mirror mode.
 * It does this first against a table of hand-picked cells, then by walking every cell of a few
 * cave sizes. The walk requires that a cell that is its own mirror lies on the axis, while any
 * other cell and its mirror fall in different halves.
 */
#include "editor/mirror_halves.h"

#include <gtest/gtest.h>

namespace cave {
namespace {

// Only the size is set: MaxX and MaxY hold the last index, so 5 columns give MaxX 4.
TACave Sized(int columns, int rows) {
  TACave cave;
  cave.MaxX = static_cast<std::uint8_t>(columns - 1);
  cave.MaxY = static_cast<std::uint8_t>(rows - 1);
  return cave;
}

TEST(HalfOf, SplitsEachMirrorByItsOrderAndKeepsTheAxis) {
  using enum MirrorHalf;
  struct Case {
    int columns, rows;
    MirrorMode mode;
    Cell cell;
    MirrorHalf half;
  };
  const Case cases[] = {
      // An odd width has a middle column on the axis; an even width has none.
      {5, 4, MirrorMode::kLeftRight, {0, 3}, kA},
      {5, 4, MirrorMode::kLeftRight, {2, 1}, kAxis},
      {5, 4, MirrorMode::kLeftRight, {3, 0}, kB},
      {4, 4, MirrorMode::kLeftRight, {1, 2}, kA},
      {4, 4, MirrorMode::kLeftRight, {2, 2}, kB},
      {4, 5, MirrorMode::kTopBottom, {3, 1}, kA},
      {4, 5, MirrorMode::kTopBottom, {0, 2}, kAxis},
      {4, 5, MirrorMode::kTopBottom, {0, 4}, kB},
      // The point mirror has one centre cell when both sides are odd; the middle column
      // is split by rows.
      {5, 5, MirrorMode::kPoint, {2, 2}, kAxis},
      {5, 5, MirrorMode::kPoint, {2, 1}, kA},
      {5, 5, MirrorMode::kPoint, {2, 3}, kB},
      {5, 5, MirrorMode::kPoint, {1, 4}, kA},
      {5, 5, MirrorMode::kPoint, {3, 0}, kB},
      {4, 4, MirrorMode::kPoint, {1, 2}, kA},
      {4, 4, MirrorMode::kPoint, {2, 1}, kB},
      {5, 5, MirrorMode::kOff, {0, 0}, kAxis},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HalfOf(Sized(c.columns, c.rows), c.mode, c.cell), c.half)
        << c.columns << "x" << c.rows << " mode " << static_cast<int>(c.mode) << " cell "
        << c.cell.x << "," << c.cell.y;
  }
}

TEST(HalfOf, EveryPairHasOneCellInEachHalf) {
  const MirrorMode modes[] = {MirrorMode::kLeftRight, MirrorMode::kTopBottom, MirrorMode::kPoint};
  // 7 × 6 and 6 × 7 give each mode one odd side and one even side, and 1 × 1 is a cave of a single
  // cell.
  for (const auto& [columns, rows] : {std::pair{7, 6}, std::pair{6, 7}, std::pair{1, 1}}) {
    const TACave cave = Sized(columns, rows);
    for (MirrorMode mode : modes)
      for (int x = 0; x < columns; ++x)
        for (int y = 0; y < rows; ++y) {
          const Cell c{x, y};
          // Every cell walked lies inside the cave, where the test relies on MirrorCell giving an
          // image in each of these three modes.
          const Cell p = *MirrorCell(cave, mode, c);
          const MirrorHalf h = HalfOf(cave, mode, c), hp = HalfOf(cave, mode, p);
          if (c == p) {
            EXPECT_EQ(h, MirrorHalf::kAxis);
          } else {
            EXPECT_NE(h, MirrorHalf::kAxis);
            EXPECT_NE(h, hp) << x << "," << y;
          }
        }
  }
}

}  // namespace
}  // namespace cave
