/*
 * Checks the status line and window title built from a set's path: only the file name shows,
 * unsaved changes add a marker, and an empty path reads as an unsaved new set whatever the flag.
 */
#include "session/set_title.h"

#include <gtest/gtest.h>

namespace cave {
namespace {

TEST(SetTitle, NamesTheFileNotItsFolderAndSaysWhenChangesAreUnsaved) {
  struct Case {
    std::string file;
    bool unsaved;
    std::string line, title;
  };
  const Case cases[] = {
      {"/home/ann/caves/twins.cav", false, "Set: twins.cav", "twins.cav"},
      {"/home/ann/caves/twins.cav", true, "Unsaved: twins.cav", "twins.cav *"},
      {"", false, "Unsaved: new set", "not saved yet"},
      {"", true, "Unsaved: new set", "not saved yet *"},
      {"relative.cav", true, "Unsaved: relative.cav", "relative.cav *"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SetLine(c.file, c.unsaved), c.line);
    EXPECT_EQ(SetTitle(c.file, c.unsaved), c.title);
  }
}

}  // namespace
}  // namespace cave
