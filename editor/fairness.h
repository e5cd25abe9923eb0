// The fairness figures of a two-player cave under a mirror: the cells and fields that break
// the mirror, the tiles each player's side holds, how far each player gets and how the gems
// are shared out between them, and the warnings that sum them up in words.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/cave.h"
#include "editor/cave_reach.h"
#include "editor/mirror.h"
#include "editor/mirror_halves.h"

namespace cave {

// A cell that breaks the mirror: a cell of half A whose partner does not hold its mirrored
// tile, or a cell of the axis that does not hold its own mirrored tile (then the partner is
// the cell itself).
struct MirrorBreak {
  int x = 0;
  int y = 0;
  TileCode tile = 0;
  TileCode partner_tile = 0;
  friend bool operator==(const MirrorBreak&, const MirrorBreak&) = default;
};

// A field pair that breaks the mirror: player 2's start is not the mirror of player 1's, the
// same for the exits, or the two players must collect different numbers of gems.
enum class FieldBreak { kStart, kExit, kReqDias };

// "start", "exit", "req_dias".
const char* FieldBreakName(FieldBreak field);

// "left-right", "top-bottom", "point" ("off" for off).
const char* MirrorName(MirrorMode mode);

// The mirror of one of those names; nothing for "off" or any other text.
std::optional<MirrorMode> MirrorFromName(std::string_view name);

// What one player reaches from their start and what they must collect.
struct PlayerFigures {
  int player = 1;
  std::int32_t start_x = 0;  // the position fields as the cave holds them
  std::int32_t start_y = 0;
  int reached_cells = 0;
  int gems_reached = 0;
  std::int32_t gems_required = 0;
  std::optional<int> exit_steps;         // none when the exit is outside or not reached
  std::optional<int> nearest_gem_steps;  // none when no gem is reached
  int closer_gems = 0;  // gems this player reaches in fewer steps than the other, or alone
  int own_gems = 0;     // gems this player reaches and the other does not
  friend bool operator==(const PlayerFigures&, const PlayerFigures&) = default;
};

struct FairnessFigures {
  MirrorMode mirror = MirrorMode::kLeftRight;
  TileSet blocking;
  // Each break once, in the order of rows and then columns.
  std::vector<MirrorBreak> breaks;
  std::vector<FieldBreak> field_breaks;  // in the order start, exit, req_dias
  // The half that is player 1's side: B when player 1's start lies in half B, else A.
  MirrorHalf player1_half = MirrorHalf::kA;
  // sides[0] is player 1's side, sides[1] player 2's: the count of each tile code on that
  // side's half (the axis belongs to neither).
  std::array<std::array<int, 256>, 2> sides{};
  std::array<PlayerFigures, 2> players{};
  // Where each player gets: players' searches, for showing the reached area.
  std::array<Reach, 2> reach;
  int equal_gems = 0;  // gems both players reach in the same number of steps
  std::vector<std::string> warnings;

  int BreakCount() const { return static_cast<int>(breaks.size()); }
};

// Every figure of the cave under this mirror, with these tiles blocking the players. A mirror
// of off is taken as the best mirror (BestMirror).
FairnessFigures ComputeFairness(const TACave& cave, MirrorMode mirror,
                                const TileSet& blocking = DefaultBlocking());

// The same into figures computed before, reusing their memory: the way to follow every
// change of a cave without allocating the searches' tables again.
void ComputeFairness(const TACave& cave, MirrorMode mirror, const TileSet& blocking,
                     FairnessFigures& figures);

// How many cells break this mirror (the field breaks not counted); 0 for off.
int CountBreaks(const TACave& cave, MirrorMode mirror);

// The mirror with the fewest breaks: left-right on a tie, then top-bottom. Only the cells
// count, as in CountBreaks; a field break never decides between two mirrors.
MirrorMode BestMirror(const TACave& cave);

// The warnings in words, each with its figures: a need for more gems than a player reaches,
// an exit a player cannot reach, the cells that break the mirror, more gems on one side, and
// one player closer to more gems.
std::vector<std::string> FairnessWarnings(const FairnessFigures& figures);

}  // namespace cave
