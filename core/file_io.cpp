#include "core/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace cave {

namespace {

// Closes the file when it goes out of scope.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  // Closes now; false when closing reports a failure.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

}  // namespace

std::string SystemReason(int error_number) {
  char text[256] = {};
  // The GNU form returns its text, which may or may not be the buffer.
  return ::strerror_r(error_number, text, sizeof text);
}

Bytes ReadWholeFile(const std::string& path, std::size_t max_bytes) {
  Bytes bytes;
  ReadWholeFileInto(path, bytes, max_bytes);
  return bytes;
}

void ReadWholeFileInto(const std::string& path, Bytes& bytes, std::size_t max_bytes) {
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) throw FileError("Cannot open file " + path, SystemReason(errno));
  // The size the file has now is only a hint: it may grow or shrink while it is read.
  struct stat info {};
  std::size_t expected = 0;
  if (::fstat(file.get(), &info) == 0 && info.st_size > 0)
    expected = static_cast<std::size_t>(info.st_size);
  bytes.resize(std::min(max_bytes, expected + 1));
  std::size_t size = 0;
  while (size < max_bytes) {
    if (size == bytes.size()) bytes.resize(std::min(max_bytes, size + 65536));
    const ssize_t got = ::read(file.get(), bytes.data() + size, bytes.size() - size);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw FileError("Cannot open file " + path, SystemReason(errno));
    if (got == 0) break;
    size += static_cast<std::size_t>(got);
  }
  bytes.resize(size);
}

void WriteWholeFile(const std::string& path, ByteView bytes) {
  FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (file.get() < 0) throw FileError("Cannot create file " + path, SystemReason(errno));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(file.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw FileError("Cannot create file " + path, SystemReason(n < 0 ? errno : ENOSPC));
    done += static_cast<std::size_t>(n);
  }
  if (!file.Close()) throw FileError("Cannot create file " + path, SystemReason(errno));
}

}  // namespace cave
