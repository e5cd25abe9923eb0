#include "editor/cell_writer.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace cave {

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

void CellWriter::AppendEach(int index, TileCode before, TileCode after, int count) {
  // A single-cell Append carries on the run before it while that run stays below
  // kGridCells - 1 cells; then it starts another.
  constexpr int kLongest = kGridCells - 1;
  if (!changes_.empty()) {
    CellChange& last = changes_.back();
    if (last.before == before && last.after == after && last.count < kLongest &&
        int{last.index} + last.count == index) {
      const int taken = std::min(count, kLongest - last.count);
      last.count = static_cast<std::uint16_t>(last.count + taken);
      index += taken;
      count -= taken;
    }
  }
  while (count > 0) {
    const int taken = std::min(count, kLongest);
    changes_.push_back(
        {static_cast<std::uint16_t>(index), before, after, static_cast<std::uint16_t>(taken)});
    index += taken;
    count -= taken;
  }
}

void CellWriter::MarkWritten(int first, int last) {
  for (int w = first / 64; w <= last / 64; ++w) {
    const int from = std::max(first, w * 64) - w * 64;
    const int to = std::min(last, w * 64 + 63) - w * 64;
    const std::uint64_t ones =
        to - from == 63 ? ~std::uint64_t{0} : ((std::uint64_t{1} << (to - from + 1)) - 1) << from;
    written_twice_ = written_twice_ || (written_[std::size_t(w)] & ones) != 0;
    written_[std::size_t(w)] |= ones;
  }
}

void CellWriter::MoveCounts(TileCode from, TileCode to, std::int32_t cells) {
  if (std::int32_t* count = CountOf(cave_, from)) *count -= cells;
  if (std::int32_t* count = CountOf(cave_, to)) *count += cells;
}

void CellWriter::Begin() {
  if (changes_.empty()) before_ = FieldsOf(cave_);
  open_ = true;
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
  if (counted) MoveCounts(cell, tile, 1);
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
  MarkWritten(x * kGridSide + top, x * kGridSide + bottom);
  // Cells that held one tile one after another make one change, and their counts move at
  // once: a flood fill over space is a few long runs.
  TileCode* column = &cave_.Cells[std::size_t(x * kGridSide)];
  bool changed = false;
  for (int y = top; y <= bottom;) {
    const TileCode old = column[y];
    int end = y + 1;
    while (end <= bottom && column[end] == old) ++end;
    if (old != tile) {
      const int n = end - y;
      Append(static_cast<std::uint16_t>(x * kGridSide + y), old, tile,
             static_cast<std::uint16_t>(n));
      std::memset(column + y, tile, static_cast<std::size_t>(n));
      MoveCounts(old, tile, n);
      changed = true;
    }
    y = end;
  }
  if (changed) region_ = Union(region_, {x, top, x + 1, bottom + 1});
}

namespace {

// The end of the run of cells equal to column[from - 1] that goes on from `from`, at most
// `end`: eight cells compared at a time.
int RunEnd(const TileCode* column, int from, int end) {
  const TileCode tile = column[from - 1];
  if constexpr (std::endian::native == std::endian::little) {
    const std::uint64_t all_tile = 0x0101010101010101ULL * tile;
    for (; from + 8 <= end; from += 8) {
      std::uint64_t cells;
      std::memcpy(&cells, column + from, sizeof cells);
      if (cells != all_tile) return from + std::countr_zero(cells ^ all_tile) / 8;
    }
  }
  while (from < end && column[from] == tile) ++from;
  return from;
}

}  // namespace

bool CellWriter::PutEach(int x, int top, int bottom, TileCode tile) {
  if (x < 0 || x >= kGridSide) return false;
  top = std::max(top, 0);
  bottom = std::min(bottom, kGridSide - 1);
  TileCode* column = &cave_.Cells[std::size_t(x * kGridSide)];
  bool changed = false;
  for (int y = top; y <= bottom;) {
    const TileCode old = column[y];
    const int end = RunEnd(column, y + 1, bottom + 1);
    if (old != tile) {
      // Only the cells that change are written, as Put writes them.
      const int n = end - y;
      const int first = x * kGridSide + y;
      MarkWritten(first, first + n - 1);
      AppendEach(first, old, tile, n);
      MoveCounts(old, tile, n);
      std::memset(column + y, tile, static_cast<std::size_t>(n));
      region_ = Union(region_, {x, y, x + 1, end});
      changed = true;
    }
    y = end;
  }
  return changed;
}

