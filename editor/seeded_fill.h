// The fill with chances: a base tile and up to four tiles with chances in per mille, drawn cell
// by cell from a seeded SplitMix64, so that the same numbers give the same cave on any machine.
// The window's dialog and cavetool fill both come here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/cave.h"
#include "editor/cell_writer.h"
#include "editor/grid_geometry.h"
#include "editor/mirror.h"

namespace cave {

// SplitMix64: a 64-bit state set to the seed; each draw adds 0x9E3779B97F4A7C15 to it and
// mixes a copy of it. All arithmetic is modulo 2^64, so every machine draws the same numbers.
class SplitMix64 {
 public:
  explicit SplitMix64(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next();

 private:
  std::uint64_t state_;
};

inline constexpr std::size_t kMaxFillChances = 4;
inline constexpr int kPerMille = 1000;
inline constexpr std::uint32_t kMaxFillSeed = 4294967295u;

// A tile and its chance of being drawn, in per mille.
struct FillChance {
  TileCode tile = kSpace;
  int per_mille = 0;
  friend bool operator==(const FillChance&, const FillChance&) = default;
};

// Cells by their left column, top row, width and height.
struct FillRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const FillRect&, const FillRect&) = default;
};

// Everything a fill is made of. The mirror mode is the editor's, not the plan's.
struct FillPlan {
  TileCode base = kSpace;
  std::vector<FillChance> chances;  // tried in this order; at most kMaxFillChances
  std::uint32_t seed = 0;
  FillRect rect;
  friend bool operator==(const FillPlan&, const FillPlan&) = default;
};

// Why the plan cannot be filled, in one line: more than four chances, a tile that is no tile
// code or is a player's start or exit, a chance outside 0 to 1000, chances adding up to more
// than 1000. Empty when it can. The rectangle is not judged here: it is clipped.
std::string FillPlanProblem(const FillPlan& plan);

// The cave's inner cells (the border kept): what a fill covers unless told otherwise. Its
// width or height is below 1 for a cave of fewer than three columns or rows.
FillRect InnerRect(const TACave& cave);

// Why the rectangle cannot be asked of this cave, in one line: a width or height below 1, or
// a cell outside the cave's rectangle (columns 0 to MaxX, rows 0 to MaxY). Empty when it
// lies wholly within; its cells on the border are then simply not filled.
std::string FillRectProblem(const TACave& cave, const FillRect& rect);

// The tile a draw gives: r = draw mod 1000; the first chance whose running sum exceeds r,
// else the base tile.
TileCode TileOfDraw(const FillPlan& plan, std::uint64_t draw);

struct FilledCell {
  Cell cell;
  TileCode tile = kSpace;
  friend bool operator==(const FilledCell&, const FilledCell&) = default;
};

// The cells the fill draws, in the order it draws them, each with its tile. The area is the
// plan's rectangle clipped to the inner cells and, with a mirror mode on, its mirror image
// too. Over the area's bounding box, column by column (x left to right, y top to bottom
// within a column), each cell of the area in half A or on the axis takes one draw; cells
// outside the area or in half B take none (their partners carry them). Nothing for a plan
// with a problem.
std::vector<FilledCell> DrawFill(const TACave& cave, const FillPlan& plan, MirrorMode mirror);

// Writes the fill through PaintRuns: each drawn cell gets its tile and, in a mirror mode, its
// partner the mirrored tile. The writer keeps the counts; no position field changes, since a
// fill never places a player's tile. Begin and Finish are the caller's. Returns whether any
// cell changed; a plan with a problem changes nothing.
bool ApplyFill(CellWriter& writer, const FillPlan& plan, MirrorMode mirror);

// The note of the fill's undo step: "fill with chances, seed 12345".
std::string FillNote(std::uint32_t seed);

}  // namespace cave
