// Undo and redo through the session: every kind of edit is one step that gives back the
// cave exactly, and each cave keeps its own history while the set is open.
#include <gtest/gtest.h>

#include <functional>

#include "editor/grid_editor.h"
#include "tests/editor/fake_edit_view.h"
#include "tests/session/session_fixture.h"

namespace cave {
namespace {

using testing::CaveSessionTest;
using testing::Px;

class CaveSessionUndoTest : public CaveSessionTest {
 protected:
  CaveSessionUndoTest() {
    grid_.SetEditSink([this](CellPatch patch) { session_.CellsEdited(std::move(patch)); });
  }
  void LeftClick(Cell press, Cell release, KeyModifiers modifiers = {}) {
    buttons_.held = {MouseButton::kLeft};
    grid_.EditorMouseDown(MouseButton::kLeft, Px(press.x), Px(press.y), modifiers);
    grid_.EditorMouseMove(Px(release.x), Px(release.y));
    buttons_.held.clear();
    grid_.EditorMouseUp(MouseButton::kLeft, Px(release.x), Px(release.y));
  }
  void Stroke(const std::vector<Cell>& cells) {
    buttons_.held = {MouseButton::kRight};
    grid_.EditorMouseDown(MouseButton::kRight, Px(cells[0].x), Px(cells[0].y));
    for (const Cell c : cells) grid_.EditorMouseMove(Px(c.x), Px(c.y));
    buttons_.held.clear();
    grid_.EditorMouseUp(MouseButton::kRight, Px(cells.back().x), Px(cells.back().y));
  }
  std::size_t Steps() { return session_.History().UndoCount(*session_.Set().OwnerSlot()); }
  // Some of everything, so that an undo that forgets a part shows.
  void Furnish() {
    grid_.PickTile(kStone);
    LeftClick({3, 3}, {9, 6});
    grid_.PickTile(kGem);
    LeftClick({5, 4}, {5, 4});
    grid_.PickTile(kPlayer1Start);
    LeftClick({12, 2}, {12, 2});
    session_.EditedCave().Cell(40, 40) = kFirstSkull;  // outside a smaller rectangle later
    RecountTiles(session_.EditedCave());
  }

