#include "window/cave_session.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/file_io.h"
#include "exchange/cave_set_file.h"
#include "tests/support/fixtures.h"
#include "tests/support/temp_dir.h"
#include "tests/window/fakes.h"

namespace cave {
namespace {

namespace fs = std::filesystem;
using testing::FakeSessionView;
using testing::ScriptedDialogs;
using testing::TempDir;

class CaveSessionTest : public ::testing::Test {
 protected:
  CaveSessionTest() {
    fs::create_directory(dir_.path() / "Temporary");
    fs::create_directory(dir_.path() / "Output");
    view_.cave = &session_.Cave();
    session_.StartUp();
  }

  std::uint8_t SlotAt(int position) { return session_.Store().Slots()[position]; }
  Bytes SlotFile(int slot) {
    return ReadWholeFile(session_.Store().SlotFilePath(static_cast<std::uint8_t>(slot)));
  }
  // The cave a slot's file holds.
  TACave StoredCave(int slot) {
    TACave cave;
    ProgressPort progress;
    EXPECT_EQ(ReadCaveRecord(SlotFile(slot), cave, progress), RecordRead::kRead);
    return cave;
  }
  std::vector<int> Slots() {
    std::vector<int> slots;
    for (int p = 0; p < static_cast<int>(session_.Entries().size()); ++p)
      slots.push_back(SlotAt(p));
    return slots;
  }
  // Adds caves named by the letters, each with a gem at (column, 1) to tell them apart.
  void AddNamed(const std::string& names) {
    for (char name : names) {
      session_.Add();
      session_.NameLeft(std::string(1, name));
      session_.Cave().Cell(3 + session_.Selected(), 1) = kGem;
    }
  }
  void Click(int position) {
    session_.SelectByPointer(position);
    session_.CaveListMouseDown();
    session_.CaveListMouseUp();
  }
  std::string OutputPath(const std::string& name) {
    return (dir_.path() / "Output" / name).string();
  }

