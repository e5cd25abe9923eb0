// The open cave set as the session and its files work on it: the cave list's entries and
// selection, the store of temporary files with its slot table, the slot whose cave is in
// memory, and that cave. Everything that changes several of these at once runs through
// AllOrNothing, which puts every one of them back, and the view with them, when a step fails.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/cave.h"
#include "core/cave_store.h"
#include "editor/cell_writer.h"
#include "exchange/cave_set_store.h"
#include "session/dialogs.h"
#include "session/session_view.h"

namespace cave {

class CaveSet {
 public:
  // files: where the temporary files are read and written.
  CaveSet(std::string base_dir, SessionViews views, Dialogs& dialogs, FilePort& files);
  ~CaveSet();
  CaveSet(const CaveSet&) = delete;
  CaveSet& operator=(const CaveSet&) = delete;

  // ---- the list
  const std::vector<std::string>& Entries() const { return entries_; }
  int Count() const { return static_cast<int>(entries_.size()); }
  int Selected() const { return selected_; }
  // The entry the store's labels and the next store speak of.
  int CurrentIndex() const { return store_.CurrentIndex(); }
  // Selects a position of the list, which must be one; the current index stays.
  void Select(int position) { selected_ = position; }
  // The selected entry becomes the current one.
  void MakeSelectedCurrent() { store_.SetCurrentIndex(static_cast<std::uint8_t>(selected_)); }
  // A new set: the view hears that the set it showed was replaced, and the list holds one
  // entry "Default" in slot 0, selected and current, that no cave in memory belongs to yet.
  void StartAfresh();
  // A new entry right after the selected one, with the lowest free slot; it becomes selected
  // and current. Returns the slot it was given.
  std::uint8_t InsertAfterSelected(const std::string& text = {});
  // Takes out the entry of a position and frees its slot, which is returned. The cave in
  // memory belongs to no entry any more when it was that slot's.
  std::uint8_t Remove(int position);
  // The entry at from goes to to, the others closing up.
  void Move(int from, int to);
  // The selected entry's text; never while no entry owns the cave in memory, whose name then
  // must not go to the entry that stays selected.
  void SetSelectedEntryText(const std::string& text);
  void ShowList() const;
  // The note and the panel's state for a cave that no entry owns.
  void ShowOwnership() const;
  // The panel, the list entry of the current cave and the list show the current cave.
  void RefreshProps();

  // ---- the slots and their files
  const CaveStore& Store() const { return store_; }
  std::uint8_t SlotAt(int position) const { return store_.Slots()[position]; }
  FilePort& Files() const { return store_.Files(); }
  std::string BaseDir() const { return store_.BaseDir(); }
  // The three status labels for the list's selected position, or this one.
  void ShowStatus(int position) { store_.ShowStatus(position); }
  // Loads a set file into the slots and the list; see LoadCaveSet.
  LoadResult LoadSet(const std::string& path, const std::function<bool()>& go_on = {});

  // ---- the cave in memory
  const TACave& Cave() const { return cave_; }
  // The edit path: the grid's tools, the panel's fields and the history write the cave in
  // memory through this, and nothing else does.
  TACave& EditedCave() { return cave_; }
  // The slot whose cave is in memory; none after that cave's entry was deleted or the set
  // replaced, until a cave is loaded or reset into the current entry.
  std::optional<std::uint8_t> OwnerSlot() const { return owner_slot_; }
  // The list position of that slot, wherever its entry has moved.
  std::optional<int> OwnerPosition() const;
  // A cave that no entry owns would be stored nowhere: it takes no edits.
  bool CaveEditable() const { return owner_slot_.has_value(); }
  // The cave in memory stays, but belongs to no entry.
  void Disown() { owner_slot_.reset(); }
  // The cave in memory was just read from the slot of a position: that entry owns it.
  void BelongsTo(int position) { owner_slot_ = SlotAt(position); }
  // The default cave, made aside with the counter mode and kind the cave in memory shows.
  TACave DefaultCave() const;
  // The record the cave in memory is stored as, without touching a file or a label.
  void RecordOfCave(Bytes& record) const { store_.RecordOf(cave_, record); }
  // The record an entry's cave is kept as: the cave in memory as it is now, any other from
  // its file. Nothing when the entry is no entry or its file cannot be read.
  std::optional<Bytes> EntryRecord(int position) const;

  // ---- storing and loading
  // Stores the cave in memory into the slot of a position; that entry owns it from then on.
  void Encode(int position) { Encode(cave_, position); }
  // Stores a cave that is about to be put in memory; the entry owns it from then on.
  void Encode(const TACave& cave, int position);
  // Stores the cave in memory into its own entry's slot, wherever that entry now stands,
  // unless no entry owns it any more.
  void StoreCurrent();
  // Reads the cave of a position over next, aside: nothing is shown of it until it is put in
  // memory. A damaged record replaced on Yes takes the modes the cave in memory shows.
  DecodeOutcome DecodeAside(TACave& next, int position);
  // Puts a whole cave in memory through the cell writer; what names its step.
  WholeWrite Replace(const TACave& next, std::string_view what = {});

  // The one way the view follows a change of the cave in memory: an edit, an undo or a
  // redo, Apply, a whole cave put in (PlanStepRefresh says what is shown for each).
  void ShowChange(const StepChange& change);

  // Runs steps; when one throws, the list, the slot table, the selection, the current index,
  // the owner and the cave in memory go back to what they were, are shown so, and the error
  // goes on. Slot files written inside are put back by the SlotFileSwap that wrote them.
  void AllOrNothing(const std::function<void()>& steps);

 private:
  class Port;
  struct Snapshot {
    std::vector<std::string> entries;
    SlotTable slot_table;
    int selected = 0;
    std::uint8_t current_index = 0;
    std::optional<std::uint8_t> owner_slot;
    TACave cave;
  };
  void Restore(const Snapshot& before);

  SessionViews view_;
  Dialogs& dialogs_;
  std::unique_ptr<Port> port_;
  CaveStore store_;
  TACave cave_;
  // A cave is being read aside: the store's calls to show it wait until it is in memory.
  bool reading_aside_ = false;
  std::vector<std::string> entries_;
  int selected_ = 0;
  std::optional<std::uint8_t> owner_slot_;
};

}  // namespace cave
