// The cave session's edit history: the steps each edit of the cave in memory records, and
// undo and redo, which show the cave again as the step left it.
#include <algorithm>

#include "session/cave_session.h"
#include "session/panel_rules.h"

namespace cave {

void CaveSession::NoteChange() {
  ++changes_;
  if (on_change_) on_change_();
}

void CaveSession::Record(EditStep step) {
  if (!owner_slot_) return;
  const bool changed = !step.Empty();
  history_.Record(*owner_slot_, std::move(step));
  if (changed) NoteChange();
}

void CaveSession::CellsEdited(CellPatch patch) { Record(CellStep(std::move(patch))); }

void CaveSession::ModesChosen(const PanelModes& before, const PanelModes& after) {
  Record(ModesStep(before, after, cave_));
}

std::int32_t CaveSession::NumberFieldLeft(int field, const std::string& text) {
  auto values = ValueFields(cave_);
  if (field < 0 || field >= static_cast<int>(values.size())) return 0;
  std::int32_t& value = *values[std::size_t(field)];
  if (!CaveEditable()) return value;
  CaveFields before = FieldsOf(cave_);
  value = NumericFieldValue(text);
  Record(FieldStep(field, std::move(before), FieldsOf(cave_)));
  return value;
}

bool CaveSession::Undo() { return TakeStep(false); }

bool CaveSession::Redo() { return TakeStep(true); }

bool CaveSession::TakeStep(bool forward) {
  if (ListPressHeld() || !owner_slot_) return false;
  const EditStep* step = forward ? history_.Redo(*owner_slot_) : history_.Undo(*owner_slot_);
  if (step == nullptr) return false;
  ShowStep(*step, forward);
  NoteChange();
  return true;
}

namespace {

// Whether the fields differ in more than the counts and the players' positions, which go
// with the cells.
bool MoreThanCountsDiffer(const CaveFields& a, CaveFields b) {
  b.counts = a.counts;
  b.positions = a.positions;
  return !(a == b);
}

}  // namespace

void CaveSession::ShowStep(const EditStep& step, bool forward) {
  // What the step changed is judged by the cave before and after it, not by the step's own
  // record: whatever it puts back is shown.
  const CaveFields was = FieldsOf(cave_);
  const PanelModes shown{view_.CheckedCounterMode(), view_.CheckedCaveKind()};
  ApplyStep(cave_, step, forward);
  const CaveFields now = FieldsOf(cave_);
  if (!step.Whole() && !step.modes_before && !MoreThanCountsDiffer(was, now)) {
    view_.ShowPosAndCounts();
    view_.RedrawCells(step.region);
    return;
  }
  const bool resized = was.MaxX != now.MaxX || was.MaxY != now.MaxY;
  if (resized) view_.SetGridSize(cave_.Columns(), cave_.Rows());
  RefreshProps();
  // The panel shows the cave's own counter mode and kind; the buttons keep what the user
  // chose unless the step is that choice.
  const std::optional<PanelModes>& modes = forward ? step.modes_after : step.modes_before;
  const PanelModes put = modes ? *modes : shown;
  view_.SetCheckedModes(put.counter_mode.value_or(kNoChoice), put.cave_kind.value_or(kNoChoice));
  if (step.Whole() || resized) {
    view_.RepaintGrid();
  } else if (!step.region.empty()) {
    view_.RedrawCells(step.region);
  }
}

}  // namespace cave
