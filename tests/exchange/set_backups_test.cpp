// Copies of a set file taken before a save replaces it: their names, which are kept, and a
// backup that cannot be made.
#include "exchange/set_backups.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "core/file_io.h"
#include "tests/support/failing_files.h"
#include "tests/support/fixtures.h"
#include "tests/support/temp_dir.h"

namespace cave {
namespace {

namespace fs = std::filesystem;

// Turns text into file bytes for contents and comparisons.
Bytes B(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Builds a local calendar time; backup names are written from local time, not UTC.
std::tm Time(int year, int month, int day, int hour, int minute, int second) {
  return testing::LocalCalendar(year, month, day, hour, minute, second);
}

std::tm LocalTime(std::time_t when) {
  std::tm t{};
  // localtime_r converts into the caller's std::tm without sharing a static buffer between calls.
  localtime_r(&when, &t);
  return t;
}

// 15 December 2026, 11:03:42 on this machine's clock.
std::time_t Winter() {
  // mktime reads the fields as local time, so Winter() is noon-ish on this machine whatever its
  // time zone, and BackupOf turns it back into the same fields.
  std::tm t = Time(2026, 12, 15, 11, 3, 42);
  return std::mktime(&t);
}

// The name a backup taken at a given moment should have; counter 0 gives a name without a counter.
std::string BackupOf(const std::string& name, std::time_t when, int counter = 0) {
  return BackupFileName(name, LocalTime(when), counter);
}

// The names in a folder, sorted.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  // Sorted, because directory iteration order is unspecified and the tests compare whole lists.
  std::sort(names.begin(), names.end());
  return names;
}

// Checked at compile time: the two-argument call cannot throw, so every failure has to come back
// in the BackupResult. It also shows that the kept count and the port have defaults.
static_assert(noexcept(BackUpSetBeforeSave(std::declval<const std::string&>(), 0)),
              "a save must be able to rely on an answer");

// Each date field has a fixed width: a four-digit year (987 becomes 0987) and two digits for the
// rest. For example, 2027-01-02 03:04:05 gives "a.20270102-030405.cav". A counter of 0 or less
// adds nothing, a positive one adds "_N" with no padding, a dotted set name is kept whole, and a
// leap second of 60 is written as it is.
TEST(SetBackupName, DateTimeAndCounterWithFixedWidths) {
  struct Case {
    std::string set_name;
    std::tm time;
    int counter;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"spring", Time(2026, 12, 15, 11, 3, 42), 0, "spring.20261215-110342.cav"},
      {"a", Time(2027, 1, 2, 3, 4, 5), 0, "a.20270102-030405.cav"},
      {"a", Time(2027, 1, 2, 0, 0, 0), 0, "a.20270102-000000.cav"},
      {"spring", Time(2026, 12, 15, 11, 3, 42), 1, "spring.20261215-110342_1.cav"},
      {"spring", Time(2026, 12, 15, 11, 3, 42), 12, "spring.20261215-110342_12.cav"},
      {"spring", Time(2026, 12, 15, 11, 3, 42), -3, "spring.20261215-110342.cav"},
      {"spring.old", Time(2026, 12, 31, 23, 59, 59), 0, "spring.old.20261231-235959.cav"},
      {"x", Time(2016, 12, 31, 23, 59, 60), 0, "x.20161231-235960.cav"},  // a leap second
      {"x", Time(987, 6, 7, 8, 9, 10), 0, "x.09870607-080910.cav"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BackupFileName(c.set_name, c.time, c.counter), c.expected) << c.expected;
  }
}

TEST(SetBackupName, NamesSortInTheOrderTheBackupsWereTaken) {
  std::vector<std::string> taken;
  for (const std::tm& t : {Time(2026, 9, 30, 23, 59, 59), Time(2026, 10, 1, 0, 0, 0)}) {
    // Counters stay below 10 here, because as text "_10" would sort before "_2". Within one second
    // the name without a counter sorts first, since '.' comes before '_'.
    for (int counter = 0; counter < 10; ++counter) {
      taken.push_back(BackupFileName("spring", t, counter));
    }
  }
  EXPECT_TRUE(std::is_sorted(taken.begin(), taken.end()));
}

// Only an existing regular file is backed up. A missing path, a folder, a dangling link and a
// named pipe all succeed with no backup and no backups folder.
TEST(SetBackup, NothingToBackUpMakesNoBackupAndNoFolder) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
  };
  const std::vector<Case> cases = {
      {"nothing", [](const fs::path&) {}},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
      {"a link to nothing",
       [](const fs::path& p) { fs::create_symlink(p.parent_path() / "x", p); }},
      {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
  };
  for (const Case& c : cases) {
    testing::TempDir dir;
    const fs::path set = dir.path() / "spring.cav";
    c.make(set);
    const BackupResult result = BackUpSetBeforeSave(set.string(), Winter());
    EXPECT_TRUE(result.ok) << c.what << ": " << result.message;
    EXPECT_EQ(result.backup_path, "") << c.what;
    EXPECT_FALSE(fs::exists(dir.path() / "backups")) << c.what;
  }
}

