// Moving or duplicating the selected block by a whole number of cells, through PaintRuns:
// the old place (for a move) and its mirror take Space where the new place does not cover
// them, then the block and its mirror are written at the new place, a later write winning.
// Cells of the outer ring neither move nor clear.
#pragma once

#include <string>
#include <vector>

#include "editor/cell_writer.h"
#include "editor/mirror.h"
#include "editor/selection.h"
#include "editor/tool.h"

namespace cave {

struct BlockMove {
  Selection block;    // the block where it was picked up
  Cell by{0, 0};      // how far it goes, in columns and rows
  bool copy = false;  // the old place is left as it was
};

// The block's inner cells with their tiles, at the new place (those that land on inner
// cells), followed in a mirror mode by their mirror cells with the mirrored tile: what the
// move writes last, and what its preview shows.
std::vector<PreviewCell> MovedCells(const TACave& cave, const BlockMove& move, MirrorMode mirror);

// Writes the move through the writer (its edit begun by the caller). Returns whether a
// cell changed.
bool WriteBlockMove(CellWriter& writer, const BlockMove& move, MirrorMode mirror);

// The selection after the move: the block at its new place.
Selection MovedSelection(const BlockMove& move);

// "Moved 7 × 4 by 2, 0" or "Duplicated 7 × 4 to 12, 5" (UTF-8), for the note line; the
// undo step is named the same in lower case.
std::string MoveNote(const BlockMove& move);
std::string MoveStepName(const BlockMove& move);

}  // namespace cave
