/*
 * Builds a set file from the caves' temporary slot files, and loads a set file back into them.
 * WriteSetPieces walks the list positions in order and hands header, length and record pieces to a
 * writer. SaveCaveSet points that writer at an atomic file, and GatherCaveSet at a byte buffer.
 * LoadCaveSet reads and indexes a set file, then writes its records through a SlotFileSwap. Only
 * after the swap commits does it rebuild the slot table and the cave list.
 */
#include "exchange/cave_set_store.h"

#include <algorithm>

#include "core/file_io.h"
#include "exchange/atomic_file.h"
#include "exchange/slot_file_swap.h"

namespace cave {

namespace {

// Hands the set file's bytes to write piece by piece: the header, then each record of list
// positions 0..count-1 after its length. Each record goes from its temporary file straight
// on. What refuses the set is told only once every temporary file has been read, so an
// unreadable one is reported first, as it would be if all were read before anything is
// written. Returns the refusal; nothing when every piece was handed on.
template <typename Write>
std::string WriteSetPieces(const CaveStore& store, int count, ProgressPort& progress,
                           const RecordInMemory* in_memory,
                           const std::function<void(int, ByteView)>& each_record, Write&& write) {
  // A negative count is treated as no caves: the loop below does nothing and the header count is
  // 0.
  const auto caves = static_cast<std::size_t>(std::max(count, 0));
  std::string refusal = SetCountProblem(caves);
  const std::uint8_t header[] = {kSetMagic[0], kSetMagic[1], kSetMagic[2], kSetMagic[3],
                                 static_cast<std::uint8_t>(caves)};
  if (refusal.empty()) write(ByteView(header), ByteView());
  Bytes read;
  read.reserve(kWorkBufferSize);
  progress.SetProgressMax(count);
  for (int i = 0; i < count; ++i) {
    ByteView record;
    // The in-memory record replaces only its own position; every other position is read from its
    // slot file.
    if (in_memory != nullptr && in_memory->position == i) {
      record = in_memory->record;
    } else {
      // read is reused for every record, so record views it only until the next ReadInto; a read
      // failure throws from here instead of returning a refusal.
      store.Files().ReadInto(store.SlotFilePath(store.Slots()[i]), read, SIZE_MAX);
      record = read;
    }
    // The first refusal sticks: later records are still read, but they are neither checked nor
    // written.
    if (refusal.empty()) refusal = RecordLengthProblem(static_cast<std::size_t>(i), record);
    if (refusal.empty()) {
      // The length goes low byte first: a 300-byte record gives 0x2C, then 0x01.
      const std::uint8_t length[] = {static_cast<std::uint8_t>(record.size() & 0xFF),
                                     static_cast<std::uint8_t>(record.size() >> 8)};
      write(ByteView(length), record);
      // each_record sees only records that were handed to write, right after each one is.
      if (each_record) each_record(i, record);
    }
    progress.SetProgressValue(i + 1);
  }
  return refusal;
}

}  // namespace

SaveResult SaveCaveSet(const CaveStore& store, int count, const std::string& path,
                       ProgressPort& progress, const RecordInMemory* in_memory,
                       const std::function<void(int, ByteView)>& each_record) {
  AtomicFileWriter file(path, store.Files());
  const std::string refusal =
      WriteSetPieces(store, count, progress, in_memory, each_record,
                     [&](ByteView first, ByteView second) { file.Write(first, second); });
  // Returning before Commit leaves the writer uncommitted, so an earlier file at path is not
  // replaced.
  if (!refusal.empty()) return {false, refusal};
  file.Commit();
  return {true, {}};
}

GatheredSet GatherCaveSet(const CaveStore& store, int count, const RecordInMemory* in_memory) {
  GatheredSet set;
  ProgressPort silent;
  set.refusal =
      WriteSetPieces(store, count, silent, in_memory, {}, [&](ByteView first, ByteView second) {
        set.bytes.insert(set.bytes.end(), first.begin(), first.end());
        set.bytes.insert(set.bytes.end(), second.begin(), second.end());
      });
  // A refusal at a later record leaves the header and earlier records already gathered; clearing
  // them keeps a refused set empty.
  if (!set.refusal.empty()) set.bytes.clear();
  return set;
}

std::optional<std::string> NotASaveTarget(const std::string& path, FilePort& files) {
  const FileKind kind = files.KindOf(path, true);
  // Nothing at path yet, or a regular file, is a valid target; every other kind gets a message.
  if (kind == FileKind::kNone || kind == FileKind::kRegular) return std::nullopt;
  return "Cannot save to " + path + ": not a regular file.";
}

LoadResult LoadCaveSet(const std::string& path, CaveStore& store, CaveListPort& list,
                       ProgressPort& progress, const std::function<bool()>& go_on) {
  if (!store.Files().IsFile(path)) {
    return {LoadStatus::kInvalidFileName, kInvalidFileNameMessage, 0};
  }
  // Bytes past the longest possible set are never looked at.
  Bytes file;
  store.Files().ReadInto(path, file, kMaxSetFileSize);
  const SetIndex parsed = IndexCaveSet(file);
  if (parsed.problem == SetProblem::kNotASet) return {LoadStatus::kNotASet, parsed.message, 0};
  if (parsed.problem == SetProblem::kDamaged) return {LoadStatus::kDamaged, parsed.message, 0};
  // go_on is asked only once the file is known to be a set, and before any slot file is touched.
  if (go_on && !go_on()) return {LoadStatus::kDeclined, {}, 0};

  const int count = static_cast<int>(parsed.records.size());
  std::vector<std::string> paths;
  // Position i goes to slot i's file, matching the slot table rebuilt after the swap.
  for (int i = 0; i < count; ++i) paths.push_back(store.SlotFilePath(static_cast<std::uint8_t>(i)));
  try {
    // If anything below throws before Commit, the swap's destructor puts the slot files back and
    // removes the new ones.
    SlotFileSwap swap(store.Files(), std::move(paths));
    progress.SetProgressMax(count);
    for (int i = 0; i < count; ++i) {
      swap.WriteNext(parsed.records[static_cast<std::size_t>(i)]);
      progress.SetProgressValue(i + 1);
    }
    swap.MoveAll();
    swap.Commit();
  } catch (const FileError& e) {
    // The reason is joined with ": " only when there is one, giving "The set was not loaded:
    // Cannot create file <path>: <reason>".
    const std::string reason = e.reason().empty() ? std::string() : ": " + e.reason();
    return {LoadStatus::kNotWritten, kSetNotLoadedMessage + std::string(e.what()) + reason, 0};
  }

  // The list and slot table change only here, after the files are committed, so every earlier
  // return leaves them as they were.
  list.ClearList();
  store.Slots().ClearSlots();
  for (int i = 0; i < count; ++i) {
    const ByteView record = parsed.records[static_cast<std::size_t>(i)];
    store.Slots().AssignSlot(i, static_cast<std::uint8_t>(i));
    list.AppendListEntry(RecordListText(record));
  }
  return {LoadStatus::kLoaded, {}, count};
}

}  // namespace cave
