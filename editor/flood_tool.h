// Shift + left press: the region of the pressed cell's tile that the cell's four
// neighbours join takes the current tile, mirrored in a mirror mode; a player's or exit
// tile paints the pressed cell only. The release paints nothing.
#pragma once

#include "editor/tool_context.h"

namespace cave {

class FloodTool : public Tool {
 public:
  explicit FloodTool(ToolContext& context) : context_(context) {}

  void Press(MouseButton button, Cell cell, KeyModifiers modifiers) override;

 private:
  ToolContext& context_;
};

}  // namespace cave
