// What every benchmark shares: caves of random tiles, a throw-away program folder laid out
// as the editor expects it, and whole child processes timed with their peak memory.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/cave.h"

namespace cave::bench {

// A cave of max_x + 1 columns and max_y + 1 rows whose every cell holds a tile drawn at
// random from all tile codes. The same seed gives the same cave.
TACave RandomCave(unsigned seed, std::uint8_t max_x = 255, std::uint8_t max_y = 255);

// The folder of the benchmark executable: build/bin, with gfx/ and the other programs.
std::filesystem::path BinDir();

// A fresh folder laid out as the editor's program folder (gfx/ linked from BinDir, an
// empty Temporary/ and Output/), removed with everything in it afterwards.
class ProgramFolder {
 public:
  ProgramFolder();
  ~ProgramFolder();
  ProgramFolder(const ProgramFolder&) = delete;
  ProgramFolder& operator=(const ProgramFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The folder with a trailing separator, as the editor takes it.
  std::string base() const { return path_.string() + "/"; }

 private:
  std::filesystem::path path_;
};

struct ProcessRun {
  double seconds = 0;      // from the start of the child to its end, wall clock
  double peak_rss_mb = 0;  // the child's largest resident set, in megabytes (10^6 bytes)
  int status = -1;         // its exit status; -1 when it did not exit normally
};

// Runs a program to its end with standard output and error discarded, timed, then once more
// for its peak memory; one that runs for two minutes is ended. before_each runs, untimed,
// before each of the two.
ProcessRun RunProcess(
    const std::vector<std::string>& argv, const std::function<void()>& before_each = [] {});

}  // namespace cave::bench
