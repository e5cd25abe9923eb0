#include <gtest/gtest.h>

#include "exchange/cave_set_file.h"
#include "tests/session/session_fixture.h"

namespace cave {
namespace {

namespace fs = std::filesystem;
using testing::CaveSessionTest;

TEST_F(CaveSessionTest, StartUpStoresTheDefaultCaveInSlotZero) {
  EXPECT_EQ(view_.entries, std::vector<std::string>{"Default"});
  EXPECT_EQ(view_.selected, 0);
  EXPECT_EQ(session_.Set().CurrentIndex(), 0);
  EXPECT_EQ(SlotFile(0).size(), 1842u);
  EXPECT_EQ(view_.status, (std::vector<std::string>{"Cave NO. in List: 0", "Cave NO. on HDD: 0",
                                                    "Cave Size in Bytes: 1842"}));
  EXPECT_EQ(view_.columns, 256);
  EXPECT_GE(view_.props_shown, 1);
}

TEST_F(CaveSessionTest, AddInsertsAfterTheSelectedEntryUpTo254) {
  AddNamed("AB");
  EXPECT_EQ(view_.entries, (std::vector<std::string>{"Default", "A", "B"}));
  EXPECT_EQ(view_.selected, 2);
  EXPECT_EQ(session_.Set().CurrentIndex(), 2);
  EXPECT_EQ(Slots(), (std::vector<int>{0, 1, 2}));
  // A stored before B was added; B is stored at its next store.
  EXPECT_EQ(StoredCave(1).Name, "A");

  Click(0);
  session_.Add();  // after the first entry: the others move one place back
  EXPECT_EQ(Slots(), (std::vector<int>{0, 3, 1, 2}));
  EXPECT_EQ(session_.Set().Selected(), 1);
  EXPECT_EQ(StoredCave(2).Name, "B");

  while (session_.Set().Entries().size() < 254) session_.Add();
  const std::vector<std::string> full = session_.Set().Entries();
  session_.Add();
  EXPECT_EQ(session_.Set().Entries().size(), 254u);
  EXPECT_EQ(session_.Set().Entries(), full);
  EXPECT_FALSE(session_.Set().Store().Slots().SlotUsed(254));
  EXPECT_FALSE(session_.Set().Store().Slots().SlotUsed(255));
}

TEST_F(CaveSessionTest, DeleteFreesTheSlotAndLoadsTheNeighbour) {
  AddNamed("ABC");  // slots 0..3
  Click(2);         // B
  session_.Delete();
  EXPECT_EQ(dialogs_.questions.back(), kDeleteQuestion);
  EXPECT_EQ(Slots(), (std::vector<int>{0, 1, 3}));
  EXPECT_EQ(session_.Set().Selected(), 2);
  EXPECT_EQ(session_.Set().Cave().Name, "C");
  EXPECT_EQ(session_.Set().CurrentIndex(), 2);
  // The lowest free slot is given out next, and its old file is overwritten.
  session_.Add();
  EXPECT_EQ(SlotAt(3), 2);
  EXPECT_EQ(StoredCave(2).Name, "Default");

  // Deleting the last entry selects the one before it.
  session_.Delete();
  EXPECT_EQ(session_.Set().Selected(), 2);
  EXPECT_EQ(session_.Set().Cave().Name, "C");

  // No answers No: nothing changes.
  dialogs_.answers = {false};
  session_.Delete();
  EXPECT_EQ(session_.Set().Entries().size(), 3u);
}

TEST_F(CaveSessionTest, DeleteOfTheOnlyEntryAsksAndDoesNothing) {
  session_.Delete();
  EXPECT_EQ(dialogs_.questions, std::vector<std::string>{kDeleteQuestion});
  EXPECT_EQ(session_.Set().Entries().size(), 1u);
  EXPECT_EQ(Slots(), std::vector<int>{0});
}

TEST_F(CaveSessionTest, DraggingTheFirstEntryToTheEndMovesItsSlotAlong) {
  session_.NameLeft("A");
  AddNamed("BCD");
  ASSERT_EQ(Slots(), (std::vector<int>{0, 1, 2, 3}));
  session_.SelectByPointer(0);
  session_.CaveListMouseDown();
  for (int q : {1, 2, 3}) {
    session_.SelectByPointer(q);
    session_.CaveListMouseMove(true);
  }
  session_.CaveListMouseUp();
  EXPECT_EQ(session_.Set().Entries(), (std::vector<std::string>{"B", "C", "D", "A"}));
  EXPECT_EQ(Slots(), (std::vector<int>{1, 2, 3, 0}));
  EXPECT_EQ(session_.Set().Cave().Name, "A");
  EXPECT_EQ(session_.Set().CurrentIndex(), 3);
  EXPECT_EQ(view_.entries, session_.Set().Entries());
  // A move with the button up ends the drag: later moves change nothing.
  session_.CaveListMouseMove(false);
  session_.SelectByPointer(0);
  session_.CaveListMouseMove(true);
  EXPECT_EQ(Slots(), (std::vector<int>{1, 2, 3, 0}));
}

TEST_F(CaveSessionTest, AClickStoresTheCurrentCaveAndLoadsTheChosenOne) {
  AddNamed("A");
  session_.EditedCave().Cell(5, 5) = kStone;  // not stored yet
  Click(0);
  EXPECT_EQ(StoredCave(1).Cell(5, 5), kStone);
  EXPECT_EQ(session_.Set().Cave().Name, "Default");
  EXPECT_EQ(session_.Set().Cave().Cell(5, 5), kSpace);
  // A right press and release leaves the selection alone and reloads the same cave.
  session_.EditedCave().Cell(6, 6) = kGem;
  session_.CaveListMouseDown();
  session_.CaveListMouseUp();
  EXPECT_EQ(session_.Set().Selected(), 0);
  EXPECT_EQ(session_.Set().Cave().Cell(6, 6), kGem);
  EXPECT_EQ(session_.Set().Cave().GemCount, 1);
}

TEST_F(CaveSessionTest, TheKeyboardMovesLikeAPressAndRelease) {
  AddNamed("A");
  session_.EditedCave().Cell(5, 5) = kStone;
  session_.SwitchTo(0);
  EXPECT_EQ(StoredCave(1).Cell(5, 5), kStone);
  EXPECT_EQ(session_.Set().Selected(), 0);
  EXPECT_EQ(session_.Set().CurrentIndex(), 0);
  EXPECT_EQ(session_.Set().Cave().Name, "Default");
}

TEST_F(CaveSessionTest, TheRadioButtonsAreTakenAtEveryStore) {
  AddNamed("A");
  session_.ModesChosen({1, 2});  // the user picks "Generic" and "Survivor" for A
  Click(0);
  EXPECT_EQ(StoredCave(1).CounterMode, 1);
  EXPECT_EQ(StoredCave(1).CaveKind, 2);
  EXPECT_EQ(view_.counter_mode, 0);  // the panel shows cave 0's again
  Click(1);
  EXPECT_EQ(view_.counter_mode, 1);
  EXPECT_EQ(view_.cave_kind, 2);
  // Reset keeps what the panel shows.
  session_.Reset();
  EXPECT_EQ(dialogs_.questions.back(), kResetQuestion);
  EXPECT_EQ(StoredCave(1).Name, "Default");
  EXPECT_EQ(StoredCave(1).CounterMode, 1);
  EXPECT_EQ(view_.entries[1], "Default");
}

TEST_F(CaveSessionTest, ReloadDropsTheChangesSinceTheLastStore) {
  session_.EditedCave().Cell(4, 4) = kGem;
  dialogs_.answers = {false};
  session_.Reload();
  EXPECT_EQ(session_.Set().Cave().Cell(4, 4), kGem);
  session_.Reload();
  EXPECT_EQ(dialogs_.questions.back(), kReloadQuestion);
  EXPECT_EQ(session_.Set().Cave().Cell(4, 4), kSpace);
}

TEST_F(CaveSessionTest, NewStartsOverAndLeavesOtherFilesOnDisk) {
  AddNamed("AB");
  const Bytes b_file = SlotFile(1);
  session_.NewSet();
  EXPECT_EQ(dialogs_.questions.back(),
            "Are you sure to Erase this set?\rAll unsaved changes will be lost.");
  EXPECT_EQ(session_.Set().Entries(), std::vector<std::string>{"Default"});
  EXPECT_EQ(Slots(), std::vector<int>{0});
  EXPECT_EQ(SlotFile(1), b_file);
  EXPECT_TRUE(fs::exists(session_.Set().Store().SlotFilePath(2)));
}

TEST_F(CaveSessionTest, ApplyResizesWallsAndRecounts) {
  TACave& cave = session_.EditedCave();
  cave.Cell(25, 5) = kGem;
  cave.Cell(20, 5) = kGem;
  RecountTiles(cave);
  session_.Apply("Smaller", "20", "10");
  EXPECT_EQ(cave.MaxX, 20);
  EXPECT_EQ(cave.MaxY, 10);
  EXPECT_EQ(view_.columns, 21);
  EXPECT_EQ(view_.rows, 11);
  EXPECT_EQ(cave.Cell(20, 5), kIronWall);
  EXPECT_EQ(cave.Cell(7, 10), kIronWall);
  // The gems under the new wall and outside the cave no longer count.
  EXPECT_EQ(cave.GemCount, 0);
  EXPECT_EQ(session_.Set().Entries()[0], "Smaller");
  EXPECT_EQ(cave.Name, "Smaller");
  // A size of 256 or more is ignored; the other is still taken.
  session_.Apply("Smaller", "30", "300");
  EXPECT_EQ(cave.MaxX, 30);
  EXPECT_EQ(cave.MaxY, 10);
  EXPECT_EQ(cave.Cell(20, 5), kIronWall);  // the former border stays
  EXPECT_EQ(cave.GemCount, 1);             // the gem at (25, 5) is back inside
}

}  // namespace
}  // namespace cave
