// The cells a tool's preview shows over the grid, and what a new preview changes on the
// screen: the cells that leave it are drawn again as the cave holds them, the cells that
// join it or show another tile are drawn with their preview tile, and no other cell.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "editor/tool.h"

namespace cave {

class PreviewLayer {
 public:
  PreviewLayer();

  struct Change {
    std::vector<Cell> restore;      // drawn as the cave holds them
    std::vector<PreviewCell> draw;  // drawn with their preview tile
  };

  // Shows the next preview in place of the one shown; cells off the 256 x 256 grid are
  // dropped, and of a cell given twice the last tile counts.
  Change Show(const std::vector<PreviewCell>& next);
  // The cells shown, each once.
  const std::vector<PreviewCell>& Cells() const { return shown_; }
  std::optional<TileCode> TileAt(Cell cell) const;
  bool Empty() const { return shown_.empty(); }

 private:
  std::vector<PreviewCell> shown_;
  std::vector<std::int16_t> shown_at_;  // a cell's preview tile, -1 for none
  std::vector<std::int16_t> next_at_;   // the same for the preview being shown, between uses
};

}  // namespace cave
