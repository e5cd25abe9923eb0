// A backup, and the atomic write of a set, with the disk failing at each of their steps:
// the set file and every backup kept before stay whole, and nothing half-made is left.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/file_io.h"
#include "exchange/atomic_file.h"
#include "exchange/set_backups.h"
#include "tests/support/failing_files.h"
#include "tests/support/fixtures.h"
#include "tests/support/temp_dir.h"

namespace cave {
namespace {

namespace fs = std::filesystem;
using testing::FolderBytes;

std::time_t Noon() { return testing::LocalMoment(2026, 12, 15, 12, 0); }

TEST(BackupSteps, AFailureAtAnyStepLeavesTheSetAndEveryBackupAsTheyWere) {
  for (const int earlier : {0, 5}) {  // no backups folder yet; five backups kept already
    for (int step = 0;; ++step) {
      SCOPED_TRACE("backups before " + std::to_string(earlier) + ", failing step " +
                   std::to_string(step));
      testing::TempDir dir;
      const std::string set = (dir.path() / "set.cav").string();
      WriteWholeFile(set, Bytes{'Q', 'N', 'C', 'S', 0});
      fs::permissions(set, fs::perms::owner_read | fs::perms::owner_write);  // private
      for (int i = 0; i < earlier; ++i)
        ASSERT_TRUE(BackUpSetBeforeSave(set, Noon() - 100 * (earlier - i)).ok);
      const auto before = FolderBytes(dir.path().string());
      const auto backups_before = earlier > 0 ? FolderBytes((dir.path() / "backups").string())
                                              : std::map<std::string, Bytes>{};
      testing::FailingFiles port;
      port.fail_at = step;
      const BackupResult result = BackUpSetBeforeSave(set, Noon(), kBackupsKept, port);
      // A failure that does no harm (making a folder that is there already) lets it go on.
      if (result.ok) {
        EXPECT_EQ(ReadWholeFile(result.backup_path), ReadWholeFile(set));
        // As private as the set it copies.
        EXPECT_EQ(fs::status(result.backup_path).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(FolderBytes((dir.path() / "backups").string()).size(),
                  std::min<std::size_t>(earlier + 1, kBackupsKept));
        if (port.steps <= step) break;  // it took fewer steps: every step was tried
        continue;
      }
      EXPECT_FALSE(result.ok);
      EXPECT_NE(result.message.find("The set was not saved"), std::string::npos);
      EXPECT_EQ(FolderBytes(dir.path().string()), before);
      if (earlier > 0) {
        EXPECT_EQ(FolderBytes((dir.path() / "backups").string()), backups_before);
      } else {
        EXPECT_FALSE(fs::exists(dir.path() / "backups"));
      }
    }
  }
}

// A port that cannot read the backups folder, as for a folder without the right to read.
class UnreadableBackups : public FilePort {
 public:
  std::vector<FolderEntry> List(const std::string& folder, bool* read) override {
    const bool backups =
        folder.size() >= 8 && folder.compare(folder.size() - 8, 8, "/backups") == 0;
    if (!backups) return FilePort::List(folder, read);
    if (read != nullptr) *read = false;
    return {};
  }
};

TEST(BackupSteps, ABackupsFolderThatCannotBeReadStopsTheSave) {
  testing::TempDir dir;
  const std::string set = (dir.path() / "set.cav").string();
  WriteWholeFile(set, Bytes{'Q', 'N', 'C', 'S', 0});
  ASSERT_TRUE(BackUpSetBeforeSave(set, Noon() - 60).ok);
  const auto before = FolderBytes((dir.path() / "backups").string());
  UnreadableBackups port;
  const BackupResult result = BackUpSetBeforeSave(set, Noon(), kBackupsKept, port);
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.message.find("cannot be read"), std::string::npos) << result.message;
  EXPECT_EQ(FolderBytes((dir.path() / "backups").string()), before);
}

TEST(BackupSteps, AnAtomicWriteThatFailsAtAnyStepKeepsTheOldFile) {
  for (int step = 0;; ++step) {
    SCOPED_TRACE(step);
    testing::TempDir dir;
    const std::string path = (dir.path() / "set.cav").string();
    WriteWholeFile(path, Bytes{'o', 'l', 'd'});
    testing::FailingFiles port;
    port.fail_at = step;
    try {
      AtomicFileWriter writer(path, port);
      writer.Write(Bytes{'n', 'e'}, Bytes{'w'});
      writer.Write(Bytes{'!'});
      writer.Commit();
    } catch (const FileError& e) {
      EXPECT_EQ(std::string(e.what()), "Cannot create file " + path);
    }
    if (port.steps <= step) {
      EXPECT_EQ(ReadWholeFile(path), (Bytes{'n', 'e', 'w', '!'}));
      break;
    }
    // Only the old file: no new file beside it.
    EXPECT_EQ(FolderBytes(dir.path().string()),
              (std::map<std::string, Bytes>{{"set.cav", {'o', 'l', 'd'}}}));
  }
}

}  // namespace
}  // namespace cave
