// The lines that name the cell under the pointer: the cell itself and, with a mirror mode on,
// the cell its mirror would paint.
#pragma once

#include <optional>
#include <string>

#include "core/cave.h"
#include "editor/drag_shape.h"
#include "editor/grid_geometry.h"
#include "editor/mirror.h"

namespace cave {

// "Cell 12, 7: 1 Ground": the cell's place, its code and its tile's name ("Cell 3, 4: 99, no
// tile" for a code that is no tile). Empty for no cell.
std::string CellLine(const TACave& cave, Cell cell);

// The cell line while no cell is named: "Zoom: 12 px a cell".
std::string ZoomLine(int pitch);

// The mirror mode's line, "Mirror: left-right"; with the pointer over a cell of the cave's
// rectangle and a mode on, the mirrored cell follows: "Mirror: left-right → 27, 7" (UTF-8).
std::string MirrorLine(const TACave& cave, MirrorMode mode, std::optional<Cell> pointer);

// The mirror line named first by the shape of a left drag: "Outline · Mirror: left-right";
// as it is for the rectangle.
std::string WithShape(DragShape shape, std::string mirror_line);

}  // namespace cave
