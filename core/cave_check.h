// The likely slips in a cave that the editor accepts without a word: player and exit tiles
// missing or doubled, position fields that miss their tiles, gems too few to collect, no
// time, gaps in the iron border, and switch-controlled walls without their switch. cavetool
// check and the editor's check window both report them, so both read these rules.
#pragma once

#include <string>
#include <vector>

#include "core/cave.h"
#include "core/cave_record.h"

namespace cave {

struct Finding {
  std::string kind;      // a stable word for programs, one of the kFinding... names below
  std::string message;   // a plain sentence for people
  bool at_cell = false;  // whether the finding is about the cell (x, y)
  int x = 0;
  int y = 0;
};

inline constexpr const char* kFindingMissingTile = "missing-tile";
inline constexpr const char* kFindingRepeatedTile = "repeated-tile";
inline constexpr const char* kFindingPositionOutside = "position-outside";
inline constexpr const char* kFindingPositionMismatch = "position-mismatch";
inline constexpr const char* kFindingTooFewGems = "too-few-gems";
inline constexpr const char* kFindingNoTime = "no-time";
inline constexpr const char* kFindingOpenBorder = "open-border";
inline constexpr const char* kFindingSwitchMissing = "switch-missing";
// Cells holding a code the reader keeps but that is no tile (46 to 253): they draw black.
inline constexpr const char* kFindingNoTile = "no-tile";
// A problem of the bytes themselves, such as a record the reader calls damaged.
inline constexpr const char* kFindingUnsound = "unsound";

// How many cells a finding that spans many cells names before it only counts the rest.
inline constexpr std::size_t kCellsNamed = 5;

// Every likely slip of the cave, looking only at its rectangle. Its counts must be up to
// date (as after RecountTiles).
std::vector<Finding> CheckCave(const TACave& c);

// Why the reader calls a record damaged, as a sentence: "the record does not begin with
// \"QN2C:\"" or "the record ends before its grid section". problem is not kNone.
std::string DamagedRecordText(HeaderProblem problem);

// A tile as messages name it: "tile 6 (Gem)", or "tile 200" for a code that is no tile.
std::string TileLabel(TileCode code);

// "(x, y)"
std::string CellText(int x, int y);

}  // namespace cave
