// Ctrl + left press: the pressed cell's tile becomes the tool, as a click on it in the
// palette makes it. A press off the cave picks nothing; the release paints nothing.
#pragma once

#include "editor/tool_context.h"

namespace cave {

class PickTool : public Tool {
 public:
  explicit PickTool(ToolContext& context) : context_(context) {}

  void Press(MouseButton button, Cell cell, KeyModifiers modifiers) override;

 private:
  ToolContext& context_;
};

}  // namespace cave
