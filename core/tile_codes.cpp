/*
 * Maps each tile code to its palette hint through a table indexed by code, returning an empty view
 * for any other code.
 */
#include "core/tile_codes.h"

#include <array>

namespace cave {

namespace {

// Listed in code order, so the entry at index n is the hint of code n; the four skull and four
// ghost codes therefore repeat their names.
constexpr std::array<std::string_view, kTileCount> kHints = {
    "Space",
    "Ground",
    "Iron wall",
    "Brick wall",
    "Exchanger",
    "Bomb",
    "Gem",
    "Stone",
    "Delayer",
    "Destructor",
    "Skull",
    "Skull",
    "Skull",
    "Skull",
    "Ghost",
    "Ghost",
    "Ghost",
    "Ghost",
    "Left growing wall",
    "Right growing wall",
    "Player 1 exit",
    "Player 2 exit",
    "Player 1 chatacter",
    "Palyer 2 character",
    "Laser emitter (to right)",
    "Laser emitter (To left)",
    "Trasher",
    "Peace",
    "Replicator",
    "Mine",
    "Turret",
    "Lava",
    "Rotator",
    "Black hole",
    "Switch 1",
    "Swith controlled wall 1",
    "Switch 2",
    "Swith controlled wall 2",
    "Switch 3",
    "Swith controlled wall 3",
    "Invisible wall",
    "Hyper bomb",
    "Robo Killer",
    "Anti Gravity",
    "Incremental Teleport",
    "Decremental Teleport",
};

}  // namespace

std::string_view TileHint(TileCode code) {
  // The check keeps codes from kTileCount to 255 from indexing past the table.
  return IsTileCode(code) ? kHints[code] : std::string_view{};
}

}  // namespace cave
