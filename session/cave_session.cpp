#include "session/cave_session.h"

#include <algorithm>

#include "core/file_io.h"
#include "editor/cell_edits.h"
#include "editor/step_note.h"
#include "exchange/cave_set_file.h"
#include "exchange/cave_set_store.h"
#include "session/panel_rules.h"

namespace cave {

CaveSession::CaveSession(std::string base_dir, SessionViews views, Dialogs& dialogs,
                         FilePort& files)
    : dialogs_(dialogs),
      set_(std::move(base_dir), views, dialogs, files),
      set_files_(set_, *this, dialogs, views, files) {}

void CaveSession::PutBackSelection() {
  if (auto owner = set_.OwnerPosition()) set_.Select(*owner);
  set_.MakeSelectedCurrent();
  press_.Cancel();
  set_.ShowList();
  set_.ShowOwnership();
}

void CaveSession::StoreOrPutBack() {
  try {
    set_.StoreCurrent();
  } catch (...) {
    PutBackSelection();
    throw;
  }
}

WholeWrite CaveSession::Decode(int position, std::string_view what) {
  // The cave is read aside, over a copy of the one in memory (the cells outside its
  // rectangle stay as they were), and goes in whole once read: a default cave that cannot be
  // stored after Yes never takes the place of the cave in memory, which still belongs to its
  // own entry. The view hears of it once it is in memory.
  TACave next = set_.Cave();
  DecodeOutcome outcome = DecodeOutcome::kLoaded;
  try {
    outcome = set_.DecodeAside(next, position);
  } catch (...) {
    StepChange unchanged;
    unchanged.cause = ChangeCause::kPutBack;
    set_.ShowChange(unchanged);
    PutBackSelection();
    throw;
  }
  WholeWrite written = set_.Replace(next, what);
  if (outcome != DecodeOutcome::kDeclined) {
    set_.BelongsTo(position);
    // A damaged file replaced by the default cave is a cave its history never saw: its
    // steps would write the old cave's cells and fields over the new one.
    if (outcome == DecodeOutcome::kReplacedByDefault) {
      history_.Drop(set_.SlotAt(position));
      NoteSetChange();
    }
  } else if (auto owner = set_.OwnerPosition()) {
    set_.Select(*owner);
  } else {
    // No entry owns the cave in memory: the labels describe the entry that stays selected.
    set_.ShowStatus(set_.Selected());
  }
  set_.MakeSelectedCurrent();
  return written;
}

void CaveSession::StartNewSet() {
  set_files_.ForgetSetFile();
  history_.Clear();
  set_.StartAfresh();
  set_.ShowList();
  TACave fresh = set_.DefaultCave();
  set_.Encode(fresh, 0);
  set_.ShowChange(set_.Replace(fresh).change);
  // A new set is in no file, but holds nothing of the user's yet.
  MarkSaved();
}

void CaveSession::StartUp() { StartNewSet(); }

void CaveSession::NameLeft(const std::string& name) {
  if (!set_.CaveEditable()) return;
  TACave& cave = set_.EditedCave();
  CaveFields before = FieldsOf(cave);
  cave.Name = name;
  Record(FieldStep(kNameFieldKey, std::move(before), FieldsOf(cave)));
  set_.SetSelectedEntryText(name);
  set_.ShowList();
}

void CaveSession::Apply(const std::string& name, const std::string& width,
                        const std::string& height) {
  if (!set_.CaveEditable()) return;
  set_.SetSelectedEntryText(name);
  set_.ShowList();
  TACave next = set_.Cave();
  ApplySizeAndName(next, name, width, height);
  CellWriter walls(next);
  DoCaveBounds(walls);
  // The counts follow the cells: a new border or a smaller cave changes what the cave holds.
  RecountTiles(next);
  WholeWrite written = set_.Replace(next, "Apply");
  written.change.cause = ChangeCause::kApply;
  set_.ShowChange(written.change);
  Record(std::move(written.step));
}

std::uint8_t CaveSession::AddCaveEntry(const std::string& text) {
  // A slot given out again starts with no history of the cave it held before.
  const std::uint8_t slot = set_.InsertAfterSelected(text);
  history_.Drop(slot);
  set_.ShowList();
  return slot;
}

void CaveSession::Add() {
  if (set_.Count() >= kMaxCaves) return;
  set_.StoreCurrent();
  StepChange change;
  set_.AllOrNothing([&] {
    AddCaveEntry({});
    TACave fresh = set_.DefaultCave();
    set_.Encode(fresh, set_.CurrentIndex());
    change = set_.Replace(fresh).change;
  });
  NoteSetChange();
  set_.ShowChange(change);
}

void CaveSession::Delete() {
  if (!dialogs_.AskYesNo(kDeleteQuestion)) return;
  if (set_.Count() < 2) return;
  const int p = set_.Selected();
  history_.Drop(set_.Remove(p));
  NoteSetChange();
  set_.Select(p < set_.Count() ? p : p - 1);
  set_.ShowChange(Decode(set_.Selected()).change);
}

void CaveSession::Reset() {
  if (!dialogs_.AskYesNo(kResetQuestion)) return;
  const int p = set_.Selected();
  const bool own_entry = set_.OwnerSlot() == set_.SlotAt(p);
  WholeWrite written;
  set_.AllOrNothing([&] {
    TACave fresh = set_.DefaultCave();
    set_.Encode(fresh, p);
    written = set_.Replace(fresh, "Reset");
  });
  // A reset of the cave in memory is a step of its history; a reset of an entry whose cave
  // is not in memory writes its slot from outside the history, which then goes.
  if (own_entry) {
    Record(std::move(written.step));
  } else {
    history_.Drop(set_.SlotAt(p));
    NoteSetChange();
  }
  set_.MakeSelectedCurrent();
  set_.ShowChange(written.change);
}

void CaveSession::Reload() {
  if (!dialogs_.AskYesNo(kReloadQuestion)) return;
  const int p = set_.Selected();
  const bool own_entry = set_.OwnerSlot() == set_.SlotAt(p);
  WholeWrite written = Decode(p, "Reload");
  if (own_entry && set_.OwnerSlot() == set_.SlotAt(set_.Selected()))
    Record(std::move(written.step));
  set_.ShowChange(written.change);
}

void CaveSession::NewSet() {
  if (!dialogs_.AskYesNo(kNewSetQuestion)) return;
  set_files_.KeepLastSession();
  StartNewSet();
  MarkSaved();
}

void CaveSession::PressList(MouseButton button, int entry_under_pointer) {
  if (ListPressHeld()) return;
  if (button == MouseButton::kLeft) SelectByPointer(entry_under_pointer);
  CaveListMouseDown(button);
}

void CaveSession::SelectByPointer(int position) {
  if (position < 0 || position >= set_.Count()) return;
  set_.Select(position);
  set_.ShowList();
}

void CaveSession::CaveListMouseDown(MouseButton button) {
  if (!press_.Begin(button, set_.Selected(), changes_)) return;
  StoreOrPutBack();
  set_.MakeSelectedCurrent();
  press_.StartDrag();
}

void CaveSession::PointerOverList(bool left_button_held, int entry_under_pointer) {
  if (left_button_held && LeftPressHeld()) SelectByPointer(entry_under_pointer);
  CaveListMouseMove(left_button_held);
}

void CaveSession::CaveListMouseMove(bool left_button_held) {
  const std::optional<int> from = press_.DragTo(left_button_held, set_.Selected());
  if (!from) return;
  set_.Move(*from, set_.Selected());
  NoteSetChange();
  set_.ShowList();
}

void CaveSession::CaveListMouseUp(MouseButton button) {
  if (!press_.End(button)) return;
  // An edit made while the press was held (a field left from the keyboard) is stored before
  // another cave takes the memory.
  if (press_.ChangedSince(changes_)) StoreOrPutBack();
  set_.ShowChange(Decode(set_.Selected()).change);
}

void CaveSession::SwitchTo(int position) {
  if (ListPressHeld() || position < 0 || position >= set_.Count() || position == set_.Selected())
    return;
  set_.Select(position);
  CaveListMouseDown();
  CaveListMouseUp();
  press_.StopDrag();
}

std::string DuplicateName(const std::string& name) {
  return (name + kDuplicateSuffix).substr(0, kMaxNameLength);
}

void CaveSession::Duplicate() {
  // Only the cave in memory under its own entry is copied: a cave no entry owns is none.
  if (ListPressHeld() || set_.Count() >= kMaxCaves || set_.OwnerPosition() != set_.Selected())
    return;
  set_.StoreCurrent();
  TACave copy = set_.Cave();
  copy.Name = DuplicateName(copy.Name);
  StepChange change;
  set_.AllOrNothing([&] {
    AddCaveEntry({});
    set_.Encode(copy, set_.CurrentIndex());
    change = set_.Replace(copy).change;
  });
  NoteSetChange();
  set_.ShowChange(change);
}

// ---- the history ------------------------------------------------------------------------

void CaveSession::NoteChange() {
  ++changes_;
  if (on_change_) on_change_();
}

void CaveSession::NoteSetChange() {
  ++set_changes_;
  NoteChange();
}

bool CaveSession::HasUnsavedChanges() const {
  if (set_changes_ != saved_set_changes_) return true;
  // Each cave is as saved when its history stands where it stood at the Save: undone or
  // redone back to it counts as saved.
  for (int p = 0; p < set_.Count(); ++p) {
    const std::uint8_t slot = set_.SlotAt(p);
    if (history_.State(slot) != saved_states_[slot]) return true;
  }
  return false;
}

void CaveSession::MarkSaved() {
  saved_set_changes_ = set_changes_;
  for (int slot = 0; slot < 256; ++slot)
    saved_states_[std::size_t(slot)] = history_.State(static_cast<std::uint8_t>(slot));
}

void CaveSession::Record(EditStep step) {
  if (!set_.OwnerSlot()) return;
  const bool changed = !step.Empty();
  history_.Record(*set_.OwnerSlot(), std::move(step));
  if (changed) NoteChange();
}

void CaveSession::CellsEdited(CellPatch patch) {
  set_.ShowChange(EditChange(patch));
  Record(CellStep(std::move(patch)));
}

void CaveSession::ModesChosen(const PanelModes& chosen) {
  TACave& cave = set_.EditedCave();
  EditStep step = ModesStep(ModesOf(cave), chosen, cave);
  PutModes(cave, chosen);
  Record(std::move(step));
}

std::int32_t CaveSession::NumberFieldLeft(int field, const std::string& text) {
  TACave& cave = set_.EditedCave();
  auto values = ValueFields(cave);
  if (field < 0 || field >= static_cast<int>(values.size())) return 0;
  std::int32_t& value = *values[std::size_t(field)];
  if (!set_.CaveEditable()) return value;
  CaveFields before = FieldsOf(cave);
  value = NumericFieldValue(text);
  Record(FieldStep(field, std::move(before), FieldsOf(cave)));
  return value;
}

bool CaveSession::Undo() { return TakeStep(false); }

bool CaveSession::Redo() { return TakeStep(true); }

bool CaveSession::TakeStep(bool forward) {
  const std::optional<std::uint8_t> owner = set_.OwnerSlot();
  if (ListPressHeld() || !owner) return false;
  const EditStep* step = forward ? history_.Redo(*owner) : history_.Undo(*owner);
  if (step == nullptr) return false;
  CellWriter writer(set_.EditedCave());
  StepChange change = writer.Restore(*step, forward);
  change.note = StepNote(*step, forward);
  set_.ShowChange(change);
  NoteChange();
  return true;
}

}  // namespace cave
