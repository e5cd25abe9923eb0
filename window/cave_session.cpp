#include "window/cave_session.h"

#include <algorithm>
#include <ctime>
#include <filesystem>

#include "core/file_io.h"
#include "editor/cell_edits.h"
#include "exchange/cave_set_file.h"
#include "exchange/cave_set_store.h"
#include "exchange/set_backups.h"
#include "exchange/version1_cave.h"
#include "window/panel_rules.h"

namespace cave {

// The store and the set loader speak to the list and the panel through the session, which
// keeps the list's entries and selection itself.
class CaveSession::StoreAdapter : public StorePort, public CaveListPort {
 public:
  explicit StoreAdapter(CaveSession& s) : s_(s) {}
  void SetGridSize(int columns, int rows) override { s_.view_.SetGridSize(columns, rows); }
  void RepaintGrid() override { s_.view_.RepaintGrid(); }
  void SetProgressMax(int max) override { s_.view_.SetProgressMax(max); }
  void SetProgressValue(int value) override { s_.view_.SetProgressValue(value); }
  void SetStatusTexts(const std::string& a, const std::string& b, const std::string& c) override {
    s_.view_.SetStatusTexts(a, b, c);
  }
  int SelectedPosition(int) const override { return s_.selected_; }
  void SetListEntryText(int position, const std::string& text) override {
    if (position >= 0 && position < s_.Count()) s_.entries_[std::size_t(position)] = text;
  }
  std::optional<std::uint8_t> CheckedCounterMode() const override {
    return s_.view_.CheckedCounterMode();
  }
  std::optional<std::uint8_t> CheckedCaveKind() const override {
    return s_.view_.CheckedCaveKind();
  }
  void RefreshProps() override { s_.RefreshProps(); }
  bool AskYesNo(const std::string& question) override { return s_.dialogs_.AskYesNo(question); }
  void ClearList() override { s_.entries_.clear(); }
  void AppendListEntry(const std::string& text) override { s_.entries_.push_back(text); }

 private:
  CaveSession& s_;
};

CaveSession::CaveSession(std::string base_dir, SessionView& view, Dialogs& dialogs, FilePort& files)
    : view_(view),
      dialogs_(dialogs),
      adapter_(std::make_unique<StoreAdapter>(*this)),
      store_(std::move(base_dir), *adapter_, files) {}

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
  press_button_.reset();
  drag_active_ = false;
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
  } else if (auto owner = OwnerPosition()) {
    selected_ = *owner;
  } else {
    // No entry owns the cave in memory: the labels describe the entry that stays selected.
    store_.ShowStatus(selected_);
  }
  store_.SetCurrentIndex(static_cast<std::uint8_t>(selected_));
}

void CaveSession::StartNewSet() {
  ++set_generation_;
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

void CaveSession::OfferRecovery() {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(RecoveryPath(), ec)) return;
  if (!dialogs_.AskYesNo(kRecoverQuestion)) {
    std::filesystem::rename(RecoveryPath(), LastSessionPath(), ec);
    return;
  }
  const LoadResult loaded = LoadCaveSet(RecoveryPath(), store_, *adapter_, view_);
  const bool unreadable =
      loaded.status == LoadStatus::kNotASet || loaded.status == LoadStatus::kDamaged;
  // The recovered caves are in no set file.
  if (TakeLoadedSet(loaded)) {
    NoteChange();
    return;
  }
  // A recovery file that cannot be read is kept for the user to look at, out of the way of
  // the recovery file the next autosave writes.
  if (unreadable) std::filesystem::rename(RecoveryPath(), DamagedRecoveryPath(), ec);
}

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
  ++set_generation_;
  MarkSaved();
  ShowFirstLoaded();
  return true;
}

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
  WallCaveBorder(writer);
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
  NoteChange();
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
  NoteChange();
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
  if (own_entry) Record(WholeStep(before, cave_));
  NoteChange();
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
  if (ListPressHeld()) return;
  press_button_ = button;
  changes_at_press_ = changes_;
  drag_index_ = selected_;
  StoreOrPutBack();
  store_.SetCurrentIndex(static_cast<std::uint8_t>(drag_index_));
  drag_active_ = true;
}

