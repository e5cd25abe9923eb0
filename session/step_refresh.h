// How the window shows a change of the cave in memory (an edit, an undo or a redo, a whole
// cave put in): every change it made, and no more.
#pragma once

#include "editor/step_change.h"

namespace cave {

struct StepRefresh {
  enum class Grid { kNone, kRegion, kWhole };
  Grid grid = Grid::kNone;  // the changed cells' region, or the whole grid
  bool grid_size = false;   // the grid takes the cave's new size first
  bool props = false;       // the panel, the list entry and the preview, the labels with them
  bool labels = false;      // only the eight position and count labels
  bool modes = false;       // the radio buttons: the change's choice, or the user's as it was
  bool scroll = false;      // the grid scrolls to the changed cells when none is in view
  bool note = false;        // the note line names the step
};

StepRefresh PlanStepRefresh(const StepChange& change);

}  // namespace cave
