/*
 * Implements the disk port with POSIX calls: DiskFile owns one descriptor and does reads, gathered
 * writes and status on it, while each FilePort method makes one system call and turns errno into a
 * FileOutcome reason, a bool or an empty result. ReplaceFile chains Remove, WriteNew and Rename so
 * the target changes only through the final rename. SystemFiles hands out one shared port, and the
 * path helpers split and join on '/'.
 */
#include "core/file_port.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "core/file_io.h"

namespace cave {

namespace {

// A file descriptor of the port's own.
class DiskFile : public PortFile {
 public:
  explicit DiskFile(int fd) : fd_(fd) {}
  // Close leaves fd_ at -1, so a file already closed is not closed a second time here.
  ~DiskFile() override {
    if (fd_ >= 0) ::close(fd_);
  }
  // A read cut short by a signal is retried; any other failure comes back as -1 with errno set.
  long Read(std::uint8_t* data, std::size_t size) override {
    for (;;) {
      const ssize_t got = ::read(fd_, data, size);
      if (got < 0 && errno == EINTR) continue;
      return static_cast<long>(got);
    }
  }
  // Empty parts are skipped up front so writev is never given a zero-length first part, and short
  // writes are resumed where they stopped.
  bool Write(ByteView first, ByteView second) override {
    iovec parts[2] = {{const_cast<std::uint8_t*>(first.data()), first.size()},
                      {const_cast<std::uint8_t*>(second.data()), second.size()}};
    iovec* next = parts;
    int count = 2;
    while (count > 0 && next->iov_len == 0) {
      ++next;
      --count;
    }
    while (count > 0) {
      const ssize_t n = ::writev(fd_, next, count);
      if (n < 0 && errno == EINTR) continue;
      // A write of 0 bytes counts as a failure, since retrying it could loop forever.
      if (n <= 0) return false;
      // Spreads the n bytes written over the parts: with 10 and 5 bytes and n = 12, the first part
      // is used up and the second moves on 2 with 3 left.
      for (auto left = static_cast<std::size_t>(n); left > 0 && count > 0;) {
        const std::size_t taken = std::min(left, next->iov_len);
        next->iov_base = static_cast<std::uint8_t*>(next->iov_base) + taken;
        next->iov_len -= taken;
        left -= taken;
        if (next->iov_len == 0) {
          ++next;
          --count;
        }
      }
      while (count > 0 && next->iov_len == 0) {
        ++next;
        --count;
      }
    }
    return true;
  }
  // Only Linux has sync_file_range; elsewhere this does nothing, and its result is never checked.
  void StartWriteBack([[maybe_unused]] std::size_t from,
                      [[maybe_unused]] std::size_t size) override {
#if defined(__linux__)
    ::sync_file_range(fd_, static_cast<off_t>(from), static_cast<off_t>(size),
                      SYNC_FILE_RANGE_WRITE);
#endif
  }
  bool Flush() override { return ::fsync(fd_) == 0; }
  bool Close() override {
    // fd_ is cleared before closing so the destructor cannot close the number again, even when
    // close fails.
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }
  // fstat asks about the open descriptor, so a link opened by path shows as what it led to.
  FileKind Kind() const override {
    struct stat info {};
    if (::fstat(fd_, &info) != 0) return FileKind::kNone;
    if (S_ISREG(info.st_mode)) return FileKind::kRegular;
    return S_ISDIR(info.st_mode) ? FileKind::kFolder : FileKind::kOther;
  }
  unsigned Mode() const override {
    struct stat info {};
    // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file type.
    return ::fstat(fd_, &info) == 0 ? static_cast<unsigned>(info.st_mode) & 07777u : 0u;
  }

