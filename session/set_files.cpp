#include "session/set_files.h"

#include <ctime>

#include "core/cave.h"
#include "core/file_io.h"
#include "exchange/cave_set_file.h"
#include "exchange/cave_set_store.h"
#include "exchange/set_backups.h"
#include "exchange/version1_cave.h"
#include "session/cave_session.h"
#include "session/cave_session_adapter.h"

namespace cave {

SetFiles::SetFiles(CaveSession& session, FilePort& files)
    : s_(session), recovery_(session.store_.BaseDir() + "Temporary/", files) {}

std::string SetFiles::WriteRecovery() {
  try {
    Bytes record;
    RecordInMemory in_memory;
    const std::optional<int> owner = s_.OwnerPosition();
    if (owner) {
      s_.store_.RecordOf(s_.cave_, record);
      in_memory = {*owner, record};
    }
    const GatheredSet set = GatherCaveSet(s_.store_, s_.Count(), owner ? &in_memory : nullptr);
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
  if (!s_.HasUnsavedChanges()) {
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
  if (!s_.HasUnsavedChanges()) {
    recovery_.RemoveRecovery();
    return true;
  }
  const std::string failure = WriteRecovery();
  if (!failure.empty() && !s_.dialogs_.AskYesNoDefaultNo(ExitUnkeptQuestion(failure))) return false;
  recovery_.KeepRecoveryAsLastSession();
  return true;
}

std::string ExitUnkeptQuestion(const std::string& reason) {
  return "The open set could not be kept: " + WithFullStop(reason) + "\n" + kExitAnywayQuestion;
}

std::string DamagedRecoveryMessage(const std::string& kept_at, const std::string& reason) {
  return kDamagedRecoveryMessage + kept_at + ".\n" + reason;
}

void SetFiles::OfferRecovery() {
  if (!recovery_.HasRecovery()) return;
  if (!s_.dialogs_.AskYesNo(kRecoverQuestion)) {
    recovery_.KeepRecoveryAsLastSession();
    return;
  }
  const LoadResult loaded = LoadCaveSet(s_.RecoveryPath(), s_.store_, *s_.adapter_, s_.view_.set);
  if (loaded.status == LoadStatus::kNotASet || loaded.status == LoadStatus::kDamaged) {
    // Kept for the user to look at, out of the way of the recovery file the next autosave
    // writes, and never over one kept before.
    const std::optional<std::string> kept = recovery_.SetAsideDamagedRecovery();
    s_.dialogs_.ShowMessage(kept ? DamagedRecoveryMessage(*kept, loaded.message) : loaded.message);
    return;
  }
  // The recovered caves are in no set file.
  if (TakeLoadedSet(loaded)) {
    s_.NoteSetChange();
    return;
  }
  // Not loaded for want of room or rights: the file is kept as the newest last session, so
  // that neither an exit nor the next autosave takes it.
  if (loaded.status == LoadStatus::kNotWritten) recovery_.KeepRecoveryAsLastSession();
}

void SetFiles::Import() {
  if (const std::optional<std::string> path = s_.dialogs_.OpenFileName()) ImportFrom(path.value());
}

void SetFiles::ImportFrom(const std::string& path) {
  if (!s_.store_.Files().IsFile(path)) return;
  if (s_.Count() >= kMaxCaves) return;
  // No version-1 cave is anywhere near this long; bytes past it are never looked at.
  Bytes file;
  s_.store_.Files().ReadInto(path, file, kMaxSetFileSize);
  const Version1Parse parsed = ParseVersion1Cave(file);
  if (parsed.problem != Version1Problem::kNone) {
    s_.dialogs_.ShowMessage(kNotVersion1Message);
    return;
  }
  s_.StoreCurrent();
  StepChange change;
  s_.AllOrNothing([&] {
    s_.AddCaveEntry();
    // The new slot holds the default cave until the imported one is stored over it.
    TACave imported = s_.DefaultCave();
    s_.Encode(imported, s_.store_.CurrentIndex());
    s_.view_.props.SetCheckedModes(parsed.cave.CounterMode, 0);
    FillFromVersion1(parsed.cave, imported, s_.view_.set);
    s_.Encode(imported, s_.store_.CurrentIndex());
    change = s_.Replace(imported).change;
  });
  s_.NoteSetChange();
  s_.ShowChange(change);
}

bool SetFiles::TakeLoadedSet(const LoadResult& loaded) {
  if (loaded.status == LoadStatus::kDeclined) return false;
  if (loaded.status == LoadStatus::kNotWritten) {
    s_.dialogs_.ShowError(WithFullStop(loaded.message));
    return false;
  }
  if (loaded.status != LoadStatus::kLoaded) {
    s_.dialogs_.ShowMessage(loaded.message);
    return false;
  }
  s_.owner_slot_.reset();
  s_.history_.Clear();
  set_file_.clear();
  s_.view_.set.SetReplaced();
  s_.MarkSaved();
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
    s_.StoreCurrent();
  } catch (const FileError& e) {
    s_.dialogs_.ShowError(WithFullStop(e.what()));
    unstored.emplace();
    s_.store_.RecordOf(s_.cave_, *unstored);
  }
  const std::optional<std::string> path = chosen ? chosen : s_.dialogs_.SaveFileName();
  if (!path) return false;
  if (auto refusal = NotASaveTarget(*path, s_.store_.Files())) {
    s_.dialogs_.ShowMessage(*refusal);
    return false;
  }
  // The set file being replaced is kept first; without its backup nothing is saved.
  const BackupResult backup =
      BackUpSetBeforeSave(*path, std::time(nullptr), kBackupsKept, s_.store_.Files());
  if (!backup.ok) {
    s_.dialogs_.ShowMessage(backup.message);
    return false;
  }
  RecordInMemory in_memory;
  if (unstored) in_memory = {s_.OwnerPosition().value_or(s_.selected_), *unstored};
  // The check's line after the save is made from the records as they are written, not read
  // a second time.
  std::vector<CaveWarnings> check;
  const SaveResult saved = SaveCaveSet(
      s_.store_, s_.Count(), *path, s_.view_.set, unstored ? &in_memory : nullptr,
      [&](int position, ByteView record) {
        check.push_back(s_.checks_.Check(s_.store_.Slots()[position], position, record));
      });
  if (!saved.saved) {
    s_.dialogs_.ShowMessage(saved.message);
    return false;
  }
  // The saved set holds everything until the next change.
  s_.MarkSaved();
  set_file_ = *path;
  s_.checks_.SetSaved(std::move(check));
  recovery_.RemoveRecovery();
  return true;
}

void SetFiles::ShowFirstLoaded() {
  s_.selected_ = 0;
  s_.ShowChange(s_.Decode(0).change);
}

void SetFiles::Load() {
  if (const std::optional<std::string> path = s_.dialogs_.OpenFileName()) LoadFrom(*path);
}

void SetFiles::LoadFrom(const std::string& path) {
  // Work that no Save holds is not replaced without a question; said Yes to, it is kept as
  // the last session. The file has been read whole by then, so keeping it never touches
  // the set being loaded, even when that is a kept session itself.
  // A kept session being loaded is not pruned by the keep it causes; the next keep brings
  // their number back to five.
  const bool own_folder = recovery_.Holds(path);
  const bool loaded =
      TakeLoadedSet(LoadCaveSet(path, s_.store_, *s_.adapter_, s_.view_.set, [this, own_folder] {
        if (!s_.HasUnsavedChanges()) return true;
        if (!s_.dialogs_.AskYesNoDefaultNo(kNewSetQuestion)) return false;
        KeepLastSession(!own_folder);
        return true;
      }));
  if (!loaded) return;
  // A set from the editor's own folder (a kept session, a recovery file) is in no set file
  // of the user's: it counts as unsaved, as a recovered set does, and is kept again when
  // dropped. It is the recovery file at once, so that a crash right after the Load finds it
  // even when the file it came from is pruned or replaced later.
  if (own_folder) {
    s_.NoteSetChange();
    WriteRecovery();
  } else {
    set_file_ = path;
  }
}

void SetFiles::Open(const std::string& path) {
  if (s_.ListPressHeld()) return;
  // A version-1 cave is told by its first two bytes; everything else is taken for a set,
  // and Load says what is wrong with it.
  Bytes start;
  if (s_.store_.Files().IsFile(path))
    s_.store_.Files().ReadInto(path, start, kVersion1SignatureSize);
  if (LooksLikeVersion1(start)) {
    ImportFrom(path);
  } else {
    LoadFrom(path);
  }
}

void SetFiles::AddFromSet() {
  if (s_.ListPressHeld()) return;
  const std::optional<std::string> path = s_.dialogs_.OpenFileName();
  if (!path) return;
  const std::string refused = "The caves were not added: ";
  Bytes file;
  try {
    if (!s_.store_.Files().IsFile(*path)) throw FileError("Cannot open file " + *path);
    s_.store_.Files().ReadInto(*path, file, kMaxSetFileSize + 1);
  } catch (const FileError& e) {
    s_.dialogs_.ShowMessage(refused + WithFullStop(e.what()));
    return;
  }
  if (file.size() > kMaxSetFileSize) {
    s_.dialogs_.ShowMessage(refused + "the file is too large for a set.");
    return;
  }
  SetParse parsed = ParseCaveSet(file);
  if (parsed.problem != SetProblem::kNone) {
    s_.dialogs_.ShowMessage(refused + WithFullStop(parsed.message));
    return;
  }
  // Every cave of the set is read first: a set with a damaged cave is refused whole.
  std::vector<CaveChoice> choices;
  for (std::size_t i = 0; i < parsed.records.size(); ++i) {
    TACave cave;
    ProgressPort no_progress;
    if (ReadCaveRecord(parsed.records[i], cave, no_progress) != RecordRead::kRead) {
      s_.dialogs_.ShowMessage(refused + "cave " + std::to_string(i) + " of the set is damaged.");
      return;
    }
    choices.push_back({RecordListText(parsed.records[i]), int{cave.MaxX} + 1, int{cave.MaxY} + 1,
                       parsed.records[i]});
  }
  const int room = kMaxCaves - s_.Count();
  const std::optional<std::vector<int>> ticked =
      s_.dialogs_.ChooseCaves(choices, NameOf(*path), room);
  if (!ticked || ticked->empty()) return;
  if (static_cast<int>(ticked->size()) > room) {
    // Nothing is added: the user chooses which caves fit.
    s_.dialogs_.ShowMessage(RoomText(room));
    return;
  }
  std::vector<Bytes> records;
  for (const int i : *ticked) {
    if (i >= 0 && i < static_cast<int>(parsed.records.size()))
      records.push_back(std::move(parsed.records[std::size_t(i)]));
  }
  AddCaves(records);
}

void SetFiles::AddCaves(const std::vector<Bytes>& records) {
  if (records.empty() || s_.ListPressHeld()) return;
  const std::string refused = "The caves were not added: ";
  if (s_.Count() + static_cast<int>(records.size()) > kMaxCaves) {
    s_.dialogs_.ShowMessage(refused + "the set would hold more than " + std::to_string(kMaxCaves) +
                            " caves.");
    return;
  }
  // The cave in memory is stored first, as every list operation stores it.
  try {
    s_.StoreCurrent();
  } catch (const FileError& e) {
    s_.dialogs_.ShowMessage(refused + WithFullStop(e.what()));
    return;
  }
  const CaveSession::Snapshot before = s_.Take();
  FilePort& files = s_.store_.Files();
  // The slot files written so far, each with what it held before (nothing: there was none).
  std::vector<std::pair<std::string, std::optional<Bytes>>> written;
  const int first = s_.selected_ + 1;
  StepChange change;
  try {
    for (const Bytes& record : records) {
      s_.AddCaveEntry();
      s_.entries_[std::size_t(s_.selected_)] = RecordListText(record);
      const std::string slot_file = s_.store_.SlotFilePath(s_.store_.Slots()[s_.selected_]);
      std::optional<Bytes> old;
      if (files.IsFile(slot_file)) {
        old.emplace();
        files.ReadInto(slot_file, *old, kMaxRecordSize + 1);
      }
      written.emplace_back(slot_file, std::move(old));
      ReplaceFile(files, slot_file, record);
    }
    s_.selected_ = first;
    s_.store_.SetCurrentIndex(static_cast<std::uint8_t>(first));
    change = s_.Decode(first).change;
  } catch (const std::exception& e) {
    // Every slot file goes back to what it held, then the list and the cave in memory.
    for (auto it = written.rbegin(); it != written.rend(); ++it) {
      try {
        if (it->second) {
          ReplaceFile(files, it->first, *it->second);
        } else {
          files.Remove(it->first);
        }
      } catch (const FileError&) {
        // A slot that was free before stays free in the list whatever its file holds.
      }
    }
    s_.Restore(before);
    s_.RefreshProps();
    s_.dialogs_.ShowMessage(refused + WithFullStop(e.what()));
    return;
  }
  s_.NoteSetChange();
  s_.ShowList();
  s_.ShowChange(change);
}

}  // namespace cave
