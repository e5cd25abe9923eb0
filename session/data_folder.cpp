/*
 * Chooses the data folder from the program's folder and the environment, then makes it and its two
 * working folders through the file port, stopping at the first one that fails.
 */
#include "session/data_folder.h"

#include <cerrno>

#include "core/file_io.h"
#include "session/plain_path.h"

namespace cave {

namespace {

bool Absolute(const char* path) { return path != nullptr && path[0] == '/'; }

bool UnderUsr(const std::string& folder) {
  const std::string plain = PlainPath(folder);
  // A prefix test: "/usr" and "/usr/share" match, "/usrlocal" does not.
  return plain == "/usr" || plain.rfind("/usr/", 0) == 0;
}

std::string AsFolder(const std::string& path) {
  const std::string plain = PlainPath(path);
  return plain == "/" ? plain : plain + "/";
}

// Makes the folder when it is missing; a folder already there is kept, anything else
// standing there fails.
std::optional<FolderFailure> MakeOne(FilePort& files, const std::string& path, unsigned mode) {
  const FileOutcome made = files.MakeFolder(path, mode);
  if (made) return std::nullopt;
  // A failed make is no failure when a folder already stands at the path.
  if (files.KindOf(path, true) == FileKind::kFolder) return std::nullopt;
  // Anything else standing there, a link that leads nowhere too, is in the folder's way.
  const bool taken = files.KindOf(path, false) != FileKind::kNone;
  return FolderFailure{path, taken ? SystemReason(ENOTDIR) : made.failure};
}

}  // namespace

std::optional<std::string> DataFolder(const std::string& program_dir, bool program_dir_writable,
                                      const char* xdg_data_home, const char* home) {
  // The program's folder is returned as given, not passed through PlainPath.
  if (program_dir_writable && !UnderUsr(program_dir)) return program_dir;
  if (Absolute(xdg_data_home)) return AsFolder(std::string(xdg_data_home) + "/" + kDataFolderName);
  if (Absolute(home)) return AsFolder(std::string(home) + "/.local/share/" + kDataFolderName);
  return std::nullopt;
}

std::optional<FolderFailure> MakeDataFolders(FilePort& files, const std::string& data_dir) {
  // PlainPath drops the trailing '/', so the folders on the way end at data_dir itself; 0700
  // applies only to folders this loop creates.
  const std::string target = PlainPath(data_dir);
  for (const std::string& folder : FoldersOnTheWay(target)) {
    if (auto failed = MakeOne(files, folder, 0700)) return failed;
  }
  for (const char* inside : {"Temporary", "Output"}) {
    if (auto failed = MakeOne(files, PathInside(target, inside), 0777)) return failed;
  }
  return std::nullopt;
}

}  // namespace cave
