// What the note line says after an undo or a redo: "Undone: flood fill, 680 cells",
// "Redone: Time 222".
#pragma once

#include <string>

#include "editor/edit_step.h"
#include "editor/grid_geometry.h"
#include "editor/selection.h"

namespace cave {

// The step named by what made it (a stroke, a click, a rectangle, a flood fill, a replace, a
// paste, Apply, Reset, Reload), by the field it set and the value it set it to, or by the
// radio group it changed; a step of cells with how many cells it changed.
std::string StepNote(const EditStep& step, bool forward);

// "Copied 7 × 4 from 3, 5": the copied block's size and its top-left cell (UTF-8).
std::string CopyNote(const CopyBuffer& buffer, Cell from);
// "Pasted 7 × 4 at 27, 8", with ": no cell changed" when the paste changed nothing.
std::string PasteNote(const CopyBuffer& buffer, Cell at, bool changed);

}  // namespace cave
