/*
 * Writes cells through the cell writer: single cells, column runs with their mirror, a pasted
 * block and the iron border. Painting skips the outer ring and records player positions; pasting
 * and walling write any cell of the rectangle and leave player positions alone, pasting recounting
 * the tiles at its end.
 */
#include "editor/cell_edits.h"

#include <algorithm>

namespace cave {

bool IsInnerCell(const TACave& cave, int x, int y) {
  // Strict bounds keep the ring out: with MaxX 39 only columns 1 to 38 are inner.
  return x > 0 && x < cave.MaxX && y > 0 && y < cave.MaxY;
}

// The player tiles are the codes from kPlayer1Exit to kPlayer2Start, taken as one range.
bool IsPlayerTile(TileCode tile) { return tile >= kPlayer1Exit && tile <= kPlayer2Start; }

bool PaintCell(CellWriter& writer, int x, int y, TileCode tile) {
  TACave& cave = writer.Cave();
  if (!IsInnerCell(cave, x, y) || !IsTileCode(tile)) return false;
  writer.Put(x, y, tile);
  auto record = [&](std::int32_t& px, std::int32_t& py) {
    px = x;
    py = y;
  };
  // Only the position fields move; the cell that held the tile before keeps it.
  if (tile == kPlayer1Exit) record(cave.P1EndX, cave.P1EndY);
  if (tile == kPlayer2Exit) record(cave.P2EndX, cave.P2EndY);
  if (tile == kPlayer1Start) record(cave.P1StartX, cave.P1StartY);
  if (tile == kPlayer2Start) record(cave.P2StartX, cave.P2StartY);
  return true;
}

bool PaintRuns(CellWriter& writer, std::span<const ColumnRun> runs, TileCode tile,
               MirrorMode mirror, const CellDrawn& drawn) {
  const TACave& cave = writer.Cave();
  auto paint = [&](Cell c, TileCode t) {
    // Judged before painting, since afterwards the cell always holds t.
    const bool changes = IsInnerCell(cave, c.x, c.y) && cave.Cell(c.x, c.y) != t;
    PaintCell(writer, c.x, c.y, t);  // a player's tile records its cell even unchanged
    if (changes && drawn) drawn(c, t);
    return changes;
  };
  bool changed = false;
  // Only when nothing has to be heard per cell and no player position has to be recorded can a run
  // be written in one call.
  if (!drawn && IsTileCode(tile) && !IsPlayerTile(tile)) {
    // No position to record and no cell to report: the inner cells of each run are
    // written a run of one tile at a time, as painting them one by one would.
    for (const ColumnRun& run : runs) {
      if (run.x <= 0 || run.x >= cave.MaxX) continue;
      const int top = std::max(run.top, 1);
      const int bottom = std::min(run.bottom, cave.MaxY - 1);
      if (top <= bottom) changed = writer.PutEach(run.x, top, bottom, tile) || changed;
    }
  } else {
    for (const ColumnRun& run : runs) {
      for (int y = run.top; y <= run.bottom; ++y) changed = paint({run.x, y}, tile) || changed;
    }
  }
  if (mirror == MirrorMode::kOff) return changed;
  const TileCode mirrored_tile = MirrorTile(mirror, tile);
  for (const ColumnRun& run : runs) {
    for (int y = run.top; y <= run.bottom; ++y) {
      const std::optional<Cell> m = MirrorCell(cave, mirror, {run.x, y});
      // A cell that is its own mirror is skipped, so it keeps the tile painted rather than the
      // mirrored one.
      if (m && !(*m == Cell{run.x, y})) changed = paint(*m, mirrored_tile) || changed;
    }
  }
  return changed;
}

std::vector<ColumnRun> RectangleRuns(Cell a, Cell b) {
  std::vector<ColumnRun> runs;
  // Rows reversed give no runs; columns reversed give none through the loop.
  if (b.y < a.y) return runs;
  for (int x = a.x; x <= b.x; ++x) runs.push_back({x, a.y, b.y});
  return runs;
}

CellRegion PasteBlock(CellWriter& writer, const CopyBuffer& buffer, int left, int top) {
  TACave& cave = writer.Cave();
  const int first_x = std::max(left, 0);
  const int first_y = std::max(top, 0);
  // A block at left 30 with CopyMaxX 15 in a cave of MaxX 39 writes columns 30 to 39, buffer
  // columns 0 to 9; a negative left starts at column 0 further into the buffer.
  const int last_x = std::min(left + buffer.CopyMaxX, int{cave.MaxX});
  const int last_y = std::min(top + buffer.CopyMaxY, int{cave.MaxY});
  for (int x = first_x; x <= last_x; ++x) {
    for (int y = first_y; y <= last_y; ++y) {
      const TileCode code = buffer.Cell(x - left, y - top);
      // A buffer only ever holds codes copied out of cells, but a cell never gets one
      // that names no tile.
      writer.Put(x, y, IsTileCode(code) ? code : kSpace, false);
    }
  }
  // The counts are rebuilt once over the whole cave after every cell is written.
  RecountTiles(cave);
  // The region's right and bottom lie one past the last written cell.
  return {first_x, first_y, last_x + 1, last_y + 1};
}

CellRegion DoCaveBounds(CellWriter& writer) {
  const TACave& cave = writer.Cave();
  for (int x = 0; x <= cave.MaxX; ++x) {
    // The four corners are written by both loops, each time with iron.
    writer.Put(x, 0, kIronWall, false);
    writer.Put(x, cave.MaxY, kIronWall, false);
  }
  for (int y = 0; y <= cave.MaxY; ++y) {
    writer.Put(0, y, kIronWall, false);
    writer.Put(cave.MaxX, y, kIronWall, false);
  }
  return {0, 0, cave.Columns(), cave.Rows()};
}

}  // namespace cave