 private:
  int fd_;
};

}  // namespace

void FilePort::ReadInto(const std::string& path, Bytes& bytes, std::size_t max_bytes) {
  ReadWholeFileInto(path, bytes, max_bytes);
}

FileOutcome FilePort::WriteNew(const std::string& path, ByteView bytes) {
  try {
    WriteWholeFile(path, bytes);
    return {};
  } catch (const FileError& e) {
    // An empty reason would make the outcome read as success, so the EIO text takes its place.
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

bool FilePort::MayCreateIn(const std::string& folder) {
  // Creating or removing an entry needs both write and search permission on the folder.
  return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

void FilePort::Remove(const std::string& path) { ::unlink(path.c_str()); }

std::vector<FolderEntry> FilePort::List(const std::string& folder, bool* read) {
  std::vector<FolderEntry> entries;
  // *read starts true and is lowered only by a failed open or a failed readdir.
  if (read != nullptr) *read = true;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) {
    if (read != nullptr) *read = false;
    return entries;
  }
  for (;;) {
    // readdir returns null both at the end and on an error, and only a changed errno tells them
    // apart.
    errno = 0;
    const dirent* e = ::readdir(dir);
    if (e == nullptr) {
      if (errno != 0 && read != nullptr) *read = false;
      break;
    }
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    struct stat info {};
    // lstat keeps a link from counting as plain, and a name that cannot be examined also counts as
    // not plain.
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

FileKind FilePort::KindOf(const std::string& path, bool follow_links) {
  struct stat info {};
  const int got = follow_links ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info);
  if (got != 0) return FileKind::kNone;
  if (S_ISREG(info.st_mode)) return FileKind::kRegular;
  if (S_ISDIR(info.st_mode)) return FileKind::kFolder;
  return S_ISLNK(info.st_mode) ? FileKind::kLink : FileKind::kOther;
}

OpenedFile FilePort::OpenToRead(const std::string& path) {
  // O_NONBLOCK keeps the open from waiting for a writer on a pipe; missing is set only for ENOENT
  // and ENOTDIR.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return {nullptr, errno == ENOENT || errno == ENOTDIR, SystemReason(errno)};
  return {std::make_unique<DiskFile>(fd), false, {}};
}

std::unique_ptr<PortFile> FilePort::OpenToWrite(const std::string& path) {
  // Without O_CREAT only something already at path is opened; nothing is created.
  const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  return fd < 0 ? nullptr : std::make_unique<DiskFile>(fd);
}

std::unique_ptr<PortFile> FilePort::CreateUnique(std::string& path_template) {
  // mkstemp rewrites the trailing XXXXXX inside the caller's string, which then holds the real
  // path.
  const int fd = ::mkstemp(path_template.data());
  if (fd < 0) return nullptr;
  // mkstemp makes the file private; a new file gets the usual rights of a new file.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  return std::make_unique<DiskFile>(fd);
}

FileOutcome FilePort::MakeFolder(const std::string& path, unsigned mode) {
  // mkdir itself takes the umask off mode.
  if (::mkdir(path.c_str(), static_cast<mode_t>(mode)) == 0) return {};
  return {SystemReason(errno)};
}

void FilePort::RemoveFolder(const std::string& path) { ::rmdir(path.c_str()); }

FileOutcome FilePort::LimitMode(const std::string& path, unsigned allowed) {
  struct stat info {};
  // Keeps only bits in both the current mode and allowed: mode 0644 with allowed 0600 becomes
  // 0600.
  if (::stat(path.c_str(), &info) != 0 ||
      ::chmod(path.c_str(), info.st_mode & static_cast<mode_t>(allowed) & 07777) != 0) {
    return {SystemReason(errno)};
  }
  return {};
}

FilePort& SystemFiles() noexcept {
  // A function-local static, built on the first call and shared by every later caller.
  static FilePort files;
  return files;
}

// "a/b/c" gives "a/b", "name" gives "." and "/x" gives "/".
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  // A path ending in '/' gives an empty name.
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Join(const std::string& folder, const std::string& name) {
  // Keeps a file in the root from getting a double slash.
  return folder == "/" ? "/" + name : folder + "/" + name;
}

std::string NewFilePath(const std::string& path) { return path + ".new"; }

void ReplaceFile(FilePort& files, const std::string& path, ByteView bytes) {
  const std::string fresh = NewFilePath(path);
  // Whatever an earlier run left under the new file's name goes first: it may not even be
  // a plain file.
  files.Remove(fresh);
  // Rename runs only when the write worked, so path is touched only by a whole new file.
  FileOutcome step = files.WriteNew(fresh, bytes);
  if (step) step = files.Rename(fresh, path);
  if (!step) {
    // The new file may hold part of the bytes after a failed write, so it is removed before
    // throwing.
    files.Remove(fresh);
    throw FileError("Cannot create file " + path, step.failure);
  }
}

}  // namespace cave
