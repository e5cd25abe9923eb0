// The keyboard's cell cursor in the grid: the arrow keys move it over every cell of the
// cave, the outer ring included, stopping at the edges; a mouse press puts it on the pressed
// cell and hides it, and the next arrow key shows it and moves it from there. It starts on
// the top-left inner cell (1, 1), hidden.
#pragma once

#include <optional>

#include "core/cave.h"
#include "editor/grid_geometry.h"

namespace cave {

class CellCursor {
 public:
  Cell At() const { return at_; }
  bool Shown() const { return shown_; }

  // Shows the cursor and moves it a cell, kept within the cave's rectangle.
  void Step(const TACave& cave, int dx, int dy);
  // A mouse press: on the pressed cell (when it is a cell), hidden.
  void PressAt(Cell cell);
  // Kept within the cave after its size changed.
  void Clamp(const TACave& cave);

 private:
  Cell at_{1, 1};
  bool shown_ = false;
};

// The scroll position that brings a cell into full view with as little movement as
// possible; the same position when it is in view already.
ScrollPosition ScrollToShow(const GridGeometry& g, Cell cell);

}  // namespace cave
