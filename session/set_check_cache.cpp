#include "session/set_check_cache.h"

#include <string_view>

#include "core/file_io.h"

namespace cave {

CaveWarnings SetCheckCache::Check(std::uint8_t slot, int position, ByteView record) {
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

std::vector<CaveWarnings> SetCheckCache::CheckAll(const CaveStore& store, int count,
                                                  const CaveInMemory* in_memory) {
  std::vector<CaveWarnings> all;
  Bytes record;
  for (int p = 0; p < count; ++p) {
    if (in_memory != nullptr && p == in_memory->position) {
      const CaveInMemory first{0, in_memory->cave};  // the one record of the call below
      all.push_back(std::move(CheckSet(std::span<const Bytes>(&record, 1), &first)[0]));
      all.back().position = p;
      continue;
    }
    const std::uint8_t slot = store.Slots()[p];
    try {
      store.Files().ReadInto(store.SlotFilePath(slot), record, SIZE_MAX);
    } catch (const FileError&) {
      record.clear();
    }
    all.push_back(Check(slot, p, record));
  }
  return all;
}

}  // namespace cave
