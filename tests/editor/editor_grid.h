// The geometry of the editor's grid as the rule tests take it.
#pragma once

#include "editor/grid_geometry.h"

namespace cave::testing {

// The client area of the editor's grid: 844 x 594 less its two scroll bars.
inline GridGeometry Grid(int left, int top, int columns = 256, int rows = 256) {
  return {left, top, columns, rows, 828, 578};
}

}  // namespace cave::testing
