// The open cave set as the window works on it: the current cave, the store of temporary
// files with its slot table, the cave list's entries and selection, and every operation
// that adds, deletes, resets, reloads, reorders, saves, loads or imports caves. Free of
// widgets: the window hands it clicks and shows what it asks for through its panels' views.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/cave.h"
#include "core/cave_store.h"
#include "editor/cell_writer.h"
#include "editor/edit_history.h"
#include "editor/edit_view.h"
#include "exchange/cave_set_store.h"
#include "session/dialogs.h"
#include "session/list_press.h"
#include "session/session_view.h"
#include "session/set_check_cache.h"
#include "session/set_files.h"

namespace cave {

inline constexpr const char* kDeleteQuestion = "Are you sure to Delete this cave?";
inline constexpr const char* kResetQuestion = "Are you sure to reset this cave?";
inline constexpr const char* kReloadQuestion = "Are you sure want to Return to saved?";
inline constexpr const char* kNewSetQuestion =
    "Are you sure to Erase this set?\rAll unsaved changes will be lost.";
inline constexpr const char* kRecoverQuestion =
    "The editor did not close properly last time. Recover its caves?";

inline constexpr const char* kDuplicateSuffix = " copy";
// A copy's name: the original's with " copy" after it, cut to a name's 50 characters.
std::string DuplicateName(const std::string& name);

class CaveSession {
 public:
  // files: where the temporary files are read and written; the disk unless a test says
  // otherwise.
  CaveSession(std::string base_dir, SessionViews views, Dialogs& dialogs,
              FilePort& files = SystemFiles());
  ~CaveSession();
  CaveSession(const CaveSession&) = delete;
  CaveSession& operator=(const CaveSession&) = delete;

  // The last steps of start-up: one entry "Default" in slot 0, the default cave stored
  // there and shown.
  void StartUp();

  // The panel, the list entry of the current cave and the preview show the current cave.
  void RefreshProps();

  // The property panel's edits: a number field left (its value as read is returned for the
  // field to show), a name left, and Apply. Each is one step of the cave's history.
  std::int32_t NumberFieldLeft(int field, const std::string& text);
  void NameLeft(const std::string& name);
  void Apply(const std::string& name, const std::string& width, const std::string& height);

  // The panel's radio buttons changed by the user, from one state to another.
  void ModesChosen(const PanelModes& before, const PanelModes& after);
  // A finished edit of the grid.
  void CellsEdited(CellPatch patch);
  // Takes back the current cave's last step, or does it again; false when there is none.
  // Nothing happens while a press on the list is held.
  bool Undo();
  bool Redo();
  // The one way the view follows a change of the cave in memory: an edit, an undo or a
  // redo, Apply, a whole cave put in (PlanStepRefresh says what is shown for each).
  void ShowChange(const StepChange& change);
  const EditHistory& History() const { return history_; }

  // Told of every change to a cave, the list or a field.
  void SetChangeListener(std::function<void()> listener) { on_change_ = std::move(listener); }
  // Whether the set has changes that no Save holds. Undoing back to where the last Save
  // stood counts as saved.
  bool HasUnsavedChanges() const;
  // Writes the whole set, the cave in memory as it is now, to the recovery file. Nothing
  // the user sees or relies on changes: no temporary file, label, gauge or radio button.
  // Empty when written, otherwise why it was not, in the system's words.
  std::string WriteRecovery() { return set_files_.WriteRecovery(); }
  // The open set is about to be dropped or replaced: when it has changes that no Save
  // holds, it is written once more and kept as the last session's file.
  void KeepLastSession() { set_files_.KeepLastSession(); }
  // The same at Exit, where a set that cannot be written is not left behind silently: the
  // user is told why and asked whether to exit anyway. False when the editor stays open.
  bool KeepForExit() { return set_files_.KeepForExit(); }
  // At start-up: a recovery file left behind means the last run did not end through its
  // own exit; its caves are offered back.
  void OfferRecovery() { set_files_.OfferRecovery(); }
  // The cave check over the whole set, the cave in memory as it is now.
  std::vector<CaveWarnings> CheckAll();
  // The check of the set the last Save wrote, made from the records as they were written.
  const std::vector<CaveWarnings>& SavedSetCheck() const { return checks_.Saved(); }
  // Switches to the cave of a list position as a press and release on its entry do;
  // ignored while a press on the list is held.
  void SwitchTo(int position);

  std::string RecoveryPath() const { return set_files_.Recovery().RecoveryPath(); }
  // The file the open set was saved to or loaded from; empty while it is in none.
  const std::string& SetFile() const { return set_files_.SetFile(); }
  std::string LastSessionPath() const { return set_files_.Recovery().LastSessionPath(); }

  // The four list buttons and New.
  void Add();
  void Delete();
  void Reset();
  void Reload();
  void NewSet();

  // A press on the list: a left press selects the entry under the pointer, then the press
  // is handled. While a press is held, another button's press is ignored.
  void PressList(MouseButton button, int entry_under_pointer);
  // The pointer moved over the list onto an entry: while the press of the left button is
  // held, the selection follows it and the pressed entry is dragged along.
  void PointerOverList(bool left_button_held, int entry_under_pointer);
  // The list box's own selection while the left button stays down.
  void SelectByPointer(int position);
  // Stores the cave in memory under its own entry and starts a drag; ignored while an
  // earlier press is held. When the store fails, the selection and the current index go
  // back to the entry whose cave is in memory, and the press ends.
  void CaveListMouseDown(MouseButton button = MouseButton::kLeft);
  void CaveListMouseMove(bool left_button_held);
  // Loads the selected entry's cave; only the release of the button that began the press.
  void CaveListMouseUp(MouseButton button = MouseButton::kLeft);
  bool ListPressHeld() const { return press_.Held(); }
  bool LeftPressHeld() const { return press_.LeftHeld(); }
  // A selection moved by the keyboard is handled as a press and release on that entry;
  // ignored while a press on the list is held.
  void SelectByKeyboard(int position) { SwitchTo(position); }