  TempDir dir_;
  FakeSessionView view_;
  ScriptedDialogs dialogs_;
  CaveSession session_{dir_.base(), view_, dialogs_};
};

TEST_F(CaveSessionTest, StartUpStoresTheDefaultCaveInSlotZero) {
  EXPECT_EQ(view_.entries, std::vector<std::string>{"Default"});
  EXPECT_EQ(view_.selected, 0);
  EXPECT_EQ(session_.CurrentIndex(), 0);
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
  EXPECT_EQ(session_.CurrentIndex(), 2);
  EXPECT_EQ(Slots(), (std::vector<int>{0, 1, 2}));
  // A stored before B was added; B is stored at its next store.
  EXPECT_EQ(StoredCave(1).Name, "A");

  Click(0);
  session_.Add();  // after the first entry: the others move one place back
  EXPECT_EQ(Slots(), (std::vector<int>{0, 3, 1, 2}));
  EXPECT_EQ(session_.Selected(), 1);
  EXPECT_EQ(StoredCave(2).Name, "B");

  while (session_.Entries().size() < 254) session_.Add();
  const std::vector<std::string> full = session_.Entries();
  session_.Add();
  EXPECT_EQ(session_.Entries().size(), 254u);
  EXPECT_EQ(session_.Entries(), full);
  EXPECT_FALSE(session_.Store().Slots().SlotUsed(254));
  EXPECT_FALSE(session_.Store().Slots().SlotUsed(255));
}

TEST_F(CaveSessionTest, DeleteFreesTheSlotAndLoadsTheNeighbour) {
  AddNamed("ABC");  // slots 0..3
  Click(2);         // B
  session_.Delete();
  EXPECT_EQ(dialogs_.questions.back(), kDeleteQuestion);
  EXPECT_EQ(Slots(), (std::vector<int>{0, 1, 3}));
  EXPECT_EQ(session_.Selected(), 2);
  EXPECT_EQ(session_.Cave().Name, "C");
  EXPECT_EQ(session_.CurrentIndex(), 2);
  // The lowest free slot is given out next, and its old file is overwritten.
  session_.Add();
  EXPECT_EQ(SlotAt(3), 2);
  EXPECT_EQ(StoredCave(2).Name, "Default");

  // Deleting the last entry selects the one before it.
  session_.Delete();
  EXPECT_EQ(session_.Selected(), 2);
  EXPECT_EQ(session_.Cave().Name, "C");

  // No answers No: nothing changes.
  dialogs_.answers = {false};
  session_.Delete();
  EXPECT_EQ(session_.Entries().size(), 3u);
}

TEST_F(CaveSessionTest, DeleteOfTheOnlyEntryAsksAndDoesNothing) {
  session_.Delete();
  EXPECT_EQ(dialogs_.questions, std::vector<std::string>{kDeleteQuestion});
  EXPECT_EQ(session_.Entries().size(), 1u);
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
  EXPECT_EQ(session_.Entries(), (std::vector<std::string>{"B", "C", "D", "A"}));
  EXPECT_EQ(Slots(), (std::vector<int>{1, 2, 3, 0}));
  EXPECT_EQ(session_.Cave().Name, "A");
  EXPECT_EQ(session_.CurrentIndex(), 3);
  EXPECT_EQ(view_.entries, session_.Entries());
  // A move with the button up ends the drag: later moves change nothing.
  session_.CaveListMouseMove(false);
  session_.SelectByPointer(0);
  session_.CaveListMouseMove(true);
  EXPECT_EQ(Slots(), (std::vector<int>{1, 2, 3, 0}));
}

TEST_F(CaveSessionTest, AClickStoresTheCurrentCaveAndLoadsTheChosenOne) {
  AddNamed("A");
  session_.Cave().Cell(5, 5) = kStone;  // not stored yet
  Click(0);
  EXPECT_EQ(StoredCave(1).Cell(5, 5), kStone);
  EXPECT_EQ(session_.Cave().Name, "Default");
  EXPECT_EQ(session_.Cave().Cell(5, 5), kSpace);
  // A right press and release leaves the selection alone and reloads the same cave.
  session_.Cave().Cell(6, 6) = kGem;
  session_.CaveListMouseDown();
  session_.CaveListMouseUp();
  EXPECT_EQ(session_.Selected(), 0);
  EXPECT_EQ(session_.Cave().Cell(6, 6), kGem);
  EXPECT_EQ(session_.Cave().GemCount, 1);
}

TEST_F(CaveSessionTest, TheKeyboardMovesLikeAPressAndRelease) {
  AddNamed("A");
  session_.Cave().Cell(5, 5) = kStone;
  session_.SelectByKeyboard(0);
  EXPECT_EQ(StoredCave(1).Cell(5, 5), kStone);
  EXPECT_EQ(session_.Selected(), 0);
  EXPECT_EQ(session_.CurrentIndex(), 0);
  EXPECT_EQ(session_.Cave().Name, "Default");
}

TEST_F(CaveSessionTest, TheRadioButtonsAreTakenAtEveryStore) {
  AddNamed("A");
  view_.counter_mode = 1;  // the user picks "Generic" for A
  view_.cave_kind = 2;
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
  session_.Cave().Cell(4, 4) = kGem;
  dialogs_.answers = {false};
  session_.Reload();
  EXPECT_EQ(session_.Cave().Cell(4, 4), kGem);
  session_.Reload();
  EXPECT_EQ(dialogs_.questions.back(), kReloadQuestion);
  EXPECT_EQ(session_.Cave().Cell(4, 4), kSpace);
}

TEST_F(CaveSessionTest, NewStartsOverAndLeavesOtherFilesOnDisk) {
  AddNamed("AB");
  const Bytes b_file = SlotFile(1);
  session_.NewSet();
  EXPECT_EQ(dialogs_.questions.back(),
            "Are you sure to Erase this set?\rAll unsaved changes will be lost.");
  EXPECT_EQ(session_.Entries(), std::vector<std::string>{"Default"});
  EXPECT_EQ(Slots(), std::vector<int>{0});
  EXPECT_EQ(SlotFile(1), b_file);
  EXPECT_TRUE(fs::exists(session_.Store().SlotFilePath(2)));
}

TEST_F(CaveSessionTest, ApplyResizesWallsAndRecounts) {
  TACave& cave = session_.Cave();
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
  EXPECT_EQ(session_.Entries()[0], "Smaller");
  EXPECT_EQ(cave.Name, "Smaller");
  // A size of 256 or more is ignored; the other is still taken.
  session_.Apply("Smaller", "30", "300");
  EXPECT_EQ(cave.MaxX, 30);
  EXPECT_EQ(cave.MaxY, 10);
  EXPECT_EQ(cave.Cell(20, 5), kIronWall);  // the former border stays
  EXPECT_EQ(cave.GemCount, 1);             // the gem at (25, 5) is back inside
}

TEST_F(CaveSessionTest, SaveNewLoadGivesBackTheSameCavesNamesAndOrder) {
  session_.NameLeft("First");
  AddNamed("XYZ");
  Click(1);
  session_.Delete();  // slots now run 0, 2, 3
  session_.Add();
  session_.NameLeft("Last");
  session_.Cave().Cell(9, 9) = kStone;
  const std::vector<std::string> names = {"First", "Y", "Last", "Z"};

  dialogs_.save_names = {OutputPath("set.cav")};
  session_.Save();
  ASSERT_TRUE(dialogs_.messages.empty());
  EXPECT_EQ(view_.progress_max, 4);
  EXPECT_EQ(view_.progress_value, 3);

  session_.NewSet();
  dialogs_.open_names = {OutputPath("set.cav")};
  session_.Load();
  EXPECT_EQ(session_.Entries(), names);
  EXPECT_EQ(Slots(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(session_.Cave().Name, "First");
  EXPECT_EQ(session_.CurrentIndex(), 0);
  Click(2);
  EXPECT_EQ(session_.Cave().Cell(9, 9), kStone);
  EXPECT_EQ(session_.Cave().StoneCount, 1);
}

TEST_F(CaveSessionTest, LoadRefusesWhatIsNoSetAndChangesNothing) {
  AddNamed("A");
  WriteWholeFile(OutputPath("v1.cav"), Bytes{'1', 'A', '$', 'x', 13});
  dialogs_.open_names = {OutputPath("missing.cav"), OutputPath("v1.cav"), std::nullopt};
  session_.Load();
  session_.Load();
  session_.Load();
  EXPECT_EQ(dialogs_.messages,
            (std::vector<std::string>{"Invalid File Name", "It is Not a Quarrion 2 Cave Set"}));
  EXPECT_EQ(session_.Entries().size(), 2u);
  EXPECT_EQ(session_.Cave().Name, "A");
}

TEST_F(CaveSessionTest, ADeclinedDamagedCaveNeverOverwritesAnother) {
  AddNamed("AB");  // positions 0, 1, 2 in slots 0, 1, 2; B is current
  session_.Cave().Cell(7, 7) = kStone;
  WriteWholeFile(session_.Store().SlotFilePath(1), Bytes{'j', 'u', 'n', 'k'});
  dialogs_.answers = {false};
  Click(1);  // B is stored, A's file is damaged and the user says No
  EXPECT_EQ(dialogs_.questions.back(), kDamagedQuestion);
  // The selection goes back to B, whose cave is still in memory.
  EXPECT_EQ(session_.Selected(), 2);
  EXPECT_EQ(session_.CurrentIndex(), 2);
  EXPECT_EQ(view_.selected, 2);
  Click(0);  // the next store writes B into B's own slot
  EXPECT_EQ(StoredCave(2).Name, "B");
  EXPECT_EQ(StoredCave(2).Cell(7, 7), kStone);
  EXPECT_EQ(SlotFile(1), (Bytes{'j', 'u', 'n', 'k'}));
}

TEST_F(CaveSessionTest, AfterDeleteADeclinedDamagedCaveIsNotStoredOver) {
  AddNamed("AB");
  Click(1);  // A
  WriteWholeFile(session_.Store().SlotFilePath(2), Bytes{'j', 'u', 'n', 'k'});
  dialogs_.answers = {true, false};
  session_.Delete();  // B, now at position 1, is damaged: No
  EXPECT_EQ(session_.Selected(), 1);
  EXPECT_EQ(session_.CurrentIndex(), 1);
  EXPECT_FALSE(session_.OwnerSlot().has_value());
  // The entry keeps its own name; the deleted cave still in memory lends it none.
  EXPECT_EQ(session_.Entries(), (std::vector<std::string>{"Default", "B"}));
  session_.NameLeft("Renamed");
  EXPECT_EQ(session_.Entries()[1], "B");
  // Moving away stores nothing over the damaged file; Save keeps its bytes too.
  Click(0);
  EXPECT_EQ(SlotFile(2), (Bytes{'j', 'u', 'n', 'k'}));
  dialogs_.answers = {false};
  Click(1);
  EXPECT_EQ(session_.Selected(), 0);
  dialogs_.save_names = {OutputPath("kept.cav")};
  session_.Save();
  const SetParse saved = ParseCaveSet(ReadWholeFile(OutputPath("kept.cav")));
  ASSERT_EQ(saved.records.size(), 2u);
  EXPECT_EQ(saved.records[1], (Bytes{'j', 'u', 'n', 'k'}));
}

TEST_F(CaveSessionTest, ResettingAnOrphanedDamagedEntryStoresAgain) {
  AddNamed("AB");
  Click(1);
  WriteWholeFile(session_.Store().SlotFilePath(2), Bytes{'j', 'u', 'n', 'k'});
  dialogs_.answers = {true, false};
  session_.Delete();
  session_.Reset();
  EXPECT_EQ(StoredCave(2).Name, "Default");
  EXPECT_EQ(session_.OwnerSlot(), std::optional<std::uint8_t>(2));
}

TEST_F(CaveSessionTest, ALoadThatFailsHalfWayKeepsTheCavesInStep) {
  AddNamed("AB");
  dialogs_.save_names = {OutputPath("three.cav")};
  session_.Save();
  session_.NewSet();
  session_.Cave().Name = "Old";
  session_.Cave().Cell(8, 8) = kGem;
  // Slot 2's file cannot be created: a folder stands in its place.
  fs::remove(session_.Store().SlotFilePath(2));
  fs::create_directory(session_.Store().SlotFilePath(2));
  dialogs_.open_names = {OutputPath("three.cav")};
  session_.Load();
  ASSERT_EQ(dialogs_.errors.size(), 1u);
  EXPECT_NE(dialogs_.errors[0].find("Cannot create file"), std::string::npos);
  // The list holds the two caves written; the first is shown and current.
  EXPECT_EQ(session_.Entries(), (std::vector<std::string>{"Default", "A"}));
  EXPECT_EQ(session_.Cave().Name, "Default");
  EXPECT_EQ(session_.CurrentIndex(), 0);
  session_.Cave().Cell(9, 9) = kStone;
  Click(1);  // the next store writes the shown cave into its own slot
  TACave first = StoredCave(0);
  EXPECT_EQ(first.Cell(9, 9), kStone);
  EXPECT_EQ(first.Cell(8, 8), kSpace);  // the old set's cave is gone
  EXPECT_EQ(StoredCave(1).Name, "A");
}

TEST_F(CaveSessionTest, ALoadWhoseFirstFileFailsStartsANewSet) {
  dialogs_.save_names = {OutputPath("one.cav")};
  session_.Save();
  fs::remove(session_.Store().SlotFilePath(0));
  fs::create_directory(session_.Store().SlotFilePath(0));
  dialogs_.open_names = {OutputPath("one.cav")};
  EXPECT_THROW(session_.Load(), FileError);  // the new set cannot be stored either
  EXPECT_EQ(dialogs_.errors.size(), 1u);
  EXPECT_EQ(session_.Entries(), std::vector<std::string>{"Default"});
  EXPECT_EQ(Slots(), std::vector<int>{0});
  fs::remove(session_.Store().SlotFilePath(0));
  dialogs_.open_names = {OutputPath("one.cav")};
  session_.Load();
  EXPECT_EQ(dialogs_.errors.size(), 1u);
  EXPECT_EQ(session_.Entries(), std::vector<std::string>{"Default"});
}

TEST_F(CaveSessionTest, ImportAddsTheConvertedCaveAfterTheSelectedOne) {
  AddNamed("A");
  Click(0);
  dialogs_.open_names = {testing::FixturePath("v1_first.cav")};
  session_.Import();
  EXPECT_EQ(session_.Entries().size(), 3u);
  EXPECT_EQ(session_.Selected(), 1);
  EXPECT_EQ(session_.Entries()[1], "Firstcave");
  EXPECT_EQ(session_.Entries()[2], "A");
  // "1B": Generic, and the panel's buttons follow so the stores keep it.
  EXPECT_EQ(view_.counter_mode, 1);
  EXPECT_EQ(view_.cave_kind, 0);
  EXPECT_EQ(StoredCave(SlotAt(1)).CounterMode, 1);
  EXPECT_EQ(StoredCave(SlotAt(1)).Name, "Firstcave");
  EXPECT_EQ(view_.columns, session_.Cave().Columns());
}

TEST_F(CaveSessionTest, ImportRefusesWhatIsNoVersion1Cave) {
  WriteWholeFile(OutputPath("bad.cav"), Bytes{'2', 'A', 'x'});
  WriteWholeFile(OutputPath("cut.cav"), Bytes{'0', 'A', 'x', 'N', 'a'});
  dialogs_.open_names = {OutputPath("bad.cav"), OutputPath("cut.cav"), OutputPath("none.cav")};
  session_.Import();
  session_.Import();
  session_.Import();  // a file that does not exist: nothing, no message
  EXPECT_EQ(dialogs_.messages, (std::vector<std::string>{"It is not a Quarrion 1 cave!",
                                                         "It is not a Quarrion 1 cave!"}));
  EXPECT_EQ(session_.Entries().size(), 1u);
}

}  // namespace
}  // namespace cave
