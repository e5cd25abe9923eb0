/*
 * Builds the note-line texts. StepNote names an undo or a redo through Named, which picks its
 * words by the step's kind. CopyNote and PasteNote describe a copied block's size and cell through
 * BlockAt.
 */
#include "editor/step_note.h"

#include <array>
#include <string_view>

namespace cave {

namespace {

// The number fields in the order a field step keeps them, by the captions beside them.
constexpr std::array<std::string_view, 9> kFieldLabels = {
    "Player 1 Req. Dias", "Player 2 Req. Dias", "Time",     "Growtime", "Stoning", "Delayer",
    "Score/gem",          "Lava grow",          "Lava end",
};

// Sums each change's count, so a run of cells counts by its length. For example, changes of 3 and
// 677 give "680 cells", and a total of 1 gives "1 cell".
std::string CellCount(const EditStep& step) {
  long cells = 0;
  for (const CellChange& change : step.cells) cells += change.count;
  return std::to_string(cells) + (cells == 1 ? " cell" : " cells");
}

std::string Named(const EditStep& step) {
  switch (step.kind) {
    case StepKind::kCells:
      return std::string(step.what.empty() ? "edit" : step.what) + ", " + CellCount(step);
    case StepKind::kFields:
      // The name has its own key. Any other key indexes kFieldLabels and after.values alike, so
      // key 2 gives "Time " followed by the third value.
      if (step.merge_key == kNameFieldKey) return "Cave name " + step.after.Name;
      // A key outside 0 to 8 is named only "field".
      if (step.merge_key >= 0 && step.merge_key < static_cast<int>(kFieldLabels.size())) {
        const auto field = static_cast<std::size_t>(step.merge_key);
        return std::string(kFieldLabels[field]) + " " + std::to_string(step.after.values[field]);
      }
      return "field";
    case StepKind::kModes: {
      // The step is named "counter mode" only when both mode sets are present and their counter
      // modes differ. Otherwise it is named "cave type".
      const bool counter = step.modes_before && step.modes_after &&
                           step.modes_before->counter_mode != step.modes_after->counter_mode;
      return counter ? "counter mode" : "cave type";
    }
    case StepKind::kWhole:
      break;
  }
  // Whole steps fall back to what made them, or to "edit" when that is empty.
  return std::string(step.what.empty() ? "edit" : step.what);
}

}  // namespace

std::string StepNote(const EditStep& step, bool forward) {
  return (forward ? "Redone: " : "Undone: ") + Named(step);
}

namespace {

std::string BlockAt(const CopyBuffer& buffer, const char* where, Cell cell) {
  return std::to_string(buffer.CopyMaxX + 1) + " \u00d7 " + std::to_string(buffer.CopyMaxY + 1) +
         where + std::to_string(cell.x) + ", " + std::to_string(cell.y);
}

}  // namespace

std::string CopyNote(const CopyBuffer& buffer, Cell from) {
  return "Copied " + BlockAt(buffer, " from ", from);
}

std::string PasteNote(const CopyBuffer& buffer, Cell at, bool changed) {
  return "Pasted " + BlockAt(buffer, " at ", at) + (changed ? "" : ": no cell changed");
}

}  // namespace cave
