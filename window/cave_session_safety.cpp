// The cave session's safety nets: the recovery file the autosave writes, the last session
// kept when a set is dropped, recovery at start-up, and the check of the whole set.
#include <filesystem>

#include "core/file_io.h"
#include "window/cave_session.h"
#include "window/cave_session_adapter.h"

namespace cave {

std::string CaveSession::WriteRecovery() {
  try {
    Bytes record;
    RecordInMemory in_memory;
    const std::optional<int> owner = OwnerPosition();
    if (owner) {
      store_.RecordOf(cave_, record);
      in_memory = {*owner, record};
    }
    ProgressPort silent;
    const SaveResult saved =
        SaveCaveSet(store_, Count(), RecoveryPath(), silent, owner ? &in_memory : nullptr);
    return saved.saved ? std::string() : saved.message;
  } catch (const std::exception& e) {
    return e.what();
  }
}

void CaveSession::KeepLastSession() {
  std::error_code ec;
  if (!HasUnsavedChanges()) {
    // A set file holds everything: a recovery file left from before would speak of a crash
    // at the next start.
    std::filesystem::remove(RecoveryPath(), ec);
    return;
  }
  // When this last write fails, the one before it is kept instead.
  WriteRecovery();
  if (std::filesystem::is_regular_file(RecoveryPath(), ec))
    std::filesystem::rename(RecoveryPath(), LastSessionPath(), ec);
}

CaveWarnings CaveSession::CheckRecord(std::uint8_t slot, int position, ByteView record) {
  // A record checked before with the same bytes has the same findings: a set of large
  // caves is decoded once, not at every Save.
  const std::size_t hash = std::hash<std::string_view>{}(
      std::string_view(reinterpret_cast<const char*>(record.data()), record.size()));
  CheckedRecord& cached = checked_[slot];
  if (!cached.valid || cached.hash != hash || cached.size != record.size()) {
    const Bytes bytes(record.begin(), record.end());
    cached = {true, hash, record.size(), std::move(CheckSet(std::span<const Bytes>(&bytes, 1))[0])};
  }
  CaveWarnings warnings = cached.warnings;
  warnings.position = position;
  return warnings;
}

std::vector<CaveWarnings> CaveSession::CheckAll() {
  std::vector<CaveWarnings> all;
  const std::optional<int> owner = OwnerPosition();
  Bytes record;
  for (int p = 0; p < Count(); ++p) {
    if (p == owner) {
      const CaveInMemory in_memory{0, cave_};  // the one record of the call below
      all.push_back(std::move(CheckSet(std::span<const Bytes>(&record, 1), &in_memory)[0]));
      all.back().position = p;
      continue;
    }
    // A file that cannot be read is checked as the damaged record it would be to Reload.
    const std::uint8_t slot = store_.Slots()[p];
    try {
      store_.Files().ReadInto(store_.SlotFilePath(slot), record, SIZE_MAX);
    } catch (const FileError&) {
      record.clear();
    }
    all.push_back(CheckRecord(slot, p, record));
  }
  return all;
}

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

}  // namespace cave
