// The one colour each tile code is drawn in where a cell is a block (the grid zoomed far out,
// the overview, the list's pictures): the colour its picture shows from afar, made to stand
// apart from Space, with colours of their own for the players, the exits and the tiles that
// face a side, and magenta for a code that is no tile.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "core/tile_codes.h"

namespace cave {

// A code the reader keeps but that is no tile (46 to 253): magenta, so it can be found.
inline constexpr std::uint32_t kNoTileColour = 0xFFFF00FFu;
// The least difference, in one channel at least, between a tile's block and Space's.
inline constexpr int kBlockContrast = 64;

// Whether two colours (0xAARRGGBB) differ by at least `by` in one channel or more.
bool ColoursDiffer(std::uint32_t a, std::uint32_t b, int by);

// pictures[code]: the pixels of tile code's picture (0xAARRGGBB, see-through drawn as black),
// for the codes 0 to 45. Each tile gets the mean of its picture, but
// - a tile (not Space) whose mean lies within kBlockContrast of Space's in every channel takes
//   its picture's most common colour of those that stand apart from Space, or else its mean
//   made lighter until it does;
// - the two players' starts and the two exits take colours of their own;
// - the tiles that face a side (18, 19, 24, 25) keep apart from their pair: the one facing
//   right is made lighter.
// Codes 46 to 253 are kNoTileColour; 254 and 255 black.
std::array<std::uint32_t, 256> BlockColours(std::span<const std::vector<std::uint32_t>> pictures);

// The side a tile faces: -1 left (18, 25), +1 right (19, 24), 0 for every other code.
int FacingSide(TileCode code);

// The colour of the column drawn on a block at the side its tile faces: darker by half.
std::uint32_t FacingColumnColour(std::uint32_t colour);

}  // namespace cave
