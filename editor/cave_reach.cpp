#include "editor/cave_reach.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace cave {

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

Reach::Reach() : steps_(static_cast<std::size_t>(kStride) * kStride, kFresh) {}

void Reach::Search(const TACave& cave, std::int64_t start_x, std::int64_t start_y,
                   const TileSet& blocking) {
  max_x_ = cave.MaxX;
  max_y_ = cave.MaxY;
  std::array<std::uint16_t, 256> mark{};
  for (std::size_t code = 0; code < mark.size(); ++code)
    mark[code] = blocking.test(code) ? kBlocked : kFresh;
  // The rectangle's cells and the ring around it; nothing else is ever read.
  const int rows = cave.Rows();
  std::uint16_t* const steps = steps_.data();
  std::fill(steps + Index(-1, -1), steps + Index(-1, rows) + 1, kBlocked);
  for (int x = 0; x <= max_x_; ++x) {
    std::uint16_t* const column = steps + Index(x, 0);
    const TileCode* const cells = cave.Cells.data() + static_cast<std::size_t>(x) * kGridSide;
    column[-1] = kBlocked;
    for (int y = 0; y < rows; ++y) column[y] = mark[cells[y]];
    column[rows] = kBlocked;
  }
  std::fill(steps + Index(max_x_ + 1, -1), steps + Index(max_x_ + 1, rows) + 1, kBlocked);
  Spread(start_x, start_y);
}

void Reach::SearchAlike(const Reach& other, std::int64_t start_x, std::int64_t start_y) {
  max_x_ = other.max_x_;
  max_y_ = other.max_y_;
  reached_cells_ = 0;
  if (max_x_ < 0) return;
  // What the other search reached is open again; what blocked it still blocks. Copied as one
  // run from the first cell of the ring to its last, the cells between the columns included,
  // which the ring keeps out of the search.
  const std::size_t first = Index(-1, -1), last = Index(max_x_ + 1, max_y_ + 1);
  const std::uint16_t* const from = other.steps_.data();
  std::uint16_t* const to = steps_.data();
  std::size_t i = first;
  // Four cells at a time: a cell of kBlocked becomes kBlocked (0xFFFE), any other kFresh
  // (0xFFFF). A cell is kBlocked when its bits differ from kBlocked's in none; a difference
  // in the low 15 bits carries into the top bit when 0x7FFF is added, one in the top bit is
  // there already.
  constexpr std::uint64_t kLow = 0x7FFF'7FFF'7FFF'7FFFu, kAllBlocked = 0xFFFE'FFFE'FFFE'FFFEu;
  for (; i + 4 <= last + 1; i += 4) {
    std::uint64_t cells;
    std::memcpy(&cells, from + i, sizeof cells);
    const std::uint64_t differ = cells ^ kAllBlocked;
    const std::uint64_t other = (((differ & kLow) + kLow) | differ) & ~kLow;  // top bit set
    cells = kAllBlocked | (other >> 15);
    std::memcpy(to + i, &cells, sizeof cells);
  }
  for (; i <= last; ++i) to[i] = from[i] == kBlocked ? kBlocked : kFresh;
  // The other's start was entered whatever it holds; this search may not enter it if it
  // blocks. (Index 0 is a corner of the ring, never a start.)
  if (other.blocked_start_ != 0) to[other.blocked_start_] = kBlocked;
  Spread(start_x, start_y);
}

void Reach::Spread(std::int64_t start_x, std::int64_t start_y) {
  reached_cells_ = 0;
  blocked_start_ = 0;
  if (start_x < 0 || start_y < 0 || start_x > max_x_ || start_y > max_y_) return;
  // Each cell enters the queue once, when it is first reached, so the queue holds the cells
  // in the order of their steps. One place more than cells: a neighbour is written past the
  // last cell before it is judged.
  queue_.resize(static_cast<std::size_t>((max_x_ + 1) * (max_y_ + 1)) + 1);
  std::uint16_t* const steps = steps_.data();
  std::uint32_t* const queue = queue_.data();
  const auto start =
      static_cast<std::uint32_t>(Index(static_cast<int>(start_x), static_cast<int>(start_y)));
  if (steps[start] == kBlocked) blocked_start_ = start;
  steps[start] = 0;  // whatever the start holds
  queue[0] = start;
  std::size_t end = 1;
  for (std::size_t next = 0; next < end; ++next) {
    const std::uint32_t cell = queue[next];
    const auto after = static_cast<std::uint16_t>(steps[cell] + 1);
    // Without a branch on what the neighbour holds, which in a cave of mixed tiles no
    // processor guesses well: the cell is always written to the queue's end, and the end
    // moves past it only when the cell is new. The ring stops the search at the rectangle's
    // edges.
    auto visit = [&](std::uint32_t neighbour) {
      const bool fresh = steps[neighbour] == kFresh;
      steps[neighbour] = fresh ? after : steps[neighbour];
      queue[end] = neighbour;
      end += fresh;
    };
    visit(cell - kStride);
    visit(cell + kStride);
    visit(cell - 1);
    visit(cell + 1);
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
