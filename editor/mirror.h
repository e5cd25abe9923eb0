// Mirror painting for fair two-player caves: an edit is repeated at the mirrored cells of
// the cave's rectangle, with the tiles that belong to one side swapped for the other's.
#pragma once

#include <optional>
#include <string>

#include "core/cave.h"
#include "editor/grid_geometry.h"
#include "editor/selection.h"

namespace cave {

enum class MirrorMode { kOff, kLeftRight, kTopBottom, kPoint };

// off -> left-right -> top-bottom -> point -> off.
MirrorMode NextMirrorMode(MirrorMode mode);

// "Mirror: off", "Mirror: left-right", "Mirror: top-bottom", "Mirror: point".
std::string MirrorNote(MirrorMode mode);

// The cell mirrored in the cave's rectangle: x to MaxX - x when left and right swap, y to
// MaxY - y when top and bottom swap. Nothing when the mode is off.
std::optional<Cell> MirrorCell(const TACave& cave, MirrorMode mode, Cell cell);

// The tile the mirrored cell gets: the players' starts and exits always change sides; the
// laser emitters and the growing walls, which point left or right, turn when left and right
// swap.
TileCode MirrorTile(MirrorMode mode, TileCode tile);

// The tile a copied block holds after a flip: left-right turns the tiles that face a side
// (the growing walls, the laser emitters); top-bottom turns none. The players' starts and
// exits stay what they are: a flip moves them, it does not give them to the other player.
TileCode FlippedTile(bool left_right, TileCode tile);

// Flips the copied block in place, left-right or top-bottom, each tile as FlippedTile says.
void FlipCopied(CopyBuffer& buffer, bool left_right);

// "Flipped left-right: 7 × 4" (UTF-8).
std::string FlipNote(const CopyBuffer& buffer, bool left_right);

}  // namespace cave
