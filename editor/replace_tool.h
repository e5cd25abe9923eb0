// Ctrl + Shift + left press: every inner cell holding the pressed cell's tile takes the
// current tile, never mirrored; a player's or exit tile paints the pressed cell only. The
// release paints nothing.
#pragma once

#include "editor/tool_context.h"

namespace cave {

class ReplaceTool : public Tool {
 public:
  explicit ReplaceTool(ToolContext& context) : context_(context) {}

  void Press(MouseButton button, Cell cell, KeyModifiers modifiers) override;

 private:
  ToolContext& context_;
};

}  // namespace cave
