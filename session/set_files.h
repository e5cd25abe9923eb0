// The open set's files: Save, with its backup and the check of what it wrote; Load from the
// dialog or a given file; a file given on the command line or dropped on the window; and
// the safety nets: the recovery file the autosave writes, the last session kept when a set
// is dropped, and recovery at start-up; and the check of the set. It works on the open set
// and asks the session that keeps the caves' histories for what those know.
#pragma once

#include <string>

#include "core/file_port.h"
#include "exchange/cave_set_store.h"
#include "session/cave_set.h"
#include "session/dialogs.h"
#include "session/recovery_files.h"
#include "session/session_view.h"
#include "session/set_check_cache.h"
#include "session/set_questions.h"

namespace cave {

// What the set's files ask of the session that keeps the caves' histories and the list's
// press.
class SetHistory {
 public:
  virtual bool HasUnsavedChanges() const = 0;
  virtual bool ListPressHeld() const = 0;
  // A change of the set from outside any cave's history.
  virtual void NoteSetChange() = 0;
  // The set as it now stands is held by a set file.
  virtual void MarkSaved() = 0;
  // The set was replaced by another: no cave's history holds any more.
  virtual void ForgetHistory() = 0;
  // A new entry after the selected one, selected and current, whose slot starts with no
  // history; returns its slot.
  virtual std::uint8_t AddCaveEntry(const std::string& text) = 0;
  // Loads the cave of a position into memory; its change is for the caller to show.
  virtual WholeWrite TakeCave(int position) = 0;

 protected:
  ~SetHistory() = default;
};

class SetFiles {
 public:
  SetFiles(CaveSet& set, SetHistory& history, Dialogs& dialogs, SessionViews views,
           FilePort& files);

  // True when the set file was written.
  bool Save();
  // The same to the open set's file, with no dialog; Save's dialog when the set is in none.
  bool SaveToSetFile();
  void Load();
  void Import();
  void LoadFrom(const std::string& path);
  void ImportFrom(const std::string& path);
  void Open(const std::string& path);
  // Ctrl+I: a set file chosen as Load chooses one, then the caves of it the user ticks, added
  // after the selected entry. All or nothing: a damaged set, too many caves or a store that
  // fails leaves the list, every slot file and the cave in memory as they were.
  void AddFromSet();
  void AddCaves(const std::vector<Bytes>& records);

  // The whole set, the cave in memory as it is now, into the recovery file; empty when
  // written, otherwise why it was not, in the system's words.
  std::string WriteRecovery();
  // The open set is about to be dropped or replaced: when it has changes that no Save
  // holds, it is written once more and kept as the newest last session.
  // prune false keeps every kept session, the newest five and older ones alike, for a keep
  // that a Load of a kept session causes: the file being loaded must not go. Empty when the
  // open set was written, otherwise why not (the one written before is kept instead).
  std::string KeepLastSession(bool prune = true);
  // KeepLastSession at Exit: when the open set cannot be written, asks whether to exit
  // anyway; false, with nothing kept or removed, when the user says No.
  bool KeepForExit();
  // At start-up, a recovery file left behind is offered back.
  void OfferRecovery();

  // The cave check over the whole set, the cave in memory as it is now.
  std::vector<CaveWarnings> CheckAll();
  // The check of the set the last Save wrote, made from the records as they were written.
  const std::vector<CaveWarnings>& SavedSetCheck() const { return checks_.Saved(); }

  const RecoveryFiles& Recovery() const { return recovery_; }
  // The file the open set was last saved to or loaded from; empty for a new set and for one
  // that came from the editor's own folder (a recovery, a kept session).
  const std::string& SetFile() const { return set_file_; }
  void ForgetSetFile() { set_file_.clear(); }

 private:
  // Shows why a set was not loaded, or makes its first cave the current one with a fresh
  // history; true when it was loaded.
  bool TakeLoadedSet(const LoadResult& loaded);
  void ShowFirstLoaded();
  // Save's steps; the file is asked for after the cave is stored, unless given.
  bool SaveAs(std::optional<std::string> chosen);

  CaveSet& set_;
  SetHistory& history_;
  Dialogs& dialogs_;
  SessionViews views_;
  RecoveryFiles recovery_;
  SetCheckCache checks_;
  std::string set_file_;
};

}  // namespace cave
