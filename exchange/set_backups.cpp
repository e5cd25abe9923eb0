#include "exchange/set_backups.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <new>
#include <optional>
#include <string_view>
#include <vector>

#include "core/file_io.h"
#include "exchange/atomic_file.h"
#include "exchange/timed_names.h"

namespace cave {

namespace {

namespace fs = std::filesystem;

// Backup names. A backup of the set "spring" taken at 11:03:42 on 15 December 2026, local
// time, is "spring.20261215-110342.cav"; a second one within that same second
// "spring.20261215-110342_1.cav" (see timed_names.h, which also says how they are ordered).
// A name is read only when all of it has exactly this form, so the backups of "spring" and
// of "spring.old" (or of "spring.20261215-110342") never mix.

constexpr std::string_view kExtension = ".cav";
constexpr const char* kFolderName = "backups";
// The set file is copied in pieces of this size, so an unexpectedly large file at the set's
// path is not read into memory whole.
constexpr std::size_t kCopyPiece = 1 << 20;

// The set's name in its backups: its file name without ".cav" (in any case). A name that is
// only ".cav", or that has another extension, is kept whole.
std::string SetName(const fs::path& set_path) {
  std::string name = set_path.filename().string();
  if (name.size() > kExtension.size()) {
    const std::string_view end = std::string_view(name).substr(name.size() - kExtension.size());
    if (std::equal(end.begin(), end.end(), kExtension.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == b;
        })) {
      name.resize(name.size() - kExtension.size());
    }
  }
  return name;
}

// Closes the file when it goes out of scope.
class OpenFile {
 public:
  explicit OpenFile(int fd) : fd_(fd) {}
  ~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

enum class CopyFault { kNone, kRead, kWrite };

// Copies what is left to read of source into a new file at path, whole or not at all.
CopyFault CopyInto(int source, const std::string& path) {
  AtomicFileWriter writer(path);
  std::vector<std::uint8_t> piece(kCopyPiece);
  for (;;) {
    const ssize_t got = ::read(source, piece.data(), piece.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return CopyFault::kRead;  // the writer removes its new file
    if (got == 0) break;
    writer.Write(ByteView(piece.data(), static_cast<std::size_t>(got)));
  }
  try {
    writer.Commit();
  } catch (const FileError&) {
    return CopyFault::kWrite;
  }
  return CopyFault::kNone;
}

BackupResult Refusal(const std::string& set_path, const std::string& what) {
  return {false, "Cannot back up " + set_path + ": " + what + ". The set was not saved.", ""};
}

// Removes the backups folder when this save made it and has not filled it, so that a failed
// backup leaves the set's folder as it was. Only an empty folder is removed.
class FolderMade {
 public:
  FolderMade(fs::path folder, bool made) : folder_(std::move(folder)), made_(made) {}
  ~FolderMade() {
    std::error_code ignored;
    if (made_) fs::remove(folder_, ignored);
  }
  FolderMade(const FolderMade&) = delete;
  FolderMade& operator=(const FolderMade&) = delete;
  void Keep() { made_ = false; }

 private:
  fs::path folder_;
  bool made_;
};

BackupResult BackUp(const std::string& set_path, std::time_t now, std::size_t keep) {
  // The kind of file is taken from the open file, so a file swapped for another kind between
  // a look and the open is never read. Opening does not wait for a writer when a pipe stands
  // there, and a link is followed: the bytes the save replaces are those of the file it
  // names.
  OpenFile source(::open(set_path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (source.get() < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return {};  // the first save of this set
    return Refusal(set_path, "it cannot be read");
  }
  struct stat info {};
  if (::fstat(source.get(), &info) != 0) return Refusal(set_path, "it cannot be read");
  if (!S_ISREG(info.st_mode)) return {};

  std::tm local{};
  if (!::localtime_r(&now, &local) || local.tm_year < -1900 || local.tm_year > 9999 - 1900) {
    return Refusal(set_path, "the clock's time cannot be written as a date");
  }

  // The backups go beside the path as the user named it, under the name they saved it as,
  // also when that path is a link: that is where the user keeps and looks for the set, and
  // each name saved to keeps its own history. A "backups" link to a folder elsewhere (on
  // another disk, say) is followed, as the user set it up.
  const fs::path set(set_path);
  const std::string name = SetName(set);
  const fs::path folder = set.parent_path().empty() ? fs::path(".") : set.parent_path();
  const fs::path backups = folder / kFolderName;
  std::error_code ec;
  const bool made = fs::create_directory(backups, ec);
  FolderMade made_now(backups, made && !ec);
  if (!fs::is_directory(backups, ec)) {
    return Refusal(set_path, "the folder " + backups.string() + " cannot be created");
  }

  const std::string stamp = TimeStamp(local);
  struct Kept {
    TimedName time;
    fs::path path;
  };
  std::vector<Kept> earlier;  // regular files named as backups of this set
  long counter = 0;
  for (fs::directory_iterator it(backups, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string file = it->path().filename().string();
    std::optional<TimedName> time = ReadTimedName(file, name);
    if (!time) continue;
    // Whatever holds a name of this second, also a folder or a link, pushes the new backup
    // past it: nothing already there is written over or written through.
    if (time->stamp == stamp) counter = std::max(counter, time->counter + 1);
    std::error_code kind;
    if (it->symlink_status(kind).type() == fs::file_type::regular) {
      earlier.push_back({std::move(*time), it->path()});
    }
  }
  if (ec) return Refusal(set_path, "the folder " + backups.string() + " cannot be read");
  if (counter > kMaxTimedCounter)
    return Refusal(set_path, "it was backed up too often in one second");

  const fs::path backup = backups / BackupFileName(name, local, static_cast<int>(counter));
  if (fs::symlink_status(backup, ec).type() != fs::file_type::not_found) {
    return Refusal(set_path, backup.string() + " cannot be written");
  }
  switch (CopyInto(source.get(), backup.string())) {
    case CopyFault::kNone:
      break;
    case CopyFault::kRead:
      return Refusal(set_path, "it cannot be read");
    case CopyFault::kWrite:
      return Refusal(set_path, backup.string() + " cannot be written");
  }
  // The writer gives the usual rights of a new file; a backup of a set that only its owner
  // may read must not stay readable by others, so it loses every right the set does not
  // have (as cp does). Until this step it has the rights of a new file in its folder.
  struct stat written {};
  if (::stat(backup.c_str(), &written) != 0 ||
      ::chmod(backup.c_str(), written.st_mode & info.st_mode & 0777) != 0) {
    fs::remove(backup, ec);
    return Refusal(set_path, backup.string() + " cannot be written");
  }
  made_now.Keep();

  // The backup just made is kept whatever its name: when the clock went back (the hour
  // repeated when summer time ends), its name sorts before backups taken earlier, and it
  // is still the copy of the set as it was a moment ago.
  const std::size_t others = std::max<std::size_t>(keep, 1) - 1;
  if (earlier.size() > others) {
    std::sort(earlier.begin(), earlier.end(),
              [](const Kept& a, const Kept& b) { return b.time < a.time; });
    for (std::size_t i = others; i < earlier.size(); ++i) fs::remove(earlier[i].path, ec);
  }
  return {true, "", backup.string()};
}

}  // namespace

std::string BackupFileName(const std::string& set_name, const std::tm& local_time, int counter) {
  return TimedFileName(set_name, local_time, counter);
}

BackupResult BackUpSetBeforeSave(const std::string& set_path, std::time_t now,
                                 std::size_t keep) noexcept {
  try {
    return BackUp(set_path, now, keep);
  } catch (const std::bad_alloc&) {
    return Refusal(set_path, "there is not enough memory");
  } catch (const std::exception& e) {
    return Refusal(set_path, e.what());
  }
}

}  // namespace cave
