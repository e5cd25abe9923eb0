// What a change of the cave in memory changed and how it came about (an edit, a step of the
// history, a whole cave put in), so that the view shows all of it through one function.
#pragma once

#include <optional>
#include <string>

#include "editor/cave_patch.h"
#include "editor/edit_step.h"

namespace cave {

// How a change came about, which decides what is shown besides the cells.
enum class ChangeCause {
  kStep,     // an undo or a redo: scrolled to and named on the note line
  kEdit,     // a tool's edit: the grid editor drew its cells and labels as it wrote them
  kApply,    // Apply: the panel already holds what the user typed
  kReplace,  // another cave put in memory: loaded, reset, made, imported or copied
  kPutBack,  // the cave as it was before an operation that failed half-way
};

struct StepChange {
  ChangeCause cause = ChangeCause::kStep;
  CellRegion region;     // the cells that changed
  bool whole = false;    // a step of the whole cave: everything is shown again
  bool resized = false;  // the cave's width or height
  bool fields = false;   // a field besides the counts and the players' positions
  bool name = false;     // the name, which the list entry shows too
  // The radio buttons as the change leaves them, when it is their choice.
  std::optional<PanelModes> modes;
  // What the note line says of an undo or a redo.
  std::string note;
};

// The change from one set of fields to another, the cells of region changed too.
StepChange ChangeBetween(const CaveFields& was, const CaveFields& now, const CellRegion& region);

// What a finished edit of the grid changed.
StepChange EditChange(const CellPatch& patch);

}  // namespace cave
