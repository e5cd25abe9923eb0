/*
 * Reads the arguments in one pass; the first unknown option or second file stops it with an error.
 */
#include "session/command_line.h"

namespace cave {

EditorCommandLine ReadEditorCommandLine(const std::vector<std::string>& args) {
  EditorCommandLine line;
  bool names_only = false;
  for (const std::string& arg : args) {
    if (!names_only && arg == "--") {
      names_only = true;
    } else if (!names_only && (arg == "-h" || arg == "--help")) {
      line.help = true;
    } else if (!names_only && arg.size() > 1 && arg[0] == '-') {
      line.error = "unknown option " + arg;
      return line;
    } else if (line.file) {
      line.error = "give at most one file";
      return line;
    } else {
      line.file = arg;
    }
  }
  return line;
}

}  // namespace cave
