/*
 * Keeps the open set's list entries, selection and cave in memory, with the slot table and
 * temporary files reached through the store, and relays the store's and loader's callbacks to the
 * panels through a private Port. The owner slot ties the cave in memory to an entry: storing sets
 * it, StartAfresh clears it, and removing that entry clears it too. While a cave is decoded aside,
 * reading_aside_ keeps those callbacks from resizing the grid or refreshing the panel.
 * AllOrNothing snapshots entries, slots, selection, current index, owner and cave, and if its
 * steps throw, it restores and shows them before rethrowing.
 */
#include "session/cave_set.h"

#include "core/file_io.h"
#include "session/step_refresh.h"
#include "session/store_texts.h"

namespace cave {

// The store and the set loader reach the list, the panel and the boxes through the set,
// which keeps the list's entries and selection itself.
class CaveSet::Port : public StorePort, public CaveListPort {
 public:
  explicit Port(CaveSet& set) : set_(set) {}
  void SetGridSize(int columns, int rows) override {
    // Skipped while decoding aside, so the grid keeps the size of the cave still shown.
    if (!set_.reading_aside_) set_.view_.grid.SetGridSize(columns, rows);
  }
  void RepaintGrid() override { set_.view_.grid.RepaintGrid(); }
  void SetProgressMax(int max) override { set_.view_.set.SetProgressMax(max); }
  void SetProgressValue(int value) override { set_.view_.set.SetProgressValue(value); }
  void ShowStoreStatus(const StoreStatus& status) override {
    const StatusTexts texts = StoreStatusTexts(status);
    set_.view_.set.SetStatusTexts(texts.list, texts.hdd, texts.size);
  }
  // The argument is ignored; the selection kept here is the answer.
  int SelectedPosition(int) const override { return set_.selected_; }
  void SetListEntryText(int position, const std::string& text) override {
    // Positions outside the entries are ignored.
    if (position >= 0 && position < set_.Count()) set_.entries_[std::size_t(position)] = text;
  }
  void RefreshProps() override {
    if (!set_.reading_aside_) set_.RefreshProps();
  }
  bool ReplaceDamagedRecord() override { return set_.dialogs_.AskYesNo(kDamagedQuestion); }
  void ClearList() override { set_.entries_.clear(); }
  void AppendListEntry(const std::string& text) override { set_.entries_.push_back(text); }

