// One editor per program folder: two would overwrite each other's temporary files.
#pragma once

#include <QLockFile>
#include <memory>
#include <string>

namespace cave {

inline constexpr const char* kAlreadyRunningMessage =
    "The cave editor is already running from this folder.";

enum class InstanceLockState {
  kHeld,            // this editor holds the folder
  kTakenByAnother,  // another editor runs from this folder
  kNoFolder,        // Temporary/ cannot hold the lock; start-up reports the folder itself
};

struct InstanceLock {
  InstanceLockState state = InstanceLockState::kNoFolder;
  std::unique_ptr<QLockFile> lock;
};

// Takes the lock in <base_dir>Temporary/. A lock left behind by an editor that no longer
// runs is taken over.
InstanceLock LockProgramFolder(const std::string& base_dir);

}  // namespace cave
