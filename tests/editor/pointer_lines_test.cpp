/*
 * Checks the status lines shown for the pointer: the cell line naming place, code and tile name,
 * the zoom line, and the mirror line naming where the pointer's cell reflects to.
 */
#include "editor/pointer_lines.h"

#include <gtest/gtest.h>

namespace cave {
namespace {

// A 40 × 22 cave with two tiles set, so MaxX 39 and MaxY 21 drive the mirrored cells below.
TACave FortyByTwentyTwo() {
  TACave cave;
  cave.MaxX = 39;
  cave.MaxY = 21;
  cave.Cell(12, 7) = 1;
  cave.Cell(3, 4) = kPlayer1Start;
  return cave;
}

TEST(CellLine, NamesThePlaceTheTileAndItsCode) {
  const TACave cave = FortyByTwentyTwo();
  EXPECT_EQ(CellLine(cave, {12, 7}), "Cell 12, 7: 1 Ground");
  EXPECT_EQ(CellLine(cave, {3, 4}), "Cell 3, 4: 22 Player 1 chatacter");
  TACave odd = cave;
  odd.Cell(3, 4) = 99;  // kept by the reader, but no tile
  EXPECT_EQ(CellLine(odd, {3, 4}), "Cell 3, 4: 99, no tile");
  odd.Cell(3, 4) = 45;
  EXPECT_EQ(CellLine(odd, {3, 4}), "Cell 3, 4: 45 Decremental Teleport");
  // No cell, or a column past 255, gives an empty line.
  EXPECT_EQ(CellLine(cave, kNoCell), "");
  EXPECT_EQ(CellLine(cave, {256, 0}), "");
  EXPECT_EQ(ZoomLine(12), "Zoom: 12 px a cell");
}

TEST(MirrorLine, NamesTheMirroredCellOfACellInTheCave) {
  const TACave cave = FortyByTwentyTwo();
  struct Case {
    MirrorMode mode;
    std::optional<Cell> pointer;
    std::string expected;
  };
  // Each image subtracts from the last index: 39 - 12 = 27 left-right, 21 - 7 = 14 top-bottom, and
  // the point mirror takes (0, 0) to (39, 21).
  const Case cases[] = {
      {MirrorMode::kLeftRight, Cell{12, 7}, "Mirror: left-right \u2192 27, 7"},
      {MirrorMode::kTopBottom, Cell{12, 7}, "Mirror: top-bottom \u2192 12, 14"},
      {MirrorMode::kPoint, Cell{0, 0}, "Mirror: point \u2192 39, 21"},
      {MirrorMode::kOff, Cell{12, 7}, "Mirror: off"},
      {MirrorMode::kLeftRight, std::nullopt, "Mirror: left-right"},
      // Outside the cave's rectangle there is no mirrored cell.
      {MirrorMode::kLeftRight, Cell{40, 7}, "Mirror: left-right"},
      {MirrorMode::kPoint, Cell{5, 22}, "Mirror: point"},
  };
  for (const Case& c : cases) EXPECT_EQ(MirrorLine(cave, c.mode, c.pointer), c.expected);
}

}  // namespace
}  // namespace cave
