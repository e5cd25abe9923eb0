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

// The same with standard output going to the given file, such as /dev/full; out stays empty.
ToolRun RunCavetoolWritingTo(const std::vector<std::string>& args, const std::string& stdout_path);

}  // namespace cave::testing