  // True when the set file was written.
  bool Save() { return set_files_.Save(); }
  // Save to the file the open set was saved to or loaded from, without a dialog; the save
  // dialog when it is in none.
  bool SaveToSetFile() { return set_files_.SaveToSetFile(); }
  void Load() { set_files_.Load(); }
  void Import() { set_files_.Import(); }
  void AddFromSet() { set_files_.AddFromSet(); }
  void AddCaves(const std::vector<Bytes>& records) { set_files_.AddCaves(records); }
  // Load and Import with a file given rather than chosen in the dialog.
  void LoadFrom(const std::string& path) { set_files_.LoadFrom(path); }
  void ImportFrom(const std::string& path) { set_files_.ImportFrom(path); }
  // A file given on the command line or dropped on the window: a version-1 cave is
  // imported, anything else loaded as a set, with the messages of those two.
  void Open(const std::string& path) { set_files_.Open(path); }
  // Adds a copy of the current cave right after its entry, as Add adds a cave: the cave
  // left is stored first, the copy takes the lowest free slot and " copy" after its name,
  // and becomes the current cave. Nothing at 254 caves or while a press on the list is held.
  void Duplicate();

  TACave& Cave() { return cave_; }
  const TACave& Cave() const { return cave_; }
  CaveStore& Store() { return store_; }
  const std::vector<std::string>& Entries() const { return entries_; }
  int Selected() const { return selected_; }
  int CurrentIndex() const { return store_.CurrentIndex(); }
  // The slot whose cave is in memory; none after that cave's entry was deleted or the set
  // replaced, until a cave is loaded or reset into the current entry.
  std::optional<std::uint8_t> OwnerSlot() const { return owner_slot_; }
  // The list position of that slot, wherever its entry has moved.
  std::optional<int> OwnerPosition() const;
  // A cave that no entry owns would be stored nowhere: it takes no edits.
  bool CaveEditable() const { return owner_slot_.has_value(); }

  // The record an entry's cave is kept as, for a picture of it, read without switching
  // caves: the cave in memory as it is now, any other from its file. Nothing when the entry
  // is no entry or its file cannot be read.
  std::optional<Bytes> EntryRecord(int position);

 private:
  class StoreAdapter;
  friend class StoreAdapter;
  // The set's files work on the session they belong to.
  friend class SetFiles;

  // What an operation may change, taken before it so a failure half-way can put it back.
  struct Snapshot {
    std::vector<std::string> entries;
    SlotTable slot_table;
    int selected = 0;
    std::uint8_t current_index = 0;
    std::optional<std::uint8_t> owner_slot;
    std::optional<std::uint8_t> counter_mode;
    std::optional<std::uint8_t> cave_kind;
    TACave cave;
  };

  int Count() const { return static_cast<int>(entries_.size()); }
  // After an operation fails half-way, everything it changed goes back.
  Snapshot Take() const;
  void Restore(const Snapshot& before);
  void AllOrNothing(const std::function<void()>& steps);
  // After a switch that failed: the selection and the current index return to the entry
  // whose cave is in memory, when there is one.
  void PutBackSelection();
  void ShowOwnership();
  // Adds a step to the history of the cave in memory; nothing when no entry owns it.
  void Record(EditStep step);
  // Undo (forward false) or Redo of the current cave's history.
  bool TakeStep(bool forward);
  // A change of a cave by a step of its history.
  void NoteChange();
  // Any other change of the set: the list, a cave written from outside its history.
  void NoteSetChange();
  // The set as it now stands is held by a set file.
  void MarkSaved();
  void ShowList();
  void SetSelectedEntryText(const std::string& text);
  // Stores the current cave into its own entry's slot, wherever that entry now stands,
  // unless no entry owns it any more.
  void StoreCurrent();
  // The same, for a switch: when it fails, the selection goes back to that entry.
  void StoreOrPutBack();
  void Encode(int position);
  // Stores a cave that is about to be put in memory; its entry owns it from then on.
  void Encode(TACave& cave, int position);
  // Puts a whole cave in memory through the cell writer; what names its step.
  WholeWrite Replace(const TACave& next, std::string_view what = {});
  // The default cave, made aside: the view is told of it once it is in memory.
  TACave DefaultCave() const;
  // Loads the cave of a position and makes the selected entry current; when the user
  // declines a damaged file, the selection goes back to the entry whose cave is still in
  // memory, if there is one. Returns the whole write, its step named what; callers show its
  // change afterwards.
  WholeWrite Decode(int position, std::string_view what = {});
  void AddCaveEntry();
  void StartNewSet();

  SessionViews view_;
  Dialogs& dialogs_;
  std::unique_ptr<StoreAdapter> adapter_;
  CaveStore store_;
  SetFiles set_files_;
  TACave cave_;
  // A cave is being read aside: the store's calls to show it wait until it is in memory.
  bool reading_aside_ = false;
  std::vector<std::string> entries_;
  int selected_ = 0;
  std::optional<std::uint8_t> owner_slot_;
  ListPress press_;
  EditHistory history_;
  std::uint64_t changes_ = 0;  // every change, for the list's press
  std::uint64_t set_changes_ = 0;
  std::uint64_t saved_set_changes_ = 0;
  std::array<std::uint64_t, 256> saved_states_{};  // each slot's history state at the Save
  std::function<void()> on_change_;
  SetCheckCache checks_;
};

}  // namespace cave
