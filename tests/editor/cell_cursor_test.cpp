/*
 * Tests the keyboard cell cursor and the keys that work it. CellCursor starts hidden at (1, 1),
 * steps within the cave's edges and moves to a pressed cell. ScrollToShow picks the smallest
 * scroll that puts a cell in full view. On the ToolGestureTest fixture, arrows, Space, Enter and
 * Escape go through GridKey, and the tests check the cave's cells, the view's cursor and preview,
 * and the patches recorded. Mouse presses come between keys to show that a press hides the cursor,
 * moves it and drops an open keyboard shape.
 */
#include "editor/cell_cursor.h"

#include <gtest/gtest.h>

#include "tests/editor/tool_gestures.h"

namespace cave {
namespace {

using testing::kCave;
using testing::Rows;
using testing::RowsCave;
using testing::RowsOf;
using testing::ToolGestureTest;

// Ten steps are more than the cave is wide or tall, so the cursor must stop at the corners (0, 0)
// and (6, 5) and never leave the cave. Stepping shows the cursor, and a press hides it again.
TEST(CellCursor, StopsAtTheCavesEdgesTheRingIncluded) {
  const TACave cave = RowsCave(kCave);  // columns 0..6, rows 0..5
  CellCursor cursor;
  EXPECT_EQ(cursor.At(), (Cell{1, 1}));
  EXPECT_FALSE(cursor.Shown());
  for (int i = 0; i < 10; ++i) cursor.Step(cave, -1, -1);
  EXPECT_EQ(cursor.At(), (Cell{0, 0}));
  EXPECT_TRUE(cursor.Shown());
  for (int i = 0; i < 10; ++i) cursor.Step(cave, 1, 1);
  EXPECT_EQ(cursor.At(), (Cell{6, 5}));
  cursor.PressAt({3, 2});
  EXPECT_FALSE(cursor.Shown());
  cursor.Step(cave, 0, 1);
  EXPECT_EQ(cursor.At(), (Cell{3, 3})) << "the next arrow moves from the pressed cell";
}

// The view starts at column 20, row 30, so columns 20..29 and rows 30..37 are whole. For (30, 38)
// the scroll moves by one to (21, 31), and for (19, 29) that cell becomes the first. For (255, 0),
// 255 − 10 + 1 = 246 makes it the last whole column.
TEST(CellCursor, ScrollsAsLittleAsBringsTheCellIntoFullView) {
  // 10 x 8 whole cells in view at 25 pixels a cell.
  const GridGeometry g{20, 30, 256, 256, 250, 200, 25};
  struct Case {
    Cell cell;
    ScrollPosition to;
  };
  const Case cases[] = {
      {{25, 33}, {20, 30}},  // in view
      {{29, 37}, {20, 30}},  // the last whole column and row
      {{30, 38}, {21, 31}},  // one past them
      {{19, 29}, {19, 29}},  // one before the first
      {{255, 0}, {246, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ScrollToShow(g, c.cell), c.to) << c.cell.x << "," << c.cell.y;
}

class CursorKeysTest : public ToolGestureTest {
 protected:
  // Each press must be taken by the grid, so GridKey has to return true. Modifiers default to
  // none, and the Shift tests pass {true, false}.
  void Arrow(ToolKey key, int times, KeyModifiers modifiers = {}) {
    for (int i = 0; i < times; ++i) EXPECT_TRUE(editor_.GridKey(key, modifiers));
  }
};

// Left-right mirroring in the 7-wide cave maps column 1 to column 5. One Space writes both cells
// but records a single patch.
TEST_F(CursorKeysTest, SpacePaintsTheCursorsCellMirroredAndShowsTheCursor) {
  editor_.PickTile(kStone);
  editor_.CycleMirror();     // left-right
  Arrow(ToolKey::kDown, 2);  // (1, 3)
  EXPECT_EQ(view_.cursor, (Cell{1, 3}));
  EXPECT_TRUE(editor_.GridKey(ToolKey::kSpace));
  EXPECT_EQ(cave_.Cell(1, 3), kStone);
  EXPECT_EQ(cave_.Cell(5, 3), kStone);
  ASSERT_EQ(patches_.size(), 1u);
  EXPECT_EQ(patches_[0].what, "click");
  // A mouse press hides it on the pressed cell.
  Press(MouseButton::kLeft, {4, 2});
  EXPECT_EQ(view_.cursor, std::nullopt);
  Release(MouseButton::kLeft, {4, 2});
  // Left from the pressed (4, 2) lands on (3, 2), so the press moved the cursor even though it hid
  // it.
  Arrow(ToolKey::kLeft, 1);
  EXPECT_EQ(view_.cursor, (Cell{3, 2}));
}

TEST_F(CursorKeysTest, EnterBeginsAShapeShownOnTheWayAndDrawsItAtTheSecondEnter) {
  editor_.PickTile(kStone);
  editor_.CycleShape();                           // outline
  EXPECT_TRUE(editor_.GridKey(ToolKey::kEnter));  // from (1, 1)
  EXPECT_TRUE(editor_.KeyShapeOpen());
  Arrow(ToolKey::kRight, 2);
  Arrow(ToolKey::kDown, 2);  // to (3, 3)
  // An outline from (1, 1) to (3, 3) previews its 8 border cells, the 3 x 3 square without its
  // centre.
  EXPECT_EQ(view_.shown_preview.size(), 8u);
  EXPECT_EQ(cave_.Cell(2, 1), 7) << "nothing written before the second Enter";
  EXPECT_TRUE(editor_.GridKey(ToolKey::kEnter));
  EXPECT_TRUE(view_.shown_preview.empty());
  const Rows after = {
      {2, 2, 2, 2, 2, 2, 2}, {2, 7, 7, 7, 0, 0, 2}, {2, 7, 1, 7, 1, 1, 2},
      {2, 7, 7, 7, 1, 1, 2}, {2, 1, 1, 1, 1, 1, 2}, {2, 2, 2, 2, 2, 2, 2},
  };
  EXPECT_EQ(RowsOf(cave_), after);
  ASSERT_EQ(patches_.size(), 1u);
  EXPECT_EQ(patches_[0].what, "outline");
}

// Escape returns true only while there is a shape to drop. After the drop the cursor stays at (4,
// 1), so the new Enter pair draws a single cell there and (1, 1) keeps its tile 6.
TEST_F(CursorKeysTest, EscapeDropsAKeyboardShapeAndThenHasNothingToDo) {
  editor_.PickTile(kStone);
  EXPECT_TRUE(editor_.GridKey(ToolKey::kEnter));
  Arrow(ToolKey::kRight, 3);
  EXPECT_FALSE(view_.shown_preview.empty());
  EXPECT_TRUE(editor_.GridKey(ToolKey::kEscape));
  EXPECT_TRUE(view_.shown_preview.empty());
  EXPECT_FALSE(editor_.GridKey(ToolKey::kEscape)) << "the next Escape is the window's";
  EXPECT_TRUE(editor_.GridKey(ToolKey::kEnter));  // begins afresh at (4, 1)
  EXPECT_TRUE(editor_.GridKey(ToolKey::kEnter));
  EXPECT_EQ(cave_.Cell(4, 1), kStone);
  EXPECT_EQ(cave_.Cell(1, 1), 6);
}

// The cell where Shift began, (2, 1), acts as the drag's press. The selection ends one past the
// cursor, so the cursor at (4, 2) gives {2, 1, 5, 3} and the cursor at (2, 2) gives {2, 1, 3, 3}.
TEST_F(CursorKeysTest, ShiftArrowsSelectAsADragFromWhereShiftBeganAndEnterDoesNothing) {
  // The fixture chose the selection tool.
  Arrow(ToolKey::kRight, 1);  // (2, 1)
  Arrow(ToolKey::kRight, 2, {true, false});
  Arrow(ToolKey::kDown, 1, {true, false});
  EXPECT_EQ(editor_.CurrentSelection(), (Selection{2, 1, 5, 3}));
  Arrow(ToolKey::kLeft, 2, {true, false});  // a drag grows right and down only
  EXPECT_EQ(editor_.CurrentSelection(), (Selection{2, 1, 3, 3}));
  const Rows before = RowsOf(cave_);
  // With the selection tool, Enter is still taken by the grid but writes no cells and records no
  // patch.
  EXPECT_TRUE(editor_.GridKey(ToolKey::kEnter));
  EXPECT_TRUE(editor_.GridKey(ToolKey::kEnter));
  EXPECT_EQ(RowsOf(cave_), before);
  EXPECT_TRUE(patches_.empty());
  // Space selects the cursor's cell, now (2, 4).
  Arrow(ToolKey::kDown, 2);
  EXPECT_TRUE(editor_.GridKey(ToolKey::kSpace));
  EXPECT_EQ(editor_.CurrentSelection(), (Selection{2, 4, 3, 5}));
}

TEST_F(CursorKeysTest, ChoosingTheSelectionToolDropsAKeyboardShape) {
  editor_.PickTile(kStone);
  EXPECT_TRUE(editor_.GridKey(ToolKey::kEnter));
  Arrow(ToolKey::kRight, 2);
  EXPECT_FALSE(view_.shown_preview.empty());
  // SellmClick closes the shape begun at (1, 1). The fresh Enter pair then draws only at the
  // cursor, (3, 1).
  editor_.SellmClick();
  EXPECT_FALSE(editor_.KeyShapeOpen());
  EXPECT_TRUE(view_.shown_preview.empty());
  editor_.PickTile(kStone);
  EXPECT_TRUE(editor_.GridKey(ToolKey::kEnter)) << "begins afresh";
  EXPECT_TRUE(editor_.GridKey(ToolKey::kEnter));
  EXPECT_EQ(cave_.Cell(1, 1), 6) << "the dropped shape drew nothing";
}

TEST_F(CursorKeysTest, AMousePressDuringAKeyboardShapeDropsIt) {
  editor_.PickTile(kStone);
  EXPECT_TRUE(editor_.GridKey(ToolKey::kEnter));
  Arrow(ToolKey::kDown, 2);
  // The press drops the shape begun at (1, 1) and moves the cursor to (4, 4). So (1, 2), on the
  // dropped shape's path, keeps its tile 1.
  Press(MouseButton::kLeft, {4, 4});
  EXPECT_FALSE(editor_.KeyShapeOpen());
  Release(MouseButton::kLeft, {4, 4});
  EXPECT_TRUE(editor_.GridKey(ToolKey::kEnter)) << "begins a new shape at (4, 4)";
  EXPECT_TRUE(editor_.GridKey(ToolKey::kEnter));
  EXPECT_EQ(cave_.Cell(1, 2), 1) << "the dropped shape drew nothing";
}

}  // namespace
}  // namespace cave
