// cavetool fill's command line, read into a fill plan: every number is taken as text and
// judged here, so that each wrong value is refused with one line of its own.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "editor/mirror.h"
#include "editor/seeded_fill.h"

namespace cavetool {

// The options as they were typed.
struct FillRequest {
  std::string file;
  std::string out;
  std::string cave;
  std::optional<std::string> rect;  // X,Y,W,H; the cave's inner cells when not given
  std::string base;
  std::vector<std::string> tiles;  // each T:PERMILLE
  std::string seed;
  std::optional<std::string> mirror;  // left-right, top-bottom or point
};

// The request as numbers. The rectangle is judged against the cave once it is read.
struct FillOrder {
  int cave = 0;
  cave::FillPlan plan;  // its rectangle only when rect_given
  bool rect_given = false;
  cave::MirrorMode mirror = cave::MirrorMode::kOff;
};

// Reads the request into order. Returns why it cannot be filled, in one line, or nothing: a
// number that is not one, a cave below 0, a tile code outside 0 to 45, more than four
// tiles, a chance outside 0 to 1000 or a sum over 1000, a player's tile, a seed outside 0 to
// 4294967295, a rectangle that is not four numbers, an unknown mirror.
std::optional<std::string> ReadFillRequest(const FillRequest& request, FillOrder& order);

}  // namespace cavetool