void CaveSession::PointerOverList(bool left_button_held, int entry_under_pointer) {
  if (left_button_held && LeftPressHeld()) SelectByPointer(entry_under_pointer);
  CaveListMouseMove(left_button_held);
}

void CaveSession::CaveListMouseMove(bool left_button_held) {
  if (!left_button_held || !drag_active_) {
    drag_active_ = false;
    return;
  }
  // Only a held press of the left button drags: a move that finds the button down after a
  // press whose release has come, or under another button's press, moves no entry.
  if (!LeftPressHeld()) return;
  const int q = selected_;
  if (q == drag_index_) return;
  store_.Slots().MoveSlotEntry(drag_index_, q, Count());
  std::string moved = std::move(entries_[std::size_t(drag_index_)]);
  entries_.erase(entries_.begin() + drag_index_);
  entries_.insert(entries_.begin() + q, std::move(moved));
  drag_index_ = q;
  NoteChange();
  ShowList();
}

void CaveSession::CaveListMouseUp(MouseButton button) {
  if (press_button_ != button) return;
  press_button_.reset();
  // An edit made while the press was held (a field left from the keyboard) is stored before
  // another cave takes the memory.
  if (changes_ != changes_at_press_) StoreOrPutBack();
  Decode(selected_);
  view_.RepaintGrid();
  RefreshProps();
}

void CaveSession::SwitchTo(int position) {
  if (ListPressHeld() || position < 0 || position >= Count() || position == selected_) return;
  selected_ = position;
  CaveListMouseDown();
  CaveListMouseUp();
  drag_active_ = false;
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
  if (auto refusal = NotASaveTarget(*path)) {
    dialogs_.ShowMessage(*refusal);
    return false;
  }
  // The set file being replaced is kept first; without its backup nothing is saved.
  const BackupResult backup = BackUpSetBeforeSave(*path, std::time(nullptr));
  if (!backup.ok) {
    dialogs_.ShowMessage(backup.message);
    return false;
  }
  RecordInMemory in_memory;
  if (unstored) in_memory = {OwnerPosition().value_or(selected_), *unstored};
  const SaveResult saved =
      SaveCaveSet(store_, Count(), *path, view_, unstored ? &in_memory : nullptr);
  if (!saved.saved) {
    dialogs_.ShowMessage(saved.message);
    return false;
  }
  // The saved set holds everything until the next change.
  MarkSaved();
  std::error_code ec;
  std::filesystem::remove(RecoveryPath(), ec);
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
  // the last session.
  TakeLoadedSet(LoadCaveSet(path, store_, *adapter_, view_, [this] {
    if (!HasUnsavedChanges()) return true;
    if (!dialogs_.AskYesNoDefaultNo(kNewSetQuestion)) return false;
    KeepLastSession();
    return true;
  }));
}

void CaveSession::Import() {
  if (const std::optional<std::string> path = dialogs_.OpenFileName()) ImportFrom(path.value());
}

void CaveSession::ImportFrom(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return;
  if (Count() >= kMaxCaves) return;
  // No version-1 cave is anywhere near this long; bytes past it are never looked at.
  const Bytes file = ReadWholeFile(path, kMaxSetFileSize);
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
  NoteChange();
  view_.SetGridSize(cave_.Columns(), cave_.Rows());
  RefreshProps();
  view_.RepaintGrid();
}

void CaveSession::Open(const std::string& path) {
  if (ListPressHeld()) return;
  // A version-1 cave is told by its first two bytes; everything else is taken for a set,
  // and Load says what is wrong with it.
  std::error_code ec;
  if (std::filesystem::is_regular_file(path, ec) &&
      LooksLikeVersion1(ReadWholeFile(path, kVersion1SignatureSize))) {
    ImportFrom(path);
  } else {
    LoadFrom(path);
  }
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
  NoteChange();
  RefreshProps();
  view_.RepaintGrid();
}

}  // namespace cave
