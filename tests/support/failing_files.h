// A file port that fails at one chosen step, as a full or read-only disk would, and a
// picture of every file in a folder to compare before and after.
#pragma once

#include <map>
#include <string>

#include "core/file_port.h"

namespace cave::testing {

class FailingFiles : public FilePort {
 public:
  // Steps are the calls that write: WriteNew and Rename, counted from 0.
  int fail_at = -1;     // the step that fails; none when negative
  int steps = 0;        // steps taken so far
  bool broken = false;  // every step fails, as on a full disk, until it is set back

  FileOutcome WriteNew(const std::string& path, ByteView bytes) override {
    if (steps++ != fail_at && !broken) return FilePort::WriteNew(path, bytes);
    // The disk fills up half-way: half of the bytes reach the file.
    FilePort::WriteNew(path, bytes.first(bytes.size() / 2));
    return {kFullDisk};
  }
  FileOutcome Rename(const std::string& from, const std::string& to) override {
    if (steps++ == fail_at || broken) return {kFullDisk};
    return FilePort::Rename(from, to);
  }

  static constexpr const char* kFullDisk = "No space left on device";
};

// Every file of the folder by name, with its bytes.
std::map<std::string, Bytes> FolderBytes(const std::string& folder);

}  // namespace cave::testing
