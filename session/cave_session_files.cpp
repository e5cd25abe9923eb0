// The open set and its files: Save, Load from the dialog or a given file, and a file given
// on the command line or dropped on the window.
#include <ctime>

#include "core/file_io.h"
#include "exchange/cave_set_file.h"
#include "exchange/cave_set_store.h"
#include "exchange/set_backups.h"
#include "exchange/version1_cave.h"
#include "session/cave_session.h"
#include "session/cave_session_adapter.h"

namespace cave {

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
  // The check's line after the save is made from the records as they are written, not read
  // a second time.
  std::vector<CaveWarnings> check;
  const SaveResult saved =
      SaveCaveSet(store_, Count(), *path, view_, unstored ? &in_memory : nullptr,
                  [&](int position, ByteView record) {
                    check.push_back(CheckRecord(store_.Slots()[position], position, record));
                  });
  if (!saved.saved) {
    dialogs_.ShowMessage(saved.message);
    return false;
  }
  // The saved set holds everything until the next change.
  MarkSaved();
  saved_check_ = std::move(check);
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
  if (loaded && recovery_.Holds(path)) NoteChange();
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
