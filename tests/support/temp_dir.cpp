/*
 * Creates a uniquely named folder under the system temporary folder, and on destruction gives the
 * owner full rights throughout, then removes it.
 */
#include "tests/support/temp_dir.h"

#include <stdlib.h>

#include <stdexcept>

namespace cave::testing {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "cave-test-XXXXXX").string();
  // mkdtemp replaces the six X's in place, so pattern holds the created name.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
}

TempDir::~TempDir() {
  // Every error lands in ec, so the destructor never throws.
  std::error_code ec;
  // A test may have taken write rights away; give them back so everything can go.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
  }
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

}  // namespace cave::testing
