// The likely slips cavetool check finds in a cave, one small cave per slip.
#include "core/cave_check.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/cli/clean_cave.h"

namespace cave {
namespace {

using testing::CleanCave;

// A finding as "kind@x,y" (or just "kind"), so a row can list every finding it expects.
std::string Brief(const Finding& f) {
  return f.kind + (f.at_cell ? "@" + std::to_string(f.x) + "," + std::to_string(f.y) : "");
}

TEST(CaveCheck, ACleanCaveHasNoFinding) {
  const auto findings = CheckCave(CleanCave());
  for (const Finding& f : findings) ADD_FAILURE() << Brief(f) << ": " << f.message;
}

TEST(CaveCheck, FindsEachSlip) {
  struct Case {
    const char* what;
    std::function<void(TACave&)> change;
    std::vector<std::string> expected;  // every finding, in order
    const char* message;                // a part of the first finding's sentence
  };
  const Case cases[] = {
      {"player 1 start painted over",
       [](TACave& c) { c.Cell(1, 1) = kSpace; },
       {"missing-tile", "position-mismatch@1,1"},
       "no player 1 start (tile 22) in the cave"},
      {"player 2 exit never painted",
       [](TACave& c) { c.Cell(4, 3) = kSpace; },
       {"missing-tile", "position-mismatch@4,3"},
       "no player 2 exit (tile 21) in the cave"},
      {"a second player 2 start",
       [](TACave& c) { c.Cell(3, 1) = kPlayer2Start; },
       {"repeated-tile@3,1"},
       "the player 2 start (tile 23) stands in 2 cells, but P2StartX/P2StartY name only one: "
       "(2, 1), (3, 1)"},
      // The cell shown is the one the position fields do not name, even when it comes first.
      {"a second player 1 exit, the position naming it",
       [](TACave& c) {
         c.Cell(4, 1) = kPlayer1Exit;
         c.P1EndX = 4;
         c.P1EndY = 1;
       },
       {"repeated-tile@3,3"},
       "P1EndX/P1EndY name only one: (4, 1), (3, 3)"},
      {"an exit position beyond the cave's columns",
       [](TACave& c) { c.P1EndX = 6; },
       {"position-outside@6,3"},
       "P1EndX/P1EndY name this cell, outside the cave (columns 0 to 5, rows 0 to 4)"},
      {"a start position beyond the cave's rows",
       [](TACave& c) { c.P2StartY = 200; },
       {"position-outside@2,200"},
       "outside the cave"},
      {"an exit painted elsewhere, its position left behind",
       [](TACave& c) {
         c.Cell(4, 3) = kSpace;
         c.Cell(4, 1) = kPlayer2Exit;
       },
       {"position-mismatch@4,3"},
       "P2EndX/P2EndY name this cell, but it holds tile 0 (Space), not the player 2 exit "
       "(tile 21), which stands at (4, 1)"},
      {"player 2 needs more gems than there are",
       [](TACave& c) { c.P2ReqDias = 3; },
       {"too-few-gems"},
       "player 2 must collect 3 gems, but the cave holds only 2"},
      // A gem outside the rectangle is not in the cave.
      {"the only gems lie outside the cave",
       [](TACave& c) {
         c.Cell(1, 2) = c.Cell(2, 2) = kSpace;
         c.Cell(6, 2) = c.Cell(2, 5) = kGem;
         RecountTiles(c);
       },
       {"too-few-gems", "too-few-gems"},
       "player 1 must collect 2 gems, but the cave holds none"},
      {"no time", [](TACave& c) { c.CaveTime = 0; }, {"no-time"}, "the cave time is 0"},
      {"two gaps in the ring",
       [](TACave& c) {
         c.Cell(0, 2) = kSpace;
         c.Cell(5, 4) = kGem;
         RecountTiles(c);
       },
       {"open-border@0,2"},
       "2 cells of the outer ring are not tile 2 (Iron wall): (0, 2) tile 0 (Space), (5, 4) "
       "tile 6 (Gem)"},
      {"the whole top row open",
       [](TACave& c) {
         for (int x = 0; x <= 5; ++x) c.Cell(x, 0) = 3;
       },
       {"open-border@0,0"},
       "6 cells of the outer ring are not tile 2 (Iron wall): (0, 0) tile 3 (Brick wall), "
       "(1, 0) tile 3 (Brick wall), (2, 0) tile 3 (Brick wall), (3, 0) tile 3 (Brick wall), "
       "(4, 0) tile 3 (Brick wall) and 1 more"},
      {"a wall whose switch is gone",
       [](TACave& c) { c.Cell(4, 2) = kSpace; },
       {"switch-missing@3,2"},
       "switch-controlled wall 1 (tile 35) stands in 1 cell, but switch 1 (tile 34) is nowhere"},
      {"walls of the third switch alone",
       [](TACave& c) {
         c.Cell(1, 3) = 39;
         c.Cell(2, 3) = 39;
       },
       {"switch-missing@1,3"},
       "switch-controlled wall 3 (tile 39) stands in 2 cells, but switch 3 (tile 38)"},
      // A switch of another number does not open the wall; one outside the cave is not in it.
      {"the switch is the wrong one, the right one outside",
       [](TACave& c) {
         c.Cell(4, 2) = 36;
         c.Cell(9, 9) = 34;
       },
       {"switch-missing@3,2"},
       "switch 1 (tile 34) is nowhere in the cave"},
      // Codes the reader keeps that are no tile: once for the cave, by the first in row
      // order (y, then x), whatever order the cave stores them in; none outside the cave.
      {"three cells that are no tile",
       [](TACave& c) {
         c.Cell(1, 3) = 200;
         c.Cell(2, 2) = 99;
         c.Cell(3, 2) = 46;
         c.Cell(9, 9) = 77;
       },
       {"no-tile@2,2"},
       "holds 3 cells that are no tile, first at 2, 2 (99)"},
      {"one cell that is no tile",
       [](TACave& c) { c.Cell(2, 3) = 253; },
       {"no-tile@2,3"},
       "holds 1 cell that is no tile, first at 2, 3 (253)"},
  };
  for (const Case& c : cases) {
    TACave cave = CleanCave();
    c.change(cave);
    const auto findings = CheckCave(cave);
    std::vector<std::string> got;
    for (const Finding& f : findings) got.push_back(Brief(f));
    EXPECT_EQ(got, c.expected) << c.what;
    if (findings.empty()) continue;
    EXPECT_NE(findings.front().message.find(c.message), std::string::npos)
        << c.what << "\n  wanted: " << c.message << "\n  got: " << findings.front().message;
  }
}

// In a one-cell cave every cell is on the ring, and nothing else fits.
TEST(CaveCheck, AOneCellCaveIsAllRing) {
  TACave c = CleanCave();
  c.MaxX = c.MaxY = 0;
  c.Cell(0, 0) = kPlayer1Start;
  c.P1ReqDias = c.P2ReqDias = 0;
  RecountTiles(c);
  std::vector<std::string> got;
  for (const Finding& f : CheckCave(c)) got.push_back(Brief(f));
  EXPECT_EQ(got, (std::vector<std::string>{
                     "position-outside@1,1",  // P1Start names (1, 1), but the tile is at (0, 0)
                     "missing-tile", "position-outside@2,1", "missing-tile", "position-outside@3,3",
                     "missing-tile", "position-outside@4,3", "open-border@0,0"}));
}

}  // namespace
}  // namespace cave
