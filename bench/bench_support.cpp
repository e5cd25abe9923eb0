#include "bench/bench_support.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <stdexcept>

namespace cave::bench {

TACave RandomCave(unsigned seed, std::uint8_t max_x, std::uint8_t max_y) {
  TACave c;
  c.Name = "Random " + std::to_string(seed);
  c.MaxX = max_x;
  c.MaxY = max_y;
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> tile(0, kTileCount - 1);
  for (int x = 0; x <= max_x; ++x) {
    for (int y = 0; y <= max_y; ++y) c.Cell(x, y) = static_cast<TileCode>(tile(rng));
  }
  RecountTiles(c);
  return c;
}

std::filesystem::path BinDir() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

ProgramFolder::ProgramFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "cave-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr)
    throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
  std::filesystem::create_directory(path_ / "Temporary");
  std::filesystem::create_directory(path_ / "Output");
  std::filesystem::create_directory_symlink(BinDir() / "gfx", path_ / "gfx");
  std::filesystem::create_directory_symlink(BinDir() / "ui", path_ / "ui");
}

ProgramFolder::~ProgramFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

ProcessRun RunProcess(const std::vector<std::string>& argv) {
  // The peak a parent reads for its child includes what the child held before its exec, a
  // copy of the parent; /usr/bin/time is a small parent and writes down the peak it reads.
  std::string peak_file =
      (std::filesystem::temp_directory_path() / "cave-bench-peak-XXXXXX").string();
  const int peak_fd = ::mkstemp(peak_file.data());
  if (peak_fd < 0) return {};
  ::close(peak_fd);
  std::vector<std::string> timed = {"/usr/bin/time", "-f", "%M", "-o", peak_file};
  timed.insert(timed.end(), argv.begin(), argv.end());
  std::vector<char*> args;
  for (const std::string& a : timed) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  ProcessRun run;
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid < 0) return run;
  if (pid == 0) {
    const int null_fd = ::open("/dev/null", O_WRONLY);
    ::dup2(null_fd, 1);
    ::dup2(null_fd, 2);
    // A program that hangs is ended, so a run of the benchmarks always finishes.
    ::alarm(120);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream peak(peak_file);
  double peak_kb = 0;
  if (!(peak >> peak_kb)) run.status = -1;
  run.peak_rss_mb = peak_kb / 1024.0;
  ::unlink(peak_file.c_str());
  return run;
}

}  // namespace cave::bench
