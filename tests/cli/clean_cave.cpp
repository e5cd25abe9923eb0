/*
 * Builds the cave described in the header by setting each cell together with its matching position
 * and count fields, then recounts tiles so the stored counts agree with the grid.
 */
#include "tests/cli/clean_cave.h"

namespace cave::testing {

TACave CleanCave() {
  TACave c;
  c.Name = "Clean";
  c.MaxX = 5;
  c.MaxY = 4;
  for (int x = 0; x <= 5; ++x) c.Cell(x, 0) = c.Cell(x, 4) = kIronWall;
  for (int y = 0; y <= 4; ++y) c.Cell(0, y) = c.Cell(5, y) = kIronWall;
  c.Cell(1, 1) = kPlayer1Start;
  c.P1StartX = c.P1StartY = 1;
  c.Cell(2, 1) = kPlayer2Start;
  c.P2StartX = 2;
  c.P2StartY = 1;
  c.Cell(3, 3) = kPlayer1Exit;
  c.P1EndX = c.P1EndY = 3;
  c.Cell(4, 3) = kPlayer2Exit;
  c.P2EndX = 4;
  c.P2EndY = 3;
  c.Cell(1, 2) = c.Cell(2, 2) = kGem;
  c.P1ReqDias = c.P2ReqDias = 2;
  c.Cell(3, 2) = 35;  // switch-controlled wall 1
  c.Cell(4, 2) = 34;  // and its switch
  c.CaveTime = 100;
  c.GrowTime = c.Stoning = c.Delayer = c.LavaGrow = c.LavaEnd = 128;
  c.ScorePerGem = 4;
  // Recounting comes last so the counts see every cell set above.
  RecountTiles(c);
  return c;
}

}  // namespace cave::testing
