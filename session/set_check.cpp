/*
 * Checks each record of a set in list order and turns the findings into the check's line and the
 * note after a Save. The cave in memory replaces its position's record, and a record the reader
 * cannot read gets a single unsound finding.
 */
#include "session/set_check.h"

#include <memory>

#include "core/file_port.h"

namespace cave {

namespace {

// A count of 1 takes the singular; any other count, zero included, takes the plural.
std::string Counted(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::vector<CaveWarnings> CheckSet(std::span<const Bytes> records, const CaveInMemory* in_memory) {
  std::vector<CaveWarnings> out;
  out.reserve(records.size());
  ProgressPort quiet;
  for (std::size_t i = 0; i < records.size(); ++i) {
    CaveWarnings warnings;
    warnings.position = static_cast<int>(i);
    // A cave is 64 KiB of cells: kept on the heap, and fresh for every record so that cells a
    // short grid section leaves unwritten hold no tiles of the cave before.
    auto c = std::make_unique<TACave>();
    // The edited cave's name comes from the cave itself, not from the record's list text.
    if (in_memory && in_memory->position == warnings.position) {
      *c = in_memory->cave;
      warnings.name = c->Name;
      RecountTiles(*c);
      warnings.findings = CheckCave(*c);
    } else if (ReadCaveRecord(records[i], *c, quiet) == RecordRead::kRead) {
      warnings.name = RecordListText(records[i]);
      RecountTiles(*c);
      warnings.findings = CheckCave(*c);
    } else {
      warnings.name = RecordListText(records[i]);
      HeaderProblem problem = HeaderProblem::kNone;
      // The header is parsed again only to learn why the record failed. Problem starts as kNone,
      // and its text becomes the one finding.
      ParseRecordHeader(records[i], &problem);
      warnings.findings.push_back({kFindingUnsound, DamagedRecordText(problem)});
    }
    out.push_back(std::move(warnings));
  }
  return out;
}

std::string CheckSummary(std::span<const CaveWarnings> caves) {
  std::size_t findings = 0;
  std::size_t with_findings = 0;
  // Caves are counted apart from findings: caves with 2, 1 and 0 findings give 3 findings in 2
  // caves.
  for (const CaveWarnings& c : caves) {
    findings += c.findings.size();
    if (!c.findings.empty()) ++with_findings;
  }
  if (findings == 0) return "Check (F7): no warnings";
  return "Check (F7): " + Counted(findings, "warning", "warnings") + " in " +
         Counted(with_findings, "cave", "caves");
}

std::string SavedNote(const std::string& set_file, std::span<const CaveWarnings> caves) {
  return "Saved " + NameOf(set_file) + " \u00b7 " + CheckSummary(caves);
}

}  // namespace cave