TEST(SetBackup, CopiesTheOldBytesIntoTheBackupsFolderBesideTheSet) {
  testing::TempDir dir;
  fs::create_directory(dir.path() / "Output");
  const fs::path set = dir.path() / "Output" / "spring.cav";
  WriteWholeFile(set.string(), B("QNCS old"));
  const BackupResult result = BackUpSetBeforeSave(set.string(), Winter());
  ASSERT_TRUE(result.ok) << result.message;
  const fs::path expected = dir.path() / "Output" / "backups" / "spring.20261215-110342.cav";
  EXPECT_EQ(result.backup_path, expected.string());
  EXPECT_EQ(ReadWholeFile(expected.string()), B("QNCS old"));
  EXPECT_EQ(ReadWholeFile(set.string()), B("QNCS old"));
  // The backups folder is made in the set's own folder, and nothing else is added there.
  EXPECT_EQ(Names(dir.path() / "Output"), (std::vector<std::string>{"backups", "spring.cav"}));
}

TEST(SetBackup, EachSaveOfAnExistingSetAddsOneBackupWithTheBytesItReplaces) {
  testing::TempDir dir;
  // The upper-case ".CAV" ending is dropped from the backup's name, while the stem keeps its case
  // and the backup ends in ".cav".
  const fs::path set = dir.path() / "Spring.CAV";
  const fs::path backups = dir.path() / "backups";
  for (int i = 0; i < 4; ++i) {
    const Bytes old = B("version " + std::to_string(i));
    WriteWholeFile(set.string(), old);
    // Saves one minute apart give distinct names with no counter, and each adds exactly one file.
    const std::time_t now = Winter() + i * 60;
    const BackupResult result = BackUpSetBeforeSave(set.string(), now);
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(result.backup_path, (backups / BackupOf("Spring", now)).string());
    EXPECT_EQ(ReadWholeFile(result.backup_path), old);
    EXPECT_EQ(Names(backups).size(), static_cast<std::size_t>(i + 1));
  }
}

TEST(SetBackup, KeepsTheNewestFiveOfThatNameAndLeavesEverythingElse) {
  testing::TempDir dir;
  const fs::path set = dir.path() / "spring.cav";
  const fs::path backups = dir.path() / "backups";
  fs::create_directory(backups);
  // Ten years of 365 days back, far older than any backup taken in the loop.
  const std::time_t long_ago = Winter() - 10 * 365 * 24 * 3600;
  const std::vector<std::string> others = {
      BackupOf("autumn", long_ago),      // another set
      BackupOf("spring.old", long_ago),  // another set whose name starts alike
      BackupOf("sprin", long_ago),       // and one the set's name starts with
      "spring.20010101-000000_01.cav",   // not a counter this editor writes
      "spring.20010101-000000.cav.txt",  // not a set file
      "spring.2001010-000000.cav",       // a digit short
      "notes.txt",
  };
  for (const std::string& name : others) WriteWholeFile((backups / name).string(), B(name));
  // Named as old backups of this set, but no files: left alone.
  fs::create_directory(backups / BackupOf("spring", long_ago));
  WriteWholeFile((dir.path() / "outside.cav").string(), B("outside"));
  fs::create_symlink(dir.path() / "outside.cav", backups / BackupOf("spring", long_ago - 1));

  // Seven saves against five kept: the backups of versions 0 and 1 are pruned.
  for (int i = 0; i < 7; ++i) {
    WriteWholeFile(set.string(), B("version " + std::to_string(i)));
    const BackupResult result = BackUpSetBeforeSave(set.string(), Winter() + i * 60);
    ASSERT_TRUE(result.ok) << result.message;
  }

  std::vector<std::string> expected = others;
  expected.push_back(BackupOf("spring", long_ago));
  expected.push_back(BackupOf("spring", long_ago - 1));
  for (int i = 2; i < 7; ++i) expected.push_back(BackupOf("spring", Winter() + i * 60));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(backups), expected);
  for (int i = 2; i < 7; ++i) {
    EXPECT_EQ(ReadWholeFile((backups / BackupOf("spring", Winter() + i * 60)).string()),
              B("version " + std::to_string(i)));
  }
  for (const std::string& name : others)
    EXPECT_EQ(ReadWholeFile((backups / name).string()), B(name));
  EXPECT_TRUE(fs::is_directory(backups / BackupOf("spring", long_ago)));
  EXPECT_TRUE(fs::is_symlink(backups / BackupOf("spring", long_ago - 1)));
  // The link's target outside the backups folder is not deleted or changed through the link.
  EXPECT_EQ(ReadWholeFile((dir.path() / "outside.cav").string()), B("outside"));
}

