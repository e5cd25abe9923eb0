// The counter mode and the cave kind live in the cave: a choice of the radio buttons is in it
// at once, a new cave takes the modes of the cave before it, and a value that names no
// button is kept through every store.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/file_io.h"
#include "tests/session/session_fixture.h"

namespace cave {
namespace {

using testing::CaveSessionTest;

class CaveModesTest : public CaveSessionTest {
 protected:
  // The cave in memory with these raw modes, shown as a load would show them.
  void GiveModes(std::uint8_t counter_mode, std::uint8_t cave_kind) {
    session_.EditedCave().CounterMode = counter_mode;
    session_.EditedCave().CaveKind = cave_kind;
    view_.ShowProps();
  }
};

TEST_F(CaveModesTest, ANewCaveTakesTheModesTheCaveBeforeItShows) {
  struct Case {
    const char* name;
    std::uint8_t counter_mode, cave_kind;  // the cave before
    std::uint8_t new_counter_mode, new_cave_kind;
  };
  // A value that names no button leaves the new cave's own 0.
  const std::vector<Case> shown = {{"Generic, Survivor", 1, 2, 1, 2},
                                   {"Independent, BonusLife", 0, 1, 0, 1},
                                   {"no counter button, Survivor", 7, 2, 0, 2},
                                   {"Generic, no kind button", 1, 3, 1, 0}};
  struct Operation {
    const char* name;
    std::function<int()> run;  // the position of the new cave
  };
  const std::vector<Operation> operations = {
      {"Add",
       [&] {
         session_.Add();
         return session_.Set().Selected();
       }},
      {"Reset",
       [&] {
         dialogs_.answers = {true};
         session_.Reset();
         return session_.Set().Selected();
       }},
      {"New",
       [&] {
         dialogs_.answers = {true, true};
         session_.NewSet();
         return 0;
       }},
      {"a damaged record replaced",
       [&] {
         // Slot 1's file is damaged; the cave in memory is the one of position 0.
         WriteWholeFile(session_.Set().Store().SlotFilePath(SlotAt(1)), Bytes{'j', 'u', 'n', 'k'});
         dialogs_.answers = {true};
         Click(1);
         return 1;
       }},
  };
  for (const Operation& op : operations) {
    for (const Case& c : shown) {
      SCOPED_TRACE(std::string(op.name) + " after " + c.name);
      dialogs_.answers = {true, true};
      session_.NewSet();
      session_.Add();
      Click(0);
      GiveModes(c.counter_mode, c.cave_kind);
      const int position = op.run();
      EXPECT_EQ(session_.Set().Cave().CounterMode, c.new_counter_mode);
      EXPECT_EQ(session_.Set().Cave().CaveKind, c.new_cave_kind);
      const TACave stored = StoredCave(SlotAt(position));
      EXPECT_EQ(stored.CounterMode, c.new_counter_mode);
      EXPECT_EQ(stored.CaveKind, c.new_cave_kind);
    }
  }
}

TEST_F(CaveModesTest, AChoiceIsInTheCaveAtOnceAndUndoGivesBackAValueThatNamesNoButton) {
  AddNamed("A");
  GiveModes(0, 3);  // no kind button shown
  EXPECT_EQ(view_.cave_kind, std::nullopt);
  session_.ModesChosen({1, 2});
  EXPECT_EQ(session_.Set().Cave().CounterMode, 1);
  EXPECT_EQ(session_.Set().Cave().CaveKind, 2);
  // Written as it is, without a store in between.
  Bytes record;
  session_.Set().RecordOfCave(record);
  EXPECT_EQ(record[5], 1);
  EXPECT_EQ(record[6], 2);

  ASSERT_TRUE(session_.Undo());
  EXPECT_EQ(session_.Set().Cave().CounterMode, 0);
  EXPECT_EQ(session_.Set().Cave().CaveKind, 3);
  EXPECT_EQ(view_.cave_kind, std::nullopt);
  // A switch stores the kind the cave holds, 3, which no button names.
  Click(0);
  EXPECT_EQ(StoredCave(SlotAt(1)).CaveKind, 3);
  Click(1);
  ASSERT_TRUE(session_.Redo());
  EXPECT_EQ(session_.Set().Cave().CaveKind, 2);
  EXPECT_EQ(view_.cave_kind, std::optional<std::uint8_t>(2));
}

TEST_F(CaveModesTest, UndoOfAResetGivesBackAKindNoButtonNames) {
  AddNamed("A");
  GiveModes(7, 7);
  Click(0);
  Click(1);
  dialogs_.answers = {true};
  session_.Reset();
  EXPECT_EQ(session_.Set().Cave().CaveKind, 0);
  ASSERT_TRUE(session_.Undo());
  Click(0);
  Click(1);
  // The reset's buttons are not taken back into the cave: the cave is the one before it.
  EXPECT_EQ(SlotFile(SlotAt(1))[5], 7);
  EXPECT_EQ(SlotFile(SlotAt(1))[6], 7);
  EXPECT_EQ(view_.counter_mode, std::nullopt);
  EXPECT_EQ(view_.cave_kind, std::nullopt);
}

}  // namespace
}  // namespace cave
