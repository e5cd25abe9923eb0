// The commands of cavetool, each returning the exit status: 0 success, 1 a file or input
// that is not sound. Errors go to standard error, one line each, naming the file.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/cavetool/fill_request.h"

namespace cavetool {

inline constexpr int kExitOk = 0;
inline constexpr int kExitUnsound = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitDiffer = 1;   // diff: the files differ
inline constexpr int kExitTrouble = 2;  // diff: a file could not be compared

int Info(const std::vector<std::string>& files);
int Validate(const std::vector<std::string>& files);
int Dump(const std::string& file, std::optional<int> cave);
int Build(const std::string& json_file, const std::string& out, bool single_record);
int ImportV1(const std::vector<std::string>& files, const std::string& out);
int Extract(const std::string& set_file, int cave, const std::string& out);
int Render(const std::string& file, std::optional<int> cave, const std::string& out,
           const std::string& gfx_dir);
// 0 when no cave of any file shows a likely slip, 1 when one does or a file is unsound.
int Check(const std::vector<std::string>& files, bool as_json);
// The fairness figures of every cave of a file, or of the one at list position cave, under
// the mirror of that name (default: each cave's best) with these codes blocking the players
// (default: walls and stones). 0 when the figures are written, 1 when the file cannot be
// read or is not sound, 2 for a mirror, codes or a cave that do not exist.
int Fairness(const std::string& file, std::optional<int> cave,
             const std::optional<std::string>& mirror, const std::optional<std::string>& block,
             bool as_json);
// As diff(1): 0 when the files hold the same caves in the same order, 1 when they differ,
// 2 when a file cannot be read or is not sound.
int Diff(const std::string& before, const std::string& after);

// Fills a cave of a set with chances and writes a new set; every other cave's record is kept
// byte for byte. 2 for a request that cannot be filled (a value, the cave's number, the
// rectangle), 1 for a file that cannot be read, is not a sound set or cannot be written.
int Fill(const FillRequest& request);

// The tile pictures of an installed editor, ../lib/cave-editor/gfx from the running program,
// when that folder is there; else the gfx/ folder beside it.
std::string DefaultGfxDir();

}  // namespace cavetool
