// The fairness figures on small hand-worked caves: the cells and fields that break each
// mirror, what each player's side holds, the best mirror and the warnings.
#include "editor/fairness.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>

#include "tests/editor/rows_cave.h"

namespace cave {

// A break as the failure of a test shows it.
void PrintTo(const MirrorBreak& b, std::ostream* out) {
  *out << "(" << b.x << ", " << b.y << ") " << int{b.tile} << "/" << int{b.partner_tile};
}

namespace {

using testing::RowsCave;
using testing::SetExits;
using testing::SetStarts;
using Rows = std::vector<std::vector<int>>;
// Short names for the three mirrors, as the case tables below use them.
constexpr MirrorMode kLeftRight = MirrorMode::kLeftRight;
constexpr MirrorMode kTopBottom = MirrorMode::kTopBottom;
constexpr MirrorMode kPoint = MirrorMode::kPoint;

// Each case draws a cave row by row and lists its breaks as {x, y, tile, partner}. A pair is
// reported once, at its half-A cell: in the first case, (1, 0) holds a gem and its left-right
// partner (2, 0) holds space, giving {1, 0, 6, 0}. A cell on the axis that the mirror would turn
// is reported with its own tile twice.
TEST(FairnessBreaks, EachBreakOnceAtItsHalfACellInRowOrder) {
  struct Case {
    const char* what;
    Rows rows;
    MirrorMode mode;
    std::vector<MirrorBreak> breaks;
  };
  const Case cases[] = {
      {"a gem opposite ground, on either side",
       {{2, 6, 0, 2}, {2, 0, 6, 2}},
       kLeftRight,
       {{1, 0, 6, 0}, {1, 1, 0, 6}}},
      {"the players' tiles change sides", {{22, 20, 21, 23}}, kLeftRight, {}},
      {"a player's tile opposite itself",
       {{22, 20, 20, 22}},
       kLeftRight,
       {{0, 0, 22, 22}, {1, 0, 20, 20}}},
      {"growing walls and lasers turn under left-right", {{18, 24, 25, 19}}, kLeftRight, {}},
      {"a growing wall opposite itself", {{18, 0, 0, 18}}, kLeftRight, {{0, 0, 18, 18}}},
      {"top-bottom turns no wall", {{18, 24}, {18, 24}}, kTopBottom, {}},
      {"top-bottom: a turned wall breaks", {{18}, {19}}, kTopBottom, {{0, 0, 18, 19}}},
      {"an odd width: the middle column is the axis",
       {{0, 22, 0}, {0, 6, 0}, {0, 18, 0}, {0, 25, 0}},
       kLeftRight,
       {{1, 0, 22, 22}, {1, 2, 18, 18}, {1, 3, 25, 25}}},
      {"an odd height: a wall on the axis row stays", {{0, 18}, {18, 19}, {0, 18}}, kTopBottom, {}},
      {"an odd height: an exit on the axis row",
       {{0, 0}, {0, 21}, {0, 0}},
       kTopBottom,
       {{1, 1, 21, 21}}},
      {"an even width has no axis", {{6, 22, 23, 6}}, kLeftRight, {}},
      {"rows before columns",
       {{0, 6, 0, 0}, {6, 0, 0, 0}},
       kLeftRight,
       {{1, 0, 6, 0}, {0, 1, 6, 0}}},
      {"the point mirror's centre keeps a gem", {{0, 0, 0}, {0, 6, 0}, {0, 0, 0}}, kPoint, {}},
      {"the point mirror's centre turns a laser",
       {{0, 0, 0}, {0, 24, 0}, {0, 0, 0}},
       kPoint,
       {{1, 1, 24, 24}}},
      {"the point mirror pairs the middle column by rows, the rest by columns",
       {{0, 6, 6}, {0, 0, 0}, {0, 0, 0}},
       kPoint,
       {{1, 0, 6, 0}, {0, 2, 0, 6}}},
      {"the point mirror of an even square", {{22, 0}, {0, 23}}, kPoint, {}},
      {"the point mirror of an even square, a start twice",
       {{22, 0}, {0, 22}},
       kPoint,
       {{0, 0, 22, 22}}},
      {"codes that are no tile are compared too", {{200, 201}}, kLeftRight, {{0, 0, 200, 201}}},
  };
  // Each case also checks that the figures keep the mirror they were asked for, and that
  // CountBreaks gives the same number as the list.
  for (const Case& c : cases) {
    const TACave cave = RowsCave(c.rows);
    const FairnessFigures f = ComputeFairness(cave, c.mode);
    EXPECT_EQ(f.mirror, c.mode) << c.what;
    EXPECT_EQ(f.breaks, c.breaks) << c.what;
    EXPECT_EQ(CountBreaks(cave, c.mode), static_cast<int>(c.breaks.size())) << c.what;
  }
}

// A 2 x 1 cave: the gems at (2, 0) and (0, 1) lie outside it, so no mirror may pair them with any
// cell.
TEST(FairnessBreaks, OnlyTheCaveRectangleCounts) {
  TACave cave = RowsCave({{0, 0}});
  cave.Cell(2, 0) = kGem;  // outside the rectangle, as a cave keeps cells after a shrink
  cave.Cell(0, 1) = kGem;
  EXPECT_TRUE(ComputeFairness(cave, kLeftRight).breaks.empty());
  EXPECT_TRUE(ComputeFairness(cave, kTopBottom).breaks.empty());
}

// The fields are checked in a 5 x 4 cave, so left-right sends x to 4 - x and top-bottom sends y to
// 3 - y. For example, start (1, 1) becomes (3, 1), (1, 2) or (3, 2) under left-right, top-bottom
// or point.
TEST(FairnessFields, StartsAndExitsMirrorLikeCellsAndTheGemsMustBeEqual) {
  struct Case {
    const char* what;
    MirrorMode mode;
    std::array<int, 4> starts, exits;
    int req1, req2;
    // The field breaks are expected in the order start, exit, req_dias.
    std::vector<FieldBreak> breaks;
  };
  using enum FieldBreak;
  // Point moves exit (0, 0) to (4, 3), so player 2's exit at (4, 0) breaks it. Top-bottom moves
  // start (1, 1) to (1, 2), not (3, 1), so the first layout fails there.
  const Case cases[] = {
      {"left-right, all mirrored", kLeftRight, {1, 1, 3, 1}, {0, 2, 4, 2}, 5, 5, {}},
      {"the same under top-bottom", kTopBottom, {1, 1, 3, 1}, {0, 2, 4, 2}, 5, 5, {kStart, kExit}},
      {"top-bottom, all mirrored", kTopBottom, {1, 1, 1, 2}, {4, 0, 4, 3}, 0, 0, {}},
      {"point, all mirrored", kPoint, {1, 1, 3, 2}, {0, 0, 4, 3}, 2, 2, {}},
      {"point, the exits not", kPoint, {1, 1, 3, 2}, {0, 0, 4, 0}, 2, 2, {kExit}},
      {"the gems differ", kLeftRight, {1, 1, 3, 1}, {0, 2, 4, 2}, 5, 4, {kReqDias}},
      {"everything differs",
       kLeftRight,
       {1, 1, 1, 1},
       {0, 0, 0, 0},
       0,
       1,
       {kStart, kExit, kReqDias}},
      // A position outside the cave moves by the same arithmetic: 4 - (-16) = 20.
      {"player 1 outside, mirrored by arithmetic",
       kLeftRight,
       {-16, 1, 20, 1},
       {0, 2, 4, 2},
       0,
       0,
       {}},
      {"player 1 outside, player 2 inside",
       kLeftRight,
       {-16, 1, 4, 1},
       {0, 2, 4, 2},
       0,
       0,
       {kStart}},
      {"player 1 below the cave", kTopBottom, {1, 9, 1, -6}, {7, 0, 7, 3}, 0, 0, {}},
  };
  // Each case keeps every cell as space, so only the starts, exits and gem counts can break the
  // mirror.
  for (const Case& c : cases) {
    TACave cave = RowsCave(Rows(4, std::vector<int>(5, 0)));
    SetStarts(cave, c.starts[0], c.starts[1], c.starts[2], c.starts[3]);
    SetExits(cave, c.exits[0], c.exits[1], c.exits[2], c.exits[3]);
    cave.P1ReqDias = c.req1;
    cave.P2ReqDias = c.req2;
    EXPECT_EQ(ComputeFairness(cave, c.mode).field_breaks, c.breaks) << c.what;
  }
  // The extremes of a field do not overflow.
  TACave far = RowsCave({{0, 0, 0, 0, 0}});
  // The mirror of x = INT_MIN is 4 - INT_MIN, which lies beyond int's range and so cannot equal
  // INT_MAX. The start must be reported as a break, and the exits at (0, 0) and (4, 0) as
  // mirrored.
  SetStarts(far, INT_MIN, 0, INT_MAX, 0);
  SetExits(far, 0, 0, 4, 0);
  EXPECT_EQ(ComputeFairness(far, kLeftRight).field_breaks, std::vector{kStart});
}

// Only the names MirrorName gives map back to a mirror. "off" and a capitalised name both give
// nullopt.
TEST(FairnessFields, NamesAsTheCommandWritesThem) {
  EXPECT_STREQ(FieldBreakName(FieldBreak::kStart), "start");
  EXPECT_STREQ(FieldBreakName(FieldBreak::kExit), "exit");
  EXPECT_STREQ(FieldBreakName(FieldBreak::kReqDias), "req_dias");
  for (MirrorMode mode : {kLeftRight, kTopBottom, kPoint}) {
    EXPECT_EQ(MirrorFromName(MirrorName(mode)), mode);
  }
  EXPECT_STREQ(MirrorName(kTopBottom), "top-bottom");
  EXPECT_EQ(MirrorFromName("off"), std::nullopt);
  EXPECT_EQ(MirrorFromName("Point"), std::nullopt);
}

// Turns a side's 256 per-code counts into the codes that occur, with their counts, so a case lists
// only the tiles present.
std::map<int, int> Counts(const std::array<int, 256>& side) {
  std::map<int, int> counts;
  for (int code = 0; code < 256; ++code) {
    if (side[static_cast<std::size_t>(code)] > 0)
      counts[code] = side[static_cast<std::size_t>(code)];
  }
  return counts;
}

// A side is half A or half B, whichever holds player 1's start. In the point case of a 3 x 3 cave,
// half B is the right column and (1, 2). The start (1, 2) therefore takes tiles 8, 3, 6 and 9, and
// the centre 5 is on neither side.
TEST(FairnessSides, PlayerOnesSideIsTheHalfOfTheirStart) {
  struct Case {
    const char* what;
    Rows rows;
    MirrorMode mode;
    int p1_x, p1_y;
    MirrorHalf half;
    std::map<int, int> side1, side2;
  };
  // In the axis case, the width of 5 puts the axis at column 2. Its gem counts for neither player,
  // so each side has one gem.
  const Case cases[] = {
      {"player 1 in half B",
       {{6, 6, 0, 7}},
       kLeftRight,
       3,
       0,
       MirrorHalf::kB,
       {{0, 1}, {7, 1}},
       {{6, 2}}},
      {"player 1 in half A",
       {{6, 6, 0, 7}},
       kLeftRight,
       1,
       0,
       MirrorHalf::kA,
       {{6, 2}},
       {{0, 1}, {7, 1}}},
      {"the axis belongs to neither; a start on it is on half A",
       {{6, 0, 6, 6, 255}},
       kLeftRight,
       2,
       0,
       MirrorHalf::kA,
       {{6, 1}, {0, 1}},
       {{6, 1}, {255, 1}}},
      {"a start outside the cave is on half A",
       {{6, 6, 0, 7}},
       kLeftRight,
       5,
       0,
       MirrorHalf::kA,
       {{6, 2}},
       {{0, 1}, {7, 1}}},
      {"top-bottom, player 1 below",
       {{6, 0}, {9, 9}, {7, 7}},
       kTopBottom,
       0,
       2,
       MirrorHalf::kB,
       {{7, 2}},
       {{6, 1}, {0, 1}}},
      {"point: the middle column splits by rows",
       {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}},
       kPoint,
       1,
       2,
       MirrorHalf::kB,
       {{8, 1}, {3, 1}, {6, 1}, {9, 1}},
       {{1, 1}, {2, 1}, {4, 1}, {7, 1}}},
  };
  // Only player 1's start is set, since it alone decides which half is player 1's.
  for (const Case& c : cases) {
    TACave cave = RowsCave(c.rows);
    cave.P1StartX = c.p1_x;
    cave.P1StartY = c.p1_y;
    const FairnessFigures f = ComputeFairness(cave, c.mode);
    EXPECT_EQ(f.player1_half, c.half) << c.what;
    EXPECT_EQ(Counts(f.sides[0]), c.side1) << c.what;
    EXPECT_EQ(Counts(f.sides[1]), c.side2) << c.what;
  }
}

// Each mirror's breaks are counted. The fewest wins, and a tie goes to left-right first, then
// top-bottom.
TEST(FairnessBestMirror, FewestBreaksThenLeftRightThenTopBottom) {
  struct Case {
    const char* what;
    Rows rows;
    MirrorMode best;
  };
  const Case cases[] = {
      {"no breaks anywhere: left-right", {{0, 0}, {0, 0}}, kLeftRight},
      {"only top-bottom holds", {{6, 0}, {6, 0}}, kTopBottom},
      {"only point holds", {{6, 0}, {0, 6}}, kPoint},
      // One break under every mirror.
      {"a tie of all three", {{6, 0}, {0, 0}}, kLeftRight},
      // Left-right 4 breaks, top-bottom 2 (columns 1 and 2), point 2 ((0, 0) and (3, 0)).
      {"a tie of top-bottom and point", {{0, 0, 6, 6}, {0, 6, 0, 6}}, kTopBottom},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BestMirror(RowsCave(c.rows)), c.best) << c.what;
  }
  // The fields never decide: the starts and exits mirror only top-bottom, the cells every way.
  TACave cave = RowsCave({{0, 0}, {0, 0}});
  SetStarts(cave, 0, 0, 0, 1);
  SetExits(cave, 0, 0, 0, 1);
  ASSERT_EQ(ComputeFairness(cave, kLeftRight).field_breaks,
            (std::vector{FieldBreak::kStart, FieldBreak::kExit}));
  ASSERT_TRUE(ComputeFairness(cave, kTopBottom).field_breaks.empty());
  EXPECT_EQ(BestMirror(cave), kLeftRight);
  // Off takes the best mirror.
  EXPECT_EQ(ComputeFairness(RowsCave({{6, 0}, {6, 0}}), MirrorMode::kOff).mirror, kTopBottom);
}

