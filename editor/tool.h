// One tool of the grid: what a press, the moves while a button is held and the release do,
// in cells; a key it answers while it works; and what it shows as a preview. Every cell a
// tool writes goes through the writer of the ToolContext it was made with.
#pragma once

#include <vector>

#include "core/tile_codes.h"
#include "editor/edit_view.h"
#include "editor/grid_geometry.h"

namespace cave {

// The keys held with a click.
struct KeyModifiers {
  bool shift = false;
  bool control = false;
};

// The keys a tool may answer while it works.
enum class ToolKey { kEscape, kEnter, kSpace, kLeft, kRight, kUp, kDown };

class Tool {
 public:
  virtual ~Tool() = default;
  // A button went down on a cell ((-1, -1) off the cells).
  virtual void Press(MouseButton /*button*/, Cell /*cell*/, KeyModifiers /*modifiers*/) {}
  // The pointer moved onto a cell while the tool's button is held.
  virtual void Move(Cell /*cell*/) {}
  // The tool's button came up on a cell.
  virtual void Release(Cell /*cell*/) {}
  // A key while the tool is current; true when the tool used it.
  virtual bool Key(ToolKey /*key*/, KeyModifiers /*modifiers*/) { return false; }
  // Drops the work in progress, writing nothing.
  virtual void Cancel() {}
  // The cells the work in progress would write, with their tiles.
  virtual std::vector<PreviewCell> Preview() const { return {}; }
  // The selection tool: copy and paste act, painting does not.
  virtual bool Selects() const { return false; }
};

}  // namespace cave
