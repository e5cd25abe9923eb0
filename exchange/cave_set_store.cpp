#include "exchange/cave_set_store.h"

#include <filesystem>

#include "core/file_io.h"
#include "exchange/atomic_file.h"

namespace cave {

SaveResult SaveCaveSet(CaveStore& store, int count, const std::string& path,
                       ProgressPort& progress) {
  std::vector<Bytes> records;
  records.reserve(static_cast<std::size_t>(count));
  progress.SetProgressMax(count);
  for (int i = 0; i < count; ++i) {
    records.push_back(ReadWholeFile(store.SlotFilePath(store.Slots()[i])));
    progress.SetProgressValue(i);
  }
  const SetBuild built = BuildCaveSet(records);
  if (!built.bytes) return {false, built.message};
  WriteFileAtomically(path, *built.bytes);
  return {true, {}};
}

LoadResult LoadCaveSet(const std::string& path, CaveStore& store, CaveListPort& list,
                       ProgressPort& progress) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    return {LoadStatus::kInvalidFileName, kInvalidFileNameMessage, 0};
  }
  // Bytes past the longest possible set are never looked at.
  const Bytes file = ReadWholeFile(path, kMaxSetFileSize);
  SetParse parsed = ParseCaveSet(file);
  if (parsed.problem == SetProblem::kNotASet) return {LoadStatus::kNotASet, parsed.message, 0};
  if (parsed.problem == SetProblem::kDamaged) return {LoadStatus::kDamaged, parsed.message, 0};

  const int count = static_cast<int>(parsed.records.size());
  list.ClearList();
  store.Slots().ClearSlots();
  progress.SetProgressMax(count);
  for (int i = 0; i < count; ++i) {
    WorkBuffer& buffer = store.Buffer();
    buffer = std::move(parsed.records[static_cast<std::size_t>(i)]);
    const auto slot = static_cast<std::uint8_t>(i);
    WriteWholeFile(store.SlotFilePath(slot), buffer);
    store.Slots().AssignSlot(i, slot);
    list.AppendListEntry(RecordListText(buffer));
    progress.SetProgressValue(i);
  }
  return {LoadStatus::kLoaded, {}, count};
}

}  // namespace cave