TEST(FairnessWarnings, SayEachFigureThatFavoursOnePlayer) {
  // The walls of column 2 part the players. Player 1 at (0, 1) reaches the gems (0, 0),
  // (1, 0) and (1, 2); player 2 at (4, 1) the gems (4, 2) and (3, 2), and both their exits.
  // Left-right breaks: (0, 0), (1, 0) and (0, 2), gem opposite space or space opposite gem,
  // and (1, 1), wall opposite space; the starts are opposite each other.
  TACave cave = RowsCave({
      {6, 6, 2, 0, 0},
      {22, 2, 2, 0, 23},
      {0, 6, 2, 6, 6},
  });
  SetStarts(cave, 0, 1, 4, 1);
  SetExits(cave, 0, 2, 4, 0);
  cave.P1ReqDias = 4;
  cave.P2ReqDias = 3;
  // Player 1's exit moves from (0, 2) to (3, 2), which lies beyond the wall column 2 from player
  // 1's start at (0, 1).
  TACave exits_closed = cave;
  exits_closed.P1EndX = 3;
  // The warnings come in this order: each player's gem need, then the breaks, then the side gems,
  // then the closer gems.
  const FairnessFigures f = ComputeFairness(cave, kLeftRight);
  // Player 1's side, half A, holds 3 gems, player 2's 2; each player is closer to the gems
  // only they reach.
  EXPECT_EQ(f.warnings, (std::vector<std::string>{
                            "Player 1 needs 4 gems and can reach 3",
                            "Player 2 needs 3 gems and can reach 2",
                            "4 cells break the left-right mirror",
                            "Player 1 has 1 more gem on their side",
                            "Player 1 is closer to 1 more gem",
                        }));
  // The players change places: every figure changes hands.
  TACave swapped = cave;
  // Starts, exits and gem needs all change places, so the same figures are reported for the other
  // player.
  SetStarts(swapped, 4, 1, 0, 1);
  SetExits(swapped, 4, 0, 0, 2);
  swapped.P1ReqDias = 3;
  swapped.P2ReqDias = 4;
  EXPECT_EQ(ComputeFairness(swapped, kLeftRight).warnings,
            (std::vector<std::string>{
                "Player 1 needs 3 gems and can reach 2",
                "Player 2 needs 4 gems and can reach 3",
                "4 cells break the left-right mirror",
                "Player 2 has 1 more gem on their side",
                "Player 2 is closer to 1 more gem",
            }));
  const FairnessFigures g = ComputeFairness(exits_closed, kLeftRight);
  // With the exit closed off, the exit warning follows straight after player 1's gem warning.
  EXPECT_EQ(g.warnings[1], "Player 1 cannot reach their exit");
  // A fair cave has nothing to say.
  TACave fair = RowsCave({{22, 6, 0, 6, 23}});
  SetStarts(fair, 0, 0, 4, 0);
  SetExits(fair, 0, 0, 4, 0);
  fair.P1ReqDias = fair.P2ReqDias = 1;
  EXPECT_EQ(ComputeFairness(fair, kLeftRight).warnings, std::vector<std::string>{});
}

}  // namespace
}  // namespace cave
