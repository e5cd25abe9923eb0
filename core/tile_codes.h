// The tile codes a cave cell can hold, and the hint text the palette shows for each.
#pragma once

#include <cstdint>
#include <string_view>

namespace cave {

using TileCode = std::uint8_t;

inline constexpr int kTileCount = 46;  // codes 0 to 45 stand in cells

inline constexpr TileCode kSpace = 0;
inline constexpr TileCode kIronWall = 2;
inline constexpr TileCode kGem = 6;
inline constexpr TileCode kStone = 7;
inline constexpr TileCode kFirstSkull = 10;
inline constexpr TileCode kLastSkull = 13;
inline constexpr TileCode kFirstGhost = 14;
inline constexpr TileCode kLastGhost = 17;
inline constexpr TileCode kPlayer1Exit = 20;
inline constexpr TileCode kPlayer2Exit = 21;
inline constexpr TileCode kPlayer1Start = 22;
inline constexpr TileCode kPlayer2Start = 23;

constexpr bool IsTileCode(int code) { return code >= 0 && code < kTileCount; }

// The palette hint of a tile, exactly as the game's designers know it (typos included).
// Empty for a code that is no tile.
std::string_view TileHint(TileCode code);

}  // namespace cave
