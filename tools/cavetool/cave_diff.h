// cavetool diff: how two lists of caves differ, cave by cave, field by field and cell by cell.
#pragma once

#include <string>
#include <vector>

#include "core/cave_record.h"

namespace cavetool {

struct FieldChange {
  std::string field;
  std::string before;  // as text; a name in quotes
  std::string after;
};

struct CellChange {
  int x = 0;
  int y = 0;
  cave::TileCode before = 0;
  cave::TileCode after = 0;
};

// How many changed cells a diff names; the rest are only counted.
inline constexpr std::size_t kCellChangesNamed = 8;

// A cave of the first list matched with one of the second.
struct CavePair {
  int before = 0;  // position in the first list
  int after = 0;   // position in the second list
  bool moved = false;
  bool same_bytes = false;
  bool damaged = false;  // a record cannot be read, so only its bytes were compared
  std::vector<FieldChange> fields;
  bool resized = false;
  int columns_shared = 0;  // the rectangle both caves hold, where their cells are compared
  int rows_shared = 0;
  std::size_t cells_differing = 0;
  std::vector<CellChange> cells;  // the first kCellChangesNamed, row by row
};

struct ListDiff {
  std::vector<int> removed;     // positions in the first list, rising
  std::vector<int> added;       // positions in the second list, rising
  std::vector<CavePair> pairs;  // in the order of the second list
  bool identical = false;       // the same records in the same order
};

// Matches the caves of the two lists: first those with the same record bytes, then those
// with the same name, then, of the caves left over, those of the same size with at least
// half their cells alike (a cave edited and renamed). Each pass tries the cave at the same
// position first. What is matched is compared; the rest is removed or added. A matched cave
// counts as moved when it is out of order with the most caves that keep their order.
ListDiff DiffCaveLists(const std::vector<cave::Bytes>& before,
                       const std::vector<cave::Bytes>& after);

// The report of a diff: nothing when the lists are identical, else one line per cave that
// is removed, added, moved or changed, each change of a field or cell on its own line below.
std::string DiffText(const ListDiff& diff, const std::vector<cave::Bytes>& before,
                     const std::vector<cave::Bytes>& after);

}  // namespace cavetool
