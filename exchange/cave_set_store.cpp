#include "exchange/cave_set_store.h"

#include <algorithm>
#include <filesystem>

#include "core/file_io.h"
#include "exchange/atomic_file.h"

namespace cave {

SaveResult SaveCaveSet(CaveStore& store, int count, const std::string& path,
                       ProgressPort& progress) {
  // Each record goes from its temporary file straight into the new file. What refuses the
  // save is told only once every temporary file has been read, so an unreadable one is
  // reported first, as it would be if all were read before anything is written.
  const auto caves = static_cast<std::size_t>(std::max(count, 0));
  std::string refusal = SetCountProblem(caves);
  AtomicFileWriter file(path);
  const std::uint8_t header[] = {kSetMagic[0], kSetMagic[1], kSetMagic[2], kSetMagic[3],
                                 static_cast<std::uint8_t>(caves)};
  if (refusal.empty()) file.Write(header);
  Bytes record;
  record.reserve(kWorkBufferSize);
  progress.SetProgressMax(count);
  for (int i = 0; i < count; ++i) {
    ReadWholeFileInto(store.SlotFilePath(store.Slots()[i]), record);
    if (refusal.empty()) refusal = RecordLengthProblem(static_cast<std::size_t>(i), record);
    if (refusal.empty()) {
      const std::uint8_t length[] = {static_cast<std::uint8_t>(record.size() & 0xFF),
                                     static_cast<std::uint8_t>(record.size() >> 8)};
      file.Write(length, record);
    }
    progress.SetProgressValue(i);
  }
  if (!refusal.empty()) return {false, refusal};
  file.Commit();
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
  const SetIndex parsed = IndexCaveSet(file);
  if (parsed.problem == SetProblem::kNotASet) return {LoadStatus::kNotASet, parsed.message, 0};
  if (parsed.problem == SetProblem::kDamaged) return {LoadStatus::kDamaged, parsed.message, 0};

  const int count = static_cast<int>(parsed.records.size());
  list.ClearList();
  store.Slots().ClearSlots();
  progress.SetProgressMax(count);
  for (int i = 0; i < count; ++i) {
    WorkBuffer& buffer = store.Buffer();
    const ByteView record = parsed.records[static_cast<std::size_t>(i)];
    buffer.assign(record.begin(), record.end());
    const auto slot = static_cast<std::uint8_t>(i);
    WriteWholeFile(store.SlotFilePath(slot), buffer);
    store.Slots().AssignSlot(i, slot);
    list.AppendListEntry(RecordListText(buffer));
    progress.SetProgressValue(i);
  }
  return {LoadStatus::kLoaded, {}, count};
}

}  // namespace cave
