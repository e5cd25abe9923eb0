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

  // The same as Search of the cave and the tiles that `other` was last searched with, from
  // another start: the cells that block are taken from `other` instead of from the cave.
  void SearchAlike(const Reach& other, std::int64_t start_x, std::int64_t start_y);

  // The steps to a cell, or nothing when it lies outside the rectangle or was not reached.
  std::optional<int> StepsTo(const TACave& cave, std::int64_t x, std::int64_t y) const;

  // The steps to a cell of the rectangle searched in, kNotReached when the search never
  // entered it. Outside that rectangle (but inside the 256 x 256 grid) the answer means
  // nothing.
  std::int32_t Steps(int x, int y) const {
    const std::uint16_t steps = steps_[Index(x, y)];
    return steps >= kBlocked ? kNotReached : steps;
  }
  bool Reached(int x, int y) const { return steps_[Index(x, y)] < kBlocked; }
  int ReachedCells() const { return reached_cells_; }

 private:
  // The cells are kept column by column with a ring of blocking cells around the rectangle,
  // so that a cell's four neighbours are always in the table and the search never asks
  // whether a neighbour lies in the rectangle.
  static constexpr int kStride = kGridSide + 2;
  static constexpr std::size_t Index(int x, int y) {
    return static_cast<std::size_t>((x + 1) * kStride + y + 1);
  }
  // Marks beside the steps: a cell the search may not enter, one not entered yet. No cell is
  // that many steps away: a shortest path never passes the same cell twice, nor beside one
  // of its own cells but through a step, so it holds far fewer than 65,534 cells.
  static constexpr std::uint16_t kBlocked = 0xFFFE;
  static constexpr std::uint16_t kFresh = 0xFFFF;

  void Spread(std::int64_t start_x, std::int64_t start_y);

  std::vector<std::uint16_t> steps_;  // the steps to each cell, or a mark
  std::vector<std::uint32_t> queue_;  // indexes into steps_, in the order they are reached
  int max_x_ = -1;                    // the rectangle last searched
  int max_y_ = -1;
  std::size_t blocked_start_ = 0;  // the index of a start that holds a blocking tile, or 0
  int reached_cells_ = 0;
};

}  // namespace cave
