// The one writer of a cave's cells. Every edit (a freehand step, a click, a filled
// rectangle, a flood fill, a replace, a paste, the border walls, a mirrored copy of any of
// them, an undo) writes through it: a write that changes nothing is skipped, the counts
// follow the tiles where the edit keeps them, and what changed is gathered into a patch
// until Finish hands it over.
#pragma once

#include <array>
#include <memory>

#include "editor/cave_patch.h"

namespace cave {

class CellWriter {
 public:
  explicit CellWriter(TACave& cave);

  TACave& Cave() { return cave_; }
  const TACave& Cave() const { return cave_; }

  // Starts an edit: the fields as they are now are its "before". Nothing pending is lost.
  void Begin();

  // Puts a tile into a cell of the 256 x 256 grid, moving the counts from the old tile to
  // the new one when counted. Returns whether the cell changed.
  bool Put(int x, int y, TileCode tile, bool counted = true);

  // The patch gathered since the last Finish: each cell once, with its tile before the
  // first write and after the last, and the fields as they were then and are now.
  CellPatch Finish();
  // Whether anything was written since the last Finish.
  bool Pending() const { return !changes_.empty() || FieldsOf(cave_) != before_; }
  // The region written since the last Finish.
  const CellRegion& Region() const { return region_; }

 private:
  TACave& cave_;
  CaveFields before_;
  std::vector<CellChange> changes_;
  CellRegion region_;
  // Where each cell's change stands in changes_, valid while its stamp is the current one.
  std::unique_ptr<std::array<std::uint32_t, kGridCells>> stamp_;
  std::unique_ptr<std::array<std::uint32_t, kGridCells>> position_;
  std::uint32_t generation_ = 1;
};

}  // namespace cave
