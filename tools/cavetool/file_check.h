// cavetool check: the findings of every cave of a file, as lines or as JSON.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/cave_record.h"
#include "tools/cavetool/cave_check.h"
#include "tools/cavetool/validate.h"

namespace cavetool {

// The kind of a finding that is a problem of the file's bytes, as validate reports it.
inline constexpr const char* kFindingUnsound = "unsound";

struct FileFinding {
  int cave = -1;       // list position, or -1 for the file as a whole
  bool named = false;  // whether name holds the cave's name
  std::string name;    // Latin-1
  Finding finding;
};

// A problem of a file's bytes as a finding: the message carries the byte offset.
FileFinding FromProblem(const Problem& problem);

// Every finding of a file's bytes: first what validate finds wrong with them, then the
// slips of each cave that can be read, a version-1 cave as the editor imports it. A damaged
// record is only reported as unsound.
std::vector<FileFinding> CheckFileBytes(const cave::Bytes& bytes);

// Only the slips of the caves that can be read, without the problems of the bytes.
std::vector<FileFinding> CheckCavesOfFile(const cave::Bytes& bytes);

// One line: "FILE: cave 2 \"Name\": (x, y): sentence"; a file's problem reads as in validate.
std::string FindingLine(const std::string& path, const FileFinding& f);

// The finding as a JSON object with the fields file, cave, name, x, y, kind and message;
// a field that does not apply is null.
nlohmann::ordered_json FindingJson(const std::string& path, const FileFinding& f);

}  // namespace cavetool