TEST(SetBackup, PruningGoesByTheTimeInTheNameNotTheModificationTime) {
  testing::TempDir dir;
  const fs::path set = dir.path() / "spring.cav";
  const fs::path backups = dir.path() / "backups";
  fs::create_directory(backups);
  // Five backups of 2001 to 2005 whose modification times run the other way: the oldest was
  // touched last, as a copy from another disk may leave them.
  std::vector<std::string> planted;
  for (int year = 2001; year <= 2005; ++year) {
    planted.push_back(BackupFileName("spring", Time(year, 6, 1, 12, 0, 0), 0));
    const fs::path path = backups / planted.back();
    WriteWholeFile(path.string(), B(planted.back()));
    // Year y is touched y - 2000 hours ago, so the 2001 backup has the newest modification time
    // and the 2005 one the oldest.
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(year - 2000));
  }
  WriteWholeFile(set.string(), B("set"));
  const BackupResult result = BackUpSetBeforeSave(set.string(), Winter());
  ASSERT_TRUE(result.ok) << result.message;
  // Six backups against five kept: the 2001 one goes, because it is oldest by the time in its
  // name, even though it was touched last.
  std::vector<std::string> expected(planted.begin() + 1, planted.end());
  expected.push_back(BackupOf("spring", Winter()));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(backups), expected);
}

TEST(SetBackup, SavesWithinOneSecondEachKeepTheirBackupInTheOrderTaken) {
  testing::TempDir dir;
  const fs::path set = dir.path() / "spring.cav";
  const fs::path backups = dir.path() / "backups";
  // With two kept, the third backup of the second must outrank the second, which in turn
  // pruned the first: a counter taken from the free names would reuse the first's name.
  for (int i = 0; i < 3; ++i) {
    WriteWholeFile(set.string(), B("version " + std::to_string(i)));
    // Two are kept. The saves give counters 0, 1 and 2, and the third save prunes the counter-0
    // backup after taking its own.
    const BackupResult result = BackUpSetBeforeSave(set.string(), Winter(), 2);
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(result.backup_path, (backups / BackupOf("spring", Winter(), i)).string());
  }
  EXPECT_EQ(Names(backups), (std::vector<std::string>{BackupOf("spring", Winter(), 1),
                                                      BackupOf("spring", Winter(), 2)}));
  EXPECT_EQ(ReadWholeFile((backups / BackupOf("spring", Winter(), 1)).string()), B("version 1"));
  EXPECT_EQ(ReadWholeFile((backups / BackupOf("spring", Winter(), 2)).string()), B("version 2"));
}

TEST(SetBackup, TheBackupJustTakenIsKeptWhenTheClockWentBack) {
  testing::TempDir dir;
  const fs::path set = dir.path() / "spring.cav";
  const fs::path backups = dir.path() / "backups";
  fs::create_directory(backups);
  std::vector<std::string> later;  // taken before the clock was set back an hour
  for (int i = 1; i <= 5; ++i) {
    // These names lie one to five minutes after Winter(), so the backup about to be taken is the
    // oldest by name.
    later.push_back(BackupOf("spring", Winter() + i * 60));
    WriteWholeFile((backups / later.back()).string(), B("later"));
  }
  WriteWholeFile(set.string(), B("now"));
  const BackupResult result = BackUpSetBeforeSave(set.string(), Winter());
  ASSERT_TRUE(result.ok) << result.message;
  // The just-taken backup stays; instead the oldest of the later five goes, which leaves five.
  std::vector<std::string> expected(later.begin() + 1, later.end());
  expected.push_back(BackupOf("spring", Winter()));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(backups), expected);
  EXPECT_EQ(ReadWholeFile(result.backup_path), B("now"));
}

