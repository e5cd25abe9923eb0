// The editor's safety files in its Temporary folder: the recovery file the autosave
// replaces, the sets kept when one is dropped (the newest five as
// last-session.<YYYYMMDD-HHMMSS>.cav, and last-session.cav, a copy of the newest), and
// recovery files that could not be read, each kept aside under a name of its own. Every
// step goes through the file port, and every file is replaced by rename: a link standing
// at one of these names is replaced, never written through.
#pragma once

#include <ctime>
#include <functional>
#include <optional>
#include <string>

#include "core/file_port.h"

namespace cave {

class RecoveryFiles {
 public:
  static constexpr std::size_t kSessionsKept = 5;
  using Clock = std::function<std::time_t()>;

  // folder ends with '/'. clock gives the time that names a kept file; the system's clock
  // unless a test says otherwise.
  RecoveryFiles(std::string folder, FilePort& files, Clock clock = {});

  std::string RecoveryPath() const { return folder_ + "recovery.cav"; }
  std::string LastSessionPath() const { return folder_ + "last-session.cav"; }

  // A recovery file (or a link to one) is there.
  bool HasRecovery() { return files_.IsFile(RecoveryPath()); }
  // Replaces the recovery file with these bytes. Throws FileError with the system's reason;
  // the file there before stays as it was.
  void WriteRecovery(ByteView set);
  void RemoveRecovery() { files_.Remove(RecoveryPath()); }
  // The recovery file becomes the newest kept session: it is renamed to a name of its own,
  // last-session.cav is replaced by a copy of it, and kept sessions beyond the newest five
  // go. Nothing happens when there is no recovery file; when it cannot be renamed it stays
  // where it is, so the next start offers it.
  // prune false removes no kept session.
  void KeepRecoveryAsLastSession(bool prune = true);
  // Moves a recovery file that could not be read out of the autosave's way, under a name
  // no file in the folder has: the path it is kept at, or nothing when it could not move.
  std::optional<std::string> SetAsideDamagedRecovery();
  // Whether the file at path lies in this folder (as named, or after its links).
  bool Holds(const std::string& path);

 private:
  // A path in the folder named after base and the time now that nothing in the folder has.
  std::string FreshPath(const std::string& base);

  std::string folder_;
  FilePort& files_;
  Clock clock_;
};

}  // namespace cave
