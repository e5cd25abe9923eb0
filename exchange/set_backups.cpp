#include "exchange/set_backups.h"

#include <algorithm>
#include <cctype>
#include <new>
#include <optional>
#include <string_view>
#include <vector>

#include "core/file_io.h"
#include "exchange/atomic_file.h"
#include "exchange/timed_names.h"

namespace cave {

namespace {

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
std::string SetName(const std::string& set_path) {
  std::string name = NameOf(set_path);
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

BackupResult Refusal(const std::string& set_path, const std::string& what) {
  return {false, "Cannot back up " + set_path + ": " + what + ". The set was not saved.", ""};
}

// Removes the backups folder when this save made it and has not filled it, so that a failed
// backup leaves the set's folder as it was. Only an empty folder is removed.
class FolderMade {
 public:
  FolderMade(FilePort& files, std::string folder, bool made)
      : files_(files), folder_(std::move(folder)), made_(made) {}
  ~FolderMade() {
    if (made_) files_.RemoveFolder(folder_);
  }
  FolderMade(const FolderMade&) = delete;
  FolderMade& operator=(const FolderMade&) = delete;
  void Keep() { made_ = false; }

 private:
  FilePort& files_;
  std::string folder_;
  bool made_;
};

enum class CopyFault { kNone, kRead, kWrite };

// Copies what is left to read of source into a new file at path, whole or not at all.
CopyFault CopyInto(FilePort& files, PortFile& source, const std::string& path) {
  AtomicFileWriter writer(path, files);
  std::vector<std::uint8_t> piece(kCopyPiece);
  for (;;) {
    const long got = source.Read(piece.data(), piece.size());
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

// A backup of this set already kept, with the time its name tells.
struct Kept {
  TimedName time;
  std::string path;
};

// What the backups folder holds of this set: the backups to prune later (regular files
// only), and the counter the new backup's name takes past everything named for its second,
// also a folder or a link, so nothing there is written over or written through.
struct Earlier {
  std::vector<Kept> kept;
  long counter = 0;
  bool read = true;  // the folder could be read
};

Earlier EarlierBackups(FilePort& files, const std::string& backups, const std::string& name,
                       const std::string& stamp) {
  Earlier earlier;
  for (const FolderEntry& e : files.List(backups, &earlier.read)) {
    std::optional<TimedName> time = ReadTimedName(e.name, name);
    if (!time) continue;
    if (time->stamp == stamp) earlier.counter = std::max(earlier.counter, time->counter + 1);
    if (e.plain) earlier.kept.push_back({std::move(*time), Join(backups, e.name)});
  }
  return earlier;
}

// Removes the older backups beyond the newest keep. The backup just made is kept whatever
// its name: when the clock went back (the hour repeated when summer time ends), its name
// sorts before backups taken earlier, and it is still the copy of the set as it was a
// moment ago.
void Prune(FilePort& files, std::vector<Kept> earlier, std::size_t keep) {
  const std::size_t others = std::max<std::size_t>(keep, 1) - 1;
  if (earlier.size() <= others) return;
  std::sort(earlier.begin(), earlier.end(),
            [](const Kept& a, const Kept& b) { return b.time < a.time; });
  for (std::size_t i = others; i < earlier.size(); ++i) files.Remove(earlier[i].path);
}

BackupResult BackUp(const std::string& set_path, std::time_t now, std::size_t keep,
                    FilePort& files) {
  // The kind of file is taken from the open file, so a file swapped for another kind between
  // a look and the open is never read. Opening does not wait for a writer when a pipe stands
  // there, and a link is followed: the bytes the save replaces are those of the file it
  // names.
  OpenedFile source = files.OpenToRead(set_path);
  if (source.missing) return {};  // the first save of this set
  if (source.file == nullptr) return Refusal(set_path, "it cannot be read");
  if (source.file->Kind() != FileKind::kRegular) return {};

  std::tm local{};
  if (!::localtime_r(&now, &local) || local.tm_year < -1900 || local.tm_year > 9999 - 1900) {
    return Refusal(set_path, "the clock's time cannot be written as a date");
  }

  // The backups go beside the path as the user named it, under the name they saved it as,
  // also when that path is a link: that is where the user keeps and looks for the set, and
  // each name saved to keeps its own history. A "backups" link to a folder elsewhere (on
  // another disk, say) is followed, as the user set it up.
  const std::string name = SetName(set_path);
  const std::string backups = Join(FolderOf(set_path), kFolderName);
  FolderMade made_now(files, backups, static_cast<bool>(files.MakeFolder(backups, 0777)));
  if (files.KindOf(backups, true) != FileKind::kFolder) {
    return Refusal(set_path, "the folder " + backups + " cannot be created");
  }

  const std::string stamp = TimeStamp(local);
  Earlier earlier = EarlierBackups(files, backups, name, stamp);
  // Without the names already there, the new backup could take one of them.
  if (!earlier.read) return Refusal(set_path, "the folder " + backups + " cannot be read");
  if (earlier.counter > kMaxTimedCounter) {
    return Refusal(set_path, "it was backed up too often in one second");
  }
  const std::string backup = Join(backups, TimedFileName(name, local, earlier.counter));
  if (files.KindOf(backup, false) != FileKind::kNone) {
    return Refusal(set_path, backup + " cannot be written");
  }
  switch (CopyInto(files, *source.file, backup)) {
    case CopyFault::kNone:
      break;
    case CopyFault::kRead:
      return Refusal(set_path, "it cannot be read");
    case CopyFault::kWrite:
      return Refusal(set_path, backup + " cannot be written");
  }
  // The writer gives the usual rights of a new file; a backup of a set that only its owner
  // may read must not stay readable by others, so it loses every right the set does not
  // have (as cp does). Until this step it has the rights of a new file in its folder.
  if (!files.LimitMode(backup, source.file->Mode())) {
    files.Remove(backup);
    return Refusal(set_path, backup + " cannot be written");
  }
  made_now.Keep();
  Prune(files, std::move(earlier.kept), keep);
  return {true, "", backup};
}

}  // namespace

std::string BackupFileName(const std::string& set_name, const std::tm& local_time, int counter) {
  return TimedFileName(set_name, local_time, counter);
}

BackupResult BackUpSetBeforeSave(const std::string& set_path, std::time_t now, std::size_t keep,
                                 FilePort& files) noexcept {
  try {
    return BackUp(set_path, now, keep, files);
  } catch (const std::bad_alloc&) {
    return Refusal(set_path, "there is not enough memory");
  } catch (const std::exception& e) {
    return Refusal(set_path, e.what());
  }
}

}  // namespace cave
