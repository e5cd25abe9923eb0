/*
 * Checks ReadEditorCommandLine against a table of argument lists, comparing the help flag, the
 * file and the error text it returns for each.
 */
#include "session/command_line.h"

#include <gtest/gtest.h>

namespace cave {
namespace {

TEST(EditorCommandLine, TakesAtMostOneFileHelpAndDoubleDash) {
  struct Case {
    std::vector<std::string> args;
    bool help;
    std::optional<std::string> file;
    // Empty when the arguments are accepted; with two files the first is still kept in file beside
    // the error.
    std::string error;
  };
  const Case cases[] = {
      {{}, false, std::nullopt, ""},
      {{"caves.cav"}, false, "caves.cav", ""},
      {{"../sets/my caves.cav"}, false, "../sets/my caves.cav", ""},
      {{"-"}, false, "-", ""},
      {{"--help"}, true, std::nullopt, ""},
      {{"caves.cav", "-h"}, true, "caves.cav", ""},
      // After "--" every argument is a name, also one that looks like an option.
      {{"--", "-h"}, false, "-h", ""},
      {{"--", "--"}, false, "--", ""},
      {{"-x"}, false, std::nullopt, "unknown option -x"},
      {{"--platform", "a.cav"}, false, std::nullopt, "unknown option --platform"},
      {{"a.cav", "b.cav"}, false, "a.cav", "give at most one file"},
      {{"--", "a.cav", "-b"}, false, "a.cav", "give at most one file"},
  };
  for (const Case& c : cases) {
    std::string shown;
    // Brackets show each argument's bounds, so a name with a space such as "my caves.cav" reads as
    // one argument in a failure message.
    for (const auto& a : c.args) shown += "[" + a + "]";
    const EditorCommandLine line = ReadEditorCommandLine(c.args);
    EXPECT_EQ(line.help, c.help) << shown;
    EXPECT_EQ(line.file, c.file) << shown;
    EXPECT_EQ(line.error, c.error) << shown;
  }
}

}  // namespace
}  // namespace cave
