// A copy of a cave (Ctrl+D), and a file given on the command line or dropped on the window.
#include <gtest/gtest.h>

#include "exchange/cave_set_file.h"
#include "exchange/version1_cave.h"
#include "tests/session/session_fixture.h"

namespace cave {
namespace {

namespace fs = std::filesystem;
using testing::CaveSessionTest;
using testing::FolderBytes;

TEST(DuplicateName, AppendsCopyAndCutsToFiftyCharacters) {
  EXPECT_EQ(DuplicateName("Default"), "Default copy");
  EXPECT_EQ(DuplicateName(""), " copy");
  EXPECT_EQ(DuplicateName(std::string(47, 'a')), std::string(47, 'a') + " co");
  EXPECT_EQ(DuplicateName(std::string(50, 'b')), std::string(50, 'b'));
}

TEST_F(CaveSessionTest, DuplicateStoresTheCaveThenAddsItsCopyRightAfterIt) {
  AddNamed("ABC");  // positions 0..3 in slots 0..3
  Click(1);         // A
  session_.Delete();
  // B is current at position 1 in slot 2; slot 1 is free again.
  ASSERT_EQ(session_.Set().Cave().Name, "B");
  session_.EditedCave().Cell(20, 20) = kStone;  // not yet stored
  session_.EditedCave().StoneCount = 1;
  session_.Duplicate();

  EXPECT_EQ(session_.Set().Entries(), (std::vector<std::string>{"Default", "B", "B copy", "C"}));
  EXPECT_EQ(Slots(), (std::vector<int>{0, 2, 1, 3}));
  EXPECT_EQ(session_.Set().Selected(), 2);
  EXPECT_EQ(session_.Set().CurrentIndex(), 2);
  EXPECT_EQ(session_.Set().OwnerSlot(), 1);
  EXPECT_EQ(session_.Set().Cave().Name, "B copy");
  // The original was stored first, with the change made before the copy.
  EXPECT_EQ(StoredCave(2).Name, "B");
  EXPECT_EQ(StoredCave(2).Cell(20, 20), kStone);
  const TACave copy = StoredCave(1);
  EXPECT_EQ(copy.Name, "B copy");
  EXPECT_EQ(copy.Cells, StoredCave(2).Cells);
  EXPECT_EQ(session_.Set().Cave().StoneCount, 1);
  EXPECT_TRUE(session_.HasUnsavedChanges());
  // An edit of the copy leaves the original alone.
  session_.EditedCave().Cell(21, 21) = kGem;
  Click(1);
  EXPECT_EQ(session_.Set().Cave().Cell(21, 21), kSpace);
  EXPECT_EQ(StoredCave(1).Cell(21, 21), kGem);
}

TEST_F(CaveSessionTest, DuplicateDoesNothingAtTheLimitOrWhileAPressIsHeld) {
  for (int i = 1; i < kMaxCaves; ++i) session_.Add();
  const auto files = FolderBytes(TemporaryFolder());
  session_.Duplicate();
  EXPECT_EQ(session_.Set().Entries().size(), std::size_t(kMaxCaves));
  EXPECT_TRUE(dialogs_.messages.empty());
  EXPECT_EQ(FolderBytes(TemporaryFolder()), files);

  session_.NewSet();
  session_.PressList(MouseButton::kLeft, 0);
  session_.Duplicate();
  session_.CaveListMouseUp(MouseButton::kLeft);
  EXPECT_EQ(session_.Set().Entries().size(), 1u);
}

TEST_F(CaveSessionTest, ADuplicateThatCannotBeWrittenLeavesEverythingAsItWas) {
  AddNamed("AB");
  Click(1);
  session_.EditedCave().Cell(5, 5) = kGem;
  // Step 0 writes A's own file again, step 1 puts it in place; the copy's file comes next.
  // Whichever fails, every file, the list and the cave in memory are as they were.
  for (int step = 0; step < 4; ++step) {
    SCOPED_TRACE(step);
    Click(1);
    const auto files = FolderBytes(TemporaryFolder());
    const auto entries = session_.Set().Entries();
    const auto slots = Slots();
    files_.steps = 0;
    files_.fail_at = step;
    EXPECT_THROW(session_.Duplicate(), FileError);
    files_.fail_at = -1;
    EXPECT_EQ(session_.Set().Entries(), entries);
    EXPECT_EQ(Slots(), slots);
    EXPECT_EQ(session_.Set().Selected(), 1);
    EXPECT_EQ(session_.Set().OwnerPosition(), 1);
    EXPECT_EQ(session_.Set().Cave().Name, "A");
    EXPECT_EQ(FolderBytes(TemporaryFolder()), files);
  }
}

class OpenFileTest : public CaveSessionTest {
 protected:
  // A set of three caves, "One", "Two" and "Three", saved and then replaced by a new set.
  std::string SavedSet() {
    session_.NameLeft("One");
    AddNamed("T");
    session_.NameLeft("Two");
    session_.Add();
    session_.NameLeft("Three");
    dialogs_.save_names = {OutputPath("three.cav")};
    EXPECT_TRUE(session_.Files().Save());
    session_.NewSet();
    dialogs_.questions.clear();
    return OutputPath("three.cav");
  }
};

TEST_F(OpenFileTest, ASetIsLoadedAndAVersion1CaveImported) {
  const std::string set = SavedSet();
  session_.Files().Open(set);
  EXPECT_EQ(session_.Set().Entries(), (std::vector<std::string>{"One", "Two", "Three"}));
  EXPECT_EQ(session_.Set().Cave().Name, "One");
  EXPECT_FALSE(session_.HasUnsavedChanges());
  EXPECT_TRUE(dialogs_.messages.empty());

  const std::string v1 = OutputPath("first.cav");
  fs::copy_file(testing::FixturePath("v1_first.cav"), v1);
  const Version1Parse parsed = ParseVersion1Cave(ReadWholeFile(v1));
  ASSERT_EQ(parsed.problem, Version1Problem::kNone);
  session_.Files().Open(v1);
  ASSERT_EQ(session_.Set().Entries().size(), 4u);
  EXPECT_EQ(session_.Set().Selected(), 1);
  EXPECT_EQ(session_.Set().Entries()[1], parsed.cave.Name);
  EXPECT_EQ(StoredCave(SlotAt(1)).Name, parsed.cave.Name);
  EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(OpenFileTest, WhatIsNeitherGivesLoadsMessagesAndKeepsTheSet) {
  AddNamed("A");
  WriteWholeFile(OutputPath("junk.cav"), Bytes{'Q', 'N', 'C', 'X', 1, 2, 3});
  WriteWholeFile(OutputPath("empty.cav"), Bytes{});
  WriteWholeFile(OutputPath("one.cav"), Bytes{'1'});
  const auto files = FolderBytes(TemporaryFolder());
  for (const char* name : {"missing.cav", "junk.cav", "empty.cav", "one.cav", ""})
    session_.Files().Open(OutputPath(name));  // the last is the Output folder itself
  EXPECT_EQ(dialogs_.messages,
            (std::vector<std::string>{"Invalid File Name", "It is Not a Quarrion 2 Cave Set",
                                      "It is Not a Quarrion 2 Cave Set",
                                      "It is Not a Quarrion 2 Cave Set", "Invalid File Name"}));
  EXPECT_EQ(session_.Set().Entries(), (std::vector<std::string>{"Default", "A"}));
  EXPECT_EQ(FolderBytes(TemporaryFolder()), files);
}

TEST_F(OpenFileTest, ASetAsksFirstWhenTheOpenSetHasUnsavedWork) {
  const std::string set = SavedSet();
  session_.EditedCave().Cell(4, 4) = kGem;
  session_.NameLeft("Mine");
  dialogs_.answers = {false};
  session_.Files().Open(set);
  EXPECT_EQ(dialogs_.questions, (std::vector<std::string>{kNewSetQuestion}));
  EXPECT_EQ(session_.Set().Entries(), (std::vector<std::string>{"Mine"}));
  // A version-1 cave is added to the set, not put in its place: nothing to ask.
  const std::string v1 = OutputPath("first.cav");
  fs::copy_file(testing::FixturePath("v1_first.cav"), v1);
  session_.Files().Open(v1);
  EXPECT_EQ(dialogs_.questions.size(), 1u);
  EXPECT_EQ(session_.Set().Entries().size(), 2u);
}

}  // namespace
}  // namespace cave
