// Which half of a mirrored cave a cell lies in: the two halves a mirror pairs cell by cell,
// and the axis, whose cells are their own partners. The fairness figures and the seeded fill
// both split a cave this way.
#pragma once

#include "core/cave.h"
#include "editor/grid_geometry.h"
#include "editor/mirror.h"

namespace cave {

enum class MirrorHalf { kA, kB, kAxis };

// For a cell of the cave's rectangle and a mirror that is on: kAxis when the cell is its own
// partner, kA when it comes before its partner in the mirror's order (left-right: the smaller
// column; top-bottom: the smaller row; point: the smaller column, then the smaller row), else
// kB. A mode of off puts every cell on the axis.
MirrorHalf HalfOf(const TACave& cave, MirrorMode mode, Cell cell);

}  // namespace cave
