/*
 * Tests the seeded fill: a plan of a base tile, per-mille chances, a seed and a rectangle, drawn
 * by SplitMix64 over the inner cells of that rectangle and written through a CellWriter with the
 * active mirror. Hand-worked cases and a plain cell-by-cell fill pin the draw order: one draw per
 * cell in column order, with each mirror pair drawn once at its earlier cell. Further tests check
 * chances, symmetry, counts, repeatability and player tiles, and the checks that refuse bad plans
 * and rectangles.
 */
#include "editor/seeded_fill.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>

#include "editor/cell_edits.h"
#include "tests/support/fixtures.h"

namespace cave {
namespace {

constexpr TileCode kDirt = 1;
constexpr TileCode kFiller = 5;  // what the inner cells hold before a fill; no plan draws it
// The left-right and point mirrors turn each laser into the other, while top-bottom leaves it as
// it is.
constexpr TileCode kLaserRight = 24;
constexpr TileCode kLaserLeft = 25;

// An iron ring around inner cells of kFiller, its counts up to date.
TACave Walled(int columns, int rows) {
  TACave cave;
  cave.MaxX = static_cast<std::uint8_t>(columns - 1);
  cave.MaxY = static_cast<std::uint8_t>(rows - 1);
  for (int x = 0; x < columns; ++x)
    for (int y = 0; y < rows; ++y) cave.Cell(x, y) = IsInnerCell(cave, x, y) ? kFiller : kIronWall;
  // Counts are recounted so that whole-cave comparisons, which include them, start from a
  // consistent cave.
  RecountTiles(cave);
  return cave;
}

// The cave is taken by value, so each caller keeps its own; the whole fill is one Begin and
// Finish.
TACave Filled(TACave cave, const FillPlan& plan, MirrorMode mode) {
  CellWriter writer(cave);
  writer.Begin();
  ApplyFill(writer, plan, mode);
  writer.Finish();
  return cave;
}

std::string Where(const TACave& cave, MirrorMode mode, const FillPlan& plan) {
  return std::to_string(cave.Columns()) + "x" + std::to_string(cave.Rows()) + " mode " +
         std::to_string(static_cast<int>(mode)) + " rect " + std::to_string(plan.rect.left) + "," +
         std::to_string(plan.rect.top) + "," + std::to_string(plan.rect.width) + "," +
         std::to_string(plan.rect.height) + " seed " + std::to_string(plan.seed);
}

// The hand-worked fills below rest on these draws, so the first outputs for seeds 0 and 1 are
// fixed here.
TEST(SplitMix64, DrawsTheReferenceNumbers) {
  const std::pair<std::uint64_t, std::vector<std::uint64_t>> cases[] = {
      {0, {0xE220A8397B1DCDAFULL, 0x6E789E6AA1B965F4ULL, 0x06C45D188009454FULL}},
      {1, {0x910A2DEC89025CC1ULL}},
  };
  for (const auto& [seed, draws] : cases) {
    SplitMix64 generator(seed);
    for (std::size_t i = 0; i < draws.size(); ++i)
      EXPECT_EQ(generator.Next(), draws[i]) << "seed " << seed << " draw " << i;
  }
}

TEST(SeededFill, ADrawPicksTheFirstChanceWhoseRunningSumExceedsItsRest) {
  const FillPlan plan{kDirt, {{kGem, 0}, {kStone, 600}, {kGem, 250}, {kLaserRight, 0}}, 0, {}};
  // The draw counts by its rest modulo 1000: 600 per mille of stone covers 0..599, the gem's
  // 250 then 600..849, and the rest is dirt. The gem's first 0 per mille covers nothing.
  const std::pair<std::uint64_t, TileCode> cases[] = {
      {0, kStone},
      {599, kStone},
      {600, kGem},
      {849, kGem},
      {850, kDirt},
      {999, kDirt},
      {1000, kStone},
      {7'000'849, kGem},
      {1849, kGem},
      {1850, kDirt},
      {~std::uint64_t{0}, kGem},  // 2^64 - 1 ends in 615
  };
  // Only the rest counts: 1000 ends in 0 and picks stone, while 7 000 849 and 1849 end in 849 and
  // pick the gem.
  for (const auto& [draw, tile] : cases) EXPECT_EQ(TileOfDraw(plan, draw), tile) << draw;
}

// Fills worked out by hand from the draws of seed 0, whose rests are 535, 700, 679, 444, 747.
TEST(SeededFill, HandWorkedFillsWriteExactlyTheseCells) {
  struct Case {
    const char* what;
    int columns, rows;
    MirrorMode mode;
    FillPlan plan;
    std::map<std::pair<int, int>, TileCode> written;  // every other cell keeps its tile
  };
  // In the first case 535 falls below the gem's 600 while 700 and 679 do not, so those two take
  // the base, dirt.
  const Case cases[] = {
      {"a 1x3 column",
       5,
       6,
       MirrorMode::kOff,
       {kDirt, {{kGem, 600}}, 0, {2, 1, 1, 3}},
       {{{2, 1}, kGem}, {{2, 2}, kDirt}, {{2, 3}, kDirt}}},
      // Column by column: (1,1) 535, (1,2) 700, (2,1) 679, (2,2) 444.
      {"a 2x2 block",
       5,
       5,
       MirrorMode::kOff,
       {kDirt, {{kGem, 450}, {kStone, 250}}, 0, {1, 1, 2, 2}},
       {{{1, 1}, kStone}, {{1, 2}, kDirt}, {{2, 1}, kStone}, {{2, 2}, kGem}}},
      // The border is clipped before anything is drawn: (1,1) takes the first draw.
      {"clipped to the inner cells",
       5,
       5,
       MirrorMode::kOff,
       {kDirt, {{kGem, 600}}, 0, {0, 0, 2, 3}},
       {{{1, 1}, kGem}, {{1, 2}, kDirt}}},
      // Column 4 lies wholly in half B: column 2, its image, is drawn and column 4 mirrored,
      // the laser turned. Column 3, the axis, is outside the area.
      {"left-right, all in half B",
       7,
       5,
       MirrorMode::kLeftRight,
       {kDirt, {{kLaserRight, 690}}, 0, {4, 1, 1, 3}},
       {{{2, 1}, kLaserRight},
        {{2, 2}, kDirt},
        {{2, 3}, kLaserRight},
        {{4, 1}, kLaserLeft},
        {{4, 2}, kDirt},
        {{4, 3}, kLaserLeft}}},
      // Rows 2 and 3 pair up; only row 2 is drawn, so (2,2) takes the second draw, not the
      // third. A laser keeps its side when only top and bottom swap.
      {"top-bottom across the axis",
       5,
       6,
       MirrorMode::kTopBottom,
       {kDirt, {{kLaserRight, 690}}, 0, {1, 2, 2, 1}},
       {{{1, 2}, kLaserRight}, {{1, 3}, kLaserRight}, {{2, 2}, kDirt}, {{2, 3}, kDirt}}},
      // Half A is column 1 and the cell above the centre; the centre is its own partner.
      // Drawn: (1,1) 535, (1,2) 700, (1,3) 679, (2,1) 444, (2,2) 747.
      {"point, the whole inside",
       5,
       5,
       MirrorMode::kPoint,
       {kDirt, {{kLaserRight, 500}, {kStone, 200}}, 0, {1, 1, 3, 3}},
       {{{1, 1}, kStone},
        {{1, 2}, kDirt},
        {{1, 3}, kStone},
        {{2, 1}, kLaserRight},
        {{2, 2}, kDirt},
        {{3, 3}, kStone},
        {{3, 2}, kDirt},
        {{3, 1}, kStone},
        {{2, 3}, kLaserLeft}}},
  };
  // Every cell of the full grid is compared, the ring and cells beyond the cave included, so a
  // write outside the area would fail.
  for (const Case& c : cases) {
    const TACave before = Walled(c.columns, c.rows);
    const TACave after = Filled(before, c.plan, c.mode);
    for (int x = 0; x < kGridSide; ++x)
      for (int y = 0; y < kGridSide; ++y) {
        const auto it = c.written.find({x, y});
        const TileCode expected = it == c.written.end() ? before.Cell(x, y) : it->second;
        EXPECT_EQ(after.Cell(x, y), expected) << c.what << " at " << x << "," << y;
      }
  }
}

// The fill as its definition reads, cell by cell over the whole cave in column order (cells
// outside the area take no draw, so the bounding box changes nothing), every cell written
// straight into the grid; the counts recounted afterwards.
TACave PlainFill(TACave cave, const FillPlan& plan, MirrorMode mode) {
  const int max_x = cave.MaxX, max_y = cave.MaxY;
  // Inside the area means strictly inside the ring and within the rectangle, so a rectangle over
  // the ring is clipped to the inner cells.
  auto in_rect = [&](Cell c) {
    return c.x > 0 && c.x < max_x && c.y > 0 && c.y < max_y && c.x >= plan.rect.left &&
           c.x < plan.rect.left + plan.rect.width && c.y >= plan.rect.top &&
           c.y < plan.rect.top + plan.rect.height;
  };
  // Left-right and point flip x, top-bottom and point flip y; in a 5-column cave column 1 pairs
  // with 4 - 1 = 3, and kOff leaves every cell its own partner.
  auto partner = [&](Cell c) {
    const bool lr = mode == MirrorMode::kLeftRight || mode == MirrorMode::kPoint;
    const bool tb = mode == MirrorMode::kTopBottom || mode == MirrorMode::kPoint;
    return Cell{lr ? max_x - c.x : c.x, tb ? max_y - c.y : c.y};
  };
  SplitMix64 draws(plan.seed);
  for (int x = 0; x <= max_x; ++x)
    for (int y = 0; y <= max_y; ++y) {
      const Cell c{x, y};
      const Cell p = partner(c);
      // A cell is visited when it or, under a mirror, its partner lies in the area, so a rectangle
      // wholly in half B is drawn through its images in half A.
      if (!in_rect(c) && !(mode != MirrorMode::kOff && in_rect(p))) continue;
      // The cell of a pair that comes later in column order takes no draw, since its partner
      // already wrote it; an axis cell is its own partner and draws.
      const bool second = mode != MirrorMode::kOff && (p.x < x || (p.x == x && p.y < y));
      if (second) continue;
      // One draw per drawn cell, in visiting order; only its rest modulo 1000 is used.
      const int r = static_cast<int>(draws.Next() % 1000);
      TileCode tile = plan.base;
      // The first chance whose running sum exceeds the rest wins; if none does, the base stays.
      for (int i = 0, sum = 0; i < static_cast<int>(plan.chances.size()); ++i) {
        sum += plan.chances[std::size_t(i)].per_mille;
        if (sum > r) {
          tile = plan.chances[std::size_t(i)].tile;
          break;
        }
      }
      cave.Cell(x, y) = tile;
      if (!(p == c)) cave.Cell(p.x, p.y) = MirrorTile(mode, tile);
    }
  // The grid was written directly, so the counts are rebuilt once at the end.
  RecountTiles(cave);
  return cave;
}

// Fixed seeds keep the 400 rounds repeatable; any mismatch prints the cave size, mode, rectangle
// and seed.
TEST(SeededFill, RandomFillsMatchThePlainDefinition) {
  std::mt19937 rng(37);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  // Player tiles are skipped because a plan holding one is refused, as the FillPlanProblem cases
  // show.
  auto tile = [&] {
    TileCode t;
    do t = static_cast<TileCode>(pick(0, kTileCount - 1));
    while (IsPlayerTile(t));
    return t;
  };
  const MirrorMode modes[] = {MirrorMode::kOff, MirrorMode::kLeftRight, MirrorMode::kTopBottom,
                              MirrorMode::kPoint};
  for (int round = 0; round < 400; ++round) {
    // Every 50th round passes 255 for both sizes instead of a small random one.
    const bool big = round % 50 == 0;
    TACave cave = testing::MakeRandomCave(big ? 255 : pick(0, 24), big ? 255 : pick(0, 24),
                                          static_cast<unsigned>(round));
    RecountTiles(cave);
    FillPlan plan;
    plan.base = tile();
    int left = kPerMille;
    for (int n = pick(0, 4); n > 0; --n) {
      // A third of the chances are zero and the rest come from what is left, so the sum never
      // passes kPerMille.
      const int chance = pick(0, 2) == 0 ? 0 : pick(0, left);
      plan.chances.push_back({tile(), chance});
      left -= chance;
    }
    plan.seed = static_cast<std::uint32_t>(rng());
    const int x0 = pick(0, cave.MaxX), y0 = pick(0, cave.MaxY);
    // The rectangle starts anywhere, ring included, and its width and height reach at most the
    // last column and row, so it always lies within the cave.
    plan.rect = {x0, y0, pick(1, cave.MaxX - x0 + 1), pick(1, cave.MaxY - y0 + 1)};
    const MirrorMode mode = modes[pick(0, 3)];
    // Every generated plan must be sound, so the comparison tests the fill and not a refusal.
    ASSERT_EQ(FillPlanProblem(plan), "");
    const TACave expected = PlainFill(cave, plan, mode);
    const TACave filled = Filled(cave, plan, mode);
    EXPECT_TRUE(filled == expected) << Where(cave, mode, plan);
  }
}

// Properties every fill keeps, over mirror modes, seeds and rectangles lying across each
// axis and wholly on one side of it.
TEST(SeededFill, FillsKeepTheirChancesTheirAreaAndTheirSymmetry) {
  struct Plan {
    const char* what;
    std::vector<FillChance> chances;  // over a base of dirt
    TileCode never;                   // a tile no cell of the area may get
    std::optional<TileCode> always;   // the tile every cell of the area gets
  };
  // Each plan gives a tile that must never appear and, for the 1000 per mille plan, the one tile
  // every area cell must get.
  const Plan plans[] = {
      {"0 per mille of gems", {{kGem, 0}, {kStone, 300}, {kGem, 0}}, kGem, {}},
      {"1000 per mille of stone", {{kStone, 1000}}, kDirt, kStone},
      {"chances adding up to 1000", {{kStone, 400}, {kGem, 350}, {kLaserRight, 250}}, kDirt, {}},
  };
  // On the 19 × 15 cave these are the inner area, one left of and above both axes, one right of
  // and below both, one across both axes, the whole cave with its ring, the axis column and the
  // axis row.
  const FillRect rects[] = {{1, 1, 17, 13}, {2, 3, 5, 4},  {12, 8, 6, 5}, {6, 2, 8, 9},
                            {0, 0, 19, 15}, {9, 1, 1, 13}, {1, 7, 17, 1}};
  const MirrorMode modes[] = {MirrorMode::kOff, MirrorMode::kLeftRight, MirrorMode::kTopBottom,
                              MirrorMode::kPoint};
  const TACave before = Walled(19, 15);  // odd sides: column 9 and row 7 are axes
  for (const Plan& p : plans)
    for (const FillRect& rect : rects)
      for (MirrorMode mode : modes)
        for (std::uint32_t seed : {0u, 99u, 4294967295u}) {
          const FillPlan plan{kDirt, p.chances, seed, rect};
          const TACave after = Filled(before, plan, mode);
          const std::string where = std::string(p.what) + " " + Where(before, mode, plan);
          auto in_rect = [&](int x, int y) {
            return IsInnerCell(before, x, y) && x >= rect.left && x < rect.left + rect.width &&
                   y >= rect.top && y < rect.top + rect.height;
          };
          for (int x = 0; x < kGridSide; ++x)
            for (int y = 0; y < kGridSide; ++y) {
              const auto m = MirrorCell(before, mode, {x, y});
              // The area includes cells whose mirror lies in the rectangle, since the fill writes
              // both cells of a pair.
              const bool in_area = in_rect(x, y) || (m && in_rect(m->x, m->y));
              const TileCode t = after.Cell(x, y);
              if (!in_area) {
                ASSERT_EQ(t, before.Cell(x, y)) << where << " outside at " << x << "," << y;
                continue;
              }
              ASSERT_NE(t, p.never) << where << " at " << x << "," << y;
              ASSERT_TRUE(!p.always || t == *p.always) << where << " at " << x << "," << y;
              if (m && !(*m == Cell{x, y})) {  // an axis cell keeps the tile drawn
                ASSERT_EQ(after.Cell(m->x, m->y), MirrorTile(mode, t))
                    << where << " " << x << "," << y;
              }
            }
          TACave recounted = after;
          RecountTiles(recounted);
          EXPECT_TRUE(after == recounted) << where << ": the counts moved with the tiles";
        }
}

TEST(SeededFill, TheSameSeedGivesTheSameCellsAndAnotherSeedOthers) {
  const TACave before = Walled(30, 30);
  // InnerRect of the 30 × 30 cave covers its 28 × 28 inner cells.
  FillPlan plan{kDirt, {{kStone, 300}, {kGem, 200}}, 12345, InnerRect(before)};
  const TACave first = Filled(before, plan, MirrorMode::kPoint);
  EXPECT_TRUE(Filled(before, plan, MirrorMode::kPoint) == first);
  // DrawFill works on the const cave and gives the same cells on repeated calls.
  EXPECT_EQ(DrawFill(before, plan, MirrorMode::kPoint), DrawFill(before, plan, MirrorMode::kPoint));
  plan.seed = 12346;
  // A seed one apart is enough to change some cell.
  EXPECT_FALSE(Filled(before, plan, MirrorMode::kPoint) == first);
}

TEST(SeededFill, PlayerTilesInTheAreaAreOverwrittenAndTheirPositionsKept) {
  TACave cave = Walled(6, 6);
  cave.Cell(2, 2) = kPlayer1Start;
  cave.P1StartX = 2;
  cave.P1StartY = 2;
  cave.Cell(3, 3) = kPlayer2Exit;
  cave.P2EndX = 3;
  cave.P2EndY = 3;
  CellWriter writer(cave);
  writer.Begin();
  // With no chances every inner cell takes the base, stone, overwriting both player tiles.
  EXPECT_TRUE(ApplyFill(writer, {kStone, {}, 7, InnerRect(cave)}, MirrorMode::kPoint));
  const CellPatch patch = writer.Finish();
  EXPECT_EQ(cave.Cell(2, 2), kStone);
  EXPECT_EQ(cave.Cell(3, 3), kStone);
  // The stored player positions are left as they were, though their tiles are gone.
  EXPECT_EQ(patch.after.positions, patch.before.positions);
  // The 6 × 6 cave has 4 × 4 = 16 inner cells, all stone now.
  EXPECT_EQ(cave.StoneCount, 16);
  // Filling again changes nothing.
  writer.Begin();
  // Every inner cell is stone already, so this fill changes nothing and returns false.
  EXPECT_FALSE(ApplyFill(writer, {kStone, {}, 8, InnerRect(cave)}, MirrorMode::kOff));
}

TEST(SeededFill, APlanWithAProblemDrawsAndWritesNothing) {
  TACave cave = Walled(6, 6);
  const TACave before = cave;
  CellWriter writer(cave);
  writer.Begin();
  // A player tile as the base makes the plan unsound.
  const FillPlan plan{kPlayer1Start, {}, 0, InnerRect(cave)};
  EXPECT_TRUE(DrawFill(cave, plan, MirrorMode::kOff).empty());
  EXPECT_FALSE(ApplyFill(writer, plan, MirrorMode::kOff));
  EXPECT_TRUE(cave == before);
}

TEST(FillPlanProblem, RefusesWhatAFillCannotDraw) {
  struct Case {
    TileCode base;
    std::vector<FillChance> chances;
    bool sound;
  };
  // Sound plans keep at most four chances, each from 0 to 1000 with a sum of at most 1000, and no
  // player tile; code 45 is taken while 46 and 200 are refused, and the 1200 and -200 pair is
  // refused although its sum is 1000.
  const Case cases[] = {
      {kDirt, {}, true},
      {kDirt, {{kStone, 1000}}, true},
      {kDirt, {{kStone, 250}, {kGem, 250}, {kDirt, 250}, {45, 250}}, true},
      {kDirt, {{kStone, 250}, {kGem, 250}, {kDirt, 250}, {45, 251}}, false},       // 1001
      {kDirt, {{kStone, 0}, {kGem, 0}, {kDirt, 0}, {45, 0}, {kStone, 0}}, false},  // five
      {kDirt, {{kStone, -1}}, false},
      {kDirt, {{kStone, 1001}}, false},
      {kDirt, {{kStone, 1200}, {kGem, -200}}, false},  // a sum of 1000 from bad chances
      {kPlayer1Exit, {}, false},
      {kPlayer2Start, {}, false},
      {46, {}, false},
      {kDirt, {{kPlayer2Exit, 10}}, false},
      {kDirt, {{kPlayer1Start, 0}}, false},
      {kDirt, {{200, 10}}, false},
  };
  for (const Case& c : cases) {
    const std::string problem = FillPlanProblem({c.base, c.chances, 0, {}});
    EXPECT_EQ(problem.empty(), c.sound) << int{c.base} << " " << c.chances.size() << problem;
    EXPECT_EQ(problem.find('\n'), std::string::npos);
  }
}

TEST(FillRectProblem, TakesRectanglesWhollyWithinTheCave) {
  const TACave cave = Walled(20, 10);  // columns 0..19, rows 0..9
  // A rectangle must have positive sides and lie wholly within the 20 × 10 cave, ring included;
  // {19, 9, 1, 1} is the last cell, while a start at column 20 or a width near the int maximum is
  // refused.
  const std::pair<FillRect, bool> cases[] = {
      {{0, 0, 20, 10}, true},  {{1, 1, 18, 8}, true},          {{19, 9, 1, 1}, true},
      {{0, 0, 21, 10}, false}, {{0, 0, 20, 11}, false},        {{-1, 0, 2, 2}, false},
      {{0, -1, 2, 2}, false},  {{5, 5, 0, 1}, false},          {{5, 5, 1, 0}, false},
      {{5, 5, -3, 2}, false},  {{2, 2, 2147483647, 1}, false}, {{20, 0, 1, 1}, false},
  };
  for (const auto& [rect, sound] : cases) {
    EXPECT_EQ(FillRectProblem(cave, rect).empty(), sound)
        << rect.left << "," << rect.top << "," << rect.width << "," << rect.height;
  }
  // InnerRect is everything inside the ring: columns 1..18 and rows 1..8.
  EXPECT_EQ(InnerRect(cave), (FillRect{1, 1, 18, 8}));
}

TEST(FillNote, NamesTheSeed) {
  EXPECT_EQ(FillNote(12345), "fill with chances, seed 12345");
  EXPECT_EQ(FillNote(4294967295u), "fill with chances, seed 4294967295");
}

}  // namespace
}  // namespace cave
