#include "editor/fairness.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "core/cell_transpose.h"

namespace cave {

namespace {

constexpr MirrorMode kMirrors[] = {MirrorMode::kLeftRight, MirrorMode::kTopBottom,
                                   MirrorMode::kPoint};

// Calls on_break(x, y, tile, partner's tile) for each cell that breaks the mirror and
// on_cell(half, x, y, tile) for each cell of the rectangle, row by row and, in a row, column
// by column.
// The cells are read from rows, the cave's cells turned row by row (RowsOfRectangle): a scan
// of a row across the columns the cave keeps apart would ask the cache for 256 lines that it
// keeps in a sixteenth of its places.
template <typename OnBreak, typename OnCell>
void ScanHalves(const TACave& cave, const CellBlock& rows, MirrorMode mode, OnBreak on_break,
                OnCell on_cell) {
  // A partner's column depends only on the cell's column and its row only on the cell's row,
  // and each code has one mirrored tile. The half a cell lies in depends only on how it lies
  // against its partner, column against column and row against row (before, the same, after),
  // so HalfOf is asked once for each of those nine ways that occurs, not once a cell.
  std::array<TileCode, 256> turned{};
  for (int code = 0; code < 256; ++code) {
    turned[static_cast<std::size_t>(code)] = MirrorTile(mode, static_cast<TileCode>(code));
  }
  std::array<int, kGridSide> partner_x{}, partner_y{}, lie_x{}, lie_y{};
  for (int i = 0; i <= cave.MaxX; ++i) {
    const auto at = static_cast<std::size_t>(i);
    partner_x[at] = MirrorCell(cave, mode, {i, 0})->x;
    lie_x[at] = (partner_x[at] > i) - (partner_x[at] < i) + 1;
  }
  for (int i = 0; i <= cave.MaxY; ++i) {
    const auto at = static_cast<std::size_t>(i);
    partner_y[at] = MirrorCell(cave, mode, {0, i})->y;
    lie_y[at] = (partner_y[at] > i) - (partner_y[at] < i) + 1;
  }
  // A column that lies each way against its partner, for asking HalfOf.
  std::array<int, 3> column_of_lie{-1, -1, -1};
  for (int x = 0; x <= cave.MaxX; ++x) column_of_lie[static_cast<std::size_t>(lie_x[x])] = x;
  for (int y = 0; y <= cave.MaxY; ++y) {
    const int py = partner_y[static_cast<std::size_t>(y)];
    std::array<MirrorHalf, 3> half_of_lie{};
    for (std::size_t lie = 0; lie < 3; ++lie) {
      if (column_of_lie[lie] >= 0) half_of_lie[lie] = HalfOf(cave, mode, {column_of_lie[lie], y});
    }
    const TileCode* const row = rows.data() + static_cast<std::size_t>(y) * kGridSide;
    const TileCode* const partner_row = rows.data() + static_cast<std::size_t>(py) * kGridSide;
    for (int x = 0; x <= cave.MaxX; ++x) {
      const TileCode tile = row[x];
      const MirrorHalf half = half_of_lie[static_cast<std::size_t>(lie_x[x])];
      on_cell(half, x, y, tile);
      if (half == MirrorHalf::kA) {
        const TileCode partner_tile = partner_row[partner_x[static_cast<std::size_t>(x)]];
        if (partner_tile != turned[tile]) on_break(x, y, tile, partner_tile);
      } else if (half == MirrorHalf::kAxis) {
        // Mirror painting keeps an axis cell's own tile, so one that turns is a break.
        if (turned[tile] != tile) on_break(x, y, tile, tile);
      }
    }
  }
}

// The cells of the cave's rectangle, row by row; the rest of rows is never read.
void RowsOfRectangle(const TACave& cave, CellBlock& rows) {
  TransposeCellRect(cave.Cells, rows, 0, cave.Rows(), 0, cave.Columns());
}

// A position field pair as MirrorCell moves a cell: x to MaxX - x when left and right swap,
// y to MaxY - y when top and bottom swap. In 64 bits, so that a position outside the cave
// (a field may hold any number) is moved by the same rule without overflowing.
std::pair<std::int64_t, std::int64_t> MirroredPosition(const TACave& cave, MirrorMode mode,
                                                       std::int64_t x, std::int64_t y) {
  const bool columns = mode == MirrorMode::kLeftRight || mode == MirrorMode::kPoint;
  const bool rows = mode == MirrorMode::kTopBottom || mode == MirrorMode::kPoint;
  return {columns ? cave.MaxX - x : x, rows ? cave.MaxY - y : y};
}

std::vector<FieldBreak> FieldBreaks(const TACave& cave, MirrorMode mode) {
  std::vector<FieldBreak> out;
  const std::pair<std::int64_t, std::int64_t> p2_start{cave.P2StartX, cave.P2StartY};
  const std::pair<std::int64_t, std::int64_t> p2_end{cave.P2EndX, cave.P2EndY};
  if (MirroredPosition(cave, mode, cave.P1StartX, cave.P1StartY) != p2_start) {
    out.push_back(FieldBreak::kStart);
  }
  if (MirroredPosition(cave, mode, cave.P1EndX, cave.P1EndY) != p2_end) {
    out.push_back(FieldBreak::kExit);
  }
  if (cave.P1ReqDias != cave.P2ReqDias) out.push_back(FieldBreak::kReqDias);
  return out;
}

// The player's search and the figures that need only their own search. Player 2's search
// takes the cells that block from player 1's.
void SearchPlayer(const TACave& cave, const TileSet& blocking, int player, PlayerFigures& p,
                  Reach& reach, const Reach& player1_reach) {
  const bool first = player == 1;
  p.player = player;
  p.start_x = first ? cave.P1StartX : cave.P2StartX;
  p.start_y = first ? cave.P1StartY : cave.P2StartY;
  p.gems_required = first ? cave.P1ReqDias : cave.P2ReqDias;
  if (first) {
    reach.Search(cave, p.start_x, p.start_y, blocking);
  } else {
    reach.SearchAlike(player1_reach, p.start_x, p.start_y);
  }
  p.reached_cells = reach.ReachedCells();
  p.exit_steps = first ? reach.StepsTo(cave, cave.P1EndX, cave.P1EndY)
                       : reach.StepsTo(cave, cave.P2EndX, cave.P2EndY);
}

// Shares out a gem by the players' steps: it is closer to the player with fewer steps, a
// player who does not reach it having more steps than any; equal when both reach it in the
// same steps; a gem neither reaches counts nowhere.
void ShareGem(int x, int y, FairnessFigures& f) {
  PlayerFigures& one = f.players[0];
  PlayerFigures& two = f.players[1];
  const std::int32_t a = f.reach[0].Steps(x, y);
  const std::int32_t b = f.reach[1].Steps(x, y);
  const bool reached_a = a != Reach::kNotReached;
  const bool reached_b = b != Reach::kNotReached;
  if (reached_a) {
    ++one.gems_reached;
    one.nearest_gem_steps = std::min(one.nearest_gem_steps.value_or(a), a);
  }
  if (reached_b) {
    ++two.gems_reached;
    two.nearest_gem_steps = std::min(two.nearest_gem_steps.value_or(b), b);
  }
  if (reached_a && !reached_b) ++one.own_gems;
  if (reached_b && !reached_a) ++two.own_gems;
  if (reached_a && (!reached_b || a < b)) ++one.closer_gems;
  if (reached_b && (!reached_a || b < a)) ++two.closer_gems;
  if (reached_a && reached_b && a == b) ++f.equal_gems;
}

std::string Counted(int count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string PlayerName(int player) { return "Player " + std::to_string(player); }

}  // namespace

const char* FieldBreakName(FieldBreak field) {
  switch (field) {
    case FieldBreak::kStart:
      return "start";
    case FieldBreak::kExit:
      return "exit";
    case FieldBreak::kReqDias:
      break;
  }
  return "req_dias";
}

const char* MirrorName(MirrorMode mode) {
  switch (mode) {
    case MirrorMode::kLeftRight:
      return "left-right";
    case MirrorMode::kTopBottom:
      return "top-bottom";
    case MirrorMode::kPoint:
      return "point";
    case MirrorMode::kOff:
      break;
  }
  return "off";
}

std::optional<MirrorMode> MirrorFromName(std::string_view name) {
  for (MirrorMode mode : kMirrors) {
    if (name == MirrorName(mode)) return mode;
  }
  return std::nullopt;
}

namespace {

int CountBreaks(const TACave& cave, const CellBlock& rows, MirrorMode mirror) {
  if (mirror == MirrorMode::kOff) return 0;
  int count = 0;
  ScanHalves(
      cave, rows, mirror, [&](int, int, TileCode, TileCode) { ++count; },
      [](MirrorHalf, int, int, TileCode) {});
  return count;
}

MirrorMode BestMirror(const TACave& cave, const CellBlock& rows) {
  MirrorMode best = kMirrors[0];
  int fewest = CountBreaks(cave, rows, best);
  for (MirrorMode mode : {MirrorMode::kTopBottom, MirrorMode::kPoint}) {
    const int count = CountBreaks(cave, rows, mode);
    if (count < fewest) {
      best = mode;
      fewest = count;
    }
  }
  return best;
}

}  // namespace

int CountBreaks(const TACave& cave, MirrorMode mirror) {
  CellBlock rows;
  RowsOfRectangle(cave, rows);
  return CountBreaks(cave, rows, mirror);
}

MirrorMode BestMirror(const TACave& cave) {
  CellBlock rows;
  RowsOfRectangle(cave, rows);
  return BestMirror(cave, rows);
}

FairnessFigures ComputeFairness(const TACave& cave, MirrorMode mirror, const TileSet& blocking) {
  FairnessFigures f;
  ComputeFairness(cave, mirror, blocking, f);
  return f;
}

void ComputeFairness(const TACave& cave, MirrorMode mirror, const TileSet& blocking,
                     FairnessFigures& f) {
  CellBlock rows;
  RowsOfRectangle(cave, rows);
  f.mirror = mirror == MirrorMode::kOff ? BestMirror(cave, rows) : mirror;
  f.blocking = blocking;
  const Cell p1_start{cave.P1StartX, cave.P1StartY};
  f.player1_half = InRectangle(cave, cave.P1StartX, cave.P1StartY) &&
                           HalfOf(cave, f.mirror, p1_start) == MirrorHalf::kB
                       ? MirrorHalf::kB
                       : MirrorHalf::kA;
  f.field_breaks = FieldBreaks(cave, f.mirror);
  f.players = {};
  f.equal_gems = 0;
  SearchPlayer(cave, blocking, 1, f.players[0], f.reach[0], f.reach[0]);
  SearchPlayer(cave, blocking, 2, f.players[1], f.reach[1], f.reach[0]);
  // One pass over the cells for the breaks, the sides and the gems.
  f.breaks.clear();
  std::array<std::array<int, 256>, 3> counts{};  // by MirrorHalf: A, B, the axis
  ScanHalves(
      cave, rows, f.mirror,
      [&](int x, int y, TileCode tile, TileCode partner) {
        f.breaks.push_back({x, y, tile, partner});
      },
      [&](MirrorHalf half, int x, int y, TileCode tile) {
        ++counts[static_cast<std::size_t>(half)][tile];
        if (tile == kGem) ShareGem(x, y, f);
      });
  const MirrorHalf player2_half =
      f.player1_half == MirrorHalf::kA ? MirrorHalf::kB : MirrorHalf::kA;
  f.sides = {counts[static_cast<std::size_t>(f.player1_half)],
             counts[static_cast<std::size_t>(player2_half)]};
  f.warnings = FairnessWarnings(f);
}

std::vector<std::string> FairnessWarnings(const FairnessFigures& f) {
  std::vector<std::string> out;
  for (const PlayerFigures& p : f.players) {
    if (p.gems_reached < p.gems_required) {
      out.push_back(PlayerName(p.player) + " needs " + Counted(p.gems_required, "gem", "gems") +
                    " and can reach " + std::to_string(p.gems_reached));
    }
    if (!p.exit_steps) out.push_back(PlayerName(p.player) + " cannot reach their exit");
  }
  if (!f.breaks.empty()) {
    out.push_back(Counted(f.BreakCount(), "cell breaks", "cells break") + " the " +
                  MirrorName(f.mirror) + " mirror");
  }
  const int more_on_side = f.sides[0][kGem] - f.sides[1][kGem];
  if (more_on_side != 0) {
    out.push_back(PlayerName(more_on_side > 0 ? 1 : 2) + " has " +
                  Counted(std::abs(more_on_side), "more gem", "more gems") + " on their side");
  }
  const int closer = f.players[0].closer_gems - f.players[1].closer_gems;
  if (closer != 0) {
    out.push_back(PlayerName(closer > 0 ? 1 : 2) + " is closer to " +
                  Counted(std::abs(closer), "more gem", "more gems"));
  }
  return out;
}

}  // namespace cave
