#include "session/recovery_files.h"

#include <vector>

#include "core/file_io.h"
#include "exchange/timed_names.h"

namespace cave {

namespace {

constexpr const char* kKeptSession = "last-session";
constexpr const char* kDamagedRecovery = "recovery-damaged";

}  // namespace

RecoveryFiles::RecoveryFiles(std::string folder, FilePort& files, Clock clock)
    : folder_(std::move(folder)), files_(files), clock_(std::move(clock)) {
  if (!clock_) clock_ = [] { return std::time(nullptr); };
}

void RecoveryFiles::WriteRecovery(ByteView set) { ReplaceFile(files_, RecoveryPath(), set); }

std::string RecoveryFiles::FreshPath(const std::string& base) {
  const std::time_t now = clock_();
  std::tm local{};
  if (!::localtime_r(&now, &local)) local = {};
  std::vector<std::string> names;
  for (const FolderEntry& e : files_.List(folder_)) names.push_back(e.name);
  // Past everything that holds a name of this second, whatever kind of file it is.
  const long counter = NextTimedCounter(names, base, TimeStamp(local));
  return folder_ + TimedFileName(base, local, counter);
}

void RecoveryFiles::KeepRecoveryAsLastSession(bool prune) {
  if (!HasRecovery()) return;
  const std::string kept = FreshPath(kKeptSession);
  if (!files_.Rename(RecoveryPath(), kept)) return;
  // last-session.cav is a copy of the newest, so it is always there to be found; when the
  // copy fails, the kept file itself still holds the set.
  try {
    Bytes bytes;
    files_.ReadInto(kept, bytes, SIZE_MAX);
    ReplaceFile(files_, LastSessionPath(), bytes);
  } catch (const FileError&) {
  }
  if (!prune) return;
  // The one just kept stays whatever its name says: when the clock went back, it sorts
  // before sessions kept earlier and is still the newest.
  std::vector<std::string> others;
  const std::string kept_name = kept.substr(folder_.size());
  for (const FolderEntry& e : files_.List(folder_)) {
    if (e.plain && e.name != kept_name) others.push_back(e.name);
  }
  for (const std::string& old : OlderThanNewest(others, kKeptSession, kSessionsKept - 1))
    files_.Remove(folder_ + old);
}

std::optional<std::string> RecoveryFiles::SetAsideDamagedRecovery() {
  const std::string aside = FreshPath(kDamagedRecovery);
  if (!files_.Rename(RecoveryPath(), aside)) return std::nullopt;
  return aside;
}

bool RecoveryFiles::Holds(const std::string& path) {
  const std::string folder = files_.Resolved(folder_);
  return files_.Resolved(FolderOf(path)) == folder || FolderOf(files_.Resolved(path)) == folder;
}

}  // namespace cave
