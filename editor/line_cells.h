// The cells of a straight line from one cell to another, as a freehand stroke paints them
// when the pointer moves faster than one cell at a time.
#pragma once

#include <vector>

#include "editor/grid_geometry.h"

namespace cave {

// Every cell of the line from `from` to `to`, both included, in order, each step moving to
// a neighbour (across a side or a corner). A line of one cell when they are the same.
std::vector<Cell> LineCells(Cell from, Cell to);

}  // namespace cave
