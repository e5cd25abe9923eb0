// The selection tool: any button's press starts a selection at the cell the last left press
// or release left behind; a left drag grows it right and down, outlined in lime over the
// grey of its last place; the release outlines it in red. Copy and paste act on it.
#pragma once

#include "editor/tool_context.h"

namespace cave {

class SelectionTool : public Tool {
 public:
  explicit SelectionTool(ToolContext& context) : context_(context) {}

  void Press(MouseButton button, Cell cell, KeyModifiers modifiers) override;
  void Move(Cell cell) override;
  void Release(Cell cell) override;
  bool Selects() const override { return true; }

 private:
  ToolContext& context_;
};

}  // namespace cave
