// A whole cave put in through the cell writer: the cave it leaves is the one plain
// assignment gives, and the step and change it hands back are a whole-cave step's.
#include <gtest/gtest.h>

#include <random>

#include "editor/cell_writer.h"
#include "editor/edit_step.h"

namespace cave {
namespace {

// A cave of random size, fields and counts (which need not match its cells). Its cells are
// long runs of a few tiles, so that two such caves share many cells and differ in others.
TACave RandomCave(std::mt19937& random, int columns, int rows) {
  TACave cave;
  auto number = [&](int most) { return std::uniform_int_distribution<int>(0, most)(random); };
  const TileCode tiles[] = {kSpace, kIronWall, kGem, kStone, kFirstSkull};
  for (int i = 0; i < kGridCells;) {
    const int run = 1 + number(600);
    const TileCode tile = tiles[number(4)];
    for (int k = 0; k < run && i < kGridCells; ++k) cave.Cells[std::size_t(i++)] = tile;
  }
  cave.Name = "Cave " + std::to_string(number(3));
  cave.MaxX = static_cast<std::uint8_t>(columns - 1);
  cave.MaxY = static_cast<std::uint8_t>(rows - 1);
  for (std::int32_t* field : PositionFields(cave)) *field = number(255);
  for (std::int32_t* field : ValueFields(cave)) *field = number(999);
  cave.CounterMode = static_cast<std::uint8_t>(number(1));
  cave.CaveKind = static_cast<std::uint8_t>(number(2));
  cave.StoneCount = number(5000);
  cave.GemCount = number(5000);
  cave.SkullCount = number(5000);
  cave.GhostCount = number(5000);
  return cave;
}

// The smallest region holding every cell that differs, found one cell at a time.
CellRegion Differing(const TACave& a, const TACave& b) {
  CellRegion region{kGridSide, kGridSide, 0, 0};
  for (int x = 0; x < kGridSide; ++x) {
    for (int y = 0; y < kGridSide; ++y) {
      if (a.Cell(x, y) == b.Cell(x, y)) continue;
      region = {std::min(region.left, x), std::min(region.top, y), std::max(region.right, x + 1),
                std::max(region.bottom, y + 1)};
    }
  }
  return region.empty() ? CellRegion{} : region;
}

TEST(WholeReplace, LeavesTheCaveThatPlainAssignmentGivesWithAWholeStep) {
  struct Size {
    int columns, rows;
  };
  const Size sizes[] = {{256, 256}, {10, 10}, {40, 22}, {256, 130}, {1, 256}};
  std::mt19937 random(20240611);
  for (int trial = 0; trial < 40; ++trial) {
    SCOPED_TRACE(trial);
    const Size from = sizes[std::size_t(trial) % std::size(sizes)];
    Size to = sizes[std::size_t(trial / 3) % std::size(sizes)];
    const TACave old = RandomCave(random, from.columns, from.rows);
    TACave next = RandomCave(random, to.columns, to.rows);
    if (trial % 4 == 0) {
      // Mostly the same cave: a few cells and one field differ.
      next = old;
      to = from;
      for (int k = 0; k < 1 + trial % 7; ++k)
        next.Cells[std::uniform_int_distribution<std::size_t>(0, kGridCells - 1)(random)] = kGem;
      next.Delayer = old.Delayer + 1;
    }
    TACave assigned = old;
    assigned = next;

    TACave cave = old;
    CellWriter writer(cave);
    const WholeWrite written = writer.ReplaceWhole(next, "Reset");
    EXPECT_TRUE(cave == assigned);

    // The step is the one a whole-cave step of the history holds.
    const EditStep plain = WholeStep(old, next, "Reset");
    const EditStep& step = written.step;
    EXPECT_EQ(step.kind, StepKind::kWhole);
    EXPECT_EQ(step.what, "Reset");
    EXPECT_TRUE(*step.grid_before == old.Cells);
    EXPECT_TRUE(*step.grid_after == next.Cells);
    EXPECT_EQ(step.region, plain.region);
    EXPECT_TRUE(step.before == FieldsOf(old));
    EXPECT_TRUE(step.after == FieldsOf(next));

    const StepChange& change = written.change;
    EXPECT_EQ(change.cause, ChangeCause::kReplace);
    EXPECT_TRUE(change.whole);
    EXPECT_EQ(change.region, Differing(old, next));
    EXPECT_EQ(change.resized, from.columns != to.columns || from.rows != to.rows);
    EXPECT_EQ(change.name, old.Name != next.Name);
    EXPECT_TRUE(change.fields);  // at least Delayer or the size differs in every trial
    EXPECT_TRUE(writer.Finish().Empty());

    // The history takes it back and does it again exactly.
    writer.Restore(step, false);
    EXPECT_TRUE(cave == old);
    writer.Restore(step, true);
    EXPECT_TRUE(cave == next);
  }
}

TEST(WholeReplace, TheSameCaveWritesNothing) {
  std::mt19937 random(7);
  TACave cave = RandomCave(random, 256, 256);
  const TACave same = cave;
  CellWriter writer(cave);
  const WholeWrite written = writer.ReplaceWhole(same);
  EXPECT_TRUE(cave == same);
  EXPECT_TRUE(written.change.region.empty());
  EXPECT_FALSE(written.change.resized || written.change.fields || written.change.name);
  EXPECT_TRUE(written.step.Empty());
}

}  // namespace
}  // namespace cave
