// What the note line says after an undo or a redo: "Undone: flood fill, 680 cells",
// "Redone: Time 222".
#pragma once

#include <string>

#include "editor/edit_step.h"

namespace cave {

// The step named by what made it (a stroke, a click, a rectangle, a flood fill, a replace, a
// paste, Apply, Reset, Reload), by the field it set and the value it set it to, or by the
// radio group it changed; a step of cells with how many cells it changed.
std::string StepNote(const EditStep& step, bool forward);

}  // namespace cave
