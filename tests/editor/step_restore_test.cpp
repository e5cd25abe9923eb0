// The cell writer takes a step back and does it again, and says what that changed.
#include <gtest/gtest.h>

#include "editor/cell_writer.h"
#include "editor/edit_step.h"

namespace cave {
namespace {

TACave Fresh() {
  TACave cave;
  GridPort grid;
  CreateDefaultCave(cave, grid);
  return cave;
}

TEST(StepRestore, ACellStepAcrossAColumnEndComesBackExactlyWithItsRegion) {
  TACave cave = Fresh();
  const TACave start = cave;
  CellWriter writer(cave);
  writer.Begin();
  writer.PutRun(5, 250, 255, kGem);  // down to the foot of column 5
  writer.PutRun(6, 0, 3, kGem);      // and on at the top of column 6: one run in memory
  const EditStep step = CellStep(writer.Finish());
  const TACave painted = cave;

  CellWriter back(cave);
  StepChange change = back.Restore(step, false);
  EXPECT_TRUE(cave == start);
  EXPECT_EQ(change.region, (CellRegion{5, 0, 7, 256}));
  EXPECT_FALSE(change.whole || change.resized || change.fields || change.name);
  EXPECT_FALSE(change.modes.has_value());
  change = back.Restore(step, true);
  EXPECT_TRUE(cave == painted);
  // Nothing is left over for a Finish.
  EXPECT_TRUE(back.Finish().Empty());
}

TEST(StepRestore, FieldsSizeNameAndModesAreEachToldApart) {
  TACave cave = Fresh();
  CaveFields before = FieldsOf(cave);
  cave.Name = "Other";
  EditStep name = FieldStep(kNameFieldKey, before, FieldsOf(cave));
  CellWriter writer(cave);
  StepChange change = writer.Restore(name, false);
  EXPECT_TRUE(change.name);
  EXPECT_TRUE(change.fields);
  EXPECT_EQ(cave.Name, "Default");

  const TACave small = cave;
  TACave large = cave;
  large.MaxX = 100;
  large.Cell(90, 10) = kStone;
  const EditStep whole = WholeStep(small, large);
  change = writer.Restore(whole, true);
  EXPECT_TRUE(change.whole && change.resized);
  EXPECT_EQ(cave.Cell(90, 10), kStone);
  EXPECT_EQ(cave.MaxX, 100);

  const EditStep modes = ModesStep({0, 1}, {1, 2}, cave);
  change = writer.Restore(modes, true);
  ASSERT_TRUE(change.modes.has_value());
  EXPECT_EQ(*change.modes, (PanelModes{1, 2}));
  change = writer.Restore(modes, false);
  EXPECT_EQ(*change.modes, (PanelModes{0, 1}));
  EXPECT_FALSE(change.fields);
}

}  // namespace
}  // namespace cave
