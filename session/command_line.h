// What the editor's command line asks for: help, or at most one file to open once the
// editor has started.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace cave {

inline constexpr const char* kEditorUsage =
    "usage: cave-editor [FILE]\n"
    "Starts the cave editor. FILE, when given, is opened once the editor has started: a cave\n"
    "set is loaded as Load does, a cave of the game's first version imported as \"Import\n"
    "from QNv1\" does.\n";

struct EditorCommandLine {
  bool help = false;
  std::optional<std::string> file;
  std::string error;  // why the line cannot be followed; empty when it can
};

// The arguments after the program's name. "-h" or "--help" asks for help; a name that
// begins with "-" needs "--" before it; more than one file is an error.
EditorCommandLine ReadEditorCommandLine(const std::vector<std::string>& args);

}  // namespace cave