TEST(SetBackup, CountersAreComparedAsNumbers) {
  testing::TempDir dir;
  const fs::path set = dir.path() / "spring.cav";
  const fs::path backups = dir.path() / "backups";
  fs::create_directory(backups);
  // Existing counters 2, 10 and 9 in the same second. The new one is 11, one past the numeric
  // highest, and not 10, which is one past "_9", the highest as text.
  for (int counter : {2, 10, 9}) {
    WriteWholeFile((backups / BackupOf("spring", Winter(), counter)).string(), B("earlier"));
  }
  WriteWholeFile(set.string(), B("set"));
  // Three are kept, so counter 2 is pruned, numerically the lowest. A text comparison would have
  // removed "_10" instead.
  const BackupResult result = BackUpSetBeforeSave(set.string(), Winter(), 3);
  ASSERT_TRUE(result.ok) << result.message;
  EXPECT_EQ(result.backup_path, (backups / BackupOf("spring", Winter(), 11)).string());
  std::vector<std::string> expected = {BackupOf("spring", Winter(), 9),
                                       BackupOf("spring", Winter(), 10),
                                       BackupOf("spring", Winter(), 11)};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(backups), expected);
}

TEST(SetBackup, WhatStandsAtTheBackupsNameIsNeitherWrittenOverNorThrough) {
  testing::TempDir dir;
  const fs::path set = dir.path() / "spring.cav";
  const fs::path backups = dir.path() / "backups";
  fs::create_directory(backups);
  WriteWholeFile((dir.path() / "outside.cav").string(), B("outside"));
  // A link holds counter 0's name and a folder holds counter 1's, so the backup takes counter 2
  // and writes through neither.
  fs::create_symlink(dir.path() / "outside.cav", backups / BackupOf("spring", Winter(), 0));
  fs::create_directory(backups / BackupOf("spring", Winter(), 1));
  WriteWholeFile(set.string(), B("set"));
  const BackupResult result = BackUpSetBeforeSave(set.string(), Winter());
  ASSERT_TRUE(result.ok) << result.message;
  EXPECT_EQ(result.backup_path, (backups / BackupOf("spring", Winter(), 2)).string());
  EXPECT_EQ(ReadWholeFile(result.backup_path), B("set"));
  EXPECT_EQ(ReadWholeFile((dir.path() / "outside.cav").string()), B("outside"));
  EXPECT_TRUE(fs::is_symlink(backups / BackupOf("spring", Winter(), 0)));
  EXPECT_TRUE(fs::is_directory(backups / BackupOf("spring", Winter(), 1)));
}

TEST(SetBackup, ASetReachedThroughALinkIsBackedUpUnderTheLinksNameBesideIt) {
  testing::TempDir dir;
  fs::create_directory(dir.path() / "sets");
  const fs::path real = dir.path() / "sets" / "real.cav";
  const fs::path link = dir.path() / "link.cav";
  WriteWholeFile(real.string(), B("real bytes"));
  fs::create_symlink(real, link);
  const BackupResult result = BackUpSetBeforeSave(link.string(), Winter());
  ASSERT_TRUE(result.ok) << result.message;
  // The name comes from the link, and the backups folder is made beside the link, not beside its
  // target.
  EXPECT_EQ(result.backup_path, (dir.path() / "backups" / BackupOf("link", Winter())).string());
  EXPECT_EQ(ReadWholeFile(result.backup_path), B("real bytes"));
  // The backup holds the target's bytes as a regular file, not a copy of the link.
  EXPECT_FALSE(fs::is_symlink(result.backup_path));
  EXPECT_EQ(Names(dir.path() / "sets"), (std::vector<std::string>{"real.cav"}));
}