  testing::FakeEditView edit_view_;
  testing::FakeButtons buttons_;
  GridEditor grid_{session_.EditedCave(), edit_view_, buttons_};
};

TEST_F(CaveSessionUndoTest, EveryKindOfEditIsOneStepThatUndoesAndRedoesExactly) {
  struct Case {
    const char* name;
    std::function<void()> edit;
  };
  const std::vector<Case> cases = {
      {"a click",
       [&] {
         grid_.PickTile(kFirstGhost), LeftClick({20, 20}, {20, 20});
       }},
      {"a stroke over a cell twice",
       [&] {
         grid_.PickTile(kGem);
         Stroke({{2, 9}, {6, 9}, {6, 12}, {4, 9}, {8, 9}});
       }},
      {"a rectangle",
       [&] {
         grid_.PickTile(kFirstGhost), LeftClick({2, 2}, {7, 8});
       }},
      {"a paste",
       [&] {
         grid_.SellmClick();
         LeftClick({3, 3}, {6, 5});
         grid_.CopyToC();
         LeftClick({30, 30}, {30, 30});
         grid_.PasteFromC();
       }},
      {"a flood fill",
       [&] {
         grid_.PickTile(1), LeftClick({4, 4}, {4, 4}, {true, false});
       }},
      {"a replace",
       [&] {
         grid_.PickTile(1), LeftClick({4, 4}, {4, 4}, {true, true});
       }},
      {"a mirrored rectangle",
       [&] {
         grid_.CycleMirror();
         grid_.PickTile(24);
         LeftClick({2, 20}, {4, 22});
       }},
      {"Apply that shrinks", [&] { session_.Apply("Smaller", "20", "15"); }},
      {"a number field", [&] { session_.NumberFieldLeft(2, "77"); }},
      {"the name", [&] { session_.NameLeft("Renamed"); }},
      {"Reset", [&] { session_.Reset(); }},
      {"Reload", [&] { session_.Reload(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    session_.NewSet();
    Furnish();
    session_.EditedCave().Cell(50, 50) = kGem;  // what Reload drops: not stored
    while (grid_.Mirror() != MirrorMode::kOff) grid_.CycleMirror();
    const TACave before = session_.Set().Cave();
    const std::size_t steps = Steps();
    c.edit();
    const TACave after = session_.Set().Cave();
    ASSERT_FALSE(after == before) << "the edit changed nothing";
    EXPECT_EQ(Steps(), steps + 1);
    ASSERT_TRUE(session_.Undo());
    EXPECT_TRUE(session_.Set().Cave() == before);
    EXPECT_EQ(view_.columns, before.Columns());
    ASSERT_TRUE(session_.Redo());
    EXPECT_TRUE(session_.Set().Cave() == after);
    EXPECT_EQ(view_.rows, after.Rows());
  }
}

TEST_F(CaveSessionUndoTest, AllTheStepsUndoToTheStartAndTheEntryNameFollows) {
  const TACave start = session_.Set().Cave();
  Furnish();
  session_.EditedCave().Cell(40, 40) = start.Cell(40, 40);  // not an edit: set back by hand
  RecountTiles(session_.EditedCave());
  session_.NameLeft("First");
  session_.NumberFieldLeft(0, "5");
  session_.NumberFieldLeft(0, "6");  // one field in a row: one step
  session_.Apply("First", "30", "30");
  EXPECT_EQ(Steps(), 6u);
  while (session_.Undo()) {
  }
  EXPECT_TRUE(session_.Set().Cave() == start);
  EXPECT_EQ(view_.entries[0], "Default");
  EXPECT_EQ(view_.columns, 256);
  while (session_.Redo()) {
  }
  EXPECT_EQ(view_.entries[0], "First");
  EXPECT_EQ(session_.Set().Cave().P1ReqDias, 6);
  EXPECT_EQ(session_.Set().Cave().MaxX, 30);
}

TEST_F(CaveSessionUndoTest, TheRadioButtonsAreOneStepAndUndoGivesThemBack) {
  view_.counter_mode = 1;
  session_.ModesChosen({1, 0});
  view_.cave_kind = 2;
  session_.ModesChosen({1, 2});
  ASSERT_TRUE(session_.Undo());
  EXPECT_EQ(view_.counter_mode, 1);
  EXPECT_EQ(view_.cave_kind, 0);
  ASSERT_TRUE(session_.Undo());
  EXPECT_EQ(view_.counter_mode, 0);
  // Undoing a cell edit keeps what the buttons show.
  grid_.PickTile(kGem);
  view_.cave_kind = 1;
  LeftClick({4, 4}, {4, 4});
  ASSERT_TRUE(session_.Undo());
  EXPECT_EQ(view_.cave_kind, 1);
}

TEST_F(CaveSessionUndoTest, EachCaveKeepsItsHistoryAcrossSwitchesAndDrags) {
  session_.NameLeft("A");
  grid_.PickTile(kGem);
  LeftClick({4, 4}, {4, 4});
  AddNamed("B");  // B painted, not through the history
  grid_.PickTile(kStone);
  LeftClick({5, 5}, {5, 5});
  Click(0);
  // A's history is there; undoing it leaves B alone.
  ASSERT_TRUE(session_.Undo());
  EXPECT_EQ(session_.Set().Cave().Cell(4, 4), kSpace);
  // A drag moves B to the front: its history goes with it.
  session_.PressList(MouseButton::kLeft, 1);
  session_.SelectByPointer(0);
  session_.CaveListMouseMove(true);
  session_.CaveListMouseUp(MouseButton::kLeft);
  ASSERT_EQ(session_.Set().Cave().Name, "B");
  ASSERT_TRUE(session_.Undo());
  EXPECT_EQ(session_.Set().Cave().Cell(5, 5), kSpace);
  ASSERT_TRUE(session_.Undo());  // the name B was given after Add made it
  EXPECT_EQ(session_.Set().Entries()[0], "Default");
  EXPECT_FALSE(session_.Undo());
  // Back to A: its undone step can be done again.
  Click(1);
  ASSERT_TRUE(session_.Redo());
  EXPECT_EQ(session_.Set().Cave().Cell(4, 4), kGem);
}

TEST_F(CaveSessionUndoTest, ApplyThatShrinksBringsBackTheCellsOutsideAfterASwitch) {
  grid_.PickTile(kGem);
  LeftClick({200, 100}, {200, 100});
  session_.Apply("Default", "50", "50");  // (200, 100) is now outside
  session_.Add();                         // another cave passes through the memory
  grid_.PickTile(kStone);
  LeftClick({3, 3}, {240, 120});  // it fills where the first cave's gem was
  Click(0);
  ASSERT_NE(session_.Set().Cave().Cell(200, 100), kGem);
  ASSERT_TRUE(session_.Undo());
  EXPECT_EQ(session_.Set().Cave().MaxX, 255);
  EXPECT_EQ(session_.Set().Cave().Cell(200, 100), kGem);
  EXPECT_EQ(session_.Set().Cave().GemCount, 1);
}

TEST_F(CaveSessionUndoTest, HistoriesGoWithDeleteNewAndLoadAndAReusedSlotStartsEmpty) {
  grid_.PickTile(kGem);
  AddNamed("AB");  // slots 0, 1, 2; B current
  LeftClick({4, 4}, {4, 4});
  const std::uint8_t b_slot = *session_.Set().OwnerSlot();
  ASSERT_EQ(Steps(), 2u);  // its name and the gem
  session_.Delete();       // B goes, with its history
  EXPECT_EQ(session_.History().UndoCount(b_slot), 0u);
  session_.Add();  // takes B's slot again
  ASSERT_EQ(*session_.Set().OwnerSlot(), b_slot);
  EXPECT_FALSE(session_.Undo());

  LeftClick({6, 6}, {6, 6});
  dialogs_.save_names = {OutputPath("set.cav")};
  session_.Files().Save();
  dialogs_.open_names = {OutputPath("set.cav")};
  session_.Files().Load();
  EXPECT_EQ(session_.History().Bytes(), 0u);
  LeftClick({7, 7}, {7, 7});
  session_.NewSet();
  EXPECT_FALSE(session_.Undo());
  EXPECT_EQ(session_.History().Bytes(), 0u);
}

TEST_F(CaveSessionUndoTest, NothingIsUndoneWhileAListPressIsHeld) {
  AddNamed("B");
  grid_.PickTile(kGem);
  LeftClick({4, 4}, {4, 4});
  session_.PressList(MouseButton::kLeft, 0);  // B is stored with its gem
  EXPECT_FALSE(session_.Undo());
  session_.CaveListMouseUp(MouseButton::kLeft);
  Click(1);
  EXPECT_EQ(session_.Set().Cave().Cell(4, 4), kGem);
  ASSERT_TRUE(session_.Undo());
  EXPECT_EQ(session_.Set().Cave().Cell(4, 4), kSpace);
}

TEST_F(CaveSessionUndoTest, FloodFillAndReplaceFollowTheirRules) {
  TACave& cave = session_.EditedCave();
  grid_.PickTile(kStone);
  LeftClick({10, 1}, {10, 254});  // a wall of stone down column 10
  grid_.PickTile(kGem);
  LeftClick({20, 1}, {20, 1});               // a lone gem on the right
  LeftClick({3, 3}, {3, 3}, {true, false});  // flood the left part with gems
  EXPECT_EQ(cave.Cell(9, 200), kGem);
  EXPECT_EQ(cave.Cell(11, 200), kSpace);  // the wall stops it
  EXPECT_EQ(cave.Cell(0, 3), kIronWall);  // the ring stays
  EXPECT_EQ(cave.GemCount, 9 * 254 + 1);
  // Replace: every stone, and nothing else.
  grid_.PickTile(1);
  LeftClick({10, 5}, {10, 5}, {true, true});
  EXPECT_EQ(cave.StoneCount, 0);
  EXPECT_EQ(cave.Cell(10, 254), 1);
  EXPECT_EQ(cave.GemCount, 9 * 254 + 1);
  // The clicked tile is already the tool: nothing, and no step.
  const std::size_t steps = Steps();
  LeftClick({10, 5}, {10, 5}, {true, false});
  EXPECT_EQ(Steps(), steps);
  // A player's tile paints the clicked cell alone and records it.
  grid_.PickTile(kPlayer2Start);
  LeftClick({30, 30}, {30, 30}, {true, false});
  EXPECT_EQ(cave.Cell(31, 30), kSpace);
  EXPECT_EQ(cave.P2StartX, 30);
  // Ctrl + click picks the tile and changes nothing.
  const TACave before = cave;
  LeftClick({20, 1}, {20, 1}, {false, true});
  EXPECT_EQ(grid_.CurrentTool(), (ToolChoice{false, kGem}));
  EXPECT_TRUE(cave == before);
  EXPECT_EQ(Steps(), steps + 1);
}

TEST_F(CaveSessionUndoTest, AStrokeGoesOnWithoutAGapAfterAClickInItsMiddle) {
  grid_.PickTile(kGem);
  buttons_.held = {MouseButton::kRight};
  grid_.EditorMouseDown(MouseButton::kRight, Px(20), Px(3));
  grid_.EditorMouseMove(Px(22), Px(3));
  buttons_.held = {MouseButton::kRight, MouseButton::kLeft};
  grid_.EditorMouseDown(MouseButton::kLeft, Px(22), Px(3));
  buttons_.held = {MouseButton::kRight};
  grid_.EditorMouseUp(MouseButton::kLeft, Px(22), Px(3));
  grid_.EditorMouseMove(Px(25), Px(3));
  buttons_.held.clear();
  grid_.EditorMouseUp(MouseButton::kRight, Px(25), Px(3));
  for (int x = 20; x <= 25; ++x) EXPECT_EQ(session_.Set().Cave().Cell(x, 3), kGem) << x;
  // A new press starts afresh: no line from where the last stroke ended.
  buttons_.held = {MouseButton::kRight};
  grid_.EditorMouseDown(MouseButton::kRight, Px(30), Px(9));
  grid_.EditorMouseUp(MouseButton::kRight, Px(30), Px(9));
  EXPECT_EQ(session_.Set().Cave().GemCount, 7);
}

TEST_F(CaveSessionUndoTest, AReplaceWithAPlayersTileIsNotMirrored) {
  session_.Apply("Fair", "20", "20");
  grid_.CycleMirror();  // left-right
  grid_.PickTile(kPlayer1Start);
  LeftClick({6, 15}, {6, 15}, {true, true});
  EXPECT_EQ(session_.Set().Cave().Cell(6, 15), kPlayer1Start);
  EXPECT_EQ(session_.Set().Cave().Cell(14, 15), kSpace);
  EXPECT_EQ(session_.Set().Cave().P2StartX, 2);  // player 2's start stays where it was
}

TEST_F(CaveSessionUndoTest, MirrorPaintingSwapsThePlayersAndPaintsTheCentreOnce) {
  TACave& cave = session_.EditedCave();
  session_.Apply("Fair", "20", "10");
  grid_.CycleMirror();  // left-right
  grid_.PickTile(kPlayer1Start);
  LeftClick({3, 4}, {3, 4});
  EXPECT_EQ(cave.Cell(17, 4), kPlayer2Start);
  EXPECT_EQ(cave.P1StartX, 3);
  EXPECT_EQ(cave.P2StartX, 17);
  grid_.CycleMirror();
  grid_.CycleMirror();  // point
  grid_.PickTile(kGem);
  LeftClick({10, 5}, {10, 5});  // its own mirror
  EXPECT_EQ(cave.GemCount, 1);
  LeftClick({2, 2}, {3, 3});  // a rectangle and its mirror
  EXPECT_EQ(cave.Cell(17, 7), kGem);
  EXPECT_EQ(cave.Cell(18, 8), kGem);
  EXPECT_EQ(cave.GemCount, 9);
  // An edit and its mirror are one step.
  ASSERT_TRUE(session_.Undo());
  EXPECT_EQ(cave.GemCount, 1);
  EXPECT_EQ(cave.Cell(17, 7), kSpace);
}

}  // namespace
}  // namespace cave
