// Copies of a set file taken before Save replaces it, kept in a "backups" folder beside it.
#pragma once

#include <cstddef>
#include <ctime>
#include <string>

#include "core/file_port.h"

namespace cave {

// How many backups of one set name are kept when nothing else is asked for.
inline constexpr std::size_t kBackupsKept = 5;

// The name of a backup of the set called set_name (its file name without ".cav") taken at
// local_time: "<set_name>.<YYYYMMDD-HHMMSS>.cav" for the first backup of that second, and
// "<set_name>.<YYYYMMDD-HHMMSS>_<counter>.cav" for the later ones, counter 1, 2, ... in the
// order they were taken (a negative counter counts as 0). See set_backups.cpp for why the
// names order the backups.
std::string BackupFileName(const std::string& set_name, const std::tm& local_time, int counter);

struct BackupResult {
  bool ok = true;
  std::string message;      // why there is no backup and the set must not be saved, for the user
  std::string backup_path;  // the backup made; empty when there was nothing to back up
};

// Called before a save replaces the file at set_path. When a regular file stands there (or
// a link to one), copies its bytes whole to "backups/<name>.<local time of now>.cav" in the
// folder of set_path, creating that folder when it is missing, then removes the older
// backups of that name beyond the newest keep (at least the one just made is kept). No
// file, or something other than a regular file, at set_path is nothing to back up: ok with
// an empty backup_path. A link at set_path is backed up under its own name beside it, with
// the bytes of the file it names.
//
// When the backup cannot be made, ok is false and message says "Cannot back up <set_path>:
// <what failed>. The set was not saved."; nothing is left behind (no part of a backup, no
// backups folder made for it) and the set file is untouched. A backup that cannot be
// removed while pruning is left for the next save and does not stop this one. Never throws.
BackupResult BackUpSetBeforeSave(const std::string& set_path, std::time_t now,
                                 std::size_t keep = kBackupsKept,
                                 FilePort& files = SystemFiles()) noexcept;

}  // namespace cave
