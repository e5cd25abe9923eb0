#include "editor/cave_reach.h"

#include <array>

namespace cave {

namespace {

// A cell the search may not enter, marked before it starts so that each neighbour costs one
// look at one table.
constexpr std::int32_t kBlocked = -2;

}  // namespace

TileSet DefaultBlocking() {
  TileSet tiles;
  for (int code : {2, 3, 7, 18, 19, 35, 37, 39, 40}) tiles.set(static_cast<std::size_t>(code));
  return tiles;
}

std::vector<int> CodesOf(const TileSet& tiles) {
  std::vector<int> codes;
  for (std::size_t code = 0; code < tiles.size(); ++code) {
    if (tiles.test(code)) codes.push_back(static_cast<int>(code));
  }
  return codes;
}

bool InRectangle(const TACave& cave, std::int64_t x, std::int64_t y) {
  return x >= 0 && y >= 0 && x <= cave.MaxX && y <= cave.MaxY;
}

Reach::Reach() : steps_(kGridCells, kNotReached) {}

void Reach::Search(const TACave& cave, std::int64_t start_x, std::int64_t start_y,
                   const TileSet& blocking) {
  // Only the rectangle's cells are ever read, so only they are set.
  const bool inside = InRectangle(cave, start_x, start_y);
  std::array<std::int32_t, 256> mark{};
  for (std::size_t code = 0; code < mark.size(); ++code) {
    mark[code] = inside && blocking.test(code) ? kBlocked : kNotReached;
  }
  const int rows = cave.Rows();
  for (int x = 0; x <= cave.MaxX; ++x) {
    const std::size_t column = static_cast<std::size_t>(x) * kGridSide;
    for (int y = 0; y < rows; ++y) steps_[column + y] = mark[cave.Cells[column + y]];
  }
  reached_cells_ = 0;
  if (!inside) return;

  // Each cell enters the queue once, when it is first reached, so the queue holds the cells
  // in the order of their steps.
  // One place more than cells: a neighbour is written past the last cell before it is judged.
  queue_.resize(static_cast<std::size_t>(cave.Columns() * rows) + 1);
  std::size_t end = 0;
  const auto start = static_cast<std::uint32_t>(start_x * kGridSide + start_y);
  steps_[start] = 0;
  queue_[end++] = static_cast<std::uint16_t>(start);
  std::int32_t* const steps = steps_.data();
  std::uint16_t* const queue = queue_.data();
  const std::uint32_t max_x = cave.MaxX, max_y = cave.MaxY;
  for (std::size_t next = 0; next < end; ++next) {
    const std::uint32_t cell = queue[next];
    const std::uint32_t x = cell / kGridSide, y = cell % kGridSide;
    const std::int32_t after = steps[cell] + 1;
    // Without a branch on what the neighbour holds, which in a cave of mixed tiles no
    // processor guesses well: the cell is always written to the queue's end, and the end
    // moves past it only when the cell is new.
    auto visit = [&](std::uint32_t neighbour) {
      const bool fresh = steps[neighbour] == kNotReached;
      steps[neighbour] = fresh ? after : steps[neighbour];
      queue[end] = static_cast<std::uint16_t>(neighbour);
      end += fresh;
    };
    if (x > 0) visit(cell - kGridSide);
    if (x < max_x) visit(cell + kGridSide);
    if (y > 0) visit(cell - 1);
    if (y < max_y) visit(cell + 1);
  }
  reached_cells_ = static_cast<int>(end);
}

std::optional<int> Reach::StepsTo(const TACave& cave, std::int64_t x, std::int64_t y) const {
  if (!InRectangle(cave, x, y)) return std::nullopt;
  const std::int32_t steps = Steps(static_cast<int>(x), static_cast<int>(y));
  if (steps == kNotReached) return std::nullopt;
  return steps;
}

}  // namespace cave
