// The one writer of a cave's cells. Every edit (a freehand step, a click, a filled
// rectangle, a flood fill, a replace, a paste, the border walls, a mirrored copy of any of
// them), every undo and redo and every whole cave put in memory writes through it: a write that
// changes nothing is skipped, the counts follow the tiles where the edit keeps them, and what
// changed is gathered into a patch until Finish hands it over.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "editor/cave_patch.h"
#include "editor/edit_step.h"
#include "editor/step_change.h"

namespace cave {

// A whole cave written at once: the step of the history that takes it back and does it
// again, and what changed.
struct WholeWrite {
  EditStep step;
  StepChange change;
};

class CellWriter {
 public:
  explicit CellWriter(TACave& cave);

  TACave& Cave() { return cave_; }
  const TACave& Cave() const { return cave_; }

  // Starts an edit: the fields as they are now are its "before". Nothing pending is lost.
  void Begin();
  // An edit has begun and is not yet finished.
  bool Open() const { return open_; }

  // Puts a tile into a cell of the 256 x 256 grid, moving the counts from the old tile to
  // the new one when counted. Returns whether the cell changed.
  bool Put(int x, int y, TileCode tile, bool counted = true);

  // Puts a tile into cells top..bottom of column x, counted: the same as a Put for each,
  // done at once for the long runs of a flood fill.
  void PutRun(int x, int top, int bottom, TileCode tile);

  // Puts a tile into cells top..bottom of column x, counted, with just what a Put of each
  // cell in turn leaves (the same patch, region and counts), a run of cells that held one
  // tile at a time. Returns whether any cell changed.
  bool PutEach(int x, int top, int bottom, TileCode tile);

  // Puts tiles[i] into cell top + i of column x, counted, with just what a Put of each cell
  // in turn leaves: a column of mixed tiles, as a fill with chances draws it, at once. Cells
  // past the grid's last row are left out. Returns whether any cell changed.
  bool PutColumn(int x, int top, std::span<const TileCode> tiles);

  // The patch gathered since the last Finish: each cell once, with its tile before the
  // first write and after the last, and the fields as they were then and are now.
  CellPatch Finish();
  // The region written since the last Finish.
  const CellRegion& Region() const { return region_; }

  // Puts the cave back as it was before the step (forward false) or as the step left it:
  // its cells through this writer, then its fields. Returns what changed; nothing is kept
  // for a Finish.
  StepChange Restore(const EditStep& step, bool forward);

  // Makes the cave equal to next, field for field and cell for cell (those outside its
  // rectangle too, the counts as next has them): one whole-cave write, as Apply, Reset,
  // Reload, a Load, an Import or a copy put a cave in memory. Returns the whole-cave step
  // named what and the change, kReplace; nothing is kept for a Finish.
  WholeWrite ReplaceWhole(const TACave& next, std::string_view what = {});

 private:
  // Cells that held one tile now hold another: the counts move with them.
  void MoveCounts(TileCode from, TileCode to, std::int32_t cells);
  // Adds a changed cell, to the run before it when it carries on that run.
  void Append(std::uint16_t index, TileCode before, TileCode after, std::uint16_t count = 1);
  // Adds count cells from index on that changed alike, as the same number of single-cell
  // Appends would.
  void AppendEach(int index, TileCode before, TileCode after, int count);
  // Marks cells first..last (cave indices, both included) written.
  void MarkWritten(int first, int last);
  // Writes every cell that differs from the grid's, a column at a time, uncounted; the
  // region grows to hold them.
  void WriteGrid(const CellGrid& grid);
  // Writes a run of one column as a step puts it back: no change is kept and no count
  // moves (the step's fields hold the counts); the region grows as PutRun's would.
  void PutBack(int x, int top, int bottom, TileCode tile);
  // Forgets what was written since the last Finish.
  void Discard();

  TACave& cave_;
  CaveFields before_;
  std::vector<CellChange> changes_;  // every write, in order, as runs
  CellRegion region_;
  // One bit a cell: written since the last Finish. A cell written twice makes Finish merge.
  std::array<std::uint64_t, kGridCells / 64> written_{};
  bool written_twice_ = false;
  bool open_ = false;
};

}  // namespace cave
