// What makes one step of a cave's history, which steps merge, and when steps go.
#include "editor/edit_history.h"

#include <gtest/gtest.h>

#include "editor/cell_writer.h"

namespace cave {
namespace {

// Takes a step back (forward false) or does it again, as undo and redo do: through the writer.
void Restored(TACave& cave, const EditStep& step, bool forward) {
  CellWriter writer(cave);
  writer.Restore(step, forward);
}

TACave SmallCave() {
  TACave cave;
  cave.MaxX = 20;
  cave.MaxY = 20;
  cave.Name = "Small";
  return cave;
}

// A step of one cell from its tile now to another.
EditStep OneCell(TACave& cave, int x, int y, TileCode tile) {
  CellPatch patch;
  patch.before = FieldsOf(cave);
  patch.cells.push_back({static_cast<std::uint16_t>(x * kGridSide + y), cave.Cell(x, y), tile});
  patch.region = {x, y, x + 1, y + 1};
  cave.Cell(x, y) = tile;
  patch.after = FieldsOf(cave);
  return CellStep(std::move(patch));
}

// A step of one number field to a value.
EditStep SetTime(TACave& cave, std::int32_t value) {
  CaveFields before = FieldsOf(cave);
  cave.CaveTime = value;
  return FieldStep(2, std::move(before), FieldsOf(cave));
}

TEST(EditHistory, UndoAndRedoWalkTheStepsOfOneCave) {
  TACave cave = SmallCave();
  const TACave start = cave;
  EditHistory history;
  history.Record(3, OneCell(cave, 2, 2, kGem));
  history.Record(3, SetTime(cave, 50));
  history.Record(3, OneCell(cave, 2, 2, kStone));
  const TACave end = cave;
  ASSERT_EQ(history.UndoCount(3), 3u);
  while (const EditStep* step = history.Undo(3)) Restored(cave, *step, false);
  EXPECT_TRUE(cave == start);
  while (const EditStep* step = history.Redo(3)) Restored(cave, *step, true);
  EXPECT_TRUE(cave == end);
  EXPECT_EQ(history.UndoCount(4), 0u);  // another slot's cave has its own
  EXPECT_EQ(history.Undo(4), nullptr);
}

TEST(EditHistory, EditsOfOneFieldInARowMergeAndAChangeBackLeavesNoStep) {
  TACave cave = SmallCave();
  cave.CaveTime = 10;
  EditHistory history;
  history.Record(0, SetTime(cave, 20));
  history.Record(0, SetTime(cave, 30));
  ASSERT_EQ(history.UndoCount(0), 1u);
  const EditStep* step = history.Undo(0);
  Restored(cave, *step, false);
  EXPECT_EQ(cave.CaveTime, 10);
  history.Redo(0);
  cave.CaveTime = 30;

  // After an undo and redo the next edit of the field is a step of its own.
  history.Record(0, SetTime(cave, 40));
  EXPECT_EQ(history.UndoCount(0), 2u);
  // Another step between two edits of one field keeps them apart.
  history.Record(0, OneCell(cave, 3, 3, kGem));
  history.Record(0, SetTime(cave, 50));
  EXPECT_EQ(history.UndoCount(0), 4u);
  // Back to the value before: the merged step goes, the steps before it stay.
  history.Record(0, SetTime(cave, 40));
  EXPECT_EQ(history.UndoCount(0), 3u);
  // A step that changes nothing is no step.
  history.Record(0, SetTime(cave, 40));
  EXPECT_EQ(history.UndoCount(0), 3u);
}

TEST(EditHistory, ANewStepDropsWhatCouldBeRedoneButAnEmptyOneDoesNot) {
  TACave cave = SmallCave();
  EditHistory history;
  history.Record(1, OneCell(cave, 2, 2, kGem));
  history.Record(1, OneCell(cave, 3, 3, kGem));
  Restored(cave, *history.Undo(1), false);
  history.Record(1, SetTime(cave, cave.CaveTime));  // changes nothing
  EXPECT_EQ(history.RedoCount(1), 1u);
  history.Record(1, OneCell(cave, 4, 4, kGem));
  EXPECT_EQ(history.RedoCount(1), 0u);
  EXPECT_EQ(history.UndoCount(1), 2u);
}

TEST(EditHistory, DropAndClearForgetStepsAndTheirMemory) {
  TACave cave = SmallCave();
  EditHistory history;
  history.Record(1, OneCell(cave, 2, 2, kGem));
  history.Record(2, OneCell(cave, 3, 3, kGem));
  history.Undo(2);
  EXPECT_GT(history.Bytes(), 0u);
  history.Drop(2);
  EXPECT_EQ(history.UndoCount(2) + history.RedoCount(2), 0u);
  EXPECT_EQ(history.UndoCount(1), 1u);
  history.Clear();
  EXPECT_EQ(history.UndoCount(1), 0u);
  EXPECT_EQ(history.Bytes(), 0u);
}

TEST(EditHistory, PastItsBudgetTheOldestStepsOfTheSetGoFirst) {
  TACave a = SmallCave();
  TACave b = SmallCave();
  TACave changed = a;
  changed.Cell(1, 1) = kGem;
  const std::size_t whole = WholeStep(a, changed).Bytes();
  EditHistory history(whole * 3 + whole / 2);  // room for three whole steps
  history.Record(0, WholeStep(a, changed));    // the oldest
  history.Record(1, WholeStep(b, changed));
  history.Record(0, WholeStep(changed, a));
  EXPECT_EQ(history.UndoCount(0) + history.UndoCount(1), 3u);
  history.Record(1, WholeStep(changed, b));
  EXPECT_LE(history.Bytes(), whole * 3 + whole / 2);
  EXPECT_EQ(history.UndoCount(0), 1u);  // slot 0's first step went
  EXPECT_EQ(history.UndoCount(1), 2u);
  // What is left still undoes to where it began.
  TACave now = a;
  Restored(now, *history.Undo(0), false);
  EXPECT_TRUE(now == changed);
  // A single step larger than the budget is kept: it is the newest.
  EditHistory tiny(16);
  tiny.Record(5, WholeStep(a, changed));
  EXPECT_EQ(tiny.UndoCount(5), 1u);
}

TEST(EditHistory, AStateComesBackOnlyWithItsSteps) {
  TACave cave = SmallCave();
  TACave changed = cave;
  changed.Cell(1, 1) = kGem;
  const std::size_t whole = WholeStep(cave, changed).Bytes();
  EditHistory history(whole * 2 + whole / 2);  // room for two whole steps
  const std::uint64_t start = history.State(0);
  history.Record(0, WholeStep(cave, changed));
  const std::uint64_t first = history.State(0);
  EXPECT_NE(first, start);
  history.Record(0, SetTime(changed, 5));
  history.Undo(0);
  EXPECT_EQ(history.State(0), first);
  history.Redo(0);
  history.Undo(0);
  // An edit of one field merges into its step and is a new state.
  history.Record(0, SetTime(changed, 7));
  const std::uint64_t seven = history.State(0);
  history.Record(0, SetTime(changed, 8));
  EXPECT_NE(history.State(0), seven);
  // Steps trimmed from the bottom: undoing all that is left comes back to the state the
  // first step led to, never to the start.
  history.Record(0, WholeStep(changed, cave));
  history.Record(0, WholeStep(cave, changed));
  ASSERT_LT(history.UndoCount(0), 4u);
  while (history.Undo(0) != nullptr) {
  }
  EXPECT_NE(history.State(0), start);
  EXPECT_EQ(history.State(0), first);
  // A dropped history starts from a state of its own.
  history.Drop(0);
  EXPECT_NE(history.State(0), start);
  EXPECT_NE(history.State(1), history.State(0));
}

TEST(EditHistory, AWholeStepGivesBackCellsOutsideTheRectangle) {
  TACave cave = SmallCave();
  cave.Cell(30, 30) = kStone;  // outside the 21 x 21 rectangle
  const TACave before = cave;
  cave.MaxX = 12;
  EditStep step = WholeStep(before, cave);
  cave.Cell(30, 30) = kGem;  // another cave was decoded into the memory meanwhile
  Restored(cave, step, false);
  EXPECT_TRUE(cave == before);
}

}  // namespace
}  // namespace cave
