// The cave session's safety nets: the recovery file the autosave writes, the last session
// kept when a set is dropped, recovery at start-up, and the check of the whole set.
#include <filesystem>

#include "core/file_io.h"
#include "window/cave_session.h"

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

std::vector<CaveWarnings> CaveSession::CheckAll() {
  std::vector<Bytes> records(entries_.size());
  const std::optional<int> owner = OwnerPosition();
  for (int p = 0; p < Count(); ++p) {
    if (p == owner) continue;
    // A file that cannot be read is checked as the damaged record it would be to Reload.
    try {
      store_.Files().ReadInto(store_.SlotFilePath(store_.Slots()[p]), records[std::size_t(p)],
                              SIZE_MAX);
    } catch (const FileError&) {
      records[std::size_t(p)].clear();
    }
  }
  if (!owner) return CheckSet(records);
  const CaveInMemory in_memory{*owner, cave_};
  return CheckSet(records, &in_memory);
}

}  // namespace cave
