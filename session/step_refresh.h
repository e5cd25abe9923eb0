// How the window shows what an undo or a redo changed: every change of the step, and no
// more than it changed.
#pragma once

#include "editor/cell_writer.h"

namespace cave {

struct StepRefresh {
  enum class Grid { kNone, kRegion, kWhole };
  Grid grid = Grid::kNone;  // the changed cells' region, or the whole grid
  bool grid_size = false;   // the grid takes the cave's new size first
  bool props = false;       // the panel, the list entry and the preview, the labels with them
  bool labels = false;      // only the eight position and count labels
  bool modes = false;       // the radio buttons: the step's choice, or the user's as it was
};

StepRefresh PlanStepRefresh(const StepChange& change);

}  // namespace cave
