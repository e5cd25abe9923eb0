/*
 * Reads a set file through the file port, parses it, and reads every cave record before offering
 * any, so one damaged cave refuses the whole set with a reason ending in a full stop.
 */
#include "session/offered_caves.h"

#include "core/cave_record.h"
#include "core/file_io.h"
#include "exchange/cave_set_file.h"

namespace cave {

OfferedCaves ReadOfferedCaves(const std::string& path, FilePort& files) {
  OfferedCaves offered;
  Bytes file;
  try {
    if (!files.IsFile(path)) throw FileError("Cannot open file " + path);
    // Reading one byte past the limit tells an oversized file apart from one exactly at it.
    files.ReadInto(path, file, kMaxSetFileSize + 1);
  } catch (const FileError& e) {
    offered.refusal = WithFullStop(e.what());
    return offered;
  }
  if (file.size() > kMaxSetFileSize) {
    offered.refusal = "the file is too large for a set.";
    return offered;
  }
  SetParse parsed = ParseCaveSet(file);
  if (parsed.problem != SetProblem::kNone) {
    offered.refusal = WithFullStop(parsed.message);
    return offered;
  }
  for (std::size_t i = 0; i < parsed.records.size(); ++i) {
    TACave cave;
    ProgressPort no_progress;
    if (ReadCaveRecord(parsed.records[i], cave, no_progress) != RecordRead::kRead) {
      // The choices gathered so far are dropped, so a refusal never comes with choices.
      offered.choices.clear();
      offered.refusal = "cave " + std::to_string(i) + " of the set is damaged.";
      return offered;
    }
    offered.choices.push_back({RecordListText(parsed.records[i]), int{cave.MaxX} + 1,
                               int{cave.MaxY} + 1, std::move(parsed.records[i])});
  }
  return offered;
}

}  // namespace cave
