#include "exchange/atomic_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "core/file_io.h"

namespace cave {

namespace {

// The disk starts on what has been written once this much has gathered, so that the flush
// at the end waits only for the last of it.
constexpr std::size_t kWriteBackStep = 1 << 20;

// The new file's name: hidden, beside the target, with mkstemp's six characters at the end.
std::string NewFilePrefix(const std::filesystem::path& target) {
  return "." + target.filename().string() + ".saving-";
}

// A save that was killed half-way leaves its new file behind; the next save of that name
// removes it. Only plain files of exactly that form are touched.
void RemoveLeftovers(const std::filesystem::path& folder, const std::string& prefix) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
    std::error_code kind;
    if (it->symlink_status(kind).type() == fs::file_type::regular) fs::remove(it->path(), kind);
  }
}

}  // namespace

void WriteFileAtomically(const std::string& path, ByteView bytes) {
  AtomicFileWriter writer(path);
  writer.Write(bytes);
  writer.Commit();
}

AtomicFileWriter::AtomicFileWriter(std::string path) : path_(std::move(path)) {
  namespace fs = std::filesystem;
  fs::path target(path_);
  std::error_code ec;
  // A link is followed: the file it names is replaced and the link stays a link.
  if (fs::is_symlink(target, ec)) {
    const fs::path resolved = fs::canonical(target, ec);
    if (!ec) target = resolved;
  }
  const fs::file_status status = fs::status(target, ec);
  if (fs::exists(status) && !fs::is_regular_file(status)) {
    // A device or a pipe is written into as it is; renaming a file over it would replace
    // the device itself.
    direct_ = true;
    fd_ = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    failed_ = fd_ < 0;
    return;
  }
  target_ = target.string();
  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  RemoveLeftovers(folder, NewFilePrefix(target));
  temp_ = (folder / (NewFilePrefix(target) + "XXXXXX")).string();
  fd_ = ::mkstemp(temp_.data());
  if (fd_ < 0) {
    failed_ = true;
    temp_.clear();
    return;
  }
  // mkstemp makes the file private; a saved file gets the usual rights of a new file.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd_, 0666 & ~mask);
}

AtomicFileWriter::~AtomicFileWriter() {
  if (fd_ >= 0) {
    ::close(fd_);
    if (!direct_) ::unlink(temp_.c_str());
  }
}

void AtomicFileWriter::Write(ByteView first, ByteView second) {
  if (failed_ || first.size() + second.size() == 0) return;
  iovec parts[2] = {{const_cast<std::uint8_t*>(first.data()), first.size()},
                    {const_cast<std::uint8_t*>(second.data()), second.size()}};
  iovec* next = parts;
  int count = second.empty() ? 1 : 2;
  while (count > 0) {
    const ssize_t n = ::writev(fd_, next, count);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failed_ = true;
      return;
    }
    written_ += static_cast<std::size_t>(n);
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
  if (written_ - flushed_ >= kWriteBackStep) StartWriteBack();
}

void AtomicFileWriter::StartWriteBack() {
  if (direct_) return;
#if defined(__linux__)
  ::sync_file_range(fd_, static_cast<off_t>(flushed_), static_cast<off_t>(written_ - flushed_),
                    SYNC_FILE_RANGE_WRITE);
#endif
  flushed_ = written_;
}

void AtomicFileWriter::Commit() {
  if (direct_) {
    bool ok = !failed_ && fd_ >= 0;
    if (fd_ >= 0) ok = ::close(fd_) == 0 && ok;
    fd_ = -1;
    if (!ok) throw FileError("Cannot create file " + path_);
    return;
  }
  bool ok = !failed_ && ::fsync(fd_) == 0;
  if (fd_ >= 0) {
    ok = ::close(fd_) == 0 && ok;
    fd_ = -1;
  }
  if (!ok || ::rename(temp_.c_str(), target_.c_str()) != 0) {
    if (!temp_.empty()) ::unlink(temp_.c_str());
    throw FileError("Cannot create file " + path_);
  }
}

}  // namespace cave
