/*
 * Turns a left drag into a shape edit. Press records the pointer's cell, Move follows it while
 * that cell is set, and Preview and PreviewBetween show what Runs would paint from the context's
 * press cell. Release clears the held cell and calls Draw, which writes the runs through the
 * context's writer as one committed step.
 */
#include "editor/shape_tool.h"

#include "editor/cell_edits.h"

namespace cave {

std::optional<std::vector<ColumnRun>> ShapeTool::Runs(Cell press, Cell to) const {
  const TACave& cave = context_.cave;
  // Nothing is drawn when the cave takes no edits or either end is kNoCell.
  if (!context_.editable || press == kNoCell || to == kNoCell) return std::nullopt;
  // The rectangle is drawn only between two inner cells; an outline or a line writes those
  // of its cells that are inner, wherever its ends lie.
  if (shape_ == DragShape::kRectangle &&
      (!IsInnerCell(cave, to.x, to.y) || !IsInnerCell(cave, press.x, press.y)))
    return std::nullopt;
  return ShapeRuns(shape_, press, to, context_.tile);
}

void ShapeTool::Press(MouseButton /*button*/, Cell cell, KeyModifiers /*modifiers*/) { at_ = cell; }

void ShapeTool::Move(Cell cell) {
  if (at_) at_ = cell;
}

std::vector<PreviewCell> ShapeTool::Preview() const {
  if (!at_) return {};
  return PreviewBetween(context_.press_cell, *at_);
}

std::vector<PreviewCell> ShapeTool::PreviewBetween(Cell press, Cell to) const {
  const auto runs = Runs(press, to);
  if (!runs) return {};
  return PaintedCells(context_.cave, *runs, context_.tile, context_.mirror);
}

void ShapeTool::Release(Cell release) {
  at_.reset();
  Draw(context_.press_cell, release);
}

void ShapeTool::Draw(Cell press, Cell release) {
  const auto found = Runs(press, release);
  if (!found) return;
  const std::vector<ColumnRun>& runs = *found;
  // When the runs come down to the release cell alone, each cell is drawn as it is painted and the
  // step is committed as "click" with no redraw. Any other shape is painted without drawing and
  // redrawn once, at Commit.
  const bool one_cell = runs.size() == 1 && runs[0].top == runs[0].bottom &&
                        runs[0].x == release.x && runs[0].top == release.y;
  // Any open stroke is committed first as its own step, so it is not merged into this shape's
  // patch.
  context_.EndStroke();
  context_.writer.Begin();
  if (one_cell) {
    context_.Paint(runs, context_.tile, context_.mirror, true);
    context_.Commit(false, "click");
    return;
  }
  context_.Paint(runs, context_.tile, context_.mirror, false);
  // The names are indexed by shape_'s underlying value, so their order must follow DragShape's
  // enumerators.
  static constexpr const char* kNames[] = {"rectangle", "outline", "line"};
  context_.Commit(true, kNames[static_cast<int>(shape_)]);
}

}  // namespace cave
