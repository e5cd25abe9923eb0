// Ctrl + left drag from inside the selection (with the selection tool): the block follows
// the pointer in whole cells, shown over the grid, and the release writes it at its new
// place, clearing the old place's cells that the new place does not cover; with Shift too
// the old place stays (a copy). A release on the press cell selects that cell and moves
// nothing; Escape while the button is held, or a release off the cave, writes nothing.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "editor/block_move.h"
#include "editor/tool_context.h"

namespace cave {

class MoveTool : public Tool {
 public:
  explicit MoveTool(ToolContext& context) : context_(context) {}

  void Press(MouseButton button, Cell cell, KeyModifiers modifiers) override;
  void Move(Cell cell) override;
  void Release(Cell cell) override;
  bool Key(ToolKey key, KeyModifiers modifiers) override;
  void Cancel() override { move_.reset(); }
  std::vector<PreviewCell> Preview() const override;
  bool Selects() const override { return true; }

  // Moves (or with copy duplicates) the selected block by one step at once, as a drag
  // would: one undo step. Returns the note, empty when the cave takes no edits.
  std::string MoveSelected(Cell by, bool copy);
  // What the last move said, taken once.
  std::string TakeNote() { return std::exchange(note_, {}); }

 private:
  void Write(const BlockMove& move);

  ToolContext& context_;
  std::optional<BlockMove> move_;  // the block picked up, while the button is held
  Cell from_{0, 0};                // the press cell
  std::string note_;
};

}  // namespace cave
