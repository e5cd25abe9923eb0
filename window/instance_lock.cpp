#include "window/instance_lock.h"

namespace cave {

InstanceLock LockProgramFolder(const std::string& base_dir) {
  InstanceLock result;
  result.lock =
      std::make_unique<QLockFile>(QString::fromStdString(base_dir + "Temporary/cave-editor.lock"));
  // Age alone never makes a lock stale; one whose process has gone is.
  result.lock->setStaleLockTime(0);
  if (result.lock->tryLock(0)) {
    result.state = InstanceLockState::kHeld;
  } else if (result.lock->error() == QLockFile::LockFailedError) {
    result.state = InstanceLockState::kTakenByAnother;
  }
  return result;
}

}  // namespace cave
