/*
 * Tests moving and duplicating a selected block: WriteBlockMove on its own through a CellWriter,
 * the notes that name a move, and the editor gestures that drive it. Those gestures are a Ctrl
 * drag or a Ctrl arrow step with the selection tool, previewed while the button is held and
 * written as one patch on release. The last tests use ShapeGestureTest to check that the
 * rectangle, outline and line shapes write exactly the cells their preview showed and never the
 * ring.
 */
#include <gtest/gtest.h>

#include <vector>

#include "editor/block_move.h"
#include "tests/editor/tool_gestures.h"

namespace cave {
namespace {

using testing::kCave;
using testing::Rows;
using testing::RowsOf;
using testing::ToolGestureTest;

// Each case starts from its own grid with counts recounted to match it, writes one move between
// Begin and Finish, and then checks the cells and that the counts the write kept equal a fresh
// recount.
TEST(BlockMove, WritesTheBlockAndClearsWhatTheNewPlaceLeaves) {
  struct Case {
    const char* what;
    Rows before;
    Selection block;
    Cell by;
    bool copy;
    MirrorMode mirror;
    Rows after;
  };
  // kCave holds 6 at (1, 1) and 7 at (2, 1), so the block {1, 1, 3, 2} is those two cells; in the
  // first case a step of (2, 2) lands them on (3, 3) and (4, 3) and clears row 1.
  const Case cases[] = {
      {"apart",
       kCave,
       {1, 1, 3, 2},
       {2, 2},
       false,
       MirrorMode::kOff,
       {{2, 2, 2, 2, 2, 2, 2},
        {2, 0, 0, 0, 0, 0, 2},
        {2, 1, 1, 1, 1, 1, 2},
        {2, 1, 1, 6, 7, 1, 2},
        {2, 1, 1, 1, 1, 1, 2},
        {2, 2, 2, 2, 2, 2, 2}}},
      {"overlapping its old place",
       kCave,
       {1, 1, 3, 2},
       {1, 0},
       false,
       MirrorMode::kOff,
       {{2, 2, 2, 2, 2, 2, 2},
        {2, 0, 6, 7, 0, 0, 2},
        {2, 1, 1, 1, 1, 1, 2},
        {2, 1, 1, 1, 1, 1, 2},
        {2, 1, 1, 1, 1, 1, 2},
        {2, 2, 2, 2, 2, 2, 2}}},
      {"a copy leaves the old place",
       kCave,
       {1, 1, 3, 2},
       {1, 0},
       true,
       MirrorMode::kOff,
       {{2, 2, 2, 2, 2, 2, 2},
        {2, 6, 6, 7, 0, 0, 2},
        {2, 1, 1, 1, 1, 1, 2},
        {2, 1, 1, 1, 1, 1, 2},
        {2, 1, 1, 1, 1, 1, 2},
        {2, 2, 2, 2, 2, 2, 2}}},
      {"the ring neither moves nor clears; cells past the inner area are dropped",
       kCave,
       {0, 1, 3, 3},  // columns 0..2, rows 1..2: the ring cells (0, 1) and (0, 2) too
       {3, 3},
       false,
       MirrorMode::kOff,
       {{2, 2, 2, 2, 2, 2, 2},
        {2, 0, 0, 0, 0, 0, 2},
        {2, 0, 0, 1, 1, 1, 2},
        {2, 1, 1, 1, 1, 1, 2},
        {2, 1, 1, 1, 6, 7, 2},  // (1, 2) and (2, 2) would land on the ring
        {2, 2, 2, 2, 2, 2, 2}}},
      {"a block over the ring moved onto its old place: the ring does not move, so the "
       "cell it would have covered clears",
       kCave,
       {0, 1, 3, 2},  // the ring cell (0, 1), the gem and the stone
       {1, 0},
       false,
       MirrorMode::kOff,
       {{2, 2, 2, 2, 2, 2, 2},
        {2, 0, 6, 7, 0, 0, 2},
        {2, 1, 1, 1, 1, 1, 2},
        {2, 1, 1, 1, 1, 1, 2},
        {2, 1, 1, 1, 1, 1, 2},
        {2, 2, 2, 2, 2, 2, 2}}},
      {"the same mirrored: (1, 1), (2, 1) and their mirrors clear, then the gem and stone and "
       "the gem's mirror at (4, 1)",
       kCave,
       {0, 1, 3, 2},
       {1, 0},
       false,
       MirrorMode::kLeftRight,
       {{2, 2, 2, 2, 2, 2, 2},
        {2, 0, 6, 7, 6, 0, 2},
        {2, 1, 1, 1, 1, 1, 2},
        {2, 1, 1, 1, 1, 1, 2},
        {2, 1, 1, 1, 1, 1, 2},
        {2, 2, 2, 2, 2, 2, 2}}},
      {"mirrored left-right: the old place and its mirror clear first",
       {{2, 2, 2, 2, 2, 2, 2},
        {2, 6, 7, 0, 7, 6, 2},
        {2, 1, 1, 1, 1, 1, 2},
        {2, 1, 1, 1, 1, 1, 2},
        {2, 1, 1, 1, 1, 1, 2},
        {2, 2, 2, 2, 2, 2, 2}},
       {1, 1, 3, 2},
       {0, 2},
       false,
       MirrorMode::kLeftRight,
       {{2, 2, 2, 2, 2, 2, 2},
        {2, 0, 0, 0, 0, 0, 2},
        {2, 1, 1, 1, 1, 1, 2},
        {2, 6, 7, 1, 7, 6, 2},
        {2, 1, 1, 1, 1, 1, 2},
        {2, 2, 2, 2, 2, 2, 2}}},
      {"mirrored across the axis: the mirror is written last and wins",
       kCave,
       {1, 1, 3, 2},
       {2, 2},  // to (3, 3) and (4, 3); their mirrors are (3, 3) itself and (2, 3)
       false,
       MirrorMode::kLeftRight,
       {{2, 2, 2, 2, 2, 2, 2},
        {2, 0, 0, 0, 0, 0, 2},
        {2, 1, 1, 1, 1, 1, 2},
        {2, 1, 7, 6, 7, 1, 2},
        {2, 1, 1, 1, 1, 1, 2},
        {2, 2, 2, 2, 2, 2, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TACave cave = testing::RowsCave(c.before);
    // Recounting first makes the counts match the grid, so the check below tests only what the
    // move itself did to them.
    RecountTiles(cave);
    CellWriter writer(cave);
    writer.Begin();
    EXPECT_TRUE(WriteBlockMove(writer, {c.block, c.by, c.copy}, c.mirror));
    writer.Finish();
    EXPECT_EQ(RowsOf(cave), c.after);
    TACave recounted = cave;
    RecountTiles(recounted);
    EXPECT_EQ(cave.GemCount, recounted.GemCount) << "the counts follow the cells";
    EXPECT_EQ(cave.StoneCount, recounted.StoneCount);
  }
}

TEST(BlockMove, NotesNameTheSizeAndTheStepOrThePlace) {
  // {3, 5, 10, 9} spans columns 3..9 and rows 5..8, so 7 × 4; a move names its step, while a
  // duplicate names where the top-left corner lands, 3 + 9, 5 + 0 = 12, 5.
  EXPECT_EQ(MoveNote({{3, 5, 10, 9}, {2, 0}, false}), "Moved 7 \u00d7 4 by 2, 0");
  EXPECT_EQ(MoveNote({{3, 5, 10, 9}, {9, 0}, true}), "Duplicated 7 \u00d7 4 to 12, 5");
  EXPECT_EQ(MoveStepName({{3, 5, 10, 9}, {-1, 2}, false}), "moved 7 \u00d7 4 by -1, 2");
}

TEST_F(ToolGestureTest, CtrlDragMovesTheBlockShownOnTheWayAsOneStep) {
  ASSERT_EQ(editor_.CurrentSelection(), (Selection{1, 1, 3, 2}));
  // The second flag alone is a Ctrl press, and it falls inside the selection, so the block is
  // picked up rather than a new selection started.
  Press(MouseButton::kLeft, {2, 1}, {false, true});
  Move({3, 2});
  // The step is the pointer's offset from the press cell, here (1, 1), so 6 from (1, 1) shows at
  // (2, 2) and 7 from (2, 1) at (3, 2).
  EXPECT_EQ(view_.shown_preview, (std::vector<PreviewCell>{{{2, 2}, 6}, {{3, 2}, 7}}));
  EXPECT_EQ(cave_.Cell(1, 1), 6) << "nothing is written while the button is held";
  Move({4, 3});
  const int repaints = view_.repaints;
  // Released at (4, 3), the step is (2, 2): the block lands on (3, 3) and (4, 3), its old cells
  // clear, and the selection follows it.
  Release(MouseButton::kLeft, {4, 3});
  EXPECT_EQ(view_.repaints, repaints + 1) << "no outline stays around the old place";
  EXPECT_TRUE(view_.shown_preview.empty());
  EXPECT_EQ(cave_.Cell(1, 1), 0);
  EXPECT_EQ(cave_.Cell(2, 1), 0);
  EXPECT_EQ(cave_.Cell(3, 3), 6);
  EXPECT_EQ(cave_.Cell(4, 3), 7);
  EXPECT_EQ(editor_.CurrentSelection(), (Selection{3, 3, 5, 4}));
  ASSERT_EQ(patches_.size(), 1u);
  EXPECT_EQ(patches_[0].what, "moved 2 \u00d7 1 by 2, 2");
  EXPECT_EQ(editor_.TakeNote(), "Moved 2 \u00d7 1 by 2, 2");
  EXPECT_EQ(editor_.TakeNote(), "");
}

// Each case builds the selection {1, 1, 3, 2} by a plain drag, starts a Ctrl-Shift duplicate from
// (2, 1), moves to (4, 3) and then ends the gesture its own way; none of the three may write a
// cell, keep a patch or leave a note.
TEST_F(ToolGestureTest, WhatEndsAMoveWithoutWriting) {
  struct Case {
    const char* what;
    void (*end)(ToolGestureTest&);
    Selection selection_after;
  };
  const Case cases[] = {
      {"Escape while held, then the release",
       [](ToolGestureTest& t) {
         EXPECT_TRUE(t.editor_.KeyForTool(ToolKey::kEscape));
         EXPECT_TRUE(t.view_.shown_preview.empty());
         t.Release(MouseButton::kLeft, {4, 3});
       },
       {1, 1, 3, 2}},
      {"a release off the cave",
       [](ToolGestureTest& t) {
         // Column 9 lies outside the 7-column cave.
         t.Release(MouseButton::kLeft, {9, 3});
       },
       {1, 1, 3, 2}},
      {"a release back on the press cell selects that cell",
       [](ToolGestureTest& t) {
         t.Move({2, 1});
         // Back on the press cell the step is zero, and the release acts as a click selecting (2,
         // 1) alone.
         t.Release(MouseButton::kLeft, {2, 1});
       },
       {2, 1, 3, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    editor_.SelectCell({1, 1});
    Press(MouseButton::kLeft, {1, 1});
    Move({2, 1});
    Release(MouseButton::kLeft, {2, 1});
    patches_.clear();
    const TACave before = cave_;
    Press(MouseButton::kLeft, {2, 1}, {true, true});
    Move({4, 3});
    c.end(*this);
    EXPECT_EQ(RowsOf(cave_), RowsOf(before));
    EXPECT_TRUE(patches_.empty());
    EXPECT_EQ(editor_.CurrentSelection(), c.selection_after);
    EXPECT_EQ(editor_.TakeNote(), "");
  }
}

TEST_F(ToolGestureTest, CtrlShiftDragDuplicatesAndARightPressMeanwhileChangesNothing) {
  // A Ctrl-Shift press on (1, 1) picks up a copy; the release on (3, 3) makes the step (2, 2).
  Press(MouseButton::kLeft, {1, 1}, {true, true});
  Move({2, 3});
  // The right button while the block is held starts no stroke with the selection tool.
  Press(MouseButton::kRight, {5, 4});
  Release(MouseButton::kRight, {5, 4});
  Move({3, 3});
  Release(MouseButton::kLeft, {3, 3});
  // A duplicate keeps the old place: 6 and 7 stay at (1, 1) and (2, 1), and the right press on (5,
  // 4) left its tile 1.
  EXPECT_EQ(cave_.Cell(1, 1), 6);
  EXPECT_EQ(cave_.Cell(2, 1), 7);
  EXPECT_EQ(cave_.Cell(3, 3), 6);
  EXPECT_EQ(cave_.Cell(4, 3), 7);
  EXPECT_EQ(cave_.Cell(5, 4), 1);
  ASSERT_EQ(patches_.size(), 1u);
  EXPECT_EQ(editor_.TakeNote(), "Duplicated 2 \u00d7 1 to 3, 3");
}

TEST_F(ToolGestureTest, CtrlPressOutsideTheSelectionSelectsAsAPlainPress) {
  // (4, 3) lies outside the selection {1, 1, 3, 2}, so Ctrl is ignored and the drag to (5, 4)
  // selects columns 4..5 and rows 3..4.
  Press(MouseButton::kLeft, {4, 3}, {false, true});
  Move({5, 4});
  Release(MouseButton::kLeft, {5, 4});
  EXPECT_EQ(editor_.CurrentSelection(), (Selection{4, 3, 6, 5}));
  EXPECT_TRUE(patches_.empty());
}

TEST_F(ToolGestureTest, CtrlArrowsMoveOneCellAStepAndACaveThatTakesNoEditsKeepsItsCells) {
  // MoveSelected returns the note; each step writes one patch, two in all.
  EXPECT_EQ(editor_.MoveSelected({1, 0}, false), "Moved 2 \u00d7 1 by 1, 0");
  EXPECT_EQ(editor_.MoveSelected({0, 1}, false), "Moved 2 \u00d7 1 by 0, 1");
  EXPECT_EQ(patches_.size(), 2u);
  EXPECT_EQ(cave_.Cell(2, 2), 6);
  EXPECT_EQ(cave_.Cell(3, 2), 7);
  EXPECT_EQ(cave_.Cell(2, 1), 0);
  EXPECT_EQ(editor_.CurrentSelection(), (Selection{2, 2, 4, 3}));
  // A copy onto cells that hold its tiles already changes nothing, and says so.
  editor_.SelectCell({4, 4});
  EXPECT_EQ(editor_.MoveSelected({-1, 0}, true), "Duplicated 1 \u00d7 1 to 3, 4: no cell changed");
  EXPECT_EQ(patches_.size(), 2u);
  editor_.SelectCell({2, 2});
  // In a cave that takes no edits, arrows return no note and a Ctrl drag neither shows nor writes
  // the block.
  editor_.SetEditable(false);
  const TACave before = cave_;
  EXPECT_EQ(editor_.MoveSelected({1, 0}, false), "");
  Press(MouseButton::kLeft, {2, 2}, {false, true});
  Move({4, 4});
  EXPECT_TRUE(view_.shown_preview.empty()) << "no block is shown moving";
  Release(MouseButton::kLeft, {4, 4});
  EXPECT_EQ(RowsOf(cave_), RowsOf(before));
  EXPECT_EQ(patches_.size(), 2u);
  // Picking a tile leaves the selection tool, where MoveSelected does nothing.
  editor_.PickTile(kStone);
  EXPECT_EQ(editor_.MoveSelected({1, 0}, false), "") << "only with the selection tool";
}

// Drag keeps the preview shown at the last move before the release, so a test can compare what was
// shown with what was written.
class ShapeGestureTest : public ToolGestureTest {
 protected:
  void Drag(Cell from, Cell to) {
    Press(MouseButton::kLeft, from);
    Move(to);
    preview_ = view_.shown_preview;
    Release(MouseButton::kLeft, to);
  }
  std::vector<PreviewCell> preview_;
};

// With the left-right mirror in the 7-column cave, columns 1 and 2 reflect onto 5 and 4, so each
// count doubles: a 2 × 2 rectangle gives 8, the 2 × 3 outline, all edge, gives 12, and the line
// gives 4 cells and their 4 mirrors.
TEST_F(ShapeGestureTest, EachShapeWritesWhatItsPreviewShowed) {
  editor_.PickTile(kStone);
  editor_.CycleMirror();  // left-right
  struct Case {
    DragShape shape;
    Cell from, to;
    std::size_t cells;  // with the mirror
  };
  const Case cases[] = {
      {DragShape::kRectangle, {1, 2}, {2, 3}, 8},
      {DragShape::kOutline, {1, 2}, {2, 4}, 12},
      {DragShape::kLine, {2, 4}, {1, 2}, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.shape));
    while (editor_.Shape() != c.shape) editor_.CycleShape();
    cave_ = testing::RowsCave(kCave);
    RecountTiles(cave_);
    Drag(c.from, c.to);
    EXPECT_EQ(preview_.size(), c.cells);
    for (const PreviewCell& p : preview_) EXPECT_EQ(cave_.Cell(p.cell.x, p.cell.y), kStone);
    EXPECT_TRUE(view_.shown_preview.empty());
  }
}

TEST_F(ShapeGestureTest, ARectangleThatPaintsNothingShowsNothing) {
  editor_.PickTile(kStone);
  // This drag writes nothing and shows no preview; (5, 2) keeps its tile 1.
  Drag({3, 3}, {5, 2});
  EXPECT_TRUE(preview_.empty());
  EXPECT_EQ(cave_.Cell(5, 2), 1);
}

TEST_F(ShapeGestureTest, ALineOrOutlineEndingOnTheRingWritesItsInnerCells) {
  editor_.PickTile(kStone);
  editor_.CycleShape();  // outline
  Drag({3, 2}, {6, 4});  // columns 3..6, rows 2..4: column 6 is the ring
  for (const Cell c :
       {Cell{3, 2}, Cell{4, 2}, Cell{5, 2}, Cell{3, 3}, Cell{3, 4}, Cell{4, 4}, Cell{5, 4}})
    EXPECT_EQ(cave_.Cell(c.x, c.y), kStone) << c.x << "," << c.y;
  EXPECT_EQ(cave_.Cell(4, 3), 1) << "inside the outline";
  EXPECT_EQ(cave_.Cell(6, 3), 2) << "the ring is never written";
  editor_.CycleShape();  // line
  Drag({1, 3}, {3, 5});  // ends on the bottom ring: (1,3) (2,3) (2,4) (3,4) (3,5)
  EXPECT_EQ(cave_.Cell(1, 3), kStone);
  EXPECT_EQ(cave_.Cell(2, 3), kStone);
  EXPECT_EQ(cave_.Cell(2, 4), kStone);
  EXPECT_EQ(cave_.Cell(3, 5), 2);
  // A rectangle keeps its rule: both ends inner, or nothing.
  editor_.CycleShape();  // rectangle
  // The rectangle ends on the ring at (6, 4), so it writes nothing, not even its inner cells.
  Drag({4, 3}, {6, 4});
  EXPECT_EQ(cave_.Cell(5, 3), 1);
}

}  // namespace
}  // namespace cave
