#include "core/cave.h"

namespace cave {

void CreateDefaultCave(TACave& cave, GridPort& grid) {
  cave.Cells.fill(kSpace);
  for (int i = 0; i < kGridSide; ++i) {
    cave.Cell(i, 0) = kIronWall;
    cave.Cell(i, kGridSide - 1) = kIronWall;
    cave.Cell(0, i) = kIronWall;
    cave.Cell(kGridSide - 1, i) = kIronWall;
  }
  cave.Name = "Default";
  cave.MaxX = 255;
  cave.MaxY = 255;
  cave.P1ReqDias = 1;
  cave.P2ReqDias = 1;
  cave.P1StartX = 1;
  cave.P1StartY = 1;
  cave.P2StartX = 2;
  cave.P2StartY = 2;
  cave.P1EndX = 0;
  cave.P1EndY = 0;
  cave.P2EndX = 0;
  cave.P2EndY = 0;
  cave.CaveTime = 999;
  cave.GrowTime = 128;
  cave.Stoning = 128;
  cave.Delayer = 128;
  cave.ScorePerGem = 4;
  cave.LavaGrow = 128;
  cave.LavaEnd = 128;
  cave.CounterMode = 0;
  cave.CaveKind = 0;
  cave.StoneCount = 0;
  cave.GemCount = 0;
  cave.SkullCount = 0;
  cave.GhostCount = 0;
  grid.SetGridSize(kGridSide, kGridSide);
}

void DoCaveBounds(TACave& cave, GridPort& grid) {
  for (int x = 0; x <= cave.MaxX; ++x) {
    cave.Cell(x, 0) = kIronWall;
    cave.Cell(x, cave.MaxY) = kIronWall;
  }
  for (int y = 0; y <= cave.MaxY; ++y) {
    cave.Cell(0, y) = kIronWall;
    cave.Cell(cave.MaxX, y) = kIronWall;
  }
  grid.RepaintGrid();
}

std::int32_t* CountOf(TACave& cave, TileCode code) {
  if (code == kStone) return &cave.StoneCount;
  if (code == kGem) return &cave.GemCount;
  if (code >= kFirstSkull && code <= kLastSkull) return &cave.SkullCount;
  if (code >= kFirstGhost && code <= kLastGhost) return &cave.GhostCount;
  return nullptr;
}

void RecountTiles(TACave& cave) {
  cave.StoneCount = 0;
  cave.GemCount = 0;
  cave.SkullCount = 0;
  cave.GhostCount = 0;
  for (int x = 0; x <= cave.MaxX; ++x) {
    for (int y = 0; y <= cave.MaxY; ++y) {
      if (std::int32_t* count = CountOf(cave, cave.Cell(x, y))) ++*count;
    }
  }
}

}  // namespace cave
