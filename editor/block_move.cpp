#include "editor/block_move.h"

#include <algorithm>

#include "editor/cell_edits.h"

namespace cave {

namespace {

// The block's inner cells, clipped to the cave.
std::vector<ColumnRun> InnerRuns(const TACave& cave, const Selection& s) {
  std::vector<ColumnRun> runs;
  const int top = std::max(s.Top, 1);
  const int bottom = std::min(s.Bottom - 1, cave.MaxY - 1);
  for (int x = std::max(s.Left, 1); x <= std::min(s.Right - 1, cave.MaxX - 1); ++x) {
    if (top <= bottom) runs.push_back({x, top, bottom});
  }
  return runs;
}

// Whether the move writes a cell of the block's own: the cell it comes from is an inner
// cell of the block. A ring cell does not move, so the cell it would land on is not covered.
bool Covers(const TACave& cave, const BlockMove& move, Cell c) {
  const Selection& s = move.block;
  const Cell from{c.x - move.by.x, c.y - move.by.y};
  return from.x >= s.Left && from.x < s.Right && from.y >= s.Top && from.y < s.Bottom &&
         IsInnerCell(cave, from.x, from.y);
}

std::string Size(const Selection& s) {
  return std::to_string(s.Right - s.Left) + " \u00d7 " + std::to_string(s.Bottom - s.Top);
}

}  // namespace

Selection MovedSelection(const BlockMove& move) {
  const Selection& s = move.block;
  return {s.Left + move.by.x, s.Top + move.by.y, s.Right + move.by.x, s.Bottom + move.by.y};
}

std::vector<PreviewCell> MovedCells(const TACave& cave, const BlockMove& move, MirrorMode mirror) {
  std::vector<PreviewCell> cells;
  for (const ColumnRun& run : InnerRuns(cave, move.block)) {
    for (int y = run.top; y <= run.bottom; ++y) {
      const Cell to{run.x + move.by.x, y + move.by.y};
      if (IsInnerCell(cave, to.x, to.y)) cells.push_back({to, cave.Cell(run.x, y)});
    }
  }
  if (mirror == MirrorMode::kOff) return cells;
  const std::size_t own = cells.size();
  for (std::size_t i = 0; i < own; ++i) {
    const PreviewCell p = cells[i];
    const std::optional<Cell> m = MirrorCell(cave, mirror, p.cell);
    if (m && !(*m == p.cell) && IsInnerCell(cave, m->x, m->y))
      cells.push_back({*m, MirrorTile(mirror, p.tile)});
  }
  return cells;
}

bool WriteBlockMove(CellWriter& writer, const BlockMove& move, MirrorMode mirror) {
  const TACave& cave = writer.Cave();
  // What the block writes is taken before the old place is cleared.
  const std::vector<PreviewCell> moved = MovedCells(cave, move, mirror);
  bool changed = false;
  if (!move.copy) {
    std::vector<ColumnRun> cleared;
    for (const ColumnRun& run : InnerRuns(cave, move.block)) {
      for (int y = run.top; y <= run.bottom; ++y) {
        if (!Covers(cave, move, {run.x, y})) cleared.push_back({run.x, y, y});
      }
    }
    changed = PaintRuns(writer, cleared, kSpace, mirror) || changed;
  }
  // The block, then its mirror: each cell once, in the order MovedCells gives, with the
  // mirror off, so that a mirror cell written after a block cell wins.
  for (const PreviewCell& p : moved) {
    const ColumnRun run{p.cell.x, p.cell.y, p.cell.y};
    changed = PaintRuns(writer, {&run, 1}, p.tile, MirrorMode::kOff) || changed;
  }
  return changed;
}

std::string MoveNote(const BlockMove& move) {
  if (move.copy) {
    const Selection to = MovedSelection(move);
    return "Duplicated " + Size(move.block) + " to " + std::to_string(to.Left) + ", " +
           std::to_string(to.Top);
  }
  return "Moved " + Size(move.block) + " by " + std::to_string(move.by.x) + ", " +
         std::to_string(move.by.y);
}

std::string MoveStepName(const BlockMove& move) {
  std::string name = MoveNote(move);
  name[0] = static_cast<char>(name[0] - 'A' + 'a');
  return name;
}

}  // namespace cave
