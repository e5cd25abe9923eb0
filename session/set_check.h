// The cave check over the whole open set, for the check window: every cave as its temporary
// file holds it, except the cave being edited, which is checked as it stands in memory.
// Free of Qt.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "core/cave.h"
#include "core/cave_check.h"
#include "core/cave_record.h"

namespace cave {

// What the check finds in one cave of the set.
struct CaveWarnings {
  int position = 0;               // list position
  std::string name;               // the list's text, Latin-1
  std::vector<Finding> findings;  // in the order the check finds them; empty for a clean cave
};

// The cave being edited, checked instead of the record of its list position.
struct CaveInMemory {
  int position = 0;
  const TACave& cave;
};

// Checks every cave of a set given as the records of its temporary files in list order, one
// entry per record in that order. A record the reader calls damaged has one finding of kind
// kFindingUnsound that says why. When in_memory is given and its position is one of the
// list's, that cave is checked instead of its record, with its counts made up to date on a
// copy; the record of that position is not read and may be empty.
std::vector<CaveWarnings> CheckSet(std::span<const Bytes> records,
                                   const CaveInMemory* in_memory = nullptr);

// The line after a check: "Check (F7): no warnings", or "Check (F7): 3 warnings in 2 caves"
// with the findings of all caves and the caves that have any ("1 warning in 1 cave" for one).
std::string CheckSummary(std::span<const CaveWarnings> caves);

// The note after a Save: "Saved twins.cav · Check (F7): 3 warnings in 2 caves" (UTF-8), the
// file's name only.
std::string SavedNote(const std::string& set_file, std::span<const CaveWarnings> caves);

}  // namespace cave
