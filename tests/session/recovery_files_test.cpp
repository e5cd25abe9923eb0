// The editor's own safety files: kept sessions named by their time with the newest five
// kept, damaged recovery files each kept aside, links replaced and never written through,
// and a failing disk at every step of keeping a session.
#include "session/recovery_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/file_io.h"
#include "tests/support/failing_files.h"
#include "tests/support/fixtures.h"
#include "tests/support/temp_dir.h"

namespace cave {
namespace {

namespace fs = std::filesystem;
using testing::FolderBytes;

// 15 December 2026, 18:30:00 local time.
std::time_t Noon() { return testing::LocalMoment(2026, 12, 15, 18, 30); }

class RecoveryFilesTest : public ::testing::Test {
 protected:
  RecoveryFilesTest() { fs::create_directory(folder_); }

  // Keeps a session whose set is the one byte b, as an exit after Yes does.
  void KeepSession(std::uint8_t b) {
    files_.WriteRecovery(Bytes{b});
    files_.KeepRecoveryAsLastSession();
  }
  std::map<std::string, Bytes> Files() { return FolderBytes(folder_.string()); }

  testing::TempDir dir_;
  fs::path folder_ = dir_.path() / "Temporary";
  std::time_t now_ = Noon();
  testing::FailingFiles port_;
  RecoveryFiles files_{folder_.string() + "/", port_, [this] { return now_; }};
};

TEST_F(RecoveryFilesTest, KeptSessionsAreNamedByTheirTimeAndTheNewestFiveStay) {
  KeepSession(1);
  KeepSession(2);  // the same second
  KeepSession(3);
  EXPECT_EQ(Files(), (std::map<std::string, Bytes>{{"last-session.20261215-183000.cav", {1}},
                                                   {"last-session.20261215-183000_1.cav", {2}},
                                                   {"last-session.20261215-183000_2.cav", {3}},
                                                   {"last-session.cav", {3}}}));
  for (std::uint8_t b = 4; b <= 8; ++b) {
    now_ += 61;
    KeepSession(b);
  }
  std::map<std::string, Bytes> files = Files();
  EXPECT_EQ(files["last-session.cav"], Bytes{8});
  files.erase("last-session.cav");
  std::vector<Bytes> kept;
  for (const auto& [name, bytes] : files) {
    EXPECT_EQ(name.rfind("last-session.2026", 0), 0u) << name;
    kept.push_back(bytes);
  }
  EXPECT_EQ(kept, (std::vector<Bytes>{{4}, {5}, {6}, {7}, {8}}));
}

TEST_F(RecoveryFilesTest, TheOneJustKeptStaysWhenTheClockWentBack) {
  for (std::uint8_t b = 1; b <= 5; ++b) {
    now_ += 3600;
    KeepSession(b);
  }
  now_ = Noon();  // the hour repeated when summer time ends
  KeepSession(9);
  std::map<std::string, Bytes> files = Files();
  EXPECT_EQ(files["last-session.20261215-183000.cav"], Bytes{9});
  EXPECT_EQ(files["last-session.cav"], Bytes{9});
  EXPECT_EQ(files.size(), 6u);  // five kept and the copy of the newest
}

TEST_F(RecoveryFilesTest, NoRecoveryFileKeepsNothing) {
  files_.KeepRecoveryAsLastSession();
  EXPECT_TRUE(Files().empty());
}

TEST_F(RecoveryFilesTest, ALinkAtOneOfItsNamesIsReplacedNeverWrittenThrough) {
  const fs::path elsewhere = dir_.path() / "mine.cav";
  WriteWholeFile(elsewhere.string(), Bytes{'m', 'i', 'n', 'e'});
  fs::create_symlink(elsewhere, files_.RecoveryPath());
  fs::create_symlink(elsewhere, files_.LastSessionPath());
  fs::create_symlink(elsewhere, files_.RecoveryPath() + ".new");
  files_.WriteRecovery(Bytes{7});
  EXPECT_FALSE(fs::is_symlink(files_.RecoveryPath()));
  EXPECT_EQ(ReadWholeFile(files_.RecoveryPath()), Bytes{7});
  files_.KeepRecoveryAsLastSession();
  EXPECT_FALSE(fs::is_symlink(files_.LastSessionPath()));
  EXPECT_EQ(ReadWholeFile(files_.LastSessionPath()), Bytes{7});
  EXPECT_EQ(ReadWholeFile(elsewhere.string()), (Bytes{'m', 'i', 'n', 'e'}));
}

TEST_F(RecoveryFilesTest, DamagedRecoveryFilesAreEachKeptUnderANameOfTheirOwn) {
  WriteWholeFile(files_.RecoveryPath(), Bytes{'x'});
  const std::optional<std::string> first = files_.SetAsideDamagedRecovery();
  WriteWholeFile(files_.RecoveryPath(), Bytes{'y'});
  const std::optional<std::string> second = files_.SetAsideDamagedRecovery();
  ASSERT_TRUE(first && second);
  EXPECT_EQ(*first, folder_.string() + "/recovery-damaged.20261215-183000.cav");
  EXPECT_EQ(*second, folder_.string() + "/recovery-damaged.20261215-183000_1.cav");
  EXPECT_EQ(ReadWholeFile(*first), Bytes{'x'});
  EXPECT_EQ(ReadWholeFile(*second), Bytes{'y'});
  EXPECT_FALSE(fs::exists(files_.RecoveryPath()));
}

TEST_F(RecoveryFilesTest, ADamagedRecoveryFileThatCannotMoveStaysAndNothingIsClaimed) {
  WriteWholeFile(files_.RecoveryPath(), Bytes{'x'});
  port_.steps = 0;
  port_.fail_at = 0;  // the rename
  EXPECT_FALSE(files_.SetAsideDamagedRecovery().has_value());
  EXPECT_EQ(Files(), (std::map<std::string, Bytes>{{"recovery.cav", {'x'}}}));
}

TEST_F(RecoveryFilesTest, AFailingRecoveryWriteKeepsTheOneBeforeAndSaysWhy) {
  files_.WriteRecovery(Bytes{1, 2, 3});
  for (int step = 0; step < 2; ++step) {
    port_.steps = 0;
    port_.fail_at = step;
    try {
      files_.WriteRecovery(Bytes{4, 5, 6, 7});
      ADD_FAILURE() << "step " << step << " did not fail";
    } catch (const FileError& e) {
      EXPECT_EQ(e.reason(), testing::FailingFiles::kFullDisk);
    }
    EXPECT_EQ(Files(), (std::map<std::string, Bytes>{{"recovery.cav", {1, 2, 3}}}));
  }
}

TEST_F(RecoveryFilesTest, AFailingStepOfKeepingASessionLosesNoSet) {
  // Keeping takes three steps: the rename to the kept name, and the copy to
  // last-session.cav (written, renamed).
  for (int step = -1; step < 3; ++step) {
    SCOPED_TRACE(step);
    fs::remove_all(folder_);
    fs::create_directory(folder_);
    port_.fail_at = -1;
    for (std::uint8_t b = 1; b <= 5; ++b) {
      now_ = Noon() + 100 * b;
      KeepSession(b);
    }
    files_.WriteRecovery(Bytes{6});
    const std::map<std::string, Bytes> before = Files();
    now_ += 100;
    port_.steps = 0;
    port_.fail_at = step;
    files_.KeepRecoveryAsLastSession();
    std::map<std::string, Bytes> after = Files();
    // The new set is somewhere whole, and last-session.cav is whole: the old or the new.
    std::vector<Bytes> sets;
    for (const auto& [name, bytes] : after) {
      EXPECT_EQ(name.find(".new"), std::string::npos) << name;
      if (name != "last-session.cav") sets.push_back(bytes);
    }
    EXPECT_NE(std::find(sets.begin(), sets.end(), Bytes{6}), sets.end());
    EXPECT_TRUE(after["last-session.cav"] == Bytes{5} || after["last-session.cav"] == Bytes{6});
    // The four newest kept before are all still there; the oldest goes only when the new
    // one was kept under its own name.
    for (std::uint8_t b = 2; b <= 5; ++b)
      EXPECT_NE(std::find(sets.begin(), sets.end(), Bytes{b}), sets.end()) << int(b);
    if (step == 0) {
      EXPECT_EQ(after, before);
    }
  }
}

TEST_F(RecoveryFilesTest, HoldsTellsAFileInTheFolderAsNamedOrThroughLinks) {
  fs::create_directory(dir_.path() / "Output");
  fs::create_directory_symlink(folder_, dir_.path() / "via");
  WriteWholeFile((folder_ / "last-session.cav").string(), Bytes{1});
  fs::create_symlink(folder_ / "last-session.cav", dir_.path() / "Output" / "link.cav");
  struct Case {
    fs::path path;
    bool held;
  };
  const std::vector<Case> cases = {
      {folder_ / "last-session.cav", true},
      {folder_ / "missing.cav", true},
      {dir_.path() / "via" / "last-session.cav", true},
      {dir_.path() / "Output" / ".." / "Temporary" / "x.cav", true},
      {dir_.path() / "Output" / "link.cav", true},
      {dir_.path() / "Output" / "set.cav", false},
      {dir_.path() / "Temporary.cav", false},
  };
  for (const Case& c : cases) EXPECT_EQ(files_.Holds(c.path.string()), c.held) << c.path;
}

}  // namespace
}  // namespace cave
