#include "session/set_files.h"

#include <ctime>

#include "core/cave.h"
#include "core/file_io.h"
#include "exchange/cave_set_file.h"
#include "exchange/cave_set_store.h"
#include "exchange/set_backups.h"
#include "exchange/slot_file_swap.h"
#include "exchange/version1_cave.h"
#include "session/offered_caves.h"

namespace cave {

SetFiles::SetFiles(CaveSet& set, SetHistory& history, Dialogs& dialogs, SessionViews views,
                   FilePort& files)
    : set_(set),
      history_(history),
      dialogs_(dialogs),
      views_(views),
      recovery_(set.BaseDir() + "Temporary/", files) {}

std::vector<CaveWarnings> SetFiles::CheckAll() {
  const std::optional<int> owner = set_.OwnerPosition();
  const CaveInMemory in_memory{owner.value_or(0), set_.Cave()};
  return checks_.CheckAll(set_.Store(), set_.Count(), owner ? &in_memory : nullptr);
}

std::string SetFiles::WriteRecovery() {
  try {
    Bytes record;
    RecordInMemory in_memory;
    const std::optional<int> owner = set_.OwnerPosition();
    if (owner) {
      set_.RecordOfCave(record);
      in_memory = {*owner, record};
    }
    const GatheredSet set = GatherCaveSet(set_.Store(), set_.Count(), owner ? &in_memory : nullptr);
    if (!set.refusal.empty()) return set.refusal;
    recovery_.WriteRecovery(set.bytes);
    return {};
  } catch (const FileError& e) {
    return e.reason().empty() ? e.what() : e.reason();
  } catch (const std::exception& e) {
    return e.what();
  }
}

std::string SetFiles::KeepLastSession(bool prune) {
  if (!history_.HasUnsavedChanges()) {
    // A set file holds everything: a recovery file left from before would speak of a crash
    // at the next start.
    recovery_.RemoveRecovery();
    return {};
  }
  // When this last write fails, the one before it is kept instead.
  std::string failure = WriteRecovery();
  recovery_.KeepRecoveryAsLastSession(prune);
  return failure;
}

bool SetFiles::KeepForExit() {
  if (!history_.HasUnsavedChanges()) {
    recovery_.RemoveRecovery();
    return true;
  }
  const std::string failure = WriteRecovery();
  if (!failure.empty() && !dialogs_.AskYesNoDefaultNo(ExitUnkeptQuestion(failure))) return false;
  recovery_.KeepRecoveryAsLastSession();
  return true;
}

void SetFiles::OfferRecovery() {
  if (!recovery_.HasRecovery()) return;
  if (!dialogs_.AskYesNo(kRecoverQuestion)) {
    recovery_.KeepRecoveryAsLastSession();
    return;
  }
  const LoadResult loaded = set_.LoadSet(recovery_.RecoveryPath());
  if (loaded.status == LoadStatus::kNotASet || loaded.status == LoadStatus::kDamaged) {
    // Kept for the user to look at, out of the way of the recovery file the next autosave
    // writes, and never over one kept before.
    const std::optional<std::string> kept = recovery_.SetAsideDamagedRecovery();
    dialogs_.ShowMessage(kept ? DamagedRecoveryMessage(*kept, loaded.message) : loaded.message);
    return;
  }
  // The recovered caves are in no set file.
  if (TakeLoadedSet(loaded)) {
    history_.NoteSetChange();
    return;
  }
  // Not loaded for want of room or rights: the file is kept as the newest last session, so
  // that neither an exit nor the next autosave takes it.
  if (loaded.status == LoadStatus::kNotWritten) recovery_.KeepRecoveryAsLastSession();
}

void SetFiles::Import() {
  if (const std::optional<std::string> path = dialogs_.OpenFileName()) ImportFrom(path.value());
}

void SetFiles::ImportFrom(const std::string& path) {
  if (!set_.Files().IsFile(path)) return;
  if (set_.Count() >= kMaxCaves) return;
  // No version-1 cave is anywhere near this long; bytes past it are never looked at.
  Bytes file;
  set_.Files().ReadInto(path, file, kMaxSetFileSize);
  const Version1Parse parsed = ParseVersion1Cave(file);
  if (parsed.problem != Version1Problem::kNone) {
    dialogs_.ShowMessage(kNotVersion1Message);
    return;
  }
  set_.StoreCurrent();
  StepChange change;
  set_.AllOrNothing([&] {
    history_.AddCaveEntry({});
    // The imported cave is made aside over the default one and written once: a store that
    // fails leaves the new slot's file as it was.
    TACave imported = set_.DefaultCave();
    FillFromVersion1(parsed.cave, imported, views_.set);
    set_.Encode(imported, set_.CurrentIndex());
    change = set_.Replace(imported).change;
  });
  history_.NoteSetChange();
  set_.ShowChange(change);
}

bool SetFiles::TakeLoadedSet(const LoadResult& loaded) {
  if (loaded.status == LoadStatus::kDeclined) return false;
  if (loaded.status == LoadStatus::kNotWritten) {
    dialogs_.ShowError(WithFullStop(loaded.message));
    return false;
  }
  if (loaded.status != LoadStatus::kLoaded) {
    dialogs_.ShowMessage(loaded.message);
    return false;
  }
  set_.Disown();
  history_.ForgetHistory();
  set_file_.clear();
  views_.set.SetReplaced();
  history_.MarkSaved();
  ShowFirstLoaded();
  return true;
}

bool SetFiles::Save() { return SaveAs(std::nullopt); }

bool SetFiles::SaveToSetFile() {
  if (set_file_.empty()) return Save();
  return SaveAs(set_file_);
}

bool SetFiles::SaveAs(std::optional<std::string> chosen) {
  // A cave that cannot be stored is still saved: from memory, so the set can be rescued
  // onto another disk.
  std::optional<Bytes> unstored;
  try {
    set_.StoreCurrent();
  } catch (const FileError& e) {
    dialogs_.ShowError(WithFullStop(e.what()));
    unstored.emplace();
    set_.RecordOfCave(*unstored);
  }
  const std::optional<std::string> path = chosen ? chosen : dialogs_.SaveFileName();
  if (!path) return false;
  if (auto refusal = NotASaveTarget(*path, set_.Files())) {
    dialogs_.ShowMessage(*refusal);
    return false;
  }
  // The set file being replaced is kept first; without its backup nothing is saved.
  const BackupResult backup =
      BackUpSetBeforeSave(*path, std::time(nullptr), kBackupsKept, set_.Files());
  if (!backup.ok) {
    dialogs_.ShowMessage(backup.message);
    return false;
  }
  RecordInMemory in_memory;
  if (unstored) in_memory = {set_.OwnerPosition().value_or(set_.Selected()), *unstored};
  // The check's line after the save is made from the records as they are written, not read
  // a second time.
  std::vector<CaveWarnings> check;
  const SaveResult saved =
      SaveCaveSet(set_.Store(), set_.Count(), *path, views_.set, unstored ? &in_memory : nullptr,
                  [&](int position, ByteView record) {
                    check.push_back(checks_.Check(set_.SlotAt(position), position, record));
                  });
  if (!saved.saved) {
    dialogs_.ShowMessage(saved.message);
    return false;
  }
  // The saved set holds everything until the next change.
  history_.MarkSaved();
  set_file_ = *path;
  checks_.SetSaved(std::move(check));
  recovery_.RemoveRecovery();
  return true;
}

void SetFiles::ShowFirstLoaded() {
  set_.Select(0);
  set_.ShowChange(history_.TakeCave(0).change);
}

void SetFiles::Load() {
  if (const std::optional<std::string> path = dialogs_.OpenFileName()) LoadFrom(*path);
}

void SetFiles::LoadFrom(const std::string& path) {
  // Work that no Save holds is not replaced without a question; said Yes to, it is kept as
  // the last session. The file has been read whole by then, so keeping it never touches
  // the set being loaded, even when that is a kept session itself.
  // A kept session being loaded is not pruned by the keep it causes; the next keep brings
  // their number back to five.
  const bool own_folder = recovery_.Holds(path);
  const bool loaded = TakeLoadedSet(set_.LoadSet(path, [this, own_folder] {
    if (!history_.HasUnsavedChanges()) return true;
    if (!dialogs_.AskYesNoDefaultNo(kNewSetQuestion)) return false;
    KeepLastSession(!own_folder);
    return true;
  }));
  if (!loaded) return;
  // A set from the editor's own folder (a kept session, a recovery file) is in no set file
  // of the user's: it counts as unsaved, as a recovered set does, and is kept again when
  // dropped. It is the recovery file at once, so that a crash right after the Load finds it
  // even when the file it came from is pruned or replaced later.
  if (own_folder) {
    history_.NoteSetChange();
    WriteRecovery();
  } else {
    set_file_ = path;
  }
}

void SetFiles::Open(const std::string& path) {
  if (history_.ListPressHeld()) return;
  // A version-1 cave is told by its first two bytes; everything else is taken for a set,
  // and Load says what is wrong with it.
  Bytes start;
  if (set_.Files().IsFile(path)) set_.Files().ReadInto(path, start, kVersion1SignatureSize);
  if (LooksLikeVersion1(start)) {
    ImportFrom(path);
  } else {
    LoadFrom(path);
  }
}

void SetFiles::AddFromSet() {
  if (history_.ListPressHeld()) return;
  const std::optional<std::string> path = dialogs_.OpenFileName();
  if (!path) return;
  OfferedCaves offered = ReadOfferedCaves(*path, set_.Files());
  if (!offered.refusal.empty()) {
    dialogs_.ShowMessage(kCavesNotAdded + offered.refusal);
    return;
  }
  const int room = kMaxCaves - set_.Count();
  const std::optional<std::vector<int>> ticked =
      dialogs_.ChooseCaves(offered.choices, NameOf(*path), room);
  if (!ticked || ticked->empty()) return;
  if (static_cast<int>(ticked->size()) > room) {
    // Nothing is added: the user chooses which caves fit.
    dialogs_.ShowMessage(RoomText(room));
    return;
  }
  std::vector<Bytes> records;
  for (const int i : *ticked) {
    if (i >= 0 && i < static_cast<int>(offered.choices.size()))
      records.push_back(std::move(offered.choices[std::size_t(i)].record));
  }
  AddCaves(records);
}

void SetFiles::AddCaves(const std::vector<Bytes>& records) {
  if (records.empty() || history_.ListPressHeld()) return;
  const std::string refused = kCavesNotAdded;
  if (set_.Count() + static_cast<int>(records.size()) > kMaxCaves) {
    dialogs_.ShowMessage(refused + "the set would hold more than " + std::to_string(kMaxCaves) +
                         " caves.");
    return;
  }
  // The cave in memory is stored first, as every list operation stores it.
  try {
    set_.StoreCurrent();
  } catch (const FileError& e) {
    dialogs_.ShowMessage(refused + WithFullStop(e.what()));
    return;
  }
  const int first = set_.Selected() + 1;
  StepChange change;
  try {
    set_.AllOrNothing([&] {
      std::vector<std::string> paths;
      for (const Bytes& record : records) {
        history_.AddCaveEntry(RecordListText(record));
        paths.push_back(set_.Store().SlotFilePath(set_.SlotAt(set_.Selected())));
      }
      // A slot that was free holds no cave of the list, whatever its file holds: the swap
      // puts it back as it was all the same.
      SlotFileSwap swap(set_.Files(), std::move(paths));
      for (const Bytes& record : records) swap.WriteNext(record);
      swap.MoveAll();
      set_.Select(first);
      set_.MakeSelectedCurrent();
      change = history_.TakeCave(first).change;
      swap.Commit();
    });
  } catch (const std::exception& e) {
    set_.RefreshProps();
    dialogs_.ShowMessage(refused + WithFullStop(e.what()));
    return;
  }
  history_.NoteSetChange();
  set_.ShowList();
  set_.ShowChange(change);
}

}  // namespace cave
