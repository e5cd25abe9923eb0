#include "core/file_port.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "core/file_io.h"

namespace cave {

void FilePort::ReadInto(const std::string& path, Bytes& bytes, std::size_t max_bytes) {
  ReadWholeFileInto(path, bytes, max_bytes);
}

FileOutcome FilePort::WriteNew(const std::string& path, ByteView bytes) {
  try {
    WriteWholeFile(path, bytes);
    return {};
  } catch (const FileError& e) {
    return {e.reason().empty() ? SystemReason(EIO) : e.reason()};
  }
}

FileOutcome FilePort::Rename(const std::string& from, const std::string& to) {
  if (std::rename(from.c_str(), to.c_str()) == 0) return {};
  return {SystemReason(errno)};
}

bool FilePort::Exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

bool FilePort::IsFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

void FilePort::Remove(const std::string& path) { ::unlink(path.c_str()); }

std::vector<FolderEntry> FilePort::List(const std::string& folder) {
  std::vector<FolderEntry> entries;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return entries;
  while (const dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    struct stat info {};
    const bool plain = ::lstat((folder + "/" + name).c_str(), &info) == 0 && S_ISREG(info.st_mode);
    entries.push_back({name, plain});
  }
  ::closedir(dir);
  return entries;
}

std::string FilePort::Resolved(const std::string& path) {
  char resolved[PATH_MAX];
  return ::realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

FilePort& SystemFiles() {
  static FilePort files;
  return files;
}

std::string NewFilePath(const std::string& path) { return path + ".new"; }

void ReplaceFile(FilePort& files, const std::string& path, ByteView bytes) {
  const std::string fresh = NewFilePath(path);
  // Whatever an earlier run left under the new file's name goes first: it may not even be
  // a plain file.
  files.Remove(fresh);
  FileOutcome step = files.WriteNew(fresh, bytes);
  if (step) step = files.Rename(fresh, path);
  if (!step) {
    files.Remove(fresh);
    throw FileError("Cannot create file " + path, step.failure);
  }
}

}  // namespace cave
