// The small rules an edit is made of: the cells of a line, a flood region, the cells of a
// tile, the mirrored cells and tiles, and the cell writer's patch.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "editor/cell_edits.h"
#include "editor/flood_region.h"
#include "editor/line_cells.h"
#include "editor/mirror.h"
#include "tests/support/fixtures.h"

namespace cave {
namespace {

TEST(LineCells, EveryStepGoesToANeighbourAndEndsWhereItShould) {
  struct Case {
    Cell from, to;
    std::vector<Cell> cells;
  };
  const Case cases[] = {
      {{3, 3}, {3, 3}, {{3, 3}}},
      {{1, 1}, {4, 1}, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}},
      {{4, 1}, {1, 1}, {{4, 1}, {3, 1}, {2, 1}, {1, 1}}},
      {{2, 5}, {2, 2}, {{2, 5}, {2, 4}, {2, 3}, {2, 2}}},
      {{0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
  };
  for (const Case& c : cases) EXPECT_EQ(LineCells(c.from, c.to), c.cells);
  // Long lines in every direction: no gaps, no cell twice.
  for (const Cell to : {Cell{250, 7}, Cell{7, 250}, Cell{0, 0}, Cell{255, 255}, Cell{3, 200},
                        Cell{104, 102}, Cell{97, 111}}) {
    const std::vector<Cell> line = LineCells({100, 100}, to);
    ASSERT_EQ(line.front(), (Cell{100, 100}));
    ASSERT_EQ(line.back(), to);
    EXPECT_EQ(line.size(),
              static_cast<std::size_t>(std::max(std::abs(to.x - 100), std::abs(to.y - 100))) + 1);
    for (std::size_t i = 1; i < line.size(); ++i) {
      EXPECT_LE(std::abs(line[i].x - line[i - 1].x), 1);
      EXPECT_LE(std::abs(line[i].y - line[i - 1].y), 1);
    }
    // Each cell lies within half a cell of the straight line, along its shorter axis.
    const double dx = to.x - 100, dy = to.y - 100;
    for (const Cell c : line) {
      const bool wide = std::abs(dx) >= std::abs(dy);
      const double off =
          wide ? (c.y - 100) - (c.x - 100) * dy / dx : (c.x - 100) - (c.y - 100) * dx / dy;
      EXPECT_LE(std::abs(off), 0.5 + 1e-9) << c.x << ", " << c.y;
    }
  }
}

// A 12 x 8 cave (MaxX 11, MaxY 7) drawn in text: '#' iron wall, '.' space, 'o' stone.
TACave Drawn(const std::vector<std::string>& rows) {
  TACave cave;
  cave.MaxX = static_cast<std::uint8_t>(rows[0].size() - 1);
  cave.MaxY = static_cast<std::uint8_t>(rows.size() - 1);
  for (std::size_t y = 0; y < rows.size(); ++y) {
    for (std::size_t x = 0; x < rows[y].size(); ++x) {
      const char c = rows[y][x];
      cave.Cell(int(x), int(y)) = c == '#' ? kIronWall : c == 'o' ? kStone : kSpace;
    }
  }
  RecountTiles(cave);
  return cave;
}

// The cells of the runs, each once (a cell in two runs would show twice).
std::vector<Cell> AsCells(const std::vector<ColumnRun>& runs) {
  std::vector<Cell> cells;
  for (const ColumnRun& run : runs) {
    for (int y = run.top; y <= run.bottom; ++y) cells.push_back({run.x, y});
  }
  std::sort(cells.begin(), cells.end(),
            [](Cell a, Cell b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  return cells;
}

// The region a plain four-neighbour fill finds, one cell at a time, sorted as AsCells sorts.
std::vector<Cell> PlainFlood(const TACave& cave, Cell start) {
  std::vector<Cell> found;
  if (!IsInnerCell(cave, start.x, start.y)) return found;
  const TileCode tile = cave.Cell(start.x, start.y);
  std::vector<bool> seen(kGridCells, false);
  std::vector<Cell> stack{start};
  seen[std::size_t(start.x * kGridSide + start.y)] = true;
  while (!stack.empty()) {
    const Cell c = stack.back();
    stack.pop_back();
    found.push_back(c);
    for (const Cell n :
         {Cell{c.x - 1, c.y}, Cell{c.x + 1, c.y}, Cell{c.x, c.y - 1}, Cell{c.x, c.y + 1}}) {
      if (!IsInnerCell(cave, n.x, n.y) || cave.Cell(n.x, n.y) != tile) continue;
      const std::size_t index = std::size_t(n.x * kGridSide + n.y);
      if (seen[index]) continue;
      seen[index] = true;
      stack.push_back(n);
    }
  }
  std::sort(found.begin(), found.end(),
            [](Cell a, Cell b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  return found;
}

// The region finder works a 64-bit word of a column at a time: walls and seeds on the rows
// where one word ends and the next begins (63, 64, 127, 128) in caves taller than two words.
TEST(FloodRegion, AgreesWithAPlainFourNeighbourFillAcrossTheWordsOfAColumn) {
  std::mt19937 random(11);
  const int edge_rows[] = {62, 63, 64, 65, 126, 127, 128, 129};
  for (int round = 0; round < 120; ++round) {
    TACave cave;
    cave.MaxX = static_cast<std::uint8_t>(4 + random() % 40);
    cave.MaxY = static_cast<std::uint8_t>(130 + random() % 126);
    for (int x = 0; x <= cave.MaxX; ++x)
      for (int y = 0; y <= cave.MaxY; ++y) cave.Cell(x, y) = kSpace;
    // Walls across whole rows at the words' edges, with a gap or two, and random stones.
    for (int wall = 0; wall < 3; ++wall) {
      const int y = edge_rows[random() % std::size(edge_rows)];
      for (int x = 0; x <= cave.MaxX; ++x) cave.Cell(x, y) = kIronWall;
      if (random() % 2 == 0) cave.Cell(int(1 + random() % (cave.MaxX - 1)), y) = kSpace;
    }
    const int stones = int(random() % 400);
    for (int k = 0; k < stones; ++k)
      cave.Cell(int(random() % (cave.MaxX + 1)), int(random() % (cave.MaxY + 1))) = kStone;
    for (int seed = 0; seed < 4; ++seed) {
      const Cell start{int(1 + random() % (cave.MaxX - 1)),
                       seed < 2 ? edge_rows[random() % std::size(edge_rows)]
                                : int(1 + random() % (cave.MaxY - 1))};
      ASSERT_EQ(AsCells(FloodRegion(cave, start)), PlainFlood(cave, start))
          << "round " << round << " from " << start.x << "," << start.y;
    }
  }
  // The case that once went wrong: a 10 x 100 cave walled across row 30.
  TACave tall;
  tall.MaxX = 9;
  tall.MaxY = 99;
  for (int x = 0; x <= 9; ++x)
    for (int y = 0; y <= 99; ++y) tall.Cell(x, y) = y == 30 ? kIronWall : kSpace;
  EXPECT_EQ(FloodRegion(tall, {4, 50}).size(), 8u);  // one run per inner column
  EXPECT_EQ(AsCells(FloodRegion(tall, {4, 50})).size(), 8u * 68u);
}

TEST(FloodRegion, StopsAtOtherTilesCornersAndTheOuterRing) {
  const TACave cave = Drawn({
      "............",  // the outer ring is space too: it is never part of a region
      ".....o......",
      "..ooo.o.....",
      "..o...o.....",
      "..o..o......",
      "..ooo.......",
      "............",
      "............",
  });
  // Inside the stones: the cells reached across sides. (6, 1) touches (5, 2) only at a
  // corner and stays out.
  EXPECT_EQ(AsCells(FloodRegion(cave, {3, 3})),
            (std::vector<Cell>{{3, 3}, {3, 4}, {4, 3}, {4, 4}, {5, 2}, {5, 3}}));
  // A stone's region is the stones joined across sides.
  EXPECT_EQ(AsCells(FloodRegion(cave, {2, 2})),
            (std::vector<Cell>{{2, 2}, {2, 3}, {2, 4}, {2, 5}, {3, 2}, {3, 5}, {4, 2}, {4, 5}}));
  // Outside: every inner space cell not enclosed, none of the ring.
  const auto outside = AsCells(FloodRegion(cave, {9, 6}));
  for (const Cell c : outside) EXPECT_TRUE(IsInnerCell(cave, c.x, c.y));
  EXPECT_EQ(outside.size(), 10u * 6u - 12u - 6u);  // the inner cells but stones and pocket
  EXPECT_TRUE(FloodRegion(cave, {0, 3}).empty());
  EXPECT_TRUE(FloodRegion(cave, {11, 3}).empty());
}

TEST(FloodRegion, AWholeEmptyCaveIsOneRegionAndReplaceFindsOnlyItsTile) {
  TACave cave;
  GridPort grid;
  CreateDefaultCave(cave, grid);
  EXPECT_EQ(AsCells(FloodRegion(cave, {128, 128})).size(), 254u * 254u);
  cave.Cell(5, 5) = kStone;
  cave.Cell(250, 9) = kStone;
  cave.Cell(255, 9) = kStone;  // on the ring: not replaced
  EXPECT_EQ(AsCells(CellsHolding(cave, kStone)), (std::vector<Cell>{{5, 5}, {250, 9}}));
}

TEST(Mirror, CellsAndTilesChangeSides) {
  TACave cave;
  cave.MaxX = 20;
  cave.MaxY = 10;
  struct Case {
    MirrorMode mode;
    Cell cell;
    std::optional<Cell> mirrored;
  };
  const Case cells[] = {
      {MirrorMode::kOff, {3, 4}, std::nullopt},     {MirrorMode::kLeftRight, {3, 4}, Cell{17, 4}},
      {MirrorMode::kTopBottom, {3, 4}, Cell{3, 6}}, {MirrorMode::kPoint, {3, 4}, Cell{17, 6}},
      {MirrorMode::kPoint, {10, 5}, Cell{10, 5}},  // the centre is its own mirror
  };
  for (const Case& c : cells) EXPECT_EQ(MirrorCell(cave, c.mode, c.cell), c.mirrored);

  struct Tiles {
    TileCode tile;
    TileCode left_right, top_bottom, point;
  };
  const Tiles tiles[] = {
      {kPlayer1Start, kPlayer2Start, kPlayer2Start, kPlayer2Start},
      {kPlayer2Start, kPlayer1Start, kPlayer1Start, kPlayer1Start},
      {kPlayer1Exit, kPlayer2Exit, kPlayer2Exit, kPlayer2Exit},
      {kPlayer2Exit, kPlayer1Exit, kPlayer1Exit, kPlayer1Exit},
      {24, 25, 24, 25},  // the laser emitters point left or right
      {25, 24, 25, 24},
      {18, 19, 18, 19},  // so do the growing walls
      {19, 18, 19, 18},
      {kGem, kGem, kGem, kGem},
  };
  for (const Tiles& t : tiles) {
    EXPECT_EQ(MirrorTile(MirrorMode::kOff, t.tile), t.tile);
    EXPECT_EQ(MirrorTile(MirrorMode::kLeftRight, t.tile), t.left_right) << int(t.tile);
    EXPECT_EQ(MirrorTile(MirrorMode::kTopBottom, t.tile), t.top_bottom) << int(t.tile);
    EXPECT_EQ(MirrorTile(MirrorMode::kPoint, t.tile), t.point) << int(t.tile);
  }
  MirrorMode mode = MirrorMode::kOff;
  std::vector<std::string> notes;
  for (int i = 0; i < 5; ++i, mode = NextMirrorMode(mode)) notes.push_back(MirrorNote(mode));
  EXPECT_EQ(notes,
            (std::vector<std::string>{"Mirror: off", "Mirror: left-right", "Mirror: top-bottom",
                                      "Mirror: point", "Mirror: off"}));
}

TEST(CellWriter, APatchHoldsEachChangedCellOnceWithItsFirstAndLastTile) {
  TACave cave;
  GridPort grid;
  CreateDefaultCave(cave, grid);
  CellWriter writer(cave);
  writer.Begin();
  PaintCell(writer, 3, 3, kGem);
  PaintCell(writer, 3, 3, kStone);  // the same cell again
  PaintCell(writer, 4, 4, kGem);
  PaintCell(writer, 4, 4, kSpace);  // back to what it was: no change
  PaintCell(writer, 5, 5, kSpace);  // changes nothing
  PaintCell(writer, 0, 5, kGem);    // the outer ring: never painted
  PaintCell(writer, 6, 2, kPlayer1Start);
  const CellPatch patch = writer.Finish();
  ASSERT_EQ(patch.cells.size(), 2u);
  EXPECT_EQ(patch.cells[0].x(), 3);
  EXPECT_EQ(patch.cells[0].before, kSpace);
  EXPECT_EQ(patch.cells[0].after, kStone);
  EXPECT_EQ(patch.cells[1].after, kPlayer1Start);
  EXPECT_EQ(patch.region, (CellRegion{3, 2, 7, 5}));
  EXPECT_EQ(patch.before.counts, (std::array<std::int32_t, 4>{0, 0, 0, 0}));
  EXPECT_EQ(patch.after.counts, (std::array<std::int32_t, 4>{1, 0, 0, 0}));
  EXPECT_EQ(patch.before.positions[0], 1);
  EXPECT_EQ(patch.after.positions[0], 6);
  EXPECT_EQ(cave.GemCount, 0);
  // The next patch starts afresh.
  writer.Begin();
  EXPECT_TRUE(writer.Finish().Empty());
}

// Walls the cave's edges as Apply does: through the writer, whose patch names every cell.
void Walled(TACave& cave) {
  CellWriter writer(cave);
  writer.Begin();
  DoCaveBounds(writer);
  writer.Finish();
}

TEST(DoCaveBounds, WallsOnlyTheEdgesOfTheRectangle) {
  TACave c;
  c.Cells.fill(kGem);
  c.MaxX = 10;
  c.MaxY = 20;
  Walled(c);
  for (int x = 0; x <= 10; ++x) {
    EXPECT_EQ(c.Cell(x, 0), kIronWall);
    EXPECT_EQ(c.Cell(x, 20), kIronWall);
  }
  for (int y = 0; y <= 20; ++y) {
    EXPECT_EQ(c.Cell(0, y), kIronWall);
    EXPECT_EQ(c.Cell(10, y), kIronWall);
  }
  EXPECT_EQ(c.Cell(11, 5), kGem);
  EXPECT_EQ(c.Cell(5, 5), kGem);
  EXPECT_EQ(c.Cell(5, 21), kGem);
}

TEST(DoCaveBounds, ASingleColumnOrCellBecomesWall) {
  TACave c;
  c.Cells.fill(kGem);
  c.MaxX = 0;
  c.MaxY = 7;
  Walled(c);
  for (int y = 0; y <= 7; ++y) EXPECT_EQ(c.Cell(0, y), kIronWall);
  EXPECT_EQ(c.Cell(0, 8), kGem);
  EXPECT_EQ(c.Cell(1, 0), kGem);

  c.MaxY = 0;
  c.Cell(0, 0) = kGem;
  Walled(c);
  EXPECT_EQ(c.Cell(0, 0), kIronWall);
}

TEST(PaintRuns, AnEditAndItsMirrorAreWrittenInOnePlace) {
  TACave base;
  GridPort grid;
  CreateDefaultCave(base, grid);
  base.MaxX = 20;
  base.MaxY = 10;
  struct Case {
    const char* name;
    std::vector<ColumnRun> runs;
    TileCode tile;
    MirrorMode mirror;
    std::vector<std::pair<Cell, TileCode>> expect;  // every cell that changed, with its tile
  };
  const std::vector<Case> cases = {
      {"off: the runs alone", {{3, 2, 3}}, 18, MirrorMode::kOff, {{{3, 2}, 18}, {{3, 3}, 18}}},
      {"left-right turns the growing wall",
       {{3, 2, 3}},
       18,
       MirrorMode::kLeftRight,
       {{{3, 2}, 18}, {{3, 3}, 18}, {{17, 2}, 19}, {{17, 3}, 19}}},
      {"a cell that is its own mirror keeps the tile painted",
       {{10, 2, 2}},
       18,
       MirrorMode::kLeftRight,
       {{{10, 2}, 18}}},
      {"top-bottom keeps the wall's side",
       {{3, 2, 2}},
       18,
       MirrorMode::kTopBottom,
       {{{3, 2}, 18}, {{3, 8}, 18}}},
      {"the border ring is never written", {{0, 0, 10}}, kGem, MirrorMode::kPoint, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TACave cave = base;
    CellWriter writer(cave);
    writer.Begin();
    EXPECT_EQ(PaintRuns(writer, c.runs, c.tile, c.mirror), !c.expect.empty());
    std::vector<std::pair<Cell, TileCode>> changed;
    for (const CellChange& run : writer.Finish().cells) {
      for (int k = 0; k < run.count; ++k) {
        const int index = run.index + k;
        changed.push_back({{index / kGridSide, index % kGridSide}, run.after});
      }
    }
    std::sort(changed.begin(), changed.end(), [](const auto& a, const auto& b) {
      return std::pair(a.first.x, a.first.y) < std::pair(b.first.x, b.first.y);
    });
    EXPECT_EQ(changed, c.expect);
  }
  // A player's start takes the other player's at the mirrored cell, each recorded.
  TACave cave = base;
  CellWriter writer(cave);
  const ColumnRun one{4, 5, 5};
  PaintRuns(writer, {&one, 1}, kPlayer1Start, MirrorMode::kPoint);
  EXPECT_EQ(cave.Cell(16, 5), kPlayer2Start);
  EXPECT_EQ(std::pair(cave.P1StartX, cave.P1StartY), std::pair(4, 5));
  EXPECT_EQ(std::pair(cave.P2StartX, cave.P2StartY), std::pair(16, 5));
}

// A run written at once leaves what writing its cells one by one leaves: the same cells,
// counts, patch and region, also over cells the same patch wrote before and with runs of
// mixed old tiles. Checked over many random caves and runs.
TEST(CellWriter, ARunWrittenAtOnceLeavesWhatOnePutPerCellLeaves) {
  std::mt19937 random(7);
  for (int round = 0; round < 300; ++round) {
    TACave cave = testing::MakeRandomCave(255, 255, static_cast<unsigned>(round));
    // Runs of one tile among the random ones, so both long and short runs occur.
    for (int k = 0; k < 40; ++k) {
      const int x = static_cast<int>(random() % 256);
      const int top = static_cast<int>(random() % 256);
      const int length = static_cast<int>(random() % 60);
      for (int y = top; y < std::min(256, top + length); ++y) cave.Cell(x, y) = kStone;
    }
    RecountTiles(cave);
    TACave each = cave;
    CellWriter at_once(cave);
    CellWriter one_by_one(each);
    at_once.Begin();
    one_by_one.Begin();
    for (int k = 0; k < 6; ++k) {
      const int x = static_cast<int>(random() % 256);
      const int top = static_cast<int>(random() % 256);
      const int bottom = std::min(255, top + static_cast<int>(random() % 200));
      const auto tile = static_cast<TileCode>(k % 2 == 0 ? kStone : random() % kTileCount);
      const bool changed = at_once.PutEach(x, top, bottom, tile);
      bool any = false;
      for (int y = top; y <= bottom; ++y) any = one_by_one.Put(x, y, tile) || any;
      ASSERT_EQ(changed, any);
    }
    ASSERT_EQ(at_once.Region(), one_by_one.Region());
    const CellPatch a = at_once.Finish();
    const CellPatch b = one_by_one.Finish();
    ASSERT_EQ(a.cells.size(), b.cells.size()) << round;
    for (std::size_t i = 0; i < a.cells.size(); ++i) {
      ASSERT_EQ(a.cells[i].index, b.cells[i].index);
      ASSERT_EQ(a.cells[i].before, b.cells[i].before);
      ASSERT_EQ(a.cells[i].after, b.cells[i].after);
      ASSERT_EQ(a.cells[i].count, b.cells[i].count);
    }
    ASSERT_TRUE(a.after == b.after);
    ASSERT_TRUE(cave.Cells == each.Cells);
  }
}

}  // namespace
}  // namespace cave
