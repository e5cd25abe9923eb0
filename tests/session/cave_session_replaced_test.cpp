// A slot whose cave is replaced from outside its history (a damaged file replaced by the
// default cave, a reset of an entry whose cave is not in memory) starts a new history: no
// undo or redo may write the old cave's cells or fields over the new one. And whatever an
// undo or a redo puts back is shown.
#include <gtest/gtest.h>

#include <functional>

#include "editor/cell_writer.h"
#include "tests/session/session_fixture.h"

namespace cave {
namespace {

using testing::CaveSessionTest;

constexpr int kTimeField = 2;

class ReplacedSlotTest : public CaveSessionTest {
 protected:
  // Two cells painted as one step, as the grid hands a finished stroke over.
  void PaintTwoCells() {
    CellWriter writer(session_.EditedCave());
    writer.Begin();
    writer.Put(6, 6, kGem);
    writer.Put(7, 6, kStone);
    session_.CellsEdited(writer.Finish());
  }
  // Entry 1, slot 1: OLDNAME, Time 222 and two cells, four steps, stored by a click on 0.
  void MakeOldCave() {
    session_.Add();
    session_.NameLeft("OLDNAME");
    session_.NumberFieldLeft(kTimeField, "222");
    PaintTwoCells();
    Click(0);
    ASSERT_EQ(StoredCave(1).Name, "OLDNAME");
  }
  void Damage(int slot) {
    WriteWholeFile(session_.Set().Store().SlotFilePath(static_cast<std::uint8_t>(slot)),
                   Bytes{'j', 'u', 'n', 'k'});
  }
};

TEST_F(ReplacedSlotTest, UndoAndRedoNeverBringTheReplacedCaveBack) {
  struct Case {
    const char* name;
    std::function<void()> replace;  // leaves the default cave of slot 1 in memory
  };
  const std::vector<Case> cases = {
      {"a damaged file, Yes to the default cave",
       [&] {
         Damage(1);
         dialogs_.answers = {true};
         Click(1);
       }},
      {"a damaged neighbour after Delete, Yes",
       [&] {
         session_.Add();  // entry 2; entry 1 stays OLDNAME
         Damage(1);
         dialogs_.answers = {true, true};  // Delete?  Default?
         session_.SelectByPointer(1);      // the new entry, before OLDNAME
         session_.Delete();
       }},
      {"a damaged neighbour after Delete, No, then Reset of the cave nobody owns",
       [&] {
         session_.Add();
         Damage(1);
         session_.SelectByPointer(1);             // the new entry, before OLDNAME
         dialogs_.answers = {true, false, true};  // Delete?  Default? No.  Reset?
         session_.Delete();
         ASSERT_FALSE(session_.Set().CaveEditable());
         session_.Reset();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    session_.NewSet();
    MakeOldCave();
    c.replace();
    ASSERT_EQ(session_.Set().OwnerSlot(), std::optional<std::uint8_t>(1));
    const Bytes stored = SlotFile(1);
    const TACave fresh = session_.Set().Cave();
    ASSERT_EQ(fresh.Name, "Default");
    ASSERT_EQ(StoredCave(1).Name, "Default");
    // Three undos and three redos find nothing of the old cave.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(session_.Undo());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(session_.Redo());
    EXPECT_TRUE(session_.Set().Cave() == fresh);
    EXPECT_EQ(view_.entries[std::size_t(session_.Set().Selected())], "Default");
    // Stored again by a switch, the slot file holds the default cave as it was written.
    Click(0);
    EXPECT_EQ(SlotFile(1), stored);
    // The new cave's own edits are undone as usual, back to the default cave and no further.
    Click(1);
    session_.NumberFieldLeft(kTimeField, "5");
    ASSERT_TRUE(session_.Undo());
    EXPECT_EQ(session_.Set().Cave().CaveTime, fresh.CaveTime);
    EXPECT_FALSE(session_.Undo());
  }
}

TEST_F(ReplacedSlotTest, AResetOfTheCaveInMemoryStaysAStep) {
  MakeOldCave();
  Click(1);
  session_.Reset();
  EXPECT_EQ(session_.Set().Cave().Name, "Default");
  ASSERT_TRUE(session_.Undo());
  EXPECT_EQ(session_.Set().Cave().Name, "OLDNAME");
  EXPECT_EQ(session_.Set().Cave().CaveTime, 222);
  EXPECT_EQ(view_.entries[1], "OLDNAME");
}

TEST_F(ReplacedSlotTest, AnUndoShowsTheFieldsItPutsBackNotOnlyTheCounts) {
  session_.NumberFieldLeft(kTimeField, "100");
  PaintTwoCells();  // a step of cells whose fields hold Time 100
  // A field changed behind the history's back (as a replaced cave's was): the undo of the
  // cells puts Time 100 back, and the panel must show it.
  session_.EditedCave().CaveTime = 7;
  session_.EditedCave().Name = "Behind";
  const int props = view_.props_shown;
  ASSERT_TRUE(session_.Undo());
  EXPECT_EQ(session_.Set().Cave().CaveTime, 100);
  EXPECT_GT(view_.props_shown, props);
  EXPECT_EQ(view_.entries[0], "Default");

  // A step of cells alone redraws its cells and the labels, without the panel.
  const int props_after = view_.props_shown;
  const int labels = view_.labels_shown;
  ASSERT_TRUE(session_.Redo());
  EXPECT_EQ(view_.props_shown, props_after);
  EXPECT_GT(view_.labels_shown, labels);
  EXPECT_EQ(session_.Set().Cave().Cell(6, 6), kGem);
}

}  // namespace
}  // namespace cave
