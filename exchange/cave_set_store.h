// Saving the open set from its temporary files, and loading a set file into them.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/cave_store.h"
#include "exchange/cave_set_file.h"

namespace cave {

// The cave list as loading a set needs it.
class CaveListPort {
 public:
  virtual ~CaveListPort() = default;
  virtual void ClearList() = 0;
  virtual void AppendListEntry(const std::string& text) = 0;
};

struct SaveResult {
  bool saved = false;
  std::string message;  // why nothing was saved, for the user
};

// A cave's record held in memory, standing in for the temporary file of its list position:
// the current cave when it could not be stored.
struct RecordInMemory {
  int position = 0;
  ByteView record;
};

// Writes the caves of list positions 0..count-1, as their temporary files hold them, into
// one set file; in_memory, when given, replaces the file of its position. The current cave
// must already be stored or be given. A record too long for the file refuses the save with
// a message; a file that cannot be read or written throws FileError. Either way nothing is
// written and an earlier file of that name stays whole. each_record, when given, sees every
// record as it is written, with its list position.
SaveResult SaveCaveSet(const CaveStore& store, int count, const std::string& path,
                       ProgressPort& progress, const RecordInMemory* in_memory = nullptr,
                       const std::function<void(int, ByteView)>& each_record = {});

// The bytes SaveCaveSet would write, gathered in memory without a file, a gauge or a label;
// refusal says why there are none, as SaveCaveSet's message would. Throws FileError when a
// temporary file cannot be read.
struct GatheredSet {
  Bytes bytes;
  std::string refusal;
};
GatheredSet GatherCaveSet(const CaveStore& store, int count,
                          const RecordInMemory* in_memory = nullptr);

// Why a set cannot be saved at this path: something other than a regular file, or a link
// to one, stands there (a pipe would hold the window until someone reads it). Nothing when
// it can.
std::optional<std::string> NotASaveTarget(const std::string& path, FilePort& files = SystemFiles());

enum class LoadStatus { kLoaded, kInvalidFileName, kNotASet, kDamaged, kNotWritten, kDeclined };

inline constexpr const char* kSetNotLoadedMessage = "The set was not loaded: ";

struct LoadResult {
  LoadStatus status = LoadStatus::kLoaded;
  std::string message;  // for the user, unless loaded
  int count = 0;        // caves loaded
};

// Replaces the open set with the caves of a set file: every temporary file of slots
// 0..N-1 is written, position i holds slot i and the list shows each record's name. The
// caller then selects position 0, makes it the current index and decodes it. All or
// nothing: every record is written to a new file first, and only when all are written are
// they renamed onto the slot files and the list replaced. A file that does not exist, is no
// set or is damaged, and a temporary file that cannot be written (kNotWritten, with the
// reason), change nothing: not the list, the slot table or any temporary file.
// go_on, when given, is asked once the file is found to be a set and before anything
// changes; false ends the load with kDeclined and nothing changed.
LoadResult LoadCaveSet(const std::string& path, CaveStore& store, CaveListPort& list,
                       ProgressPort& progress, const std::function<bool()>& go_on = {});

}  // namespace cave
