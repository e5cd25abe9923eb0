/*
 * Starts the cavetool binary from the build's binary folder with posix_spawn, with standard input
 * from /dev/null and standard output and error sent to files, then waits for it and reads the
 * files back. Standard output goes to a temporary file unless a path is given. A given path is
 * opened without creating or truncating it, and nothing is read back from it.
 */
#include "tests/cli/run_tool.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tests/support/temp_dir.h"

extern char** environ;

namespace cave::testing {

namespace {

std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

ToolRun RunCavetool(const std::vector<std::string>& args) { return RunCavetoolWritingTo(args, ""); }

ToolRun RunCavetoolWritingTo(const std::vector<std::string>& args, const std::string& stdout_path) {
  TempDir capture;
  // An empty path means capture. A given path such as /dev/full must already exist, because it is
  // opened without O_CREAT.
  const bool capture_out = stdout_path.empty();
  const std::string out_path = capture_out ? (capture.path() / "out").string() : stdout_path;
  const std::string err_path = (capture.path() / "err").string();
  std::vector<std::string> argv_strings = {CAVE_BIN_DIR "/cavetool"};
  argv_strings.insert(argv_strings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : argv_strings) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(),
                                   capture_out ? O_WRONLY | O_CREAT | O_TRUNC : O_WRONLY, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start cavetool");
  int wait_status = 0;
  waitpid(pid, &wait_status, 0);
  ToolRun run;
  // A run ended by a signal reports 128 plus the signal number, so signal 9 gives 137, which keeps
  // it apart from ordinary exit codes.
  run.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
  if (capture_out) run.out = Slurp(out_path);
  run.err = Slurp(err_path);
  return run;
}

}  // namespace cave::testing
