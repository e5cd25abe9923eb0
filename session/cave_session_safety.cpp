// The cave session's safety nets: the recovery file the autosave writes, the last session
// kept when a set is dropped, recovery at start-up, and the check of the whole set.
#include "core/file_io.h"
#include "session/cave_session.h"
#include "session/cave_session_adapter.h"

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
    const GatheredSet set = GatherCaveSet(store_, Count(), owner ? &in_memory : nullptr);
    if (!set.refusal.empty()) return set.refusal;
    recovery_.WriteRecovery(set.bytes);
    return {};
  } catch (const FileError& e) {
    return e.reason().empty() ? e.what() : e.reason();
  } catch (const std::exception& e) {
    return e.what();
  }
}

void CaveSession::KeepLastSession() {
  if (!HasUnsavedChanges()) {
    // A set file holds everything: a recovery file left from before would speak of a crash
    // at the next start.
    recovery_.RemoveRecovery();
    return;
  }
  // When this last write fails, the one before it is kept instead.
  WriteRecovery();
  recovery_.KeepRecoveryAsLastSession();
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

std::string DamagedRecoveryMessage(const std::string& kept_at, const std::string& reason) {
  return kDamagedRecoveryMessage + kept_at + ".\n" + reason;
}

void CaveSession::OfferRecovery() {
  if (!recovery_.HasRecovery()) return;
  if (!dialogs_.AskYesNo(kRecoverQuestion)) {
    recovery_.KeepRecoveryAsLastSession();
    return;
  }
  const LoadResult loaded = LoadCaveSet(RecoveryPath(), store_, *adapter_, view_);
  if (loaded.status == LoadStatus::kNotASet || loaded.status == LoadStatus::kDamaged) {
    // Kept for the user to look at, out of the way of the recovery file the next autosave
    // writes, and never over one kept before.
    const std::optional<std::string> kept = recovery_.SetAsideDamagedRecovery();
    dialogs_.ShowMessage(kept ? DamagedRecoveryMessage(*kept, loaded.message) : loaded.message);
    return;
  }
  // The recovered caves are in no set file.
  if (TakeLoadedSet(loaded)) NoteChange();
}

}  // namespace cave
