#include "core/file_port.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "core/file_io.h"

namespace cave {

void FilePort::ReadInto(const std::string& path, Bytes& bytes, std::size_t max_bytes) {
  ReadWholeFileInto(path, bytes, max_bytes);
}

bool FilePort::WriteNew(const std::string& path, ByteView bytes) {
  try {
    WriteWholeFile(path, bytes);
    return true;
  } catch (const FileError&) {
    return false;
  }
}

bool FilePort::Rename(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

bool FilePort::Exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

void FilePort::Remove(const std::string& path) { ::unlink(path.c_str()); }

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
  if (!files.WriteNew(fresh, bytes) || !files.Rename(fresh, path)) {
    files.Remove(fresh);
    throw FileError("Cannot create file " + path);
  }
}

}  // namespace cave
