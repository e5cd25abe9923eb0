#include "session/cave_session.h"

#include <algorithm>

#include "core/file_io.h"
#include "editor/cell_edits.h"
#include "editor/step_note.h"
#include "exchange/cave_set_file.h"
#include "exchange/cave_set_store.h"
#include "session/cave_session_adapter.h"
#include "session/panel_rules.h"
#include "session/step_refresh.h"

namespace cave {

CaveSession::CaveSession(std::string base_dir, SessionViews views, Dialogs& dialogs,
                         FilePort& files)
    : view_(views),
      dialogs_(dialogs),
      adapter_(std::make_unique<StoreAdapter>(*this)),
      store_(std::move(base_dir), *adapter_, files),
      set_files_(*this, files) {}

CaveSession::~CaveSession() = default;

CaveSession::Snapshot CaveSession::Take() const {
  return {entries_,
          store_.Slots(),
          selected_,
          store_.CurrentIndex(),
          owner_slot_,
          view_.props.CheckedCounterMode(),
          view_.props.CheckedCaveKind(),
          cave_};
}

void CaveSession::Restore(const Snapshot& before) {
  entries_ = before.entries;
  store_.Slots() = before.slot_table;
  selected_ = before.selected;
  store_.SetCurrentIndex(before.current_index);
  owner_slot_ = before.owner_slot;
  StepChange change = Replace(before.cave).change;
  change.cause = ChangeCause::kPutBack;
  change.modes = PanelModes{before.counter_mode, before.cave_kind};
  ShowList();
  ShowOwnership();
  ShowChange(change);
}

void CaveSession::AllOrNothing(const std::function<void()>& steps) {
  const Snapshot before = Take();
  try {
    steps();
  } catch (...) {
    Restore(before);
    throw;
  }
}

std::optional<int> CaveSession::OwnerPosition() const {
  if (!owner_slot_) return std::nullopt;
  for (int p = 0; p < Count(); ++p) {
    if (store_.Slots()[p] == *owner_slot_) return p;
  }
  return std::nullopt;
}

void CaveSession::PutBackSelection() {
  if (auto owner = OwnerPosition()) selected_ = *owner;
  store_.SetCurrentIndex(static_cast<std::uint8_t>(selected_));
  press_.Cancel();
  ShowList();
  ShowOwnership();
}

void CaveSession::ShowOwnership() {
  view_.notes.ShowNote(NoteLine::kUnownedCave, CaveEditable() ? std::string() : kUnownedCaveNote);
  view_.props.SetCaveEditable(CaveEditable());
}

void CaveSession::ShowList() { view_.set.ShowList(entries_, selected_); }

void CaveSession::SetSelectedEntryText(const std::string& text) {
  // A cave that no entry owns (a damaged one was declined after its own entry went) never
  // lends its name to the entry that stays selected.
  if (owner_slot_ && selected_ < Count()) entries_[std::size_t(selected_)] = text;
}

void CaveSession::RefreshProps() {
  SetSelectedEntryText(cave_.Name);
  view_.props.ShowProps();
  ShowList();
  ShowOwnership();
}

void CaveSession::Encode(int position) { Encode(cave_, position); }

void CaveSession::Encode(TACave& cave, int position) {
  store_.EncodeLevel(cave, position);
  owner_slot_ = store_.Slots()[position];
}

WholeWrite CaveSession::Replace(const TACave& next, std::string_view what) {
  CellWriter writer(cave_);
  return writer.ReplaceWhole(next, what);
}

TACave CaveSession::DefaultCave() const {
  TACave cave = cave_;
  GridPort shown_later;
  CreateDefaultCave(cave, shown_later);
  return cave;
}

void CaveSession::StoreCurrent() {
  if (auto owner = OwnerPosition()) Encode(*owner);
}

void CaveSession::StoreOrPutBack() {
  try {
    StoreCurrent();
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
  TACave next = cave_;
  DecodeOutcome outcome = DecodeOutcome::kLoaded;
  reading_aside_ = true;
  try {
    outcome = store_.DecodeLevel(next, position);
  } catch (...) {
    reading_aside_ = false;
    StepChange unchanged;
    unchanged.cause = ChangeCause::kPutBack;
    ShowChange(unchanged);
    PutBackSelection();
    throw;
  }
  reading_aside_ = false;
  WholeWrite written = Replace(next, what);
  if (outcome != DecodeOutcome::kDeclined) {
    owner_slot_ = store_.Slots()[position];
    // A damaged file replaced by the default cave is a cave its history never saw: its
    // steps would write the old cave's cells and fields over the new one.
    if (outcome == DecodeOutcome::kReplacedByDefault) {
      history_.Drop(*owner_slot_);
      NoteSetChange();
    }
  } else if (auto owner = OwnerPosition()) {
    selected_ = *owner;
  } else {
    // No entry owns the cave in memory: the labels describe the entry that stays selected.
    store_.ShowStatus(selected_);
  }
  store_.SetCurrentIndex(static_cast<std::uint8_t>(selected_));
  return written;
}

void CaveSession::StartNewSet() {
  set_files_.ForgetSetFile();
  view_.set.SetReplaced();
  history_.Clear();
  entries_.assign(1, "Default");
  store_.Slots().ResetSlots();
  selected_ = 0;
  store_.SetCurrentIndex(0);
  owner_slot_.reset();
  ShowList();
  TACave fresh = DefaultCave();
  Encode(fresh, 0);
  ShowChange(Replace(fresh).change);
  // A new set is in no file, but holds nothing of the user's yet.
  MarkSaved();
}

void CaveSession::StartUp() { StartNewSet(); }

void CaveSession::NameLeft(const std::string& name) {
  if (!CaveEditable()) return;
  CaveFields before = FieldsOf(cave_);
  cave_.Name = name;
  Record(FieldStep(kNameFieldKey, std::move(before), FieldsOf(cave_)));
  SetSelectedEntryText(name);
  ShowList();
}

void CaveSession::Apply(const std::string& name, const std::string& width,
                        const std::string& height) {
  if (!CaveEditable()) return;
  SetSelectedEntryText(name);
  ShowList();
  TACave next = cave_;
  ApplySizeAndName(next, name, width, height);
  CellWriter walls(next);
  DoCaveBounds(walls);
  // The counts follow the cells: a new border or a smaller cave changes what the cave holds.
  RecountTiles(next);
  WholeWrite written = Replace(next, "Apply");
  written.change.cause = ChangeCause::kApply;
  ShowChange(written.change);
  Record(std::move(written.step));
}

void CaveSession::AddCaveEntry() {
  const int p = selected_;
  store_.Slots().InsertSlotEntry(p, Count());
  entries_.insert(entries_.begin() + p + 1, std::string());
  // A slot given out again starts with no history of the cave it held before.
  history_.Drop(store_.Slots().AllocateSlot(p + 1));
  selected_ = p + 1;
  store_.SetCurrentIndex(static_cast<std::uint8_t>(p + 1));
  ShowList();
}

void CaveSession::Add() {
  if (Count() >= kMaxCaves) return;
  StoreCurrent();
  StepChange change;
  AllOrNothing([&] {
    AddCaveEntry();
    TACave fresh = DefaultCave();
    Encode(fresh, store_.CurrentIndex());
    change = Replace(fresh).change;
  });
  NoteSetChange();
  ShowChange(change);
}

void CaveSession::Delete() {
  if (!dialogs_.AskYesNo(kDeleteQuestion)) return;
  if (Count() < 2) return;
  const int p = selected_;
  const std::uint8_t freed = store_.Slots()[p];
  history_.Drop(freed);
  store_.Slots().RemoveSlotEntry(p, Count());
  if (owner_slot_ == freed) owner_slot_.reset();
  entries_.erase(entries_.begin() + p);
  NoteSetChange();
  selected_ = p < Count() ? p : p - 1;
  ShowChange(Decode(selected_).change);
}

void CaveSession::Reset() {
  if (!dialogs_.AskYesNo(kResetQuestion)) return;
  const bool own_entry = owner_slot_ == store_.Slots()[selected_];
  WholeWrite written;
  AllOrNothing([&] {
    TACave fresh = DefaultCave();
    Encode(fresh, selected_);
    written = Replace(fresh, "Reset");
  });
  // A reset of the cave in memory is a step of its history; a reset of an entry whose cave
  // is not in memory writes its slot from outside the history, which then goes.
  if (own_entry) {
    Record(std::move(written.step));
  } else {
    history_.Drop(store_.Slots()[selected_]);
    NoteSetChange();
  }
  store_.SetCurrentIndex(static_cast<std::uint8_t>(selected_));
  ShowChange(written.change);
}

void CaveSession::Reload() {
  if (!dialogs_.AskYesNo(kReloadQuestion)) return;
  const bool own_entry = owner_slot_ == store_.Slots()[selected_];
  WholeWrite written = Decode(selected_, "Reload");
  if (own_entry && owner_slot_ == store_.Slots()[selected_]) Record(std::move(written.step));
  ShowChange(written.change);
}

void CaveSession::NewSet() {
  if (!dialogs_.AskYesNo(kNewSetQuestion)) return;
  KeepLastSession();
  StartNewSet();
  MarkSaved();
}

void CaveSession::PressList(MouseButton button, int entry_under_pointer) {
  if (ListPressHeld()) return;
  if (button == MouseButton::kLeft) SelectByPointer(entry_under_pointer);
  CaveListMouseDown(button);
}

void CaveSession::SelectByPointer(int position) {
  if (position < 0 || position >= Count()) return;
  selected_ = position;
  ShowList();
}

void CaveSession::CaveListMouseDown(MouseButton button) {
  if (!press_.Begin(button, selected_, changes_)) return;
  StoreOrPutBack();
  store_.SetCurrentIndex(static_cast<std::uint8_t>(selected_));
  press_.StartDrag();
}

void CaveSession::PointerOverList(bool left_button_held, int entry_under_pointer) {
  if (left_button_held && LeftPressHeld()) SelectByPointer(entry_under_pointer);
  CaveListMouseMove(left_button_held);
}

void CaveSession::CaveListMouseMove(bool left_button_held) {
  const std::optional<int> from = press_.DragTo(left_button_held, selected_);
  if (!from) return;
  const int q = selected_;
  store_.Slots().MoveSlotEntry(*from, q, Count());
  std::string moved = std::move(entries_[std::size_t(*from)]);
  entries_.erase(entries_.begin() + *from);
  entries_.insert(entries_.begin() + q, std::move(moved));
  NoteSetChange();
  ShowList();
}

void CaveSession::CaveListMouseUp(MouseButton button) {
  if (!press_.End(button)) return;
  // An edit made while the press was held (a field left from the keyboard) is stored before
  // another cave takes the memory.
  if (press_.ChangedSince(changes_)) StoreOrPutBack();
  ShowChange(Decode(selected_).change);
}

void CaveSession::SwitchTo(int position) {
  if (ListPressHeld() || position < 0 || position >= Count() || position == selected_) return;
  selected_ = position;
  CaveListMouseDown();
  CaveListMouseUp();
  press_.StopDrag();
}

std::string DuplicateName(const std::string& name) {
  return (name + kDuplicateSuffix).substr(0, kMaxNameLength);
}

void CaveSession::Duplicate() {
  // Only the cave in memory under its own entry is copied: a cave no entry owns is none.
  if (ListPressHeld() || Count() >= kMaxCaves || OwnerPosition() != selected_) return;
  StoreCurrent();
  TACave copy = cave_;
  copy.Name = DuplicateName(cave_.Name);
  StepChange change;
  AllOrNothing([&] {
    AddCaveEntry();
    Encode(copy, store_.CurrentIndex());
    change = Replace(copy).change;
  });
  NoteSetChange();
  ShowChange(change);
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
  for (int p = 0; p < Count(); ++p) {
    const std::uint8_t slot = store_.Slots()[p];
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
  if (!owner_slot_) return;
  const bool changed = !step.Empty();
  history_.Record(*owner_slot_, std::move(step));
  if (changed) NoteChange();
}

void CaveSession::CellsEdited(CellPatch patch) {
  ShowChange(EditChange(patch));
  Record(CellStep(std::move(patch)));
}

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

std::optional<Bytes> CaveSession::EntryRecord(int position) {
  if (position < 0 || position >= Count()) return std::nullopt;
  Bytes record;
  if (OwnerPosition() == position) {
    store_.RecordOf(cave_, record);
    return record;
  }
  const std::string path = store_.SlotFilePath(store_.Slots()[position]);
  try {
    if (!store_.Files().IsFile(path)) return std::nullopt;
    store_.Files().ReadInto(path, record, kMaxRecordSize);
  } catch (const FileError&) {
    return std::nullopt;
  }
  return record;
}

bool CaveSession::Undo() { return TakeStep(false); }

bool CaveSession::Redo() { return TakeStep(true); }

bool CaveSession::TakeStep(bool forward) {
  if (ListPressHeld() || !owner_slot_) return false;
  const EditStep* step = forward ? history_.Redo(*owner_slot_) : history_.Undo(*owner_slot_);
  if (step == nullptr) return false;
  CellWriter writer(cave_);
  StepChange change = writer.Restore(*step, forward);
  change.note = StepNote(*step, forward);
  ShowChange(change);
  NoteChange();
  return true;
}

void CaveSession::ShowChange(const StepChange& change) {
  const PanelModes shown{view_.props.CheckedCounterMode(), view_.props.CheckedCaveKind()};
  const StepRefresh plan = PlanStepRefresh(change);
  if (plan.grid_size) view_.grid.SetGridSize(cave_.Columns(), cave_.Rows());
  if (plan.props) RefreshProps();
  if (plan.labels) view_.props.ShowPosAndCounts();
  if (plan.modes) {
    const PanelModes put = change.modes.value_or(shown);
    view_.props.SetCheckedModes(put.counter_mode.value_or(kNoChoice),
                                put.cave_kind.value_or(kNoChoice));
  }
  if (plan.grid == StepRefresh::Grid::kWhole) {
    view_.grid.RepaintGrid();
  } else if (plan.grid == StepRefresh::Grid::kRegion) {
    view_.grid.RedrawCells(change.region);
  }
  if (plan.scroll) view_.grid.ShowCells(change.region);
  if (plan.note) view_.notes.ShowNote(NoteLine::kStep, change.note);
  view_.grid.ChangeShown(change);
}

// ---- the check ---------------------------------------------------------------------------

std::vector<CaveWarnings> CaveSession::CheckAll() {
  const std::optional<int> owner = OwnerPosition();
  const CaveInMemory in_memory{owner.value_or(0), cave_};
  return checks_.CheckAll(store_, Count(), owner ? &in_memory : nullptr);
}

}  // namespace cave
