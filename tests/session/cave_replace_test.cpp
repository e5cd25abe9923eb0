// Every way a whole cave takes the place of the one in memory goes through the cell writer
// and is shown once: the cave it leaves is the one the operation means, and the history
// goes on or starts afresh as it always has. An edit, an undo and a redo are shown through
// the same function, each with what it changed.
#include <gtest/gtest.h>

#include <functional>

#include "editor/grid_editor.h"
#include "exchange/version1_cave.h"
#include "tests/editor/fake_edit_view.h"
#include "tests/session/session_fixture.h"

namespace cave {
namespace {

using testing::CaveSessionTest;
using testing::Px;

TACave DefaultCaveNamed(const std::string& name) {
  TACave cave;
  GridPort grid;
  CreateDefaultCave(cave, grid);
  cave.Name = name;
  return cave;
}

class CaveReplaceTest : public CaveSessionTest {
 protected:
  // Two gems and a stone in the default cave, the stone outside a 21 x 16 rectangle.
  void Furnish() {
    CellWriter writer(session_.EditedCave());
    writer.Begin();
    writer.Put(5, 5, kGem);
    writer.Put(10, 10, kGem);
    writer.Put(30, 30, kStone);
    session_.CellsEdited(writer.Finish());
  }
  bool HasUndo() {
    return session_.Set().OwnerSlot() &&
           session_.History().UndoCount(*session_.Set().OwnerSlot()) > 0;
  }
};

TEST_F(CaveReplaceTest, EachReplacementLeavesTheCaveItMeansShownOnceWithItsHistory) {
  const std::string set_path = OutputPath("two.cav");
  struct Case {
    const char* name;
    std::function<void()> prepare;  // before the cave that the operation replaces is taken
    std::function<void()> replace;
    // The cave the operation means, worked out from what it does.
    std::function<TACave(const TACave& before)> expected;
    ChangeCause cause;
    bool one_more_step;  // a step of the cave's history that gives the cave before back
  };
  const std::vector<Case> cases = {
      {"Apply 20 x 15", [] {}, [&] { session_.Apply("Small", "20", "15"); },
       [](const TACave& before) {
         TACave cave = before;
         cave.Name = "Small";
         cave.MaxX = 20;
         cave.MaxY = 15;
         for (int i = 0; i <= 20; ++i) cave.Cell(i, 0) = cave.Cell(i, 15) = kIronWall;
         for (int i = 0; i <= 15; ++i) cave.Cell(0, i) = cave.Cell(20, i) = kIronWall;
         cave.GemCount = 2;  // (5, 5) and (10, 10); the stone at (30, 30) is outside
         cave.StoneCount = 0;
         return cave;
       },
       ChangeCause::kApply, true},
      {"Reset", [] {}, [&] { session_.Reset(); },
       [](const TACave&) { return DefaultCaveNamed("Default"); }, ChangeCause::kReplace, true},
      {"Reload", [] {}, [&] { session_.Reload(); },
       [](const TACave&) { return DefaultCaveNamed("Saved"); }, ChangeCause::kReplace, true},
      {"Load of a saved set", [] {},
       [&] {
         dialogs_.answers = {true};
         session_.Files().LoadFrom(set_path);
       },
       [](const TACave&) { return DefaultCaveNamed("Saved"); }, ChangeCause::kReplace, false},
      {"Import", [] {}, [&] { session_.Files().ImportFrom(testing::FixturePath("v1_first.cav")); },
       [](const TACave&) {
         const Version1Parse parsed =
             ParseVersion1Cave(ReadWholeFile(testing::FixturePath("v1_first.cav")));
         TACave cave = DefaultCaveNamed("Default");
         ProgressPort progress;
         FillFromVersion1(parsed.cave, cave, progress);
         cave.CounterMode = parsed.cave.CounterMode;  // the radio buttons as the import set them
         cave.CaveKind = 0;
         return cave;
       },
       ChangeCause::kReplace, false},
      {"a damaged file replaced by the default cave",
       [&] {
         session_.Add();
         Click(0);
         WriteWholeFile(session_.Set().Store().SlotFilePath(SlotAt(1)), Bytes{'j', 'u', 'n', 'k'});
         Furnish();
       },
       [&] {
         dialogs_.answers = {true};
         Click(1);
       },
       [](const TACave&) { return DefaultCaveNamed("Default"); }, ChangeCause::kReplace, false},
      {"Duplicate", [] {}, [&] { session_.Duplicate(); },
       [](const TACave& before) {
         TACave cave = before;
         cave.Name = "Saved copy";
         return cave;
       },
       ChangeCause::kReplace, false},
      {"New", [] {}, [&] { session_.NewSet(); },
       [](const TACave&) { return DefaultCaveNamed("Default"); }, ChangeCause::kReplace, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    session_.NewSet();
    session_.NameLeft("Saved");
    // The user picks the first radio buttons: the cave takes the default counter mode and
    // kind, whatever the case before left.
    session_.ModesChosen({0, 0});
    dialogs_.save_names = {set_path};
    ASSERT_TRUE(session_.Files().Save());
    Furnish();
    c.prepare();
    const TACave before = session_.Set().Cave();
    const std::size_t shown = view_.changes.size();
    c.replace();
    const TACave expected = c.expected(before);
    EXPECT_TRUE(session_.Set().Cave() == expected);
    // Shown once, as a whole cave.
    ASSERT_EQ(view_.changes.size(), shown + 1);
    EXPECT_EQ(view_.changes.back().cause, c.cause);
    EXPECT_TRUE(view_.changes.back().whole);
    EXPECT_EQ(view_.columns, expected.Columns());
    EXPECT_EQ(view_.rows, expected.Rows());
    if (c.one_more_step) {
      ASSERT_TRUE(session_.Undo());
      EXPECT_TRUE(session_.Set().Cave() == before);
      ASSERT_TRUE(session_.Redo());
      EXPECT_TRUE(session_.Set().Cave() == expected);
      if (!(session_.Set().Cave() == expected)) {
        EXPECT_TRUE(FieldsOf(session_.Set().Cave()) == FieldsOf(expected));
        EXPECT_EQ(session_.Set().Cave().Name, expected.Name);
        EXPECT_EQ(int(session_.Set().Cave().CounterMode) * 10 + session_.Set().Cave().CaveKind,
                  int(expected.CounterMode) * 10 + expected.CaveKind);
        EXPECT_EQ(session_.Set().Cave().GemCount * 100 + session_.Set().Cave().StoneCount,
                  expected.GemCount * 100 + expected.StoneCount);
        for (int i = 0; i < kGridCells; ++i)
          if (session_.Set().Cave().Cells[i] != expected.Cells[i]) {
            ADD_FAILURE() << i;
            break;
          }
      }
    } else {
      EXPECT_FALSE(HasUndo());
    }
  }
}

class ShownChangeTest : public CaveSessionTest {
 protected:
  ShownChangeTest() {
    grid_.SetEditSink([this](CellPatch patch) { session_.CellsEdited(std::move(patch)); });
  }
  testing::FakeEditView edit_view_;
  testing::FakeButtons buttons_;
  GridEditor grid_{session_.EditedCave(), edit_view_, buttons_};
};

TEST_F(ShownChangeTest, AnEditAnUndoAndARedoAreEachShownWithWhatTheyChanged) {
  grid_.PickTile(kGem);
  const std::size_t shown = view_.changes.size();
  const int labels = view_.labels_shown;
  buttons_.held = {MouseButton::kLeft};
  grid_.EditorMouseDown(MouseButton::kLeft, Px(3), Px(4));
  grid_.EditorMouseMove(Px(6), Px(5));
  buttons_.held.clear();
  grid_.EditorMouseUp(MouseButton::kLeft, Px(6), Px(5));
  const CellRegion rectangle{3, 4, 7, 6};
  ASSERT_EQ(view_.changes.size(), shown + 1);
  const StepChange edit = view_.changes.back();
  EXPECT_EQ(edit.cause, ChangeCause::kEdit);
  EXPECT_EQ(edit.region, rectangle);
  EXPECT_FALSE(edit.whole || edit.resized || edit.fields || edit.name);
  // The grid editor drew the rectangle and its labels: the session shows nothing more.
  EXPECT_EQ(view_.labels_shown, labels);

  ASSERT_TRUE(session_.Undo());
  ASSERT_TRUE(session_.Redo());
  ASSERT_EQ(view_.changes.size(), shown + 3);
  const StepChange& undo = view_.changes[shown + 1];
  const StepChange& redo = view_.changes[shown + 2];
  for (const StepChange* step : {&undo, &redo}) {
    EXPECT_EQ(step->cause, ChangeCause::kStep);
    EXPECT_EQ(step->region, rectangle);
    EXPECT_FALSE(step->whole || step->resized || step->fields || step->name);
  }
  EXPECT_EQ(undo.note, "Undone: rectangle, 8 cells");
  EXPECT_EQ(redo.note, "Redone: rectangle, 8 cells");
  // Each step of the history shows the counts it changed.
  EXPECT_EQ(view_.labels_shown, labels + 2);
  EXPECT_EQ(view_.notes[NoteLine::kStep], redo.note);
}

}  // namespace
}  // namespace cave
