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
#include "editor/edit_history.h"
#include "session/cave_set.h"
#include "session/dialogs.h"
#include "session/list_press.h"
#include "session/set_files.h"
#include "session/set_questions.h"

namespace cave {

inline constexpr const char* kDuplicateSuffix = " copy";
// A copy's name: the original's with " copy" after it, cut to a name's 50 characters.
std::string DuplicateName(const std::string& name);

class CaveSession : private SetHistory {
 public:
  // files: where the temporary files are read and written; the disk unless a test says
  // otherwise.
  CaveSession(std::string base_dir, SessionViews views, Dialogs& dialogs,
              FilePort& files = SystemFiles());
  CaveSession(const CaveSession&) = delete;
  CaveSession& operator=(const CaveSession&) = delete;

  // The last steps of start-up: one entry "Default" in slot 0, the default cave stored
  // there and shown.
  void StartUp();

  // The open set: its list, slots and the cave in memory, read only.
  const CaveSet& Set() const { return set_; }
  // The edit path: the grid's tools write the cave in memory through this.
  TACave& EditedCave() { return set_.EditedCave(); }
  // The set's files: Save, Load, Import, the recovery file and the check of the set.
  SetFiles& Files() { return set_files_; }
  const SetFiles& Files() const { return set_files_; }

  // The property panel's edits: a number field left (its value as read is returned for the
  // field to show), a name left, and Apply. Each is one step of the cave's history.
  std::int32_t NumberFieldLeft(int field, const std::string& text);
  void NameLeft(const std::string& name);
  void Apply(const std::string& name, const std::string& width, const std::string& height);

  // The panel's radio buttons changed by the user: the cave takes the modes chosen at once,
  // as one step of its history. A group with no button checked leaves its field.
  void ModesChosen(const PanelModes& chosen);
  // A finished edit of the grid.
  void CellsEdited(CellPatch patch);
  // Takes back the current cave's last step, or does it again; false when there is none.
  // Nothing happens while a press on the list is held.
  bool Undo();
  bool Redo();
  const EditHistory& History() const { return history_; }

  // Told of every change to a cave, the list or a field.
  void SetChangeListener(std::function<void()> listener) { on_change_ = std::move(listener); }
  // Whether the set has changes that no Save holds. Undoing back to where the last Save
  // stood counts as saved.
  bool HasUnsavedChanges() const override;
  // Switches to the cave of a list position as a press and release on its entry do, or as
  // the keyboard moving the selection does; ignored while a press on the list is held.
  void SwitchTo(int position);

  // The four list buttons and New.
  void Add();
  void Delete();
  void Reset();
  void Reload();
  void NewSet();
  // Adds a copy of the current cave right after its entry, as Add adds a cave: the cave
  // left is stored first, the copy takes the lowest free slot and " copy" after its name,
  // and becomes the current cave. Nothing at 254 caves or while a press on the list is held.
  void Duplicate();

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
  bool ListPressHeld() const override { return press_.Held(); }
  bool LeftPressHeld() const { return press_.LeftHeld(); }

 private:
  // SetHistory: what the set's files ask of the history and the list's press.
  void NoteSetChange() override;
  void MarkSaved() override;
  void ForgetHistory() override { history_.Clear(); }
  std::uint8_t AddCaveEntry(const std::string& text) override;
  WholeWrite TakeCave(int position) override { return Decode(position); }

  // After a switch that failed: the selection and the current index return to the entry
  // whose cave is in memory, when there is one.
  void PutBackSelection();
  // Adds a step to the history of the cave in memory; nothing when no entry owns it.
  void Record(EditStep step);
  // Undo (forward false) or Redo of the current cave's history.
  bool TakeStep(bool forward);
  // A change of a cave by a step of its history.
  void NoteChange();
  // Stores the current cave for a switch: when it fails, the selection goes back to its
  // entry.
  void StoreOrPutBack();
  // Loads the cave of a position and makes the selected entry current; when the user
  // declines a damaged file, the selection goes back to the entry whose cave is still in
  // memory, if there is one. Returns the whole write, its step named what; callers show its
  // change afterwards.
  WholeWrite Decode(int position, std::string_view what = {});
  void StartNewSet();

  Dialogs& dialogs_;
  CaveSet set_;
  SetFiles set_files_;
  ListPress press_;
  EditHistory history_;
  std::uint64_t changes_ = 0;  // every change, for the list's press
  std::uint64_t set_changes_ = 0;
  std::uint64_t saved_set_changes_ = 0;
  std::array<std::uint64_t, 256> saved_states_{};  // each slot's history state at the Save
  std::function<void()> on_change_;
};

}  // namespace cave