bool CellWriter::PutColumn(int x, int top, std::span<const TileCode> tiles) {
  if (x < 0 || x >= kGridSide || top < 0 || top >= kGridSide) return false;
  const int bottom = std::min(top + static_cast<int>(tiles.size()), kGridSide) - 1;
  TileCode* const column = &cave_.Cells[std::size_t(x * kGridSide)];
  // Which rows change, one bit a row, and how the counts move, found without a branch on
  // each cell: in a column of mixed tiles whether a cell changes cannot be guessed. The counts
  // of four rows in a row go to four tables, so that a cell does not wait for the count the
  // cell above it just moved.
  constexpr int kWords = kGridSide / 64;
  constexpr int kTables = 4;
  std::array<std::uint64_t, kWords> changes{};
  std::array<std::array<std::int32_t, 256>, kTables> moved_by_row{};
  for (int y = top; y <= bottom; ++y) {
    const TileCode tile = tiles[static_cast<std::size_t>(y - top)];
    const TileCode old = column[y];
    const bool differs = old != tile;
    changes[static_cast<std::size_t>(y / 64)] |= std::uint64_t{differs} << (y % 64);
    std::array<std::int32_t, 256>& moved = moved_by_row[static_cast<std::size_t>(y % kTables)];
    moved[old] -= differs;
    moved[tile] += differs;
  }
  int first_changed = kGridSide, last_changed = -1;
  for (int w = 0; w < kWords; ++w) {
    const std::uint64_t bits = changes[static_cast<std::size_t>(w)];
    if (bits == 0) continue;
    first_changed = std::min(first_changed, w * 64 + std::countr_zero(bits));
    last_changed = w * 64 + 63 - std::countl_zero(bits);
  }
  if (last_changed < 0) return false;
  // A column is four whole words of the written bits.
  for (int w = 0; w < kWords; ++w) {
    std::uint64_t& word = written_[static_cast<std::size_t>(x * kWords + w)];
    written_twice_ = written_twice_ || (word & changes[static_cast<std::size_t>(w)]) != 0;
    word |= changes[static_cast<std::size_t>(w)];
  }
  // The changed cells in order, each as its own Put would append it.
  for (int w = 0; w < kWords; ++w) {
    for (std::uint64_t bits = changes[static_cast<std::size_t>(w)]; bits != 0; bits &= bits - 1) {
      const int y = w * 64 + std::countr_zero(bits);
      Append(static_cast<std::uint16_t>(x * kGridSide + y), column[y],
             tiles[static_cast<std::size_t>(y - top)]);
    }
  }
  std::memcpy(column + top, tiles.data(), static_cast<std::size_t>(bottom - top + 1));
  for (std::size_t code = 0; code < 256; ++code) {
    std::int32_t moved = 0;
    for (const auto& table : moved_by_row) moved += table[code];
    if (moved == 0) continue;
    if (std::int32_t* count = CountOf(cave_, static_cast<TileCode>(code))) *count += moved;
  }
  region_ = Union(region_, {x, first_changed, x + 1, last_changed + 1});
  return true;
}

CellPatch CellWriter::Finish() {
  open_ = false;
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

void CellWriter::Discard() {
  open_ = false;
  written_.fill(0);
  changes_.clear();
  written_twice_ = false;
  region_ = {};
  before_ = FieldsOf(cave_);
}

void CellWriter::WriteGrid(const CellGrid& grid) {
  for (int x = 0; x < kGridSide; ++x) {
    TileCode* column = &cave_.Cells[std::size_t(x * kGridSide)];
    const TileCode* wanted = &grid[std::size_t(x * kGridSide)];
    if (std::memcmp(column, wanted, kGridSide) == 0) continue;
    int top = 0;
    while (column[top] == wanted[top]) ++top;
    int bottom = kGridSide - 1;
    while (column[bottom] == wanted[bottom]) --bottom;
    std::memcpy(column + top, wanted + top, static_cast<std::size_t>(bottom - top + 1));
    region_ = Union(region_, {x, top, x + 1, bottom + 1});
  }
}

void CellWriter::PutBack(int x, int top, int bottom, TileCode tile) {
  TileCode* column = &cave_.Cells[std::size_t(x * kGridSide)];
  bool changed = false;
  for (int y = top; y <= bottom; ++y) {
    changed = changed || column[y] != tile;
    column[y] = tile;
  }
  if (changed) region_ = Union(region_, {x, top, x + 1, bottom + 1});
}

StepChange CellWriter::Restore(const EditStep& step, bool forward) {
  Discard();
  const CaveFields was = before_;
  if (step.Whole()) WriteGrid(forward ? *step.grid_after : *step.grid_before);
  for (const CellChange& c : step.cells) {
    // A change runs down a column and on into the next.
    const int end = std::min<int>(int{c.index} + c.count, kGridCells);
    for (int from = c.index; from < end;) {
      const int x = from / kGridSide;
      const int to = std::min(end, (x + 1) * kGridSide);
      PutBack(x, from % kGridSide, (to - 1) % kGridSide, forward ? c.after : c.before);
      from = to;
    }
  }
  // The fields as the step has them, the counts among them: they are exact, whatever the
  // cells' writes moved.
  PutFields(cave_, forward ? step.after : step.before);
  StepChange change = ChangeBetween(was, FieldsOf(cave_), region_);
  change.whole = step.kind == StepKind::kWhole;
  if (step.modes_before) change.modes = forward ? step.modes_after : step.modes_before;
  Discard();
  return change;
}

WholeWrite CellWriter::ReplaceWhole(const TACave& next, std::string_view what) {
  Discard();
  WholeWrite written{WholeStep(cave_, next, what), {}};
  WriteGrid(next.Cells);
  // The fields, the counts among them, as next has them: no cell's write moved them.
  PutFields(cave_, written.step.after);
  written.change = ChangeBetween(written.step.before, written.step.after, region_);
  written.change.cause = ChangeCause::kReplace;
  written.change.whole = true;
  Discard();
  return written;
}

}  // namespace cave
