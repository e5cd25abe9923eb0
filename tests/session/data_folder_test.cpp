#include "session/data_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "tests/support/failing_files.h"
#include "tests/support/temp_dir.h"

namespace cave {
namespace {

namespace fs = std::filesystem;

TEST(DataFolder, ProgramFolderWhileItIsTheUsersElseTheDataFolder) {
  struct Case {
    const char* program_dir;
    bool writable;
    const char* xdg_data_home;
    const char* home;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      // A folder of the user's keeps everything beside the program, whatever the variables.
      {"/home/ann/caves/build/bin/", true, "/home/ann/data", "/home/ann",
       "/home/ann/caves/build/bin/"},
      {"/opt/caves/lib/cave-editor/", true, nullptr, nullptr, "/opt/caves/lib/cave-editor/"},
      {"/usrlocal/lib/cave-editor/", true, nullptr, "/home/ann", "/usrlocal/lib/cave-editor/"},
      // Under /usr, even for a user who may write there (root).
      {"/usr/lib/cave-editor/", true, nullptr, "/root", "/root/.local/share/cave-editor/"},
      {"/usr/local/lib/cave-editor/", true, "/srv/data", "/root", "/srv/data/cave-editor/"},
      {"/usr/", true, nullptr, "/root", "/root/.local/share/cave-editor/"},
      {"//usr/lib/../lib/cave-editor/", true, nullptr, "/root", "/root/.local/share/cave-editor/"},
      // A folder the user cannot write.
      {"/opt/caves/lib/cave-editor/", false, nullptr, "/home/ann",
       "/home/ann/.local/share/cave-editor/"},
      {"/opt/caves/lib/cave-editor/", false, "/home/ann/data/", "/home/ann",
       "/home/ann/data/cave-editor/"},
      {"/opt/caves/lib/cave-editor/", false, "/home/ann//my data/./x/..", "/home/ann",
       "/home/ann/my data/cave-editor/"},
      // XDG_DATA_HOME empty or relative is ignored; then HOME decides.
      {"/usr/lib/cave-editor/", false, "", "/home/ann", "/home/ann/.local/share/cave-editor/"},
      {"/usr/lib/cave-editor/", false, "data", "/home/ann/", "/home/ann/.local/share/cave-editor/"},
      {"/usr/lib/cave-editor/", false, "/", "/home/ann", "/cave-editor/"},
      {"/usr/lib/cave-editor/", false, "data", "home/ann", std::nullopt},
      {"/usr/lib/cave-editor/", false, nullptr, "", std::nullopt},
      {"/usr/lib/cave-editor/", false, nullptr, nullptr, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DataFolder(c.program_dir, c.writable, c.xdg_data_home, c.home), c.expected)
        << c.program_dir << " writable " << c.writable << " XDG_DATA_HOME "
        << (c.xdg_data_home ? c.xdg_data_home : "(unset)") << " HOME "
        << (c.home ? c.home : "(unset)");
  }
}

TEST(DataFolder, MakesTheFolderWithItsWorkingFoldersAndKeepsWhatIsThere) {
  testing::TempDir tmp;
  const std::filesystem::path data = tmp.path() / "share" / "cave-editor";
  ASSERT_FALSE(MakeDataFolders(SystemFiles(), data.string() + "/").has_value());
  for (const auto& made : {data.parent_path(), data}) {
    EXPECT_EQ(std::filesystem::status(made).permissions(), std::filesystem::perms::owner_all)
        << made;
  }
  EXPECT_TRUE(std::filesystem::is_directory(data / "Temporary"));
  EXPECT_TRUE(std::filesystem::is_directory(data / "Output"));

  // A second start finds everything there and keeps the user's files.
  std::ofstream(data / "Output" / "mine.cav") << "QNCS";
  EXPECT_FALSE(MakeDataFolders(SystemFiles(), data.string() + "/").has_value());
  EXPECT_TRUE(std::filesystem::is_regular_file(data / "Output" / "mine.cav"));
}

TEST(DataFolder, NamesTheFolderThatCannotBeMade) {
  testing::TempDir tmp;
  // A file stands where a folder has to be: on the way, or inside the data folder.
  std::ofstream(tmp.path() / "share") << "";
  const auto on_the_way = MakeDataFolders(SystemFiles(), tmp.base() + "share/cave-editor/");
  ASSERT_TRUE(on_the_way.has_value());
  EXPECT_EQ(on_the_way->path, tmp.base() + "share");
  EXPECT_EQ(on_the_way->reason, std::strerror(ENOTDIR));

  std::filesystem::create_directory(tmp.path() / "data");
  std::ofstream(tmp.path() / "data" / "Output") << "";
  const auto inside = MakeDataFolders(SystemFiles(), tmp.base() + "data/");
  ASSERT_TRUE(inside.has_value());
  EXPECT_EQ(inside->path, tmp.base() + "data/Output");
  EXPECT_EQ(inside->reason, std::strerror(ENOTDIR));

  // A link that leads nowhere is in the way as much as a file.
  fs::create_symlink(tmp.path() / "nowhere", tmp.path() / "dangling");
  const auto linked = MakeDataFolders(SystemFiles(), tmp.base() + "dangling/cave-editor/");
  ASSERT_TRUE(linked.has_value());
  EXPECT_EQ(linked->path, tmp.base() + "dangling");
  EXPECT_EQ(linked->reason, std::strerror(ENOTDIR));
}

// How many folders the set-up passes on its way down to the temporary folder itself: one
// step each, all there already.
int FoldersAbove(const fs::path& folder) {
  int count = 0;
  for (const auto& part : folder) count += part != folder.root_path() && !part.empty();
  return count;
}

TEST(DataFolder, AFailureAtEachStepNamesTheFolderAndItsReasonAndMakesNothingAfterIt) {
  // The four folders the set-up makes in a fresh place, in the order it makes them, each
  // after the folders above the temporary folder (a step each, all there already).
  const std::vector<std::string> made_in_order = {
      "share", "share/cave-editor", "share/cave-editor/Temporary", "share/cave-editor/Output"};
  for (std::size_t fresh = 0; fresh < made_in_order.size(); ++fresh) {
    SCOPED_TRACE("failing at " + made_in_order[fresh]);
    testing::TempDir tmp;
    testing::FailingFiles port;
    port.fail_at = FoldersAbove(tmp.path()) + static_cast<int>(fresh);
    const auto failed = MakeDataFolders(port, tmp.base() + "share/cave-editor/");
    ASSERT_TRUE(failed.has_value());
    EXPECT_EQ(failed->path, tmp.base() + made_in_order[fresh]);
    EXPECT_EQ(failed->reason, testing::FailingFiles::kFullDisk);
    // It stops there: the folders before are kept, none after is even tried.
    EXPECT_EQ(port.steps, port.fail_at + 1);
    for (std::size_t i = 0; i < made_in_order.size(); ++i) {
      EXPECT_EQ(fs::is_directory(tmp.path() / made_in_order[i]), i < fresh) << made_in_order[i];
    }
  }
}

TEST(DataFolder, AFailingStepWhereTheFolderIsThereAlreadyIsNoFailure) {
  testing::TempDir tmp;
  const fs::path data = tmp.path() / "share" / "cave-editor";
  ASSERT_FALSE(MakeDataFolders(SystemFiles(), data.string() + "/").has_value());
  std::ofstream(data / "Output" / "mine.cav") << "QNCS";
  const auto before = testing::FolderBytes((data / "Output").string());
  const int steps = FoldersAbove(tmp.path()) + 4;
  // At each step alone, and at every step at once (a disk that has gone read-only).
  for (int step = 0; step <= steps; ++step) {
    SCOPED_TRACE("failing step " + std::to_string(step));
    testing::FailingFiles port;
    port.fail_at = step;
    port.broken = step == steps;
    EXPECT_FALSE(MakeDataFolders(port, data.string() + "/").has_value());
    EXPECT_EQ(port.steps, steps);
    EXPECT_EQ(testing::FolderBytes((data / "Output").string()), before);
    EXPECT_EQ(fs::status(data).permissions(), fs::perms::owner_all);
  }
}

}  // namespace
}  // namespace cave
