// Caves added from another set file: after the selected entry, in the set's order, each
// into the lowest free slot, all or nothing.
#include <algorithm>

#include "exchange/cave_set_file.h"
#include "tests/session/session_fixture.h"

namespace cave {
namespace {

namespace fs = std::filesystem;
using testing::CaveSessionTest;

class AddCavesTest : public CaveSessionTest {
 protected:
  // A record of a cave of 40 x 22 cells with this name and a stone at (x, 2).
  Bytes Record(const std::string& name, int x) {
    TACave cave;
    CreateDefaultCave(cave, view_);
    cave.MaxX = 39;
    cave.MaxY = 21;
    cave.Name = name;
    cave.Cell(x, 2) = kStone;
    RecountTiles(cave);
    Bytes record;
    session_.Set().Store().RecordOf(cave, record);
    return record;
  }
  // A set file of three caves, X, Y and Z, in Output/.
  std::string ThreeCaves() {
    records_ = {Record("X", 3), Record("Y", 4), Record("Z", 5)};
    const std::string path = OutputPath("three.cav");
    WriteWholeFile(path, *BuildCaveSet(records_).bytes);
    return path;
  }
  std::vector<Bytes> records_;
};

TEST_F(AddCavesTest, TheTickedCavesGoAfterTheSelectedEntryInOrderAndTheFirstIsShown) {
  AddNamed("AB");
  Click(0);
  session_.EditedCave().Cell(7, 7) = kGem;  // only memory holds it
  dialogs_.open_names = {ThreeCaves()};
  dialogs_.choices = {std::vector<int>{0, 2}};
  session_.Files().AddFromSet();
  ASSERT_TRUE(dialogs_.messages.empty()) << dialogs_.messages.front();
  // Every cave of the set was offered, with its name and size.
  ASSERT_EQ(dialogs_.offered.size(), 1u);
  ASSERT_EQ(dialogs_.offered[0].size(), 3u);
  EXPECT_EQ(dialogs_.offered[0][1].name, "Y");
  EXPECT_EQ(dialogs_.offered[0][1].columns, 40);
  EXPECT_EQ(dialogs_.offered[0][1].rows, 22);
  EXPECT_EQ(session_.Set().Entries(), (std::vector<std::string>{"Default", "X", "Z", "A", "B"}));
  EXPECT_EQ(session_.Set().Selected(), 1);
  EXPECT_EQ(session_.Set().Cave().Name, "X");
  EXPECT_EQ(session_.Set().Cave().Cell(3, 2), kStone);
  // The lowest free slots, each holding its record byte for byte.
  EXPECT_EQ(Slots(), (std::vector<int>{0, 3, 4, 1, 2}));
  EXPECT_EQ(SlotFile(3), records_[0]);
  EXPECT_EQ(SlotFile(4), records_[2]);
  // The cave left was stored first.
  EXPECT_EQ(StoredCave(0).Cell(7, 7), kGem);
  EXPECT_TRUE(session_.HasUnsavedChanges());

  // Saved, the set holds the list as the model has it.
  dialogs_.save_names = {OutputPath("saved.cav")};
  ASSERT_TRUE(session_.Files().Save());
  const SetParse saved = ParseCaveSet(ReadWholeFile(OutputPath("saved.cav")));
  ASSERT_EQ(saved.records.size(), 5u);
  EXPECT_EQ(saved.records[1], records_[0]);
  EXPECT_EQ(saved.records[2], records_[2]);
  EXPECT_EQ(saved.records[0], SlotFile(0));
}

TEST_F(AddCavesTest, ADamagedSetTooManyCavesOrNothingTickedChangesNothing) {
  AddNamed("A");
  const std::string three = ThreeCaves();
  const std::string junk = OutputPath("junk.cav");
  WriteWholeFile(junk, Bytes{'j', 'u', 'n', 'k'});
  // A set whose second cave is damaged: its record cut before the grid.
  std::vector<Bytes> cut = records_;
  cut[1].resize(12);
  const std::string damaged = OutputPath("damaged.cav");
  WriteWholeFile(damaged, *BuildCaveSet(cut).bytes);
  struct Case {
    const char* name;
    std::string file;
    std::optional<std::vector<int>> ticked;
    std::string message;  // how the message starts; empty for none
  };
  const std::vector<Case> cases = {
      {"not a set", junk, std::nullopt, "The caves were not added: "},
      {"a damaged cave", damaged, std::nullopt,
       "The caves were not added: cave 1 of the set is damaged."},
      {"a missing file", OutputPath("none.cav"), std::nullopt, "The caves were not added: "},
      {"nothing ticked", three, std::vector<int>{}, ""},
      {"cancelled", three, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto files = testing::FolderBytes(TemporaryFolder());
    const auto entries = session_.Set().Entries();
    dialogs_.messages.clear();
    dialogs_.open_names = {c.file};
    dialogs_.choices = {c.ticked};
    session_.Files().AddFromSet();
    if (c.message.empty()) {
      EXPECT_TRUE(dialogs_.messages.empty());
    } else {
      ASSERT_EQ(dialogs_.messages.size(), 1u);
      EXPECT_EQ(dialogs_.messages[0].rfind(c.message, 0), 0u) << dialogs_.messages[0];
    }
    EXPECT_EQ(session_.Set().Entries(), entries);
    EXPECT_EQ(testing::FolderBytes(TemporaryFolder()), files);
    dialogs_.choices.clear();
  }
}

TEST_F(AddCavesTest, AddingPast254CavesIsRefusedWhole) {
  while (session_.Set().Entries().size() < 253) session_.Add();
  const auto files = testing::FolderBytes(TemporaryFolder());
  dialogs_.open_names = {ThreeCaves()};
  dialogs_.choices = {std::vector<int>{0, 1}};
  session_.Files().AddFromSet();
  // The dialog was told the file and the room; OK with more ticked than fit says so again.
  ASSERT_EQ(dialogs_.rooms, std::vector<int>{1});
  EXPECT_EQ(dialogs_.offered_from, std::vector<std::string>{"three.cav"});
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0], "Room for 1 more cave");
  EXPECT_EQ(session_.Set().Entries().size(), 253u);
  EXPECT_EQ(testing::FolderBytes(TemporaryFolder()), files);
  EXPECT_EQ(RoomText(2), "Room for 2 more caves");
  // One fits.
  dialogs_.open_names = {OutputPath("three.cav")};
  dialogs_.choices = {std::vector<int>{2}};
  session_.Files().AddFromSet();
  EXPECT_EQ(session_.Set().Entries().size(), 254u);
}

// A free slot whose file a deleted cave left behind: a failure at any step puts that file
// back as it was, and removes the files written where there were none.
TEST_F(AddCavesTest, AFailureAtAnyStepLeavesEveryFileAsItWas) {
  AddNamed("A");
  Click(0);
  const std::string stale = session_.Set().Store().SlotFilePath(2);
  WriteWholeFile(stale, Bytes{'o', 'l', 'd'});
  const std::string three = ThreeCaves();
  for (int step = 0;; ++step) {
    SCOPED_TRACE(step);
    const auto files = testing::FolderBytes(TemporaryFolder());
    const auto entries = session_.Set().Entries();
    const TACave cave = session_.Set().Cave();
    dialogs_.messages.clear();
    dialogs_.open_names = {three};
    dialogs_.choices = {std::vector<int>{0, 1, 2}};
    files_.steps = 0;
    files_.fail_at = step;
    session_.Files().AddFromSet();
    files_.fail_at = -1;
    if (dialogs_.messages.empty()) break;  // it went through
    EXPECT_EQ(testing::FolderBytes(TemporaryFolder()), files);
    EXPECT_EQ(session_.Set().Entries(), entries);
    EXPECT_TRUE(session_.Set().Cave() == cave);
    EXPECT_EQ(session_.Set().Selected(), 0);
  }
  EXPECT_EQ(session_.Set().Entries(), (std::vector<std::string>{"Default", "X", "Y", "Z", "A"}));
  EXPECT_EQ(SlotFile(2), records_[0]);
}

// The entry under the selection holds a damaged cave that no one took: adding after it
// leaves its file's bytes as they are, and a Save keeps them.
TEST_F(AddCavesTest, AddingAfterADamagedCaveKeepsItsBytes) {
  AddNamed("AB");
  Click(1);
  WriteWholeFile(session_.Set().Store().SlotFilePath(2), Bytes{'j', 'u', 'n', 'k'});
  dialogs_.answers = {true, false};
  session_.Delete();  // A goes; B, now at position 1, is damaged and is not replaced
  ASSERT_EQ(session_.Set().Selected(), 1);
  dialogs_.messages.clear();
  dialogs_.open_names = {ThreeCaves()};
  dialogs_.choices = {std::vector<int>{0}};
  session_.Files().AddFromSet();
  EXPECT_TRUE(dialogs_.messages.empty());
  EXPECT_EQ(session_.Set().Entries(), (std::vector<std::string>{"Default", "B", "X"}));
  EXPECT_EQ(SlotFile(2), (Bytes{'j', 'u', 'n', 'k'}));
  Click(0);
  dialogs_.save_names = {OutputPath("kept.cav")};
  session_.Files().Save();
  const SetParse saved = ParseCaveSet(ReadWholeFile(OutputPath("kept.cav")));
  ASSERT_EQ(saved.records.size(), 3u);
  EXPECT_EQ(saved.records[1], (Bytes{'j', 'u', 'n', 'k'}));
  EXPECT_EQ(saved.records[2], records_[0]);
}

}  // namespace
}  // namespace cave
