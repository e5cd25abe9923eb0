// Which cells a flood fill and a replace touch. Both work on the inner cells only, so the
// border is never part of them.
#pragma once

#include <cstdint>
#include <vector>

#include "core/cave.h"
#include "editor/grid_geometry.h"

namespace cave {

// The inner cells holding the start cell's tile that the start cell reaches through
// neighbours across a side (not a corner), each once, as cell indices (x * 256 + y).
// Empty when the start cell is not inner.
std::vector<std::uint16_t> FloodRegion(const TACave& cave, Cell start);

// Every inner cell holding the tile, as cell indices.
std::vector<std::uint16_t> CellsHolding(const TACave& cave, TileCode tile);

}  // namespace cave
