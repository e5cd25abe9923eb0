#include "session/data_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/temp_dir.h"

namespace cave {
namespace {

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
  ASSERT_FALSE(MakeDataFolders(data.string() + "/").has_value());
  for (const auto& made : {data.parent_path(), data}) {
    EXPECT_EQ(std::filesystem::status(made).permissions(), std::filesystem::perms::owner_all)
        << made;
  }
  EXPECT_TRUE(std::filesystem::is_directory(data / "Temporary"));
  EXPECT_TRUE(std::filesystem::is_directory(data / "Output"));

  // A second start finds everything there and keeps the user's files.
  std::ofstream(data / "Output" / "mine.cav") << "QNCS";
  EXPECT_FALSE(MakeDataFolders(data.string() + "/").has_value());
  EXPECT_TRUE(std::filesystem::is_regular_file(data / "Output" / "mine.cav"));
}

TEST(DataFolder, NamesTheFolderThatCannotBeMade) {
  testing::TempDir tmp;
  // A file stands where a folder has to be: on the way, or inside the data folder.
  std::ofstream(tmp.path() / "share") << "";
  const auto on_the_way = MakeDataFolders(tmp.base() + "share/cave-editor/");
  ASSERT_TRUE(on_the_way.has_value());
  EXPECT_EQ(on_the_way->path, tmp.base() + "share");
  EXPECT_FALSE(on_the_way->reason.empty());

  std::filesystem::create_directory(tmp.path() / "data");
  std::ofstream(tmp.path() / "data" / "Output") << "";
  const auto inside = MakeDataFolders(tmp.base() + "data/");
  ASSERT_TRUE(inside.has_value());
  EXPECT_EQ(inside->path, tmp.base() + "data/Output");
}

}  // namespace
}  // namespace cave
