// A fresh folder for files that cavetool's tests write and hand to the real binary, and the
// lines of what it printed.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/cave.h"
#include "core/file_io.h"
#include "exchange/cave_set_file.h"
#include "tests/support/temp_dir.h"

namespace cave::testing {

class ToolFileTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return (dir_.path() / name).string(); }

  std::string Write(const std::string& name, const Bytes& bytes) {
    WriteWholeFile(Path(name), bytes);
    return Path(name);
  }

  // A set as the editor writes it: every record from the record writer.
  std::string WriteSet(const std::string& name, const std::vector<TACave>& caves) {
    ProgressPort quiet;
    std::vector<Bytes> records(caves.size());
    for (std::size_t i = 0; i < caves.size(); ++i) WriteCaveRecord(caves[i], records[i], quiet);
    return Write(name, *BuildCaveSet(records).bytes);
  }

  TempDir dir_;
};

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace cave::testing
