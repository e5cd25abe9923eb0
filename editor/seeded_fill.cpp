#include "editor/seeded_fill.h"

#include <algorithm>
#include <array>

#include "editor/cell_edits.h"
#include "editor/flood_region.h"
#include "editor/mirror_halves.h"

namespace cave {

namespace {

// A rectangle by its first and last column and row, both included.
struct Span {
  int left = 0;
  int top = 0;
  int right = -1;
  int bottom = -1;
  bool Holds(Cell c) const { return c.x >= left && c.x <= right && c.y >= top && c.y <= bottom; }
};

// The plan's rectangle clipped to the inner cells; empty (right < left) when none is left.
Span ClippedRect(const TACave& cave, const FillRect& rect) {
  // Worked out wide, so that no width or height a caller hands in can overflow.
  const long long right = static_cast<long long>(rect.left) + rect.width - 1;
  const long long bottom = static_cast<long long>(rect.top) + rect.height - 1;
  Span span;
  span.left = std::max(rect.left, 1);
  span.top = std::max(rect.top, 1);
  span.right = static_cast<int>(std::min<long long>(right, cave.MaxX - 1));
  span.bottom = static_cast<int>(std::min<long long>(bottom, cave.MaxY - 1));
  return span;
}

std::string RectText(const FillRect& rect) {
  return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," +
         std::to_string(rect.width) + "," + std::to_string(rect.height);
}

// Why a tile cannot be drawn, or nothing.
std::string TileProblem(const std::string& which, TileCode tile) {
  if (!IsTileCode(tile)) {
    return which + " " + std::to_string(tile) + " is not a tile code (0 to " +
           std::to_string(kTileCount - 1) + ")";
  }
  if (IsPlayerTile(tile)) {
    return which + " " + std::to_string(tile) +
           " is a player's start or exit, which a fill never places";
  }
  return {};
}

}  // namespace

std::uint64_t SplitMix64::Next() {
  state_ += 0x9E3779B97F4A7C15ULL;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

std::string FillPlanProblem(const FillPlan& plan) {
  if (plan.chances.size() > kMaxFillChances) {
    return std::to_string(plan.chances.size()) + " tiles with a chance; at most " +
           std::to_string(kMaxFillChances);
  }
  if (std::string problem = TileProblem("the base tile", plan.base); !problem.empty()) {
    return problem;
  }
  int sum = 0;
  for (const FillChance& chance : plan.chances) {
    if (std::string problem = TileProblem("tile", chance.tile); !problem.empty()) return problem;
    if (chance.per_mille < 0 || chance.per_mille > kPerMille) {
      return "tile " + std::to_string(chance.tile) + " has a chance of " +
             std::to_string(chance.per_mille) + " per mille; a chance is 0 to 1000";
    }
    sum += chance.per_mille;
  }
  if (sum > kPerMille) {
    return "the chances add up to " + std::to_string(sum) + " per mille; at most 1000";
  }
  return {};
}

FillRect InnerRect(const TACave& cave) { return {1, 1, cave.MaxX - 1, cave.MaxY - 1}; }

std::string FillRectProblem(const TACave& cave, const FillRect& rect) {
  if (rect.width < 1 || rect.height < 1) {
    return "the rectangle " + RectText(rect) + " has no cells: its width and height are 1 or more";
  }
  const long long right = static_cast<long long>(rect.left) + rect.width - 1;
  const long long bottom = static_cast<long long>(rect.top) + rect.height - 1;
  if (rect.left < 0 || rect.top < 0 || right > cave.MaxX || bottom > cave.MaxY) {
    return "the rectangle " + RectText(rect) + " reaches beyond the cave's " +
           std::to_string(cave.Columns()) + " x " + std::to_string(cave.Rows()) +
           " cells (columns 0 to " + std::to_string(cave.MaxX) + ", rows 0 to " +
           std::to_string(cave.MaxY) + ")";
  }
  return {};
}

TileCode TileOfDraw(const FillPlan& plan, std::uint64_t draw) {
  const auto r = static_cast<int>(draw % kPerMille);
  int running = 0;
  for (const FillChance& chance : plan.chances) {
    running += chance.per_mille;
    if (running > r) return chance.tile;
  }
  return plan.base;
}

namespace {

// Calls on_cell(x, y, tile) for each cell the fill draws, in the order it draws them, as
// DrawFill lists them. Draws nothing for a plan with a problem.
template <typename OnCell>
void ForEachDrawn(const TACave& cave, const FillPlan& plan, MirrorMode mirror, OnCell on_cell) {
  if (!FillPlanProblem(plan).empty()) return;
  const Span rect = ClippedRect(cave, plan.rect);
  if (rect.left > rect.right || rect.top > rect.bottom) return;
  // The mirror image of an inner rectangle is an inner rectangle; the area's bounding box
  // holds both.
  Span box = rect;
  if (const auto a = MirrorCell(cave, mirror, {rect.left, rect.top})) {
    const Cell b = *MirrorCell(cave, mirror, {rect.right, rect.bottom});
    box.left = std::min({box.left, a->x, b.x});
    box.top = std::min({box.top, a->y, b.y});
    box.right = std::max({box.right, a->x, b.x});
    box.bottom = std::max({box.bottom, a->y, b.y});
  }
  // The tile of each rest modulo 1000, as TileOfDraw picks it: a look-up instead of a
  // branch on every chance, which a processor cannot guess for random draws.
  std::array<TileCode, kPerMille> tile_of_rest{};
  for (int r = 0; r < kPerMille; ++r)
    tile_of_rest[static_cast<std::size_t>(r)] = TileOfDraw(plan, static_cast<std::uint64_t>(r));
  SplitMix64 draws(plan.seed);
  for (int x = box.left; x <= box.right; ++x) {
    for (int y = box.top; y <= box.bottom; ++y) {
      const Cell cell{x, y};
      if (!rect.Holds(cell)) {
        // A cell of the mirror image: its partner lies in the rectangle.
        const auto partner = MirrorCell(cave, mirror, cell);
        if (!partner || !rect.Holds(*partner)) continue;
      }
      if (mirror != MirrorMode::kOff && HalfOf(cave, mirror, cell) == MirrorHalf::kB) continue;
      on_cell(x, y, tile_of_rest[static_cast<std::size_t>(draws.Next() % kPerMille)]);
    }
  }
}

}  // namespace

std::vector<FilledCell> DrawFill(const TACave& cave, const FillPlan& plan, MirrorMode mirror) {
  std::vector<FilledCell> cells;
  ForEachDrawn(cave, plan, mirror, [&](int x, int y, TileCode tile) {
    cells.push_back({{x, y}, tile});
  });
  return cells;
}

bool ApplyFill(CellWriter& writer, const FillPlan& plan, MirrorMode mirror) {
  bool changed = false;
  if (mirror == MirrorMode::kOff) {
    // Without a mirror the drawn cells lie in the inner cells, down each column from the
    // rectangle's top: each column is written at once, as PaintRuns would write its cells.
    std::array<TileCode, kGridSide> tiles{};
    int column = -1, top = 0, rows = 0;
    auto write_column = [&] {
      if (rows > 0) {
        changed = writer.PutColumn(column, top, {tiles.data(), std::size_t(rows)}) || changed;
      }
    };
    ForEachDrawn(writer.Cave(), plan, mirror, [&](int x, int y, TileCode tile) {
      if (x != column) {
        write_column();
        column = x;
        top = y;
        rows = 0;
      }
      tiles[static_cast<std::size_t>(rows++)] = tile;
    });
    write_column();
    return changed;
  }
  // A column at a time: cells of one tile that follow each other down the column make one
  // run, and PaintRuns writes each tile's runs and their mirror image. A drawn cell's partner
  // lies in half B, where nothing is drawn, so no cell is written twice and the order of the
  // writes does not matter. Nothing as large as the area is held.
  std::array<std::vector<ColumnRun>, kTileCount> runs;
  int column = -1;
  auto write_column = [&] {
    for (std::size_t tile = 0; tile < runs.size(); ++tile) {
      if (runs[tile].empty()) continue;
      changed = PaintRuns(writer, runs[tile], static_cast<TileCode>(tile), mirror) || changed;
      runs[tile].clear();
    }
  };
  ForEachDrawn(writer.Cave(), plan, mirror, [&](int x, int y, TileCode tile) {
    if (x != column) {
      write_column();
      column = x;
    }
    std::vector<ColumnRun>& list = runs[tile];
    if (!list.empty() && list.back().bottom + 1 == y) {
      ++list.back().bottom;
    } else {
      list.push_back({x, y, y});
    }
  });
  write_column();
  return changed;
}

std::string FillNote(std::uint32_t seed) {
  return "fill with chances, seed " + std::to_string(seed);
}

}  // namespace cave
