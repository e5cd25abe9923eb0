/*
 * Maps a cell and its tile to the mirrored partner for each mirror mode, and flips a copied block
 * in place. The mode decides which axes swap, and point mode swaps both. Players' starts and exits
 * change sides in every mode that is on, while the tiles that face left or right turn only when
 * left and right swap, or on a left-right flip.
 */
#include "editor/mirror.h"

#include <algorithm>
#include <utility>

namespace cave {

namespace {

bool SwapsLeftAndRight(MirrorMode mode) {
  return mode == MirrorMode::kLeftRight || mode == MirrorMode::kPoint;
}
bool SwapsTopAndBottom(MirrorMode mode) {
  return mode == MirrorMode::kTopBottom || mode == MirrorMode::kPoint;
}

constexpr TileCode kLeftGrowingWall = 18;
constexpr TileCode kRightGrowingWall = 19;
constexpr TileCode kLaserToRight = 24;
constexpr TileCode kLaserToLeft = 25;

}  // namespace

MirrorMode NextMirrorMode(MirrorMode mode) {
  switch (mode) {
    case MirrorMode::kOff:
      return MirrorMode::kLeftRight;
    case MirrorMode::kLeftRight:
      return MirrorMode::kTopBottom;
    case MirrorMode::kTopBottom:
      return MirrorMode::kPoint;
    case MirrorMode::kPoint:
      break;
  }
  // Point mode, and any value outside the four cases, wraps around to off.
  return MirrorMode::kOff;
}

std::string MirrorNote(MirrorMode mode) {
  switch (mode) {
    case MirrorMode::kLeftRight:
      return "Mirror: left-right";
    case MirrorMode::kTopBottom:
      return "Mirror: top-bottom";
    case MirrorMode::kPoint:
      return "Mirror: point";
    case MirrorMode::kOff:
      break;
  }
  return "Mirror: off";
}

std::optional<Cell> MirrorCell(const TACave& cave, MirrorMode mode, Cell cell) {
  if (mode == MirrorMode::kOff) return std::nullopt;
  Cell mirrored = cell;
  // With MaxX 39, column 3 goes to 36 and 36 goes back to 3, so mirroring twice gives back the
  // same cell.
  if (SwapsLeftAndRight(mode)) mirrored.x = cave.MaxX - cell.x;
  if (SwapsTopAndBottom(mode)) mirrored.y = cave.MaxY - cell.y;
  return mirrored;
}

TileCode MirrorTile(MirrorMode mode, TileCode tile) {
  if (mode == MirrorMode::kOff) return tile;
  // Starts and exits change player in top-bottom mode too, and this is checked before the
  // side-facing tiles.
  if (tile == kPlayer1Exit) return kPlayer2Exit;
  if (tile == kPlayer2Exit) return kPlayer1Exit;
  if (tile == kPlayer1Start) return kPlayer2Start;
  if (tile == kPlayer2Start) return kPlayer1Start;
  if (SwapsLeftAndRight(mode)) {
    if (tile == kLaserToRight) return kLaserToLeft;
    if (tile == kLaserToLeft) return kLaserToRight;
    if (tile == kLeftGrowingWall) return kRightGrowingWall;
    if (tile == kRightGrowingWall) return kLeftGrowingWall;
  }
  return tile;
}

TileCode FlippedTile(bool left_right, TileCode tile) {
  if (!left_right) return tile;
  if (tile == kLaserToRight) return kLaserToLeft;
  if (tile == kLaserToLeft) return kLaserToRight;
  if (tile == kLeftGrowingWall) return kRightGrowingWall;
  if (tile == kRightGrowingWall) return kLeftGrowingWall;
  return tile;
}

void FlipCopied(CopyBuffer& buffer, bool left_right) {
  // CopyMaxX + 1 is the width. The clamp keeps the loops within the buffer's kGridSide columns and
  // rows.
  const int width = std::clamp(buffer.CopyMaxX + 1, 1, kGridSide);
  const int height = std::clamp(buffer.CopyMaxY + 1, 1, kGridSide);
  if (left_right) {
    // Only the first half swaps with its mirror column: with a width of 5, columns 0 and 1 swap
    // with 4 and 3, and column 2 stays.
    for (int i = 0; i < width / 2; ++i) {
      for (int j = 0; j < height; ++j) std::swap(buffer.Cell(i, j), buffer.Cell(width - 1 - i, j));
    }
  } else {
    for (int i = 0; i < width; ++i) {
      for (int j = 0; j < height / 2; ++j)
        std::swap(buffer.Cell(i, j), buffer.Cell(i, height - 1 - j));
    }
  }
  // The tiles turn after the cells have moved, each one once. On a top-bottom flip this pass
  // changes nothing.
  for (int i = 0; i < width; ++i) {
    for (int j = 0; j < height; ++j) buffer.Cell(i, j) = FlippedTile(left_right, buffer.Cell(i, j));
  }
}

std::string FlipNote(const CopyBuffer& buffer, bool left_right) {
  return std::string("Flipped ") + (left_right ? "left-right" : "top-bottom") + ": " +
         std::to_string(buffer.CopyMaxX + 1) + " \u00d7 " + std::to_string(buffer.CopyMaxY + 1);
}

}  // namespace cave
