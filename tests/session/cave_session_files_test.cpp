#include <gtest/gtest.h>

#include "exchange/cave_set_file.h"
#include "session/store_texts.h"
#include "tests/session/session_fixture.h"

namespace cave {
namespace {

namespace fs = std::filesystem;
using testing::CaveSessionTest;

TEST_F(CaveSessionTest, SaveNewLoadGivesBackTheSameCavesNamesAndOrder) {
  session_.NameLeft("First");
  AddNamed("XYZ");
  Click(1);
  session_.Delete();  // slots now run 0, 2, 3
  session_.Add();
  session_.NameLeft("Last");
  session_.EditedCave().Cell(9, 9) = kStone;
  const std::vector<std::string> names = {"First", "Y", "Last", "Z"};

  dialogs_.save_names = {OutputPath("set.cav")};
  session_.Files().Save();
  ASSERT_TRUE(dialogs_.messages.empty());
  EXPECT_EQ(view_.progress_max, 4);
  EXPECT_EQ(view_.progress_value, 4);

  session_.NewSet();
  dialogs_.open_names = {OutputPath("set.cav")};
  session_.Files().Load();
  EXPECT_EQ(session_.Set().Entries(), names);
  EXPECT_EQ(Slots(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(session_.Set().Cave().Name, "First");
  EXPECT_EQ(session_.Set().CurrentIndex(), 0);
  Click(2);
  EXPECT_EQ(session_.Set().Cave().Cell(9, 9), kStone);
  EXPECT_EQ(session_.Set().Cave().StoneCount, 1);
}

TEST_F(CaveSessionTest, LoadRefusesWhatIsNoSetAndChangesNothing) {
  AddNamed("A");
  WriteWholeFile(OutputPath("v1.cav"), Bytes{'1', 'A', '$', 'x', 13});
  dialogs_.open_names = {OutputPath("missing.cav"), OutputPath("v1.cav"), std::nullopt};
  session_.Files().Load();
  session_.Files().Load();
  session_.Files().Load();
  EXPECT_EQ(dialogs_.messages,
            (std::vector<std::string>{"Invalid File Name", "It is Not a Quarrion 2 Cave Set"}));
  EXPECT_EQ(session_.Set().Entries().size(), 2u);
  EXPECT_EQ(session_.Set().Cave().Name, "A");
}

TEST_F(CaveSessionTest, ADeclinedDamagedCaveNeverOverwritesAnother) {
  AddNamed("AB");  // positions 0, 1, 2 in slots 0, 1, 2; B is current
  session_.EditedCave().Cell(7, 7) = kStone;
  WriteWholeFile(session_.Set().Store().SlotFilePath(1), Bytes{'j', 'u', 'n', 'k'});
  dialogs_.answers = {false};
  Click(1);  // B is stored, A's file is damaged and the user says No
  EXPECT_EQ(dialogs_.questions.back(), kDamagedQuestion);
  // The selection goes back to B, whose cave is still in memory.
  EXPECT_EQ(session_.Set().Selected(), 2);
  EXPECT_EQ(session_.Set().CurrentIndex(), 2);
  EXPECT_EQ(view_.selected, 2);
  Click(0);  // the next store writes B into B's own slot
  EXPECT_EQ(StoredCave(2).Name, "B");
  EXPECT_EQ(StoredCave(2).Cell(7, 7), kStone);
  EXPECT_EQ(SlotFile(1), (Bytes{'j', 'u', 'n', 'k'}));
}

TEST_F(CaveSessionTest, AfterDeleteADeclinedDamagedCaveIsNotStoredOver) {
  AddNamed("AB");
  Click(1);  // A
  WriteWholeFile(session_.Set().Store().SlotFilePath(2), Bytes{'j', 'u', 'n', 'k'});
  dialogs_.answers = {true, false};
  session_.Delete();  // B, now at position 1, is damaged: No
  EXPECT_EQ(session_.Set().Selected(), 1);
  EXPECT_EQ(session_.Set().CurrentIndex(), 1);
  EXPECT_FALSE(session_.Set().OwnerSlot().has_value());
  // The entry keeps its own name; the deleted cave still in memory lends it none.
  EXPECT_EQ(session_.Set().Entries(), (std::vector<std::string>{"Default", "B"}));
  session_.NameLeft("Renamed");
  EXPECT_EQ(session_.Set().Entries()[1], "B");
  // Moving away stores nothing over the damaged file; Save keeps its bytes too.
  Click(0);
  EXPECT_EQ(SlotFile(2), (Bytes{'j', 'u', 'n', 'k'}));
  dialogs_.answers = {false};
  Click(1);
  EXPECT_EQ(session_.Set().Selected(), 0);
  dialogs_.save_names = {OutputPath("kept.cav")};
  session_.Files().Save();
  const SetParse saved = ParseCaveSet(ReadWholeFile(OutputPath("kept.cav")));
  ASSERT_EQ(saved.records.size(), 2u);
  EXPECT_EQ(saved.records[1], (Bytes{'j', 'u', 'n', 'k'}));
}

TEST_F(CaveSessionTest, ResettingAnOrphanedDamagedEntryStoresAgain) {
  AddNamed("AB");
  Click(1);
  WriteWholeFile(session_.Set().Store().SlotFilePath(2), Bytes{'j', 'u', 'n', 'k'});
  dialogs_.answers = {true, false};
  session_.Delete();
  session_.Reset();
  EXPECT_EQ(StoredCave(2).Name, "Default");
  EXPECT_EQ(session_.Set().OwnerSlot(), std::optional<std::uint8_t>(2));
}

TEST_F(CaveSessionTest, ALoadThatCannotWriteItsCavesChangesNothing) {
  AddNamed("AB");
  dialogs_.save_names = {OutputPath("three.cav")};
  session_.Files().Save();
  session_.NewSet();
  session_.NameLeft("Old");
  session_.EditedCave().Cell(8, 8) = kGem;  // not stored yet
  const TACave in_memory = session_.Set().Cave();
  // The disk is full: the third new file cannot be written. Keeping the open set comes
  // first, in five steps: the recovery file written and renamed into place, renamed to a
  // kept name, and copied to last-session.cav (written, renamed).
  files_.fail_at = files_.steps + 5 + 2;
  const auto files_before = testing::FolderBytes(TemporaryFolder());
  dialogs_.open_names = {OutputPath("three.cav")};
  session_.Files().Load();
  ASSERT_EQ(dialogs_.errors.size(), 1u);
  EXPECT_EQ(dialogs_.errors[0].rfind("The set was not loaded: Cannot create file ", 0), 0u)
      << dialogs_.errors[0];
  EXPECT_EQ(session_.Set().Entries(), std::vector<std::string>{"Old"});
  EXPECT_EQ(view_.entries, std::vector<std::string>{"Old"});
  EXPECT_EQ(Slots(), std::vector<int>{0});
  EXPECT_TRUE(session_.Set().Cave() == in_memory);
  // The open set had changes no Save holds: before the load went ahead it was kept.
  auto files_after = testing::FolderBytes(TemporaryFolder());
  ASSERT_EQ(files_after.count("last-session.cav"), 1u);
  const SetParse kept = ParseCaveSet(files_after["last-session.cav"]);
  ASSERT_EQ(kept.records.size(), 1u);
  // last-session.cav is a copy of the one kept under its time.
  const Bytes newest = files_after["last-session.cav"];
  files_after.erase("last-session.cav");
  ASSERT_EQ(files_after.size(), files_before.size() + 1);
  for (auto it = files_after.begin(); it != files_after.end();) {
    if (it->first.rfind("last-session.", 0) != 0) {
      ++it;
      continue;
    }
    EXPECT_EQ(it->second, newest) << it->first;
    it = files_after.erase(it);
  }
  EXPECT_EQ(files_after, files_before);
  // The open set goes on as before: its cave is stored into its own slot.
  session_.Add();
  Click(0);
  EXPECT_EQ(StoredCave(0).Name, "Old");
  EXPECT_EQ(StoredCave(0).Cell(8, 8), kGem);
}

TEST_F(CaveSessionTest, ImportAddsTheConvertedCaveAfterTheSelectedOne) {
  AddNamed("A");
  Click(0);
  dialogs_.open_names = {testing::FixturePath("v1_first.cav")};
  session_.Files().Import();
  EXPECT_EQ(session_.Set().Entries().size(), 3u);
  EXPECT_EQ(session_.Set().Selected(), 1);
  EXPECT_EQ(session_.Set().Entries()[1], "Firstcave");
  EXPECT_EQ(session_.Set().Entries()[2], "A");
  // "1B": Generic, and the panel's buttons follow so the stores keep it.
  EXPECT_EQ(view_.counter_mode, 1);
  EXPECT_EQ(view_.cave_kind, 0);
  EXPECT_EQ(StoredCave(SlotAt(1)).CounterMode, 1);
  EXPECT_EQ(StoredCave(SlotAt(1)).Name, "Firstcave");
  EXPECT_EQ(view_.columns, session_.Set().Cave().Columns());
}

TEST_F(CaveSessionTest, ImportRefusesWhatIsNoVersion1Cave) {
  WriteWholeFile(OutputPath("bad.cav"), Bytes{'2', 'A', 'x'});
  WriteWholeFile(OutputPath("cut.cav"), Bytes{'0', 'A', 'x', 'N', 'a'});
  dialogs_.open_names = {OutputPath("bad.cav"), OutputPath("cut.cav"), OutputPath("none.cav")};
  session_.Files().Import();
  session_.Files().Import();
  session_.Files().Import();  // a file that does not exist: nothing, no message
  EXPECT_EQ(dialogs_.messages, (std::vector<std::string>{"It is not a Quarrion 1 cave!",
                                                         "It is not a Quarrion 1 cave!"}));
  EXPECT_EQ(session_.Set().Entries().size(), 1u);
}

}  // namespace
}  // namespace cave
