// What an edit changed in a cave: each changed cell with its tile before and after, the
// region they lie in, and every field of the cave besides its cells, before and after.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/cave.h"
#include "core/ports.h"

namespace cave {

// Cells that changed from one tile to another: `count` cells one after another in the
// order the cave keeps them (down a column, then on to the next), from `index` on. A flood
// fill of a whole cave is a few hundred of these, a stroke one for each cell.
struct CellChange {
  std::uint16_t index = 0;  // x * 256 + y of the first cell
  TileCode before = 0;
  TileCode after = 0;
  std::uint16_t count = 1;
  int x() const { return index / kGridSide; }
  int y() const { return index % kGridSide; }
};

// Every field of a cave besides its cells.
struct CaveFields {
  std::string Name;
  std::uint8_t MaxX = 0;
  std::uint8_t MaxY = 0;
  std::array<std::int32_t, 8> positions{};
  std::array<std::int32_t, 9> values{};
  std::uint8_t CounterMode = 0;
  std::uint8_t CaveKind = 0;
  std::array<std::int32_t, 4> counts{};  // stones, gems, skulls, ghosts
  friend bool operator==(const CaveFields&, const CaveFields&) = default;
};

CaveFields FieldsOf(const TACave& cave);
void PutFields(TACave& cave, const CaveFields& fields);

struct CellPatch {
  // What made it, as undo names it: "stroke", "click", "rectangle", "flood fill", …
  std::string what;
  std::vector<CellChange> cells;
  CellRegion region;  // the smallest region holding every changed cell
  CaveFields before;
  CaveFields after;
  bool Empty() const { return cells.empty() && before == after; }
};

// The smallest region holding both.
CellRegion Union(const CellRegion& a, const CellRegion& b);

}  // namespace cave
