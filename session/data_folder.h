// Where the editor keeps its working folders, Temporary/ and Output/: beside the program
// while the program's folder is the user's own, else in the user's data folder.
#pragma once

#include <optional>
#include <string>

#include "core/file_port.h"

namespace cave {

// The folder made for the editor inside the user's data folder.
inline constexpr const char* kDataFolderName = "cave-editor";

// program_dir: the program's folder, absolute, ending with '/'. program_dir_writable:
// whether this user may create files in it. xdg_data_home and home: the environment's
// XDG_DATA_HOME and HOME, nullptr when unset.
// The program's folder itself when it is writable and not under /usr; otherwise
// <XDG_DATA_HOME>/cave-editor/, or <HOME>/.local/share/cave-editor/ when XDG_DATA_HOME is
// unset, empty or relative (a relative one is ignored, as the XDG base directories say).
// Always ends with '/'. Nothing when neither variable names an absolute folder.
std::optional<std::string> DataFolder(const std::string& program_dir, bool program_dir_writable,
                                      const char* xdg_data_home, const char* home);

// A folder that could not be made, and the system's reason.
struct FolderFailure {
  std::string path;
  std::string reason;
};

// Makes data_dir (ending with '/') with Temporary/ and Output/ in it, and every folder above
// it that is missing, through files; a new folder on the way to data_dir is for this user
// alone (0700). Folders already there are kept as they are, and so is every folder made
// before one that cannot be: the first folder that cannot be made, when one cannot, with the
// reason ("Not a directory" when something else stands there).
std::optional<FolderFailure> MakeDataFolders(FilePort& files, const std::string& data_dir);

}  // namespace cave
