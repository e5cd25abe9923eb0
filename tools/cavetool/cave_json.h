// Caves as JSON: {"caves": [ {Name, MaxX, ..., Cells}, ... ]}, written by dump, read by build.
#pragma once

#include <string>
#include <vector>

#include "core/cave.h"

namespace cavetool {

// The JSON of these caves. Each cave carries its fields under their own names, its four
// counts and its cells as MaxY + 1 rows of MaxX + 1 tile codes, one row to a line.
std::string CavesToJson(const std::vector<cave::TACave>& caves);

// Reads caves from JSON text. Every problem is reported with the JSON path where it lies,
// for example "caves[3].Cells[7][12]: 46 is not a tile code"; the caves are only usable
// when errors stays empty. The counts in the text are ignored.
std::vector<cave::TACave> CavesFromJson(const std::string& text, std::vector<std::string>& errors);

}  // namespace cavetool
