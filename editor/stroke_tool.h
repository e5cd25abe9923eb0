// The right button's stroke: while it is held, the cell under the pointer is painted with
// the current tile, and every cell on the line from where the stroke was before; the whole
// stroke from press to release is one step.
#pragma once

#include <optional>

#include "editor/tool_context.h"

namespace cave {

class StrokeTool : public Tool {
 public:
  StrokeTool(ToolContext& context, const ButtonState& buttons)
      : context_(context), buttons_(buttons) {}

  void Press(MouseButton button, Cell cell, KeyModifiers modifiers) override;
  // Paints while the right button is held; nothing while the selection tool is chosen.
  void Move(Cell cell) override;
  void Release(Cell cell) override;
  // The next move paints from the cell under the pointer, not along a line from a cell the
  // pointer never left (after a change of zoom).
  void LoseTrack() { at_.reset(); }

 private:
  ToolContext& context_;
  const ButtonState& buttons_;
  std::optional<Cell> at_;  // the last cell of the stroke
};

}  // namespace cave
