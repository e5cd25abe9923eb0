/*
 * Snapshots one folder level as name-to-bytes, so a test can compare a folder before and after a
 * failed write.
 */
#include "tests/support/failing_files.h"

#include <filesystem>

#include "core/file_io.h"

namespace cave::testing {

std::map<std::string, Bytes> FolderBytes(const std::string& folder) {
  std::map<std::string, Bytes> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    // Folders and other non-regular entries map to empty bytes.
    files[name] = entry.is_regular_file() ? ReadWholeFile(entry.path().string()) : Bytes{};
  }
  return files;
}

}  // namespace cave::testing
