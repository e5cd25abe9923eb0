// One editor per folder of working files: two would overwrite each other's temporary files.
#pragma once

#include <QLockFile>
#include <memory>
#include <string>

namespace cave {

// "The cave editor is already running with the files in /home/ann/.local/share/cave-editor."
std::string AlreadyRunningMessage(const std::string& data_dir);

enum class InstanceLockState {
  kHeld,            // this editor holds the folder
  kTakenByAnother,  // another editor runs with this folder
  kNoFolder,        // Temporary/ cannot hold the lock; start-up reports the folder itself
};

struct InstanceLock {
  InstanceLockState state = InstanceLockState::kNoFolder;
  std::unique_ptr<QLockFile> lock;
};

// A lock file that says nothing (empty, cut short or unreadable) is taken over once it is
// this old: a power cut right after a start can leave one behind, and a younger one may be
// a second editor that is just writing it.
inline constexpr int kSilentLockSeconds = 5;

// Takes the lock in <data_dir>Temporary/. A lock that holds no live editor is taken over:
// one naming a process that is gone or is another program, and one that names nothing once
// it is older than kSilentLockSeconds.
InstanceLock LockProgramFolder(const std::string& data_dir);

}  // namespace cave
