// The lines that name the cell under the pointer: the cell itself and, with a mirror mode on,
// the cell its mirror would paint.
#pragma once

#include <optional>
#include <string>

#include "core/cave.h"
#include "editor/grid_geometry.h"
#include "editor/mirror.h"

namespace cave {

// "Cell 12, 7: Ground (1)": the cell's place, its tile's name and code. Empty for no cell.
std::string CellLine(const TACave& cave, Cell cell);

// The mirror mode's line, "Mirror: left-right"; with the pointer over a cell of the cave's
// rectangle and a mode on, the mirrored cell follows: "Mirror: left-right → 27, 7" (UTF-8).
std::string MirrorLine(const TACave& cave, MirrorMode mode, std::optional<Cell> pointer);

}  // namespace cave
