#include "editor/flood_region.h"

#include <array>
#include <memory>

#include "editor/cell_edits.h"

namespace cave {

std::vector<std::uint16_t> FloodRegion(const TACave& cave, Cell start) {
  std::vector<std::uint16_t> region;
  if (!IsInnerCell(cave, start.x, start.y)) return region;
  const TileCode tile = cave.Cell(start.x, start.y);
  auto seen = std::make_unique<std::array<bool, kGridCells>>();
  seen->fill(false);
  auto index = [](int x, int y) { return static_cast<std::uint16_t>(x * kGridSide + y); };
  region.push_back(index(start.x, start.y));
  (*seen)[region.back()] = true;
  // The region itself is the queue: each cell found is visited once, in the order found.
  for (std::size_t next = 0; next < region.size(); ++next) {
    const int x = region[next] / kGridSide;
    const int y = region[next] % kGridSide;
    const Cell neighbours[] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
    for (const Cell n : neighbours) {
      if (!IsInnerCell(cave, n.x, n.y)) continue;
      const std::uint16_t i = index(n.x, n.y);
      if ((*seen)[i] || cave.Cells[i] != tile) continue;
      (*seen)[i] = true;
      region.push_back(i);
    }
  }
  return region;
}

std::vector<std::uint16_t> CellsHolding(const TACave& cave, TileCode tile) {
  std::vector<std::uint16_t> cells;
  for (int x = 1; x < cave.MaxX; ++x) {
    for (int y = 1; y < cave.MaxY; ++y) {
      if (cave.Cell(x, y) == tile) cells.push_back(static_cast<std::uint16_t>(x * kGridSide + y));
    }
  }
  return cells;
}

}  // namespace cave
