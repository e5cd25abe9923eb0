// The commands of cavetool, each returning the exit status: 0 success, 1 a file or input
// that is not sound. Errors go to standard error, one line each, naming the file.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace cavetool {

inline constexpr int kExitOk = 0;
inline constexpr int kExitUnsound = 1;
inline constexpr int kExitUsage = 2;

int Info(const std::vector<std::string>& files);
int Validate(const std::vector<std::string>& files);
int Dump(const std::string& file, std::optional<int> cave);
int Build(const std::string& json_file, const std::string& out, bool single_record);
int ImportV1(const std::vector<std::string>& files, const std::string& out);
int Extract(const std::string& set_file, int cave, const std::string& out);
int Render(const std::string& file, std::optional<int> cave, const std::string& out,
           const std::string& gfx_dir);

// The gfx/ folder beside the running program.
std::string DefaultGfxDir();

}  // namespace cavetool
