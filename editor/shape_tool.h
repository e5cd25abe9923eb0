// The left click and drag with a tile: the release draws the shape chosen with L, from the
// press cell to the release cell (the rectangle, its outline or a line), shown as a preview
// while the button is held. A player's or exit tile paints the release cell only; with the
// rectangle, a release up or left of the press paints the release cell only and a rectangle
// up-right or down-left paints nothing.
#pragma once

#include <optional>

#include "editor/drag_shape.h"
#include "editor/tool_context.h"

namespace cave {

class ShapeTool : public Tool {
 public:
  explicit ShapeTool(ToolContext& context) : context_(context) {}

  void Press(MouseButton button, Cell cell, KeyModifiers modifiers) override;
  void Move(Cell cell) override;
  void Release(Cell cell) override;
  void Cancel() override { at_.reset(); }
  std::vector<PreviewCell> Preview() const override;

  void CycleShape() { shape_ = NextShape(shape_); }
  DragShape Shape() const { return shape_; }

  // Draws the shape from press to release at once, as a release there would: one step.
  void Draw(Cell press, Cell release);
  // The cells a drag from press to the cell given would write, with their tiles.
  std::vector<PreviewCell> PreviewBetween(Cell press, Cell to) const;

 private:
  // The cells from press to the cell given; nothing when the cave takes no edits, an end is
  // off the cells, or for the rectangle an end is not inner.
  std::optional<std::vector<ColumnRun>> Runs(Cell press, Cell to) const;

  ToolContext& context_;
  DragShape shape_ = DragShape::kRectangle;
  std::optional<Cell> at_;  // the pointer's cell while the button is held
};

}  // namespace cave
