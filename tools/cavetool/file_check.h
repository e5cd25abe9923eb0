// cavetool check: the findings of every cave of a file, as lines or as JSON.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/cave_check.h"
#include "core/cave_record.h"
#include "tools/cavetool/validate.h"

namespace cavetool {

// The kind of the JSON object that counts the findings of a file beyond the kept ones.
inline constexpr const char* kFindingMore = "more";

struct FileFinding {
  int cave = -1;       // list position, or -1 for the file as a whole
  bool named = false;  // whether name holds the cave's name
  std::string name;    // Latin-1
  cave::Finding finding;
};

// A problem of a file's bytes as a finding of kind cave::kFindingUnsound: the message carries
// the byte offset.
FileFinding FromProblem(const Problem& problem);

// The findings of one file in the order they are found: the first ones in full, the rest
// only counted.
struct FileFindings {
  std::vector<FileFinding> kept;
  std::uint64_t more = 0;  // how many were found after the kept ones

  bool empty() const { return kept.empty() && more == 0; }
};

// The findings of a file's bytes, the first keep of them in full: first what validate finds
// wrong with them, then the slips of each cave that can be read, a version-1 cave as the
// editor imports it. A damaged record is only reported as unsound.
FileFindings CheckFileBytes(const cave::Bytes& bytes, std::size_t keep = kProblemsKept);

// Only the slips of the caves that can be read, without the problems of the bytes.
std::vector<FileFinding> CheckCavesOfFile(const cave::Bytes& bytes);

// One line: "FILE: cave 2 \"Name\": (x, y): sentence"; a file's problem reads as in validate.
std::string FindingLine(const std::string& path, const FileFinding& f);

// The line after the kept problems or findings of a file: "FILE: … and 12 more".
std::string MoreLine(const std::string& path, std::uint64_t more);

// The finding as a JSON object with the fields file, cave, name, x, y, kind and message;
// a field that does not apply is null.
nlohmann::ordered_json FindingJson(const std::string& path, const FileFinding& f);

// The object after the kept findings of a file: the fields of a finding, with kind "more",
// the message as MoreLine writes it, and the field more holding the count.
nlohmann::ordered_json MoreJson(const std::string& path, std::uint64_t more);

}  // namespace cavetool
