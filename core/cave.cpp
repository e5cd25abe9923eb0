/*
 * Resets a cave to the walled default, turns its two mode bytes into optional choices and back,
 * and recounts its four tile counts from the cells of its rectangle. The recount reads sixteen
 * cells at a time through a vector type and counts the last few cells one by one.
 */
#include "core/cave.h"

#include <cstring>

namespace cave {

CaveModes ModesOf(const TACave& cave) {
  CaveModes modes;
  // A byte beyond the known choices leaves its optional empty, and PutModes then leaves that field
  // as it was.
  if (cave.CounterMode < 2) modes.counter_mode = cave.CounterMode;
  if (cave.CaveKind < 3) modes.cave_kind = cave.CaveKind;
  return modes;
}

void PutModes(TACave& cave, const CaveModes& modes) {
  if (modes.counter_mode) cave.CounterMode = *modes.counter_mode;
  if (modes.cave_kind) cave.CaveKind = *modes.cave_kind;
}

void CreateDefaultCave(TACave& cave, GridPort& grid) {
  // All 65536 cells are cleared, not just the rectangle, and then the four edges are walled; the
  // corners are written twice.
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

std::int32_t* CountOf(TACave& cave, TileCode code) {
  if (code == kStone) return &cave.StoneCount;
  if (code == kGem) return &cave.GemCount;
  if (code >= kFirstSkull && code <= kLastSkull) return &cave.SkullCount;
  if (code >= kFirstGhost && code <= kLastGhost) return &cave.GhostCount;
  return nullptr;
}

namespace {

// Sixteen cells at once, where the compiler can.
typedef std::uint8_t CellVector __attribute__((vector_size(16)));

struct TileCounts {
  std::int32_t stones = 0;
  std::int32_t gems = 0;
  std::int32_t skulls = 0;
  std::int32_t ghosts = 0;

  void Add(TileCode code) {
    stones += code == kStone;
    gems += code == kGem;
    skulls += code >= kFirstSkull && code <= kLastSkull;
    ghosts += code >= kFirstGhost && code <= kLastGhost;
  }
};

std::int32_t SumLanes(CellVector v) {
  std::int32_t sum = 0;
  for (int i = 0; i < 16; ++i) sum += v[i];
  return sum;
}

// Counts the tiles of n cells from cells on.
void CountCells(const TileCode* cells, std::size_t n, TileCounts& counts) {
  std::size_t i = 0;
  while (n - i >= 16) {
    // Each lane counts at most 255 blocks before it is added up.
    CellVector stones{}, gems{}, skulls{}, ghosts{};
    // A lane adds at most 1 per block, so 255 blocks keep each byte lane from wrapping. For 4096
    // cells, which is 256 blocks, the first round counts 255 blocks and a second round counts the
    // last one.
    for (int block = 0; block < 255 && n - i >= 16; ++block, i += 16) {
      CellVector v;
      std::memcpy(&v, cells + i, sizeof v);
      // A comparison gives -1 in each lane where it holds.
      stones -= (CellVector)(v == kStone);
      gems -= (CellVector)(v == kGem);
      // Subtracting in unsigned bytes wraps any code below kFirstSkull to a large value, so one
      // comparison tests both ends of the range.
      skulls -= (CellVector)((CellVector)(v - kFirstSkull) <= kLastSkull - kFirstSkull);
      ghosts -= (CellVector)((CellVector)(v - kFirstGhost) <= kLastGhost - kFirstGhost);
    }
    counts.stones += SumLanes(stones);
    counts.gems += SumLanes(gems);
    counts.skulls += SumLanes(skulls);
    counts.ghosts += SumLanes(ghosts);
  }
  for (; i < n; ++i) counts.Add(cells[i]);
}

}  // namespace

void RecountTiles(TACave& cave) {
  TileCounts counts;
  const std::size_t rows = cave.Rows();
  // In a full-height cave, each column's cells follow straight on from the previous column's, so
  // all columns form one run. A shorter cave is counted column by column, starting at x * 256 and
  // taking Rows() cells each, which skips what lies below its rectangle.
  if (rows == kGridSide) {
    // The columns of the rectangle lie one after another.
    CountCells(cave.Cells.data(), static_cast<std::size_t>(cave.Columns()) * rows, counts);
  } else {
    for (int x = 0; x <= cave.MaxX; ++x) CountCells(&cave.Cells[x * kGridSide], rows, counts);
  }
  cave.StoneCount = counts.stones;
  cave.GemCount = counts.gems;
  cave.SkullCount = counts.skulls;
  cave.GhostCount = counts.ghosts;
}

}  // namespace cave
