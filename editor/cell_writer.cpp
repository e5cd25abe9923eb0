#include "editor/cell_writer.h"

#include <algorithm>
#include <cstring>

namespace cave {

namespace {

// Which of the four counts a tile adds to: stones, gems, skulls, ghosts, or 4 for none.
constexpr std::array<std::uint8_t, 256> CountIndexes() {
  std::array<std::uint8_t, 256> indexes{};
  for (int code = 0; code < 256; ++code) {
    std::uint8_t i = 4;
    if (code == kStone) i = 0;
    if (code == kGem) i = 1;
    if (code >= kFirstSkull && code <= kLastSkull) i = 2;
    if (code >= kFirstGhost && code <= kLastGhost) i = 3;
    indexes[std::size_t(code)] = i;
  }
  return indexes;
}
constexpr std::array<std::uint8_t, 256> kCountIndex = CountIndexes();

}  // namespace

CellWriter::CellWriter(TACave& cave) : cave_(cave), before_(FieldsOf(cave)) {}

void CellWriter::Append(std::uint16_t index, TileCode before, TileCode after, std::uint16_t count) {
  if (!changes_.empty()) {
    CellChange& last = changes_.back();
    if (last.before == before && last.after == after &&
        std::size_t{last.count} + count < kGridCells &&
        std::size_t{last.index} + last.count == index) {
      last.count = static_cast<std::uint16_t>(last.count + count);
      return;
    }
  }
  changes_.push_back({index, before, after, count});
}

void CellWriter::Begin() {
  if (changes_.empty()) before_ = FieldsOf(cave_);
}

bool CellWriter::Put(int x, int y, TileCode tile, bool counted) {
  if (x < 0 || y < 0 || x >= kGridSide || y >= kGridSide) return false;
  const auto index = static_cast<std::uint16_t>(x * kGridSide + y);
  TileCode& cell = cave_.Cells[index];
  if (cell == tile) return false;
  std::uint64_t& word = written_[index / 64];
  const std::uint64_t bit = std::uint64_t{1} << (index % 64);
  written_twice_ = written_twice_ || (word & bit) != 0;
  word |= bit;
  Append(index, cell, tile);
  if (counted) {
    std::int32_t* counts[5] = {&cave_.StoneCount, &cave_.GemCount, &cave_.SkullCount,
                               &cave_.GhostCount, nullptr};
    std::int32_t ignored = 0;
    counts[4] = &ignored;
    --*counts[kCountIndex[cell]];
    ++*counts[kCountIndex[tile]];
  }
  cell = tile;
  region_ = Union(region_, {x, y, x + 1, y + 1});
  return true;
}

void CellWriter::PutRun(int x, int top, int bottom, TileCode tile) {
  if (x < 0 || x >= kGridSide) return;
  top = std::max(top, 0);
  bottom = std::min(bottom, kGridSide - 1);
  if (top > bottom) return;
  // Cells written before in this patch make Finish merge.
  const int first = x * kGridSide + top;
  const int last = x * kGridSide + bottom;
  for (int w = first / 64; w <= last / 64; ++w) {
    const int from = std::max(first, w * 64) - w * 64;
    const int to = std::min(last, w * 64 + 63) - w * 64;
    const std::uint64_t ones =
        to - from == 63 ? ~std::uint64_t{0} : ((std::uint64_t{1} << (to - from + 1)) - 1) << from;
    written_twice_ = written_twice_ || (written_[std::size_t(w)] & ones) != 0;
    written_[std::size_t(w)] |= ones;
  }
  // Cells that held one tile one after another make one change, and their counts move at
  // once: a flood fill over space is a few long runs.
  TileCode* column = &cave_.Cells[std::size_t(x * kGridSide)];
  std::array<std::int32_t, 5> moved{};
  std::int32_t changed = 0;
  for (int y = top; y <= bottom;) {
    const TileCode old = column[y];
    int end = y + 1;
    while (end <= bottom && column[end] == old) ++end;
    if (old != tile) {
      const int n = end - y;
      Append(static_cast<std::uint16_t>(x * kGridSide + y), old, tile,
             static_cast<std::uint16_t>(n));
      std::memset(column + y, tile, static_cast<std::size_t>(n));
      moved[kCountIndex[old]] += n;
      changed += n;
    }
    y = end;
  }
  const std::int32_t stones = moved[0], gems = moved[1], skulls = moved[2], ghosts = moved[3];
  cave_.StoneCount += (tile == kStone ? changed : 0) - stones;
  cave_.GemCount += (tile == kGem ? changed : 0) - gems;
  cave_.SkullCount += (kCountIndex[tile] == 2 ? changed : 0) - skulls;
  cave_.GhostCount += (kCountIndex[tile] == 3 ? changed : 0) - ghosts;
  if (changed > 0) region_ = Union(region_, {x, top, x + 1, bottom + 1});
}

CellPatch CellWriter::Finish() {
  CellPatch patch;
  if (!written_twice_) {
    patch.cells.assign(changes_.begin(), changes_.end());
  } else {
    // A cell keeps the tile before its first write and after its last; one written back to
    // its first tile is no change.
    std::vector<CellChange> merged;
    std::vector<std::int32_t> at(kGridCells, -1);
    for (const CellChange& run : changes_) {
      for (std::uint16_t k = 0; k < run.count; ++k) {
        const std::uint16_t index = static_cast<std::uint16_t>(run.index + k);
        if (at[index] < 0) {
          at[index] = static_cast<std::int32_t>(merged.size());
          merged.push_back({index, run.before, run.after});
        } else {
          merged[std::size_t(at[index])].after = run.after;
        }
      }
    }
    for (const CellChange& c : merged) {
      if (c.before != c.after) patch.cells.push_back(c);
    }
  }
  written_.fill(0);
  changes_.clear();
  written_twice_ = false;
  patch.region = region_;
  patch.before = std::move(before_);
  patch.after = FieldsOf(cave_);
  region_ = {};
  before_ = patch.after;
  return patch;
}

}  // namespace cave
