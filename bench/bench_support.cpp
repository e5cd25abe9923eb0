#include "bench/bench_support.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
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
}

ProgramFolder::~ProgramFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

namespace {

std::vector<char*> ArgvOf(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  return args;
}

constexpr int kGiveUpMs = 120000;

// Starts the program with its output discarded and waits for its end, ending it after two
// minutes. posix_spawn starts the child without copying this large process first, so the
// time is the program's own. Returns the exit status, or -1.
int SpawnAndWait(const std::vector<std::string>& argv) {
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  ::posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  // The child leads a process group of its own, so a hung program started through
  // /usr/bin/time is ended together with it.
  posix_spawnattr_t attributes;
  ::posix_spawnattr_init(&attributes);
  ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  ::posix_spawnattr_setpgroup(&attributes, 0);
  std::vector<char*> args = ArgvOf(argv);
  pid_t pid = 0;
  const int spawned = ::posix_spawn(&pid, args[0], &actions, &attributes, args.data(), environ);
  ::posix_spawnattr_destroy(&attributes);
  ::posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  if (pidfd >= 0) {
    pollfd ready{pidfd, POLLIN, 0};
    if (::poll(&ready, 1, kGiveUpMs) == 0) ::kill(-pid, SIGKILL);
    ::close(pidfd);
  }
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

ProcessRun RunProcess(const std::vector<std::string>& argv,
                      const std::function<void()>& before_each) {
  ProcessRun run;
  before_each();
  const auto start = std::chrono::steady_clock::now();
  run.status = SpawnAndWait(argv);
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (run.status != 0) return run;
  // The peak a parent reads for its child includes what the child held before its exec (a
  // share of the parent), so a second run goes through /usr/bin/time, a small parent that
  // writes down the peak it reads. It is not timed.
  std::string peak_file =
      (std::filesystem::temp_directory_path() / "cave-bench-peak-XXXXXX").string();
  const int peak_fd = ::mkstemp(peak_file.data());
  if (peak_fd < 0) return {};
  ::close(peak_fd);
  std::vector<std::string> timed = {"/usr/bin/time", "-f", "%M", "-o", peak_file};
  timed.insert(timed.end(), argv.begin(), argv.end());
  before_each();
  run.status = SpawnAndWait(timed);
  std::ifstream peak(peak_file);
  double peak_kib = 0;
  if (!(peak >> peak_kib)) run.status = -1;
  run.peak_rss_mb = peak_kib * 1024.0 / 1e6;
  ::unlink(peak_file.c_str());
  return run;
}

}  // namespace cave::bench