 private:
  CaveSet& set_;
};

// store_ is handed *port_, so port_ must be declared, and therefore built, before store_.
CaveSet::CaveSet(std::string base_dir, SessionViews views, Dialogs& dialogs, FilePort& files)
    : view_(views),
      dialogs_(dialogs),
      port_(std::make_unique<Port>(*this)),
      store_(std::move(base_dir), *port_, files) {}

// Defaulted here, where Port is a complete type, so port_ can destroy it.
CaveSet::~CaveSet() = default;

// ---- the list -----------------------------------------------------------------------------

void CaveSet::StartAfresh() {
  view_.set.SetReplaced();
  // After this, no entry owns the cave in memory until it is stored.
  entries_.assign(1, "Default");
  store_.Slots().ResetSlots();
  selected_ = 0;
  store_.SetCurrentIndex(0);
  owner_slot_.reset();
}

// With selected_ 2 in five entries, the slot table opens position 3, the text goes in at 3, a slot
// is allocated there, and entry 3 becomes selected and current; the new slot is returned.
std::uint8_t CaveSet::InsertAfterSelected(const std::string& text) {
  const int p = selected_;
  store_.Slots().InsertSlotEntry(p, Count());
  entries_.insert(entries_.begin() + p + 1, text);
  const std::uint8_t slot = store_.Slots().AllocateSlot(p + 1);
  selected_ = p + 1;
  MakeSelectedCurrent();
  return slot;
}

std::uint8_t CaveSet::Remove(int position) {
  const std::uint8_t freed = SlotAt(position);
  store_.Slots().RemoveSlotEntry(position, Count());
  // Without an owner, a later StoreCurrent writes nothing.
  if (owner_slot_ == freed) owner_slot_.reset();
  entries_.erase(entries_.begin() + position);
  return freed;
}

void CaveSet::Move(int from, int to) {
  // Both the slot table and the entries move with the same count. Moving 1 to 3 among five
  // entries: after the erase, inserting at 3 leaves the entry at final position 3.
  store_.Slots().MoveSlotEntry(from, to, Count());
  std::string moved = std::move(entries_[std::size_t(from)]);
  entries_.erase(entries_.begin() + from);
  entries_.insert(entries_.begin() + to, std::move(moved));
}

void CaveSet::SetSelectedEntryText(const std::string& text) {
  // Only an owned cave's name may rename the selected entry.
  if (owner_slot_ && selected_ < Count()) entries_[std::size_t(selected_)] = text;
}

void CaveSet::ShowList() const { view_.set.ShowList(entries_, selected_); }

void CaveSet::ShowOwnership() const {
  view_.notes.ShowNote(NoteLine::kUnownedCave, CaveEditable() ? std::string() : kUnownedCaveNote);
  view_.props.SetCaveEditable(CaveEditable());
}

void CaveSet::RefreshProps() {
  SetSelectedEntryText(cave_.Name);
  view_.props.ShowProps();
  ShowList();
  ShowOwnership();
}

LoadResult CaveSet::LoadSet(const std::string& path, const std::function<bool()>& go_on) {
  return LoadCaveSet(path, store_, *port_, view_.set, go_on);
}

// ---- the cave in memory -------------------------------------------------------------------

std::optional<int> CaveSet::OwnerPosition() const {
  // Nullopt also when the owner slot is in no position of the table.
  if (!owner_slot_) return std::nullopt;
  for (int p = 0; p < Count(); ++p) {
    if (SlotAt(p) == *owner_slot_) return p;
  }
  return std::nullopt;
}

TACave CaveSet::DefaultCave() const {
  TACave cave = cave_;
  GridPort shown_later;
  CreateDefaultCave(cave, shown_later);
  // A new cave takes the counter mode and kind the panel shows for the cave before it.
  PutModes(cave, ModesOf(cave_));
  return cave;
}

std::optional<Bytes> CaveSet::EntryRecord(int position) const {
  if (position < 0 || position >= Count()) return std::nullopt;
  Bytes record;
  // The owner's record comes from memory, since its file may predate the latest edits.
  if (OwnerPosition() == position) {
    RecordOfCave(record);
    return record;
  }
  const std::string path = store_.SlotFilePath(SlotAt(position));
  try {
    // A missing or unreadable file yields no record rather than an empty one.
    if (!Files().IsFile(path)) return std::nullopt;
    Files().ReadInto(path, record, kMaxRecordSize);
  } catch (const FileError&) {
    return std::nullopt;
  }
  return record;
}

// ---- storing and loading ------------------------------------------------------------------

void CaveSet::Encode(const TACave& cave, int position) {
  store_.EncodeLevel(cave, position);
  owner_slot_ = SlotAt(position);
}

void CaveSet::StoreCurrent() {
  // Nothing happens when no entry owns the cave in memory.
  if (auto owner = OwnerPosition()) Encode(*owner);
}

DecodeOutcome CaveSet::DecodeAside(TACave& next, int position) {
  // Cleared on both paths, so a throw cannot leave the grid and panel updates switched off.
  reading_aside_ = true;
  try {
    const DecodeOutcome outcome = store_.DecodeLevel(next, position, ModesOf(cave_));
    reading_aside_ = false;
    return outcome;
  } catch (...) {
    reading_aside_ = false;
    throw;
  }
}

WholeWrite CaveSet::Replace(const TACave& next, std::string_view what) {
  CellWriter writer(cave_);
  return writer.ReplaceWhole(next, what);
}

void CaveSet::ShowChange(const StepChange& change) {
  // The plan picks which views are touched; modes come from the change, or else from cave_.
  const StepRefresh plan = PlanStepRefresh(change);
  if (plan.grid_size) view_.grid.SetGridSize(cave_.Columns(), cave_.Rows());
  if (plan.props) RefreshProps();
  if (plan.labels) view_.props.ShowPosAndCounts();
  if (plan.modes) {
    const PanelModes put = change.modes.value_or(ModesOf(cave_));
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

// ---- all or nothing -----------------------------------------------------------------------

void CaveSet::AllOrNothing(const std::function<void()>& steps) {
  // Copies taken before the steps run, so a throw midway can be undone completely.
  const Snapshot before{entries_,    store_.Slots(), selected_, store_.CurrentIndex(),
                        owner_slot_, cave_};
  try {
    steps();
  } catch (...) {
    Restore(before);
    throw;
  }
}

void CaveSet::Restore(const Snapshot& before) {
  entries_ = before.entries;
  store_.Slots() = before.slot_table;
  selected_ = before.selected;
  store_.SetCurrentIndex(before.current_index);
  owner_slot_ = before.owner_slot;
  // The snapshot's cave is written back as a whole write marked as a put-back, with its own modes
  // shown on the panel.
  StepChange change = Replace(before.cave).change;
  change.cause = ChangeCause::kPutBack;
  change.modes = ModesOf(before.cave);
  ShowList();
  ShowOwnership();
  ShowChange(change);
}

}  // namespace cave
