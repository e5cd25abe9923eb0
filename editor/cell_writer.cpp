#include "editor/cell_writer.h"

namespace cave {

CellWriter::CellWriter(TACave& cave)
    : cave_(cave),
      before_(FieldsOf(cave)),
      stamp_(std::make_unique<std::array<std::uint32_t, kGridCells>>()),
      position_(std::make_unique<std::array<std::uint32_t, kGridCells>>()) {
  stamp_->fill(0);
}

void CellWriter::Begin() {
  if (changes_.empty()) before_ = FieldsOf(cave_);
}

bool CellWriter::Put(int x, int y, TileCode tile, bool counted) {
  if (x < 0 || y < 0 || x >= kGridSide || y >= kGridSide) return false;
  TileCode& cell = cave_.Cell(x, y);
  if (cell == tile) return false;
  const auto index = static_cast<std::uint16_t>(x * kGridSide + y);
  if ((*stamp_)[index] == generation_) {
    changes_[(*position_)[index]].after = tile;
  } else {
    (*stamp_)[index] = generation_;
    (*position_)[index] = static_cast<std::uint32_t>(changes_.size());
    changes_.push_back({index, cell, tile});
  }
  if (counted) {
    if (std::int32_t* count = CountOf(cave_, cell)) --*count;
    if (std::int32_t* count = CountOf(cave_, tile)) ++*count;
  }
  cell = tile;
  region_ = Union(region_, {x, y, x + 1, y + 1});
  return true;
}

CellPatch CellWriter::Finish() {
  CellPatch patch;
  // A cell written back to its first tile is no change.
  for (const CellChange& c : changes_) {
    if (c.before != c.after) patch.cells.push_back(c);
  }
  patch.region = region_;
  patch.before = std::move(before_);
  patch.after = FieldsOf(cave_);
  changes_.clear();
  region_ = {};
  before_ = patch.after;
  if (++generation_ == 0) {
    stamp_->fill(0);
    generation_ = 1;
  }
  return patch;
}

}  // namespace cave
