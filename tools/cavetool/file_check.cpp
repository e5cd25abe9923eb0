/*
 * Collects what is wrong with one file's bytes and writes each finding as a line or as a JSON
 * object. CheckFileBytes puts the byte problems from ValidateFile first and the cave slips from
 * CheckCavesOfFile after them. It keeps the first keep findings in full and only counts the rest.
 * FindingLine and FindingJson render a kept finding, and MoreLine and MoreJson render the count.
 */
#include "tools/cavetool/file_check.h"

#include "tools/cavetool/cave_file.h"

namespace cavetool {

namespace {

// "… and 12 more"
std::string MoreText(std::uint64_t more) { return "\u2026 and " + std::to_string(more) + " more"; }

}  // namespace

// named stays false, so neither the line nor the JSON gives a cave name for a byte problem.
FileFinding FromProblem(const Problem& problem) {
  FileFinding f;
  f.cave = problem.cave;
  f.finding.kind = cave::kFindingUnsound;
  f.finding.message = "byte " + std::to_string(problem.offset) + ": " + problem.text;
  return f;
}

// Byte problems take their slots first. If keep is 100 and ValidateFile keeps 100 and counts 20
// more, every slip found afterwards only raises more.
FileFindings CheckFileBytes(const cave::Bytes& bytes, std::size_t keep) {
  FileFindings out;
  const ProblemList problems = ValidateFile(bytes, keep);
  for (const Problem& p : problems.kept()) out.kept.push_back(FromProblem(p));
  out.more = problems.more();
  // Each cave has a handful of slips at most, so finding them all costs little.
  for (FileFinding& f : CheckCavesOfFile(bytes)) {
    if (out.kept.size() < keep) {
      out.kept.push_back(std::move(f));
    } else {
      ++out.more;
    }
  }
  return out;
}

std::vector<FileFinding> CheckCavesOfFile(const cave::Bytes& bytes) {
  std::vector<FileFinding> out;
  const FileKind kind = DetectKind(bytes);
  if (kind == FileKind::kUnknown) return out;
  cave::TACave c;  // on the stack: fresh heap memory for each file costs more than a small cave
  auto check = [&](int position) {
    for (cave::Finding& finding : cave::CheckCave(c)) {
      // The same TACave is decoded into again for each record. Each finding carries that cave's
      // list position and its name, marked as named.
      out.push_back({position, true, c.Name, std::move(finding)});
    }
  };
  if (kind == FileKind::kVersion1) {
    // The cave the editor's import makes, before it is ever stored as a record.
    std::string error;
    if (ConvertVersion1(bytes, c, error)) check(0);
    return out;
  }
  LoadedFile file;
  if (LoadBytes(bytes, file)) return out;
  for (std::size_t i = 0; i < file.records.size(); ++i) {
    // A record that does not decode is skipped, and the slips of the other records keep their own
    // list positions.
    if (DecodeForTool(file.records[i], c)) check(static_cast<int>(i));
  }
  return out;
}

std::string FindingLine(const std::string& path, const FileFinding& f) {
  std::string line = path + ": ";
  if (f.cave >= 0) {
    line += "cave " + std::to_string(f.cave);
    if (f.named) line += " \"" + DisplayName(f.name) + "\"";
    line += ": ";
  }
  if (f.finding.at_cell) line += cave::CellText(f.finding.x, f.finding.y) + ": ";
  return line + f.finding.message;
}

std::string MoreLine(const std::string& path, std::uint64_t more) {
  return path + ": " + MoreText(more);
}

nlohmann::ordered_json FindingJson(const std::string& path, const FileFinding& f) {
  const bool cell = f.finding.at_cell;
  return {
      {"file", path},
      {"cave", f.cave >= 0 ? nlohmann::ordered_json(f.cave) : nlohmann::ordered_json()},
      {"name", f.named ? nlohmann::ordered_json(Latin1ToUtf8(f.name)) : nlohmann::ordered_json()},
      {"x", cell ? nlohmann::ordered_json(f.finding.x) : nlohmann::ordered_json()},
      {"y", cell ? nlohmann::ordered_json(f.finding.y) : nlohmann::ordered_json()},
      {"kind", f.finding.kind},
      {"message", f.finding.message},
  };
}

// The count also appears as a number under more, so a program does not need to read it from the
// message.
nlohmann::ordered_json MoreJson(const std::string& path, std::uint64_t more) {
  const nlohmann::ordered_json none;
  return {
      {"file", path},
      {"cave", none},
      {"name", none},
      {"x", none},
      {"y", none},
      {"kind", kFindingMore},
      {"message", MoreText(more)},
      {"more", more},
  };
}

}  // namespace cavetool
