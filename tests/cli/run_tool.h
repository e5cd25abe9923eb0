// Runs the real cavetool binary and captures what it says.
#pragma once

#include <string>
#include <vector>

namespace cave::testing {

struct ToolRun {
  int status = -1;
  std::string out;
  std::string err;
};

ToolRun RunCavetool(const std::vector<std::string>& args);

}  // namespace cave::testing
