// Saving the open set from its temporary files, and loading a set file into them.
#pragma once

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

// Writes the caves of list positions 0..count-1, as their temporary files hold them, into
// one set file. The current cave must already be stored. A record too long for the file
// refuses the save with a message; a file that cannot be read or written throws FileError.
// Either way nothing is written and an earlier file of that name stays whole.
SaveResult SaveCaveSet(CaveStore& store, int count, const std::string& path,
                       ProgressPort& progress);

enum class LoadStatus { kLoaded, kInvalidFileName, kNotASet, kDamaged };

struct LoadResult {
  LoadStatus status = LoadStatus::kLoaded;
  std::string message;  // for the user, unless loaded
  int count = 0;        // caves loaded
};

// Replaces the open set with the caves of a set file: every temporary file of slots
// 0..N-1 is written, position i holds slot i and the list shows each record's name. The
// caller then selects position 0, makes it the current index and decodes it. A file that
// does not exist, is no set or is damaged changes nothing. A file error while the
// temporary files are written throws FileError; the list and the slot table then hold the
// caves written so far, in step.
LoadResult LoadCaveSet(const std::string& path, CaveStore& store, CaveListPort& list,
                       ProgressPort& progress);

}  // namespace cave
