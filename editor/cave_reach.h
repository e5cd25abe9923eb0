// How far a player gets from a start cell: the steps of a breadth-first search over the four
// side neighbours inside the cave's rectangle, through every tile that does not block.
#pragma once

#include <bitset>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/cave.h"

namespace cave {

// One flag per tile code 0 to 255: whether a player's search may not enter a cell holding it.
using TileSet = std::bitset<256>;

// Walls and stones block; every other tile is passed: the iron and brick walls 2 and 3, the
// growing walls 18 and 19, the switch-controlled walls 35, 37 and 39, the wall 40, and the
// stone 7.
TileSet DefaultBlocking();

// The codes of a set, ascending.
std::vector<int> CodesOf(const TileSet& tiles);

// Whether (x, y) lies in the cave's rectangle, 0..MaxX by 0..MaxY.
bool InRectangle(const TACave& cave, std::int64_t x, std::int64_t y);

// The steps from a start to each cell of the cave's rectangle. A search again reuses the
// memory of the one before, so a window that follows every edit allocates nothing.
class Reach {
 public:
  static constexpr std::int32_t kNotReached = -1;

  // Nothing reached.
  Reach();

  // Searches from the start, when it lies in the cave's rectangle (the start cell counts as
  // reached whatever it holds); from a start outside it, nothing is reached.
  void Search(const TACave& cave, std::int64_t start_x, std::int64_t start_y,
              const TileSet& blocking);

  // The steps to a cell, or nothing when it lies outside the rectangle or was not reached.
  std::optional<int> StepsTo(const TACave& cave, std::int64_t x, std::int64_t y) const;

  // The steps to a cell of the rectangle searched in, kNotReached when the search never
  // entered it. Outside that rectangle the answer means nothing.
  std::int32_t Steps(int x, int y) const {
    const std::int32_t steps = steps_[static_cast<std::size_t>(x * kGridSide + y)];
    return steps < 0 ? kNotReached : steps;
  }
  bool Reached(int x, int y) const { return Steps(x, y) != kNotReached; }
  int ReachedCells() const { return reached_cells_; }

 private:
  // Cell (x, y) at x * 256 + y, as the cave keeps its cells: the steps, or a negative mark.
  std::vector<std::int32_t> steps_;
  std::vector<std::uint16_t> queue_;  // every cell index fits: there are 65,536
  int reached_cells_ = 0;
};

}  // namespace cave
