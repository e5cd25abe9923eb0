// The grid section of a cave record, written from a cave and read into one a row at a time:
// the cells are first turned into rows, so that runs are found and plain cells copied
// many bytes at once. The bytes and the cells are those of the token rules in
// cave_record.h, cell for cell.
#pragma once

#include <cstdint>

#include "core/cave.h"
#include "core/cave_record.h"
#include "core/ports.h"

namespace cave {

// The most bytes the grid section of a cave can take: the leading 255 and one per cell.
inline std::size_t MaxGridSectionSize(const TACave& cave) {
  return 1 + static_cast<std::size_t>(cave.Columns()) * static_cast<std::size_t>(cave.Rows());
}

// Writes the grid section of the cave's rectangle from out on, which has room for
// MaxGridSectionSize bytes, and returns the end of what it wrote.
std::uint8_t* WriteGridSection(const TACave& cave, std::uint8_t* out);

// Reads a grid section into the cells of the cave as WalkGridSection walks it, and reports
// after the tokens the row of the next cell, at most MaxY, whenever that row has changed.
void ReadGridSection(ByteView grid, TACave& cave, ProgressPort& progress);

}  // namespace cave
