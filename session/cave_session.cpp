#include "session/cave_session.h"

#include <algorithm>
#include <ctime>

#include "core/file_io.h"
#include "editor/cell_edits.h"
#include "exchange/cave_set_file.h"
#include "exchange/cave_set_store.h"
#include "exchange/set_backups.h"
#include "exchange/version1_cave.h"
#include "session/cave_session_adapter.h"
#include "session/panel_rules.h"
#include "session/step_refresh.h"

namespace cave {

CaveSession::CaveSession(std::string base_dir, SessionView& view, Dialogs& dialogs, FilePort& files)
    : view_(view),
      dialogs_(dialogs),
      adapter_(std::make_unique<StoreAdapter>(*this)),
      store_(std::move(base_dir), *adapter_, files),
      recovery_(store_.BaseDir() + "Temporary/", files) {}

CaveSession::~CaveSession() = default;

struct CaveSession::Snapshot {
  std::vector<std::string> entries;
  SlotTable slots;
  int selected = 0;
  std::uint8_t current_index = 0;
  std::optional<std::uint8_t> owner_slot;
  std::optional<std::uint8_t> counter_mode;
  std::optional<std::uint8_t> cave_kind;
  TACave cave;
};

CaveSession::Snapshot CaveSession::Take() const {
  return {entries_,
          store_.Slots(),
          selected_,
          store_.CurrentIndex(),
          owner_slot_,
          view_.CheckedCounterMode(),
          view_.CheckedCaveKind(),
          cave_};
}

void CaveSession::Restore(const Snapshot& before) {
  entries_ = before.entries;
  store_.Slots() = before.slots;
  selected_ = before.selected;
  store_.SetCurrentIndex(before.current_index);
  owner_slot_ = before.owner_slot;
  cave_ = before.cave;
  view_.SetCheckedModes(before.counter_mode.value_or(kNoChoice),
                        before.cave_kind.value_or(kNoChoice));
  ShowList();
  ShowOwnership();
  view_.SetGridSize(cave_.Columns(), cave_.Rows());
  view_.RepaintGrid();
}

template <typename Steps>
void CaveSession::AllOrNothing(Steps&& steps) {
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
  view_.ShowNote(NoteLine::kUnownedCave, CaveEditable() ? std::string() : kUnownedCaveNote);
  view_.SetCaveEditable(CaveEditable());
}

void CaveSession::ShowList() { view_.ShowList(entries_, selected_); }

void CaveSession::SetSelectedEntryText(const std::string& text) {
  // A cave that no entry owns (a damaged one was declined after its own entry went) never
  // lends its name to the entry that stays selected.
  if (owner_slot_ && selected_ < Count()) entries_[std::size_t(selected_)] = text;
}

void CaveSession::RefreshProps() {
  SetSelectedEntryText(cave_.Name);
  view_.ShowProps();
  ShowList();
  ShowOwnership();
}

void CaveSession::Encode(int position) {
  store_.EncodeLevel(cave_, position);
  owner_slot_ = store_.Slots()[position];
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

void CaveSession::Decode(int position) {
  // A default cave that cannot be stored after Yes must not take the place of the cave in
  // memory, which still belongs to its own entry.
  const TACave before = cave_;
  DecodeOutcome outcome = DecodeOutcome::kLoaded;
  try {
    outcome = store_.DecodeLevel(cave_, position);
  } catch (...) {
    cave_ = before;
    view_.SetGridSize(cave_.Columns(), cave_.Rows());
    view_.RepaintGrid();
    PutBackSelection();
    throw;
  }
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
}

void CaveSession::StartNewSet() {
  view_.SetReplaced();
  history_.Clear();
  entries_.assign(1, "Default");
  store_.Slots().ResetSlots();
  selected_ = 0;
  store_.SetCurrentIndex(0);
  owner_slot_.reset();
  ShowList();
  CreateDefaultCave(cave_, view_);
  Encode(0);
  RefreshProps();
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
  const TACave before = cave_;
  SetSelectedEntryText(name);
  ShowList();
  const ApplyResult taken = ApplySizeAndName(cave_, name, width, height);
  if (taken.width_taken || taken.height_taken) view_.SetGridSize(cave_.Columns(), cave_.Rows());
  CellWriter writer(cave_);
  DoCaveBounds(writer);
  view_.RepaintGrid();
  // The counts follow the cells: a new border or a smaller cave changes what the cave holds.
  RecountTiles(cave_);
  view_.ShowPosAndCounts();
  Record(WholeStep(before, cave_));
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
  AllOrNothing([&] {
    AddCaveEntry();
    CreateDefaultCave(cave_, view_);
    Encode(store_.CurrentIndex());
  });
  NoteSetChange();
  RefreshProps();
  view_.RepaintGrid();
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
  Decode(selected_);
  RefreshProps();
  view_.RepaintGrid();
}

void CaveSession::Reset() {
  if (!dialogs_.AskYesNo(kResetQuestion)) return;
  const TACave before = cave_;
  const bool own_entry = owner_slot_ == store_.Slots()[selected_];
  AllOrNothing([&] {
    CreateDefaultCave(cave_, view_);
    Encode(selected_);
  });
  // A reset of the cave in memory is a step of its history; a reset of an entry whose cave
  // is not in memory writes its slot from outside the history, which then goes.
  if (own_entry) {
    Record(WholeStep(before, cave_));
  } else {
    history_.Drop(store_.Slots()[selected_]);
    NoteSetChange();
  }
  store_.SetCurrentIndex(static_cast<std::uint8_t>(selected_));
  view_.RepaintGrid();
  RefreshProps();
}

void CaveSession::Reload() {
  if (!dialogs_.AskYesNo(kReloadQuestion)) return;
  const TACave before = cave_;
  const bool own_entry = owner_slot_ == store_.Slots()[selected_];
  Decode(selected_);
  if (own_entry && owner_slot_ == store_.Slots()[selected_]) Record(WholeStep(before, cave_));
  view_.RepaintGrid();
  RefreshProps();
}

void CaveSession::NewSet() {
  if (!dialogs_.AskYesNo(kNewSetQuestion)) return;
  KeepLastSession();
  StartNewSet();
  MarkSaved();
  view_.RepaintGrid();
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
  Decode(selected_);
  view_.RepaintGrid();
  RefreshProps();
}

void CaveSession::SwitchTo(int position) {
  if (ListPressHeld() || position < 0 || position >= Count() || position == selected_) return;
  selected_ = position;
  CaveListMouseDown();
  CaveListMouseUp();
  press_.StopDrag();
}

void CaveSession::Import() {
  if (const std::optional<std::string> path = dialogs_.OpenFileName()) ImportFrom(path.value());
}

void CaveSession::ImportFrom(const std::string& path) {
  if (!store_.Files().IsFile(path)) return;
  if (Count() >= kMaxCaves) return;
  // No version-1 cave is anywhere near this long; bytes past it are never looked at.
  Bytes file;
  store_.Files().ReadInto(path, file, kMaxSetFileSize);
  const Version1Parse parsed = ParseVersion1Cave(file);
  if (parsed.problem != Version1Problem::kNone) {
    dialogs_.ShowMessage(kNotVersion1Message);
    return;
  }
  StoreCurrent();
  AllOrNothing([&] {
    AddCaveEntry();
    CreateDefaultCave(cave_, view_);
    Encode(store_.CurrentIndex());
    view_.SetCheckedModes(parsed.cave.CounterMode, 0);
    FillFromVersion1(parsed.cave, cave_, view_);
    Encode(store_.CurrentIndex());
  });
  NoteSetChange();
  view_.SetGridSize(cave_.Columns(), cave_.Rows());
  RefreshProps();
  view_.RepaintGrid();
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
  AllOrNothing([&] {
    AddCaveEntry();
    cave_ = copy;
    Encode(store_.CurrentIndex());
  });
  NoteSetChange();
  RefreshProps();
  view_.RepaintGrid();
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

void CaveSession::ShowStep(const EditStep& step, bool forward) {
  const PanelModes shown{view_.CheckedCounterMode(), view_.CheckedCaveKind()};
  CellWriter writer(cave_);
  const StepChange change = writer.Restore(step, forward);
  const StepRefresh plan = PlanStepRefresh(change);
  if (plan.grid_size) view_.SetGridSize(cave_.Columns(), cave_.Rows());
  if (plan.props) RefreshProps();
  if (plan.labels) view_.ShowPosAndCounts();
  if (plan.modes) {
    const PanelModes put = change.modes.value_or(shown);
    view_.SetCheckedModes(put.counter_mode.value_or(kNoChoice), put.cave_kind.value_or(kNoChoice));
  }
  if (plan.grid == StepRefresh::Grid::kWhole) {
    view_.RepaintGrid();
  } else if (plan.grid == StepRefresh::Grid::kRegion) {
    view_.RedrawCells(change.region);
  }
}

// ---- the safety nets ---------------------------------------------------------------------

std::string CaveSession::WriteRecovery() {
  try {
    Bytes record;
    RecordInMemory in_memory;
    const std::optional<int> owner = OwnerPosition();
    if (owner) {
      store_.RecordOf(cave_, record);
      in_memory = {*owner, record};
    }
    const GatheredSet set = GatherCaveSet(store_, Count(), owner ? &in_memory : nullptr);
    if (!set.refusal.empty()) return set.refusal;
    recovery_.WriteRecovery(set.bytes);
    return {};
  } catch (const FileError& e) {
    return e.reason().empty() ? e.what() : e.reason();
  } catch (const std::exception& e) {
    return e.what();
  }
}

void CaveSession::KeepLastSession() {
  if (!HasUnsavedChanges()) {
    // A set file holds everything: a recovery file left from before would speak of a crash
    // at the next start.
    recovery_.RemoveRecovery();
    return;
  }
  // When this last write fails, the one before it is kept instead.
  WriteRecovery();
  recovery_.KeepRecoveryAsLastSession();
}

std::vector<CaveWarnings> CaveSession::CheckAll() {
  const std::optional<int> owner = OwnerPosition();
  const CaveInMemory in_memory{owner.value_or(0), cave_};
  return checks_.CheckAll(store_, Count(), owner ? &in_memory : nullptr);
}

std::string DamagedRecoveryMessage(const std::string& kept_at, const std::string& reason) {
  return kDamagedRecoveryMessage + kept_at + ".\n" + reason;
}

void CaveSession::OfferRecovery() {
  if (!recovery_.HasRecovery()) return;
  if (!dialogs_.AskYesNo(kRecoverQuestion)) {
    recovery_.KeepRecoveryAsLastSession();
    return;
  }
  const LoadResult loaded = LoadCaveSet(RecoveryPath(), store_, *adapter_, view_);
  if (loaded.status == LoadStatus::kNotASet || loaded.status == LoadStatus::kDamaged) {
    // Kept for the user to look at, out of the way of the recovery file the next autosave
    // writes, and never over one kept before.
    const std::optional<std::string> kept = recovery_.SetAsideDamagedRecovery();
    dialogs_.ShowMessage(kept ? DamagedRecoveryMessage(*kept, loaded.message) : loaded.message);
    return;
  }
  // The recovered caves are in no set file.
  if (TakeLoadedSet(loaded)) {
    NoteSetChange();
    return;
  }
  // Not loaded for want of room or rights: the file is kept as the newest last session, so
  // that neither an exit nor the next autosave takes it.
  if (loaded.status == LoadStatus::kNotWritten) recovery_.KeepRecoveryAsLastSession();
}

// ---- the set's files ---------------------------------------------------------------------

bool CaveSession::TakeLoadedSet(const LoadResult& loaded) {
  if (loaded.status == LoadStatus::kDeclined) return false;
  if (loaded.status == LoadStatus::kNotWritten) {
    dialogs_.ShowError(WithFullStop(loaded.message));
    return false;
  }
  if (loaded.status != LoadStatus::kLoaded) {
    dialogs_.ShowMessage(loaded.message);
    return false;
  }
  owner_slot_.reset();
  history_.Clear();
  view_.SetReplaced();
  MarkSaved();
  ShowFirstLoaded();
  return true;
}

bool CaveSession::Save() {
  // A cave that cannot be stored is still saved: from memory, so the set can be rescued
  // onto another disk.
  std::optional<Bytes> unstored;
  try {
    StoreCurrent();
  } catch (const FileError& e) {
    dialogs_.ShowError(WithFullStop(e.what()));
    unstored.emplace();
    store_.RecordOf(cave_, *unstored);
  }
  const std::optional<std::string> path = dialogs_.SaveFileName();
  if (!path) return false;
  if (auto refusal = NotASaveTarget(*path, store_.Files())) {
    dialogs_.ShowMessage(*refusal);
    return false;
  }
  // The set file being replaced is kept first; without its backup nothing is saved.
  const BackupResult backup =
      BackUpSetBeforeSave(*path, std::time(nullptr), kBackupsKept, store_.Files());
  if (!backup.ok) {
    dialogs_.ShowMessage(backup.message);
    return false;
  }
  RecordInMemory in_memory;
  if (unstored) in_memory = {OwnerPosition().value_or(selected_), *unstored};
  // The check's line after the save is made from the records as they are written, not read
  // a second time.
  std::vector<CaveWarnings> check;
  const SaveResult saved =
      SaveCaveSet(store_, Count(), *path, view_, unstored ? &in_memory : nullptr,
                  [&](int position, ByteView record) {
                    check.push_back(checks_.Check(store_.Slots()[position], position, record));
                  });
  if (!saved.saved) {
    dialogs_.ShowMessage(saved.message);
    return false;
  }
  // The saved set holds everything until the next change.
  MarkSaved();
  checks_.SetSaved(std::move(check));
  recovery_.RemoveRecovery();
  return true;
}

void CaveSession::ShowFirstLoaded() {
  selected_ = 0;
  Decode(0);
  RefreshProps();
  view_.RepaintGrid();
}

void CaveSession::Load() {
  if (const std::optional<std::string> path = dialogs_.OpenFileName()) LoadFrom(*path);
}

void CaveSession::LoadFrom(const std::string& path) {
  // Work that no Save holds is not replaced without a question; said Yes to, it is kept as
  // the last session. The file has been read whole by then, so keeping it never touches
  // the set being loaded, even when that is a kept session itself.
  const bool loaded = TakeLoadedSet(LoadCaveSet(path, store_, *adapter_, view_, [this] {
    if (!HasUnsavedChanges()) return true;
    if (!dialogs_.AskYesNoDefaultNo(kNewSetQuestion)) return false;
    KeepLastSession();
    return true;
  }));
  // A set from the editor's own folder (a kept session, a recovery file) is in no set file
  // of the user's: it counts as unsaved, as a recovered set does, and is kept again when
  // dropped.
  if (loaded && recovery_.Holds(path)) NoteSetChange();
}

void CaveSession::Open(const std::string& path) {
  if (ListPressHeld()) return;
  // A version-1 cave is told by its first two bytes; everything else is taken for a set,
  // and Load says what is wrong with it.
  Bytes start;
  if (store_.Files().IsFile(path)) store_.Files().ReadInto(path, start, kVersion1SignatureSize);
  if (LooksLikeVersion1(start)) {
    ImportFrom(path);
  } else {
    LoadFrom(path);
  }
}

}  // namespace cave
