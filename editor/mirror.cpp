#include "editor/mirror.h"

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
  if (SwapsLeftAndRight(mode)) mirrored.x = cave.MaxX - cell.x;
  if (SwapsTopAndBottom(mode)) mirrored.y = cave.MaxY - cell.y;
  return mirrored;
}

TileCode MirrorTile(MirrorMode mode, TileCode tile) {
  if (mode == MirrorMode::kOff) return tile;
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

}  // namespace cave
