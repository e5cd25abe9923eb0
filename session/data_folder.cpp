#include "session/data_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "core/file_io.h"

namespace cave {

namespace {

// The path in its plain form ("a//b/../c/" is "a/c"), without a trailing '/' unless it is
// the root.
std::string Plain(const std::string& path) {
  std::string plain = std::filesystem::path(path).lexically_normal().string();
  while (plain.size() > 1 && plain.back() == '/') plain.pop_back();
  return plain;
}

bool Absolute(const char* path) { return path != nullptr && path[0] == '/'; }

bool UnderUsr(const std::string& folder) {
  const std::string plain = Plain(folder);
  return plain == "/usr" || plain.rfind("/usr/", 0) == 0;
}

std::string AsFolder(const std::string& path) {
  const std::string plain = Plain(path);
  return plain == "/" ? plain : plain + "/";
}

// Makes the folder when it is missing; a folder already there is kept, anything else
// standing there fails.
std::optional<FolderFailure> MakeOne(const std::string& path, mode_t mode) {
  if (::mkdir(path.c_str(), mode) == 0) return std::nullopt;
  const int error = errno;
  struct stat seen {};
  if (::stat(path.c_str(), &seen) == 0 && S_ISDIR(seen.st_mode)) return std::nullopt;
  return FolderFailure{path, SystemReason(error == EEXIST ? ENOTDIR : error)};
}

}  // namespace

std::optional<std::string> DataFolder(const std::string& program_dir, bool program_dir_writable,
                                      const char* xdg_data_home, const char* home) {
  if (program_dir_writable && !UnderUsr(program_dir)) return program_dir;
  if (Absolute(xdg_data_home)) return AsFolder(std::string(xdg_data_home) + "/" + kDataFolderName);
  if (Absolute(home)) return AsFolder(std::string(home) + "/.local/share/" + kDataFolderName);
  return std::nullopt;
}

std::optional<FolderFailure> MakeDataFolders(const std::string& data_dir) {
  const std::filesystem::path target = Plain(data_dir);
  std::filesystem::path made;
  for (const auto& part : target) {
    made /= part;
    if (made == made.root_path()) continue;
    if (auto failed = MakeOne(made.string(), 0700)) return failed;
  }
  for (const char* inside : {"Temporary", "Output"}) {
    if (auto failed = MakeOne((target / inside).string(), 0777)) return failed;
  }
  return std::nullopt;
}

}  // namespace cave
