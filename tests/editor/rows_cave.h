// Small caves for the fairness tests, written as rows of tile codes the way they look.
#pragma once

#include <vector>

#include "core/cave.h"

namespace cave::testing {

// A cave as wide as the rows and as high as their count, row 0 first; every field 0.
inline TACave RowsCave(const std::vector<std::vector<int>>& rows) {
  TACave cave;
  cave.MaxY = static_cast<std::uint8_t>(rows.size() - 1);
  cave.MaxX = static_cast<std::uint8_t>(rows.front().size() - 1);
  for (std::size_t y = 0; y < rows.size(); ++y) {
    for (std::size_t x = 0; x < rows[y].size(); ++x) {
      cave.Cell(static_cast<int>(x), static_cast<int>(y)) = static_cast<TileCode>(rows[y][x]);
    }
  }
  return cave;
}

inline void SetStarts(TACave& cave, int x1, int y1, int x2, int y2) {
  cave.P1StartX = x1;
  cave.P1StartY = y1;
  cave.P2StartX = x2;
  cave.P2StartY = y2;
}

inline void SetExits(TACave& cave, int x1, int y1, int x2, int y2) {
  cave.P1EndX = x1;
  cave.P1EndY = y1;
  cave.P2EndX = x2;
  cave.P2EndY = y2;
}

}  // namespace cave::testing
