// README's key table and the command table name the same keys: a key bound but not told,
// or told but not bound, fails here.
#include <fstream>
#include <set>
#include <sstream>

#include "tests/window/form_fixture.h"

namespace cave {
namespace {

using testing::FormTest;

// The keys README's key table names in its first column: cells split at ", " and " or ",
// without the rows of mouse buttons and wheels ("Shift + left click").
std::multiset<std::string> ReadmeKeys() {
  std::ifstream readme(std::string(CAVE_FIXTURE_DIR) + "/../../README.md");
  std::string line;
  bool in_table = false;
  std::multiset<std::string> keys;
  while (std::getline(readme, line)) {
    if (line.rfind("| Key | Where |", 0) == 0) {
      in_table = true;
      continue;
    }
    if (!in_table) continue;
    if (line.rfind("|", 0) != 0) break;
    if (line.rfind("|---", 0) == 0) continue;
    std::string cell = line.substr(2, line.find(" |", 2) - 2);
    if (cell.find(" + ") != std::string::npos || cell.find("wheel") != std::string::npos) continue;
    for (std::size_t at; (at = cell.find(" or ")) != std::string::npos;) cell.replace(at, 4, ", ");
    std::stringstream parts(cell);
    for (std::string key; std::getline(parts, key, ',');) {
      while (!key.empty() && key.front() == ' ') key.erase(0, 1);
      keys.insert(key);
    }
  }
  return keys;
}

// Keys the widgets keep as their own: the list's, a field's and the focus chain's.
const std::set<std::string> kWidgetKeys = {"Up",        "Down",  "Home", "End",      "Page Up",
                                           "Page Down", "Enter", "Tab",  "Shift+Tab"};

TEST_F(FormTest, EveryKeyOfTheCommandTableIsInReadmesKeyTableAndNoOther) {
  Start();
  std::set<std::string> bound;
  for (const Command& command : form_->Commands())
    for (const QKeySequence& key : command.keys) bound.insert(KeyName(key));
  const std::multiset<std::string> told = ReadmeKeys();
  ASSERT_GT(told.size(), 10u);
  for (const std::string& key : bound)
    EXPECT_TRUE(told.contains(key)) << key << " is not in README";
  for (const std::string& key : told) {
    if (kWidgetKeys.contains(key)) continue;
    EXPECT_TRUE(bound.contains(key)) << key << " is in README but bound by no command";
  }
}

}  // namespace
}  // namespace cave