TEST(SetBackup, ABackupGetsNoRightTheSetDoesNotHave) {
  testing::TempDir dir;
  const fs::path set = dir.path() / "spring.cav";
  WriteWholeFile(set.string(), B("private"));
  fs::permissions(set, fs::perms::owner_read | fs::perms::owner_write);
  const BackupResult result = BackUpSetBeforeSave(set.string(), Winter());
  ASSERT_TRUE(result.ok) << result.message;
  // Masking with perms::all compares only the read, write and execute bits. The backup must end up
  // 0600 like the set.
  EXPECT_EQ(fs::status(result.backup_path).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

// Compares the set's folder and its backups folder before and after a failed backup.
struct Picture {
  // Bytes of every entry that FolderBytes reports in the set's folder, and separately those in its
  // backups folder.
  std::map<std::string, Bytes> folder;
  std::map<std::string, Bytes> backups;
};

Picture Take(const fs::path& folder) {
  Picture p{testing::FolderBytes(folder.string()), {}};
  // is_directory follows links, so a backups name that is missing, a file or a dangling link gives
  // an empty map.
  if (fs::is_directory(folder / "backups"))
    p.backups = testing::FolderBytes((folder / "backups").string());
  return p;
}

void ExpectUnchangedAfterRefusal(const BackupResult& result, const fs::path& folder,
                                 const Picture& before, const std::string& what) {
  const std::string set = (folder / "spring.cav").string();
  EXPECT_FALSE(result.ok) << what;
  EXPECT_EQ(result.backup_path, "") << what;
  // The message must name the set and say the save was stopped, so a caller can show it as it is.
  EXPECT_NE(result.message.find("Cannot back up " + set + ": "), std::string::npos)
      << what << ": " << result.message;
  EXPECT_NE(result.message.find("The set was not saved."), std::string::npos) << what;
  const Picture after = Take(folder);
  // A refused backup must leave both folders exactly as they were, with no new folder and no
  // partial copy.
  EXPECT_EQ(after.folder, before.folder) << what;
  EXPECT_EQ(after.backups, before.backups) << what;
}

TEST(SetBackup, ABackupsFolderThatCannotBeMadeStopsTheSave) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
  };
  // In each case something other than a folder already holds the name "backups", so the folder
  // cannot be made there.
  const std::vector<Case> cases = {
      {"a file", [](const fs::path& p) { WriteWholeFile(p.string(), B("a file")); }},
      {"a link to nothing",
       [](const fs::path& p) { fs::create_symlink(p.parent_path() / "x", p); }},
      {"a link to a file",
       [](const fs::path& p) {
         WriteWholeFile((p.parent_path() / "target").string(), B("target"));
         fs::create_symlink(p.parent_path() / "target", p);
       }},
  };
  for (const Case& c : cases) {
    testing::TempDir dir;
    const fs::path set = dir.path() / "spring.cav";
    WriteWholeFile(set.string(), B("the set"));
    c.make(dir.path() / "backups");
    const Picture before = Take(dir.path());
    const BackupResult result = BackUpSetBeforeSave(set.string(), Winter());
    ExpectUnchangedAfterRefusal(result, dir.path(), before, c.what);
    // The message also names the backups path that could not be made.
    EXPECT_NE(result.message.find((dir.path() / "backups").string()), std::string::npos)
        << result.message;
  }
}

// Lets files in this process grow only to limit bytes, as a full disk would, until dropped.
class FileSizeLimit {
 public:
  // Only the soft limit is lowered and the hard limit is left as it was, so the destructor can
  // raise the limit again.
  explicit FileSizeLimit(rlim_t limit) {
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit lower = old_;
    lower.rlim_cur = limit;
    // set_ records whether the limit took effect, so a test can fail instead of passing without
    // any limit.
    set_ = setrlimit(RLIMIT_FSIZE, &lower) == 0;
    // Past the limit a write fails instead of ending the process.
    old_signal_ = std::signal(SIGXFSZ, SIG_IGN);
  }
  // Restores both the size limit and the earlier SIGXFSZ handler, in whatever way the scope is
  // left.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, old_signal_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  bool set() const { return set_; }

 private:
  rlimit old_{};
  bool set_ = false;
  // Starts as SIG_DFL and is overwritten by the constructor with the handler in place before.
  void (*old_signal_)(int) = SIG_DFL;
};

TEST(SetBackup, ABackupTheDiskRefusesHalfWayLeavesNoTrace) {
  // Without a folder, the backup must not leave behind the folder it made. With one, the earlier
  // backup in it must stay.
  for (const bool folder_there : {false, true}) {
    const std::string what = folder_there ? "backups folder there" : "no backups folder yet";
    testing::TempDir dir;
    const fs::path set = dir.path() / "spring.cav";
    // 3 << 20 is 3145728 bytes against a 100000-byte limit, so the copy fails part-way through,
    // well after it has begun.
    const Bytes big(3 << 20, 'c');  // several pieces of the copy, most past the limit
    WriteWholeFile(set.string(), big);
    if (folder_there) {
      fs::create_directory(dir.path() / "backups");
      WriteWholeFile((dir.path() / "backups" / BackupOf("spring", Winter() - 60)).string(),
                     B("earlier"));
    }
    const Picture before = Take(dir.path());
    BackupResult result;
    {
      FileSizeLimit limit(100000);
      ASSERT_TRUE(limit.set());
      result = BackUpSetBeforeSave(set.string(), Winter());
    }
    ExpectUnchangedAfterRefusal(result, dir.path(), before, what);
    // The message names the backup file that could not be written, as BackupOf gives it for this
    // time.
    EXPECT_NE(result.message.find(BackupOf("spring", Winter())), std::string::npos)
        << result.message;
    // The limit only stops files from growing, so the set, which is already larger than the limit,
    // is read and left whole.
    EXPECT_EQ(ReadWholeFile(set.string()), big) << what;
  }
}

}  // namespace
}  // namespace cave
