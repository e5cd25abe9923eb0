// How far each player gets and how the gems are shared out, on small hand-worked caves, and
// the figures of random caves against a plain reading of the same rules.
#include "editor/cave_reach.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <optional>
#include <random>
#include <utility>

#include "editor/fairness.h"
#include "tests/editor/rows_cave.h"

namespace cave {
namespace {

using testing::RowsCave;
using testing::SetExits;
using testing::SetStarts;
using Rows = std::vector<std::vector<int>>;

// Expected figures for one player; exit and nearest stay empty when that player reaches no exit or
// no gem.
struct Want {
  int reached = 0, gems = 0;
  std::optional<int> exit, nearest;
  int closer = 0, own = 0;
};

void ExpectPlayer(const PlayerFigures& p, const Want& w, const char* what) {
  EXPECT_EQ(p.reached_cells, w.reached) << what << ", player " << p.player;
  EXPECT_EQ(p.gems_reached, w.gems) << what << ", player " << p.player;
  EXPECT_EQ(p.exit_steps, w.exit) << what << ", player " << p.player;
  EXPECT_EQ(p.nearest_gem_steps, w.nearest) << what << ", player " << p.player;
  EXPECT_EQ(p.closer_gems, w.closer) << what << ", player " << p.player;
  EXPECT_EQ(p.own_gems, w.own) << what << ", player " << p.player;
}

// Takes the set by value, so only the copy loses the code.
TileSet Without(TileSet tiles, int code) { return tiles.reset(static_cast<std::size_t>(code)); }

TEST(FairnessReach, EachPlayersSearchAndTheSharingOfTheGems) {
  constexpr std::nullopt_t kNone = std::nullopt;
  struct Case {
    const char* what;
    Rows rows;
    std::array<int, 4> starts, exits;
    TileSet blocking;
    Want one, two;
    int equal;
  };
  // Worked example, the walled-off player: player 1 at (1, 1) has walls on three sides and reaches
  // only (1, 2), its exit, one step away. Player 2 at (4, 1) reaches (3, 1), (4, 2) and the gem at
  // (3, 2) in two steps; player 1 cannot reach that gem, so it is both closer and player 2's own.
  const Case cases[] = {
      {"a walled-off player",
       {{2, 2, 2, 2, 2, 2}, {2, 22, 2, 0, 23, 2}, {2, 0, 2, 6, 0, 2}, {2, 2, 2, 2, 2, 2}},
       {1, 1, 4, 1},
       {1, 2, 3, 1},
       DefaultBlocking(),
       {2, 0, 1, kNone, 0, 0},
       {4, 1, 1, 2, 1, 1},
       0},
      // Player 2 starts on the gem: the start counts whatever it holds.
      {"a gem behind a stone",
       {{2, 2, 2, 2, 2}, {2, 22, 7, 6, 2}, {2, 2, 2, 2, 2}},
       {1, 1, 3, 1},
       {3, 1, 1, 1},
       DefaultBlocking(),
       {1, 0, kNone, kNone, 0, 0},
       {1, 1, kNone, 0, 1, 1},
       0},
      {"the same when stones do not block",
       {{2, 2, 2, 2, 2}, {2, 22, 7, 6, 2}, {2, 2, 2, 2, 2}},
       {1, 1, 3, 1},
       {3, 1, 1, 1},
       Without(DefaultBlocking(), kStone),
       {3, 1, 2, 2, 0, 0},
       {3, 1, 2, 0, 1, 0},
       0},
      {"a start on a wall, and a start outside the cave",
       {{2, 0, 6, 0}},
       {0, 0, -1, 0},
       {3, 0, 0, 0},
       DefaultBlocking(),
       {4, 1, 3, 2, 1, 1},
       {0, 0, kNone, kNone, 0, 0},
       0},
      {"exits outside the cave or behind a wall",
       {{0, 0, 2, 0}},
       {0, 0, 1, 0},
       {300, 0, 3, 0},
       DefaultBlocking(),
       {2, 0, kNone, kNone, 0, 0},
       {2, 0, kNone, kNone, 0, 0},
       0},
      // Gem (2, 0): 3 steps each; (4, 0): 5 and 1; (1, 1): 1 and 3; (3, 2): 4 and 2.
      {"gems shared by steps, one at equal steps",
       {{0, 0, 6, 0, 6}, {22, 6, 0, 0, 23}, {0, 0, 0, 6, 0}},
       {0, 1, 4, 1},
       {0, 2, 4, 2},
       DefaultBlocking(),
       {15, 4, 1, 1, 1, 0},
       {15, 4, 1, 1, 2, 0},
       1},
      // Gem (2, 0): 2 and 4 steps; (3, 2): 7 and 1; (0, 2) is walled in.
      {"a gem neither player reaches",
       {{22, 0, 6, 0, 0}, {2, 2, 2, 2, 0}, {6, 2, 0, 6, 23}},
       {0, 0, 4, 2},
       {4, 2, 0, 0},
       DefaultBlocking(),
       {9, 2, 6, 2, 1, 0},
       {9, 2, 6, 1, 1, 0},
       0},
      {"nothing blocks",
       {{2, 6, 7}},
       {0, 0, 2, 0},
       {2, 0, 0, 0},
       TileSet{},
       {3, 1, 2, 1, 0, 0},
       {3, 1, 2, 1, 0, 0},
       1},
  };
  for (const Case& c : cases) {
    TACave cave = RowsCave(c.rows);
    // Starts and exits may lie off the cave or on a blocking tile. A start on a wall still
    // spreads, as player 1 on code 2 in the one-row cave reaches all four cells, and a start at x
    // = -1 reaches nothing.
    SetStarts(cave, c.starts[0], c.starts[1], c.starts[2], c.starts[3]);
    SetExits(cave, c.exits[0], c.exits[1], c.exits[2], c.exits[3]);
    // Required gems are expected back unchanged, whatever the reach.
    cave.P1ReqDias = 7;
    cave.P2ReqDias = 8;
    const FairnessFigures f = ComputeFairness(cave, MirrorMode::kLeftRight, c.blocking);
    ExpectPlayer(f.players[0], c.one, c.what);
    ExpectPlayer(f.players[1], c.two, c.what);
    EXPECT_EQ(f.equal_gems, c.equal) << c.what;
    EXPECT_EQ(f.players[0].gems_required, 7) << c.what;
    EXPECT_EQ(f.players[1].gems_required, 8) << c.what;
    // The start's x is reported as given, -1 included.
    EXPECT_EQ(f.players[0].start_x, c.starts[0]) << c.what;
    EXPECT_EQ(f.players[1].start_x, c.starts[2]) << c.what;
  }
}

// The largest cave with nothing in the way: every one of its 65,536 cells is reached, and
// the far corner is 255 + 255 steps away.
TEST(FairnessReach, TheLargestOpenCave) {
  TACave cave;
  cave.MaxX = cave.MaxY = 255;
  SetStarts(cave, 0, 0, 255, 255);
  SetExits(cave, 255, 0, 0, 255);
  // Player 1 at (0, 0) reaches the gem in 128 steps along the top row; player 2 at (255, 255)
  // needs 127 steps across and 255 up.
  cave.Cell(128, 0) = kGem;
  const FairnessFigures f = ComputeFairness(cave, MirrorMode::kPoint);
  EXPECT_EQ(f.players[0].reached_cells, kGridCells);
  EXPECT_EQ(f.players[1].reached_cells, kGridCells);
  EXPECT_EQ(f.reach[0].Steps(255, 255), 510);
  EXPECT_EQ(f.players[0].exit_steps, 255);
  EXPECT_EQ(f.players[1].exit_steps, 255);
  EXPECT_EQ(f.players[0].nearest_gem_steps, 128);
  EXPECT_EQ(f.players[1].nearest_gem_steps, 127 + 255);
  EXPECT_EQ(f.players[0].closer_gems, 1);
  // The gem's partner (127, 255) holds space.
  EXPECT_EQ(f.breaks, (std::vector<MirrorBreak>{{127, 255, 0, 6}}));
}

TEST(FairnessReach, DefaultBlockingIsTheWallsAndTheStone) {
  // The default blocking set holds nine codes; an empty set lists none.
  EXPECT_EQ(CodesOf(DefaultBlocking()), (std::vector<int>{2, 3, 7, 18, 19, 35, 37, 39, 40}));
  EXPECT_EQ(CodesOf(TileSet{}), std::vector<int>{});
}

// The steps to each cell by relaxing every cell's neighbours until nothing changes: slow,
// but plainly the shortest path through cells that do not block.
std::vector<int> PlainSteps(const TACave& cave, std::int64_t sx, std::int64_t sy,
                            const TileSet& blocking) {
  const int w = cave.Columns(), h = cave.Rows();
  std::vector<int> steps(static_cast<std::size_t>(w * h), -1);
  auto at = [&](int x, int y) -> int& { return steps[static_cast<std::size_t>(y * w + x)]; };
  // A start outside the rectangle leaves every cell at -1, unreached.
  if (sx < 0 || sy < 0 || sx >= w || sy >= h) return steps;
  at(static_cast<int>(sx), static_cast<int>(sy)) = 0;
  // Each sweep only sets or lowers values, so once a whole sweep changes nothing, every reached
  // cell holds its shortest distance.
  for (bool changed = true; changed;) {
    changed = false;
    for (int x = 0; x < w; ++x) {
      for (int y = 0; y < h; ++y) {
        // A blocking cell never takes a value from a neighbour, but the start keeps its 0 and
        // spreads even when it blocks.
        if (blocking.test(cave.Cell(x, y)) && !(x == sx && y == sy)) continue;
        const int nx[] = {x - 1, x + 1, x, x}, ny[] = {y, y, y - 1, y + 1};
        for (int k = 0; k < 4; ++k) {
          if (nx[k] < 0 || ny[k] < 0 || nx[k] >= w || ny[k] >= h || at(nx[k], ny[k]) < 0) continue;
          // Take the neighbour's steps plus one when this cell is unreached or that count is
          // shorter.
          if (at(x, y) < 0 || at(nx[k], ny[k]) + 1 < at(x, y)) {
            at(x, y) = at(nx[k], ny[k]) + 1;
            changed = true;
          }
        }
      }
    }
  }
  return steps;
}

TEST(FairnessReach, RandomCavesAgreeWithAPlainReadingOfTheRules) {
  std::mt19937 random(36);
  // Space and gems are drawn twice as often as other codes; 200 lies past the last tile code.
  const int palette[] = {0, 0, 0, 2, 3, 6, 6, 7, 18, 19, 20, 21, 22, 23, 24, 25, 40, 200};
  const MirrorMode mirrors[] = {MirrorMode::kLeftRight, MirrorMode::kTopBottom, MirrorMode::kPoint};
  // Figures computed again and again into one object, as the window keeps them, caves of
  // every size in turn.
  FairnessFigures kept;
  for (int round = 0; round < 300; ++round) {
    const int w = 1 + static_cast<int>(random() % 12), h = 1 + static_cast<int>(random() % 12);
    Rows rows(static_cast<std::size_t>(h), std::vector<int>(static_cast<std::size_t>(w)));
    for (auto& row : rows)
      for (int& tile : row) tile = palette[random() % std::size(palette)];
    TACave cave = RowsCave(rows);
    // Values run from -1 to side, one past each edge, so starts and exits can fall outside the
    // cave.
    auto position = [&](int side) { return static_cast<int>(random() % (side + 2)) - 1; };
    SetStarts(cave, position(w), position(h), position(w), position(h));
    SetExits(cave, position(w), position(h), position(w), position(h));
    TileSet blocking = DefaultBlocking();
    // Every third round blocks a random set of codes 0 to 63 instead of the default set.
    if (round % 3 == 0) blocking = TileSet(random()) | TileSet(random()) << 32;
    const MirrorMode mode = mirrors[round % 3];
    const FairnessFigures f = ComputeFairness(cave, mode, blocking);
    const std::string what = "round " + std::to_string(round);
    // The same figures are computed into kept, which still carries the previous round's cave of
    // another size. They must equal the fresh result, so nothing from an earlier call may linger.
    ComputeFairness(cave, mode, blocking, kept);
    EXPECT_EQ(kept.breaks, f.breaks) << what;
    EXPECT_EQ(kept.field_breaks, f.field_breaks) << what;
    EXPECT_EQ(kept.sides, f.sides) << what;
    EXPECT_EQ(kept.players, f.players) << what;
    EXPECT_EQ(kept.equal_gems, f.equal_gems) << what;
    EXPECT_EQ(kept.warnings, f.warnings) << what;

    const std::vector<int> s1 = PlainSteps(cave, cave.P1StartX, cave.P1StartY, blocking);
    const std::vector<int> s2 = PlainSteps(cave, cave.P2StartX, cave.P2StartY, blocking);
    // Steps at a cell, or -1 for a position outside the rectangle.
    auto steps = [&](const std::vector<int>& s, std::int64_t x, std::int64_t y) {
      return x < 0 || y < 0 || x >= w || y >= h ? -1 : s[static_cast<std::size_t>(y * w + x)];
    };
    std::array<Want, 2> want;
    int equal = 0;
    for (int x = 0; x < w; ++x) {
      for (int y = 0; y < h; ++y) {
        const int a = steps(s1, x, y), b = steps(s2, x, y);
        ASSERT_EQ(f.reach[0].Steps(x, y), a) << what;
        ASSERT_EQ(f.reach[1].Steps(x, y), b) << what;
        ASSERT_EQ(kept.reach[0].Steps(x, y), a) << what;
        ASSERT_EQ(kept.reach[1].Steps(x, y), b) << what;
        want[0].reached += a >= 0;
        want[1].reached += b >= 0;
        if (cave.Cell(x, y) != kGem) continue;
        // For each player who reaches the gem: count it and track the fewest steps. It is closer
        // when the other player cannot reach it or needs more steps, and the player's own only
        // when the other cannot reach it at all.
        for (auto [mine, theirs, i] : {std::tuple{a, b, 0}, std::tuple{b, a, 1}}) {
          if (mine < 0) continue;
          ++want[i].gems;
          want[i].nearest = std::min(want[i].nearest.value_or(mine), mine);
          want[i].closer += theirs < 0 || mine < theirs;
          want[i].own += theirs < 0;
        }
        // Equal gems are reached by both players in the same number of steps, as gem (2, 0) at
        // three steps each in the hand-worked case.
        equal += a >= 0 && a == b;
      }
    }
    for (auto [i, ex, ey] :
         {std::tuple{0, cave.P1EndX, cave.P1EndY}, std::tuple{1, cave.P2EndX, cave.P2EndY}}) {
      // An exit counts only when it lies in the rectangle and was reached.
      const int e = steps(i == 0 ? s1 : s2, ex, ey);
      if (e >= 0) want[static_cast<std::size_t>(i)].exit = e;
    }
    ExpectPlayer(f.players[0], want[0], what.c_str());
    ExpectPlayer(f.players[1], want[1], what.c_str());
    EXPECT_EQ(f.equal_gems, equal) << what;

    // The breaks: each pair of cells that are not each other's mirror counted once, and each
    // cell that is its own partner and turns. The sides: each cell off the axis counted on
    // its side by HalfOf, asked cell by cell.
    int plain_breaks = 0;
    std::array<std::array<int, 256>, 2> sides{};
    for (int x = 0; x < w; ++x) {
      for (int y = 0; y < h; ++y) {
        // MirrorCell gives the partner of (x, y) under the mode; a match means the partner holds
        // the mirrored tile.
        const Cell p = *MirrorCell(cave, mode, {x, y});
        const TileCode tile = cave.Cell(x, y);
        const bool mismatch = cave.Cell(p.x, p.y) != MirrorTile(mode, tile);
        const MirrorHalf half = HalfOf(cave, mode, {x, y});
        // An axis cell is visited once, while an off-axis pair is visited from each of its two
        // cells. Adding 2 for an axis cell lets the halving below count each break once.
        if (half == MirrorHalf::kAxis) {
          plain_breaks += mismatch ? 2 : 0;
        } else {
          plain_breaks += mismatch;
          // Off-axis cells are tallied by tile under index 0 when they lie in player 1's half,
          // otherwise under index 1.
          ++sides[half == f.player1_half ? 0 : 1][tile];
        }
      }
    }
    ASSERT_EQ(f.BreakCount(), plain_breaks / 2) << what;
    EXPECT_EQ(f.sides, sides) << what;
    // Player 1's half is B only for a start inside the rectangle in half B; any other start, one
    // outside included, gives A.
    const bool p1_in_b = InRectangle(cave, cave.P1StartX, cave.P1StartY) &&
                         HalfOf(cave, mode, {cave.P1StartX, cave.P1StartY}) == MirrorHalf::kB;
    EXPECT_EQ(f.player1_half, p1_in_b ? MirrorHalf::kB : MirrorHalf::kA) << what;
    // Each listed break is reported from its cell outside half B, with both tiles, and the list
    // runs by row, then by column.
    for (std::size_t i = 0; i < f.breaks.size(); ++i) {
      const MirrorBreak& b = f.breaks[i];
      const Cell p = *MirrorCell(cave, mode, {b.x, b.y});
      EXPECT_NE(HalfOf(cave, mode, {b.x, b.y}), MirrorHalf::kB) << what;
      EXPECT_EQ(b.tile, cave.Cell(b.x, b.y)) << what;
      EXPECT_EQ(b.partner_tile, cave.Cell(p.x, p.y)) << what;
      EXPECT_NE(b.partner_tile, MirrorTile(mode, b.tile)) << what;
      if (i > 0) {
        const MirrorBreak& a = f.breaks[i - 1];
        EXPECT_TRUE(a.y < b.y || (a.y == b.y && a.x < b.x)) << what;
      }
    }

    int counts[3];
    for (int m = 0; m < 3; ++m) counts[m] = CountBreaks(cave, mirrors[m]);
    // min_element returns the first smallest count, so on a tie the expected mode is left-right,
    // then top-bottom, then point.
    EXPECT_EQ(BestMirror(cave), mirrors[std::min_element(counts, counts + 3) - counts]) << what;
  }
}

// The steps of a textbook breadth-first search, cell (x, y) at y * width + x: a queue, and
// each neighbour asked whether it lies in the rectangle and whether it blocks.
std::vector<int> QueueSteps(const TACave& cave, std::int64_t sx, std::int64_t sy,
                            const TileSet& blocking) {
  const int w = cave.Columns(), h = cave.Rows();
  std::vector<int> steps(static_cast<std::size_t>(w * h), -1);
  auto at = [&](int x, int y) -> int& { return steps[static_cast<std::size_t>(y * w + x)]; };
  // Unlike its neighbours, the start is not tested for blocking: it takes 0 and spreads, as the
  // figures expect.
  if (sx < 0 || sy < 0 || sx >= w || sy >= h) return steps;
  std::deque<std::pair<int, int>> queue{{static_cast<int>(sx), static_cast<int>(sy)}};
  at(queue.front().first, queue.front().second) = 0;
  while (!queue.empty()) {
    const auto [x, y] = queue.front();
    queue.pop_front();
    const int nx[] = {x - 1, x + 1, x, x}, ny[] = {y, y, y - 1, y + 1};
    for (int k = 0; k < 4; ++k) {
      // A cell that already has steps is skipped; the queue hands out cells in order of distance,
      // so the first steps set are the fewest.
      if (nx[k] < 0 || ny[k] < 0 || nx[k] >= w || ny[k] >= h || at(nx[k], ny[k]) >= 0) continue;
      if (blocking.test(cave.Cell(nx[k], ny[k]))) continue;
      at(nx[k], ny[k]) = at(x, y) + 1;
      queue.emplace_back(nx[k], ny[k]);
    }
  }
  return steps;
}

// Caves up to the largest, their edges at the grid's, with starts in corners, on a tile that
// blocks, outside the cave and anywhere, searched again and again into the same figures.
TEST(FairnessReach, LargeCavesAgreeWithATextbookSearch) {
  std::mt19937 random(3636);
  // The full grid, a single row, a single column, a width one short of the grid's, and a shorter
  // height.
  const std::pair<int, int> sizes[] = {{256, 256}, {256, 1}, {1, 256}, {255, 256}, {256, 200}};
  FairnessFigures kept;
  for (int round = 0; round < 12; ++round) {
    const auto [w, h] = round < 5 ? sizes[round]
                                  : std::pair{150 + static_cast<int>(random() % 107),
                                              150 + static_cast<int>(random() % 107)};
    TACave cave;
    cave.MaxX = static_cast<std::uint8_t>(w - 1);
    cave.MaxY = static_cast<std::uint8_t>(h - 1);
    // Six to nine cells in ten take a random code below 46 and the rest code 2, so some mazes cut
    // the search short and some leave it open.
    const unsigned open_in_ten = 6 + round % 4;  // mazes that stop the search and ones that do not
    for (int x = 0; x < w; ++x) {
      for (int y = 0; y < h; ++y)
        cave.Cell(x, y) = static_cast<TileCode>(random() % 10 < open_in_ten ? random() % 46 : 2);
    }
    auto anywhere = [&](int side) { return static_cast<int>(random() % side); };
    switch (round % 4) {
      case 0:  // opposite corners
        SetStarts(cave, 0, 0, w - 1, h - 1);
        break;
      case 1: {  // player 1 on a wall, player 2 beside it: player 2 may not pass through it
        const int x = anywhere(w), y = anywhere(h);
        cave.Cell(x, y) = kIronWall;
        // Player 2 goes right of the wall, or below it in the last column; in the last column's
        // last row it shares the wall cell.
        SetStarts(cave, x, y, x + 1 < w ? x + 1 : x, x + 1 < w ? y : std::min(y + 1, h - 1));
        break;
      }
      case 2:  // player 1 outside the cave
        // x = w is one past the last column.
        SetStarts(cave, w, anywhere(h), anywhere(w), anywhere(h));
        break;
      default:
        SetStarts(cave, anywhere(w), anywhere(h), anywhere(w), anywhere(h));
    }
    SetExits(cave, anywhere(w), anywhere(h), anywhere(w), anywhere(h));
    // Every third round from the third uses random blocking with the iron wall added, so case 1's
    // wall stays blocking in those rounds.
    const TileSet blocking = round % 3 == 2
                                 ? (TileSet(random()) | TileSet(random()) << 32).set(kIronWall)
                                 : DefaultBlocking();
    ComputeFairness(cave, MirrorMode::kLeftRight, blocking, kept);
    const std::string what = "round " + std::to_string(round);
    const std::vector<int> want[] = {QueueSteps(cave, cave.P1StartX, cave.P1StartY, blocking),
                                     QueueSteps(cave, cave.P2StartX, cave.P2StartY, blocking)};
    for (std::size_t player = 0; player < 2; ++player) {
      int reached = 0;
      for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
          const int steps = want[player][static_cast<std::size_t>(y * w + x)];
          reached += steps >= 0;
          ASSERT_EQ(kept.reach[player].Steps(x, y), steps)
              << what << ", player " << player + 1 << ", cell " << x << ", " << y;
        }
      }
      // The count of cells the textbook search reached must match the kept figure.
      EXPECT_EQ(kept.players[player].reached_cells, reached) << what;
    }
    // A search of its own from player 2's start agrees with the one that took player 1's
    // blocking cells.
    Reach alone;
    alone.Search(cave, cave.P2StartX, cave.P2StartY, blocking);
    // A fresh Reach searched from player 2's start alone reaches as many cells as the kept figures
    // report for player 2.
    EXPECT_EQ(alone.ReachedCells(), kept.players[1].reached_cells) << what;
  }
}

}  // namespace
}  // namespace cave
