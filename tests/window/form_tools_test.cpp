// Moving a block, the shapes of a left drag and the keyboard's cell cursor, through real
// events at a far, the standard and a near zoom level.
#include <QLabel>

#include "tests/window/form_fixture.h"

namespace cave {
namespace {

using testing::FormTest;

// A fixture run once for each zoom level the suite below gives, in pixels a cell; each test starts
// from a fresh window already at that level.
class FormToolsTest : public FormTest, public ::testing::WithParamInterface<int> {
 protected:
  // Ctrl+0 sets the standard level, then Ctrl+minus or Ctrl+equals steps until the pitch matches.
  // If stepping lands beside the asked pitch, the assert fails the test before it begins.
  void SetUp() override {
    Start();
    Key(Qt::Key_0, Qt::ControlModifier);
    while (View()->Pitch() > GetParam()) Key(Qt::Key_Minus, Qt::ControlModifier);
    while (View()->Pitch() < GetParam()) Key(Qt::Key_Equal, Qt::ControlModifier);
    ASSERT_EQ(View()->Pitch(), GetParam());
  }
  GridView* View() { return form_->Controls().Editor; }
  // Keys go to the widget holding focus, as a user's would, so a key pressed after a click in the
  // grid reaches the grid. With no focus they go to the window.
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form_.get(), key,
                    modifiers);
  }
  // The centre of a cell on screen is its origin plus half the pitch. At pitch 25, a cell whose
  // origin is (75, 50) is hit at (87, 62).
  QPoint At(int x, int y) {
    const GridGeometry g = form_->GridPanel().Geometry();
    const Cell origin = CellOrigin(g, {x, y});
    return {origin.x + g.pitch / 2, origin.y + g.pitch / 2};
  }
  // A press, one move and a release at cell centres, with the same modifiers held throughout, so
  // the grid sees a single drag.
  void Drag(Cell from, Cell to, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mousePress(Grid(), Qt::LeftButton, modifiers, At(from.x, from.y));
    QTest::mouseMove(Grid(), At(to.x, to.y));
    QTest::mouseRelease(Grid(), Qt::LeftButton, modifiers, At(to.x, to.y));
  }
  // Clicking the palette's label picks the selection tool; (5, 5) lies inside the label.
  void SelectionTool() {
    QTest::mouseClick(Find<QLabel>("Sellm"), Qt::LeftButton, {}, QPoint(5, 5));
  }
  QString Notes() { return Find<QLabel>("Notes")->text(); }
  // Columns 3..5 and rows 2..4 hold distinct tiles.
  void PaintBlock() {
    // Codes 26 to 34 go one per cell: (3, 2) gets 26 and (5, 4) gets 34. A moved cell's code then
    // shows where it came from.
    for (int x = 3; x <= 5; ++x) {
      for (int y = 2; y <= 4; ++y)
        Cave().Cell(x, y) = static_cast<TileCode>(26 + (x - 3) * 3 + (y - 2));
    }
    // Cells written straight into the cave skip the editor, so the counts and the screen are
    // brought up to date by hand.
    RecountTiles(Cave());
    form_->GridPanel().RepaintGrid();
  }
};

// Select 3..5 by 2..4, then Ctrl-drag from (4, 3) to (9, 3), a shift of 5, 0.
TEST_P(FormToolsTest, CtrlDragMovesTheBlockAndOneUndoPutsEveryCellBack) {
  PaintBlock();
  const TACave before = Cave();
  SelectionTool();
  Drag({3, 2}, {5, 4});
  QTest::mousePress(Grid(), Qt::LeftButton, Qt::ControlModifier, At(4, 3));
  QTest::mouseMove(Grid(), At(9, 3));
  EXPECT_EQ(View()->Preview().Cells().size(), 9u) << "the block shows where it would go";
  EXPECT_EQ(Cave(), before) << "nothing written while the button is held";
  QTest::mouseRelease(Grid(), Qt::LeftButton, Qt::ControlModifier, At(9, 3));
  EXPECT_TRUE(View()->Preview().Empty());
  // Columns 3..7 are left empty, and 8..10 hold the block that was at 3..5.
  for (int x = 3; x <= 10; ++x) {
    for (int y = 2; y <= 4; ++y) {
      const TileCode expected = x >= 8 ? before.Cell(x - 5, y) : kSpace;
      EXPECT_EQ(Cave().Cell(x, y), expected) << x << "," << y;
    }
  }
  EXPECT_TRUE(Notes().contains(QString::fromUtf8("Moved 3 \u00d7 3 by 5, 0")))
      << Notes().toStdString();
  // One undo restores both the cells the block left and the cells it covered.
  QTest::keyClick(form_.get(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Cave(), before);
}

TEST_P(FormToolsTest, EscapeDuringAMoveWritesNothingAndKeepsTheToolWindowsOpen) {
  PaintBlock();
  const TACave before = Cave();
  QTest::keyClick(form_.get(), Qt::Key_F7);
  QWidget* check = form_->ToolWindows().CheckWindow();
  ASSERT_NE(check, nullptr);
  ASSERT_TRUE(check->isVisible());
  // The check window may take the activation when it opens; making the form active again lets
  // Escape reach the move.
  form_->activateWindow();
  QApplication::setActiveWindow(form_.get());
  SelectionTool();
  Drag({3, 2}, {5, 4});
  QTest::mousePress(Grid(), Qt::LeftButton, Qt::ControlModifier, At(4, 3));
  QTest::mouseMove(Grid(), At(7, 6));
  // The first Escape ends only the move. The second, at the end, closes the check window.
  QTest::keyClick(form_.get(), Qt::Key_Escape);
  EXPECT_TRUE(check->isVisible()) << "Escape dropped the move first";
  EXPECT_TRUE(View()->Preview().Empty());
  QTest::mouseRelease(Grid(), Qt::LeftButton, Qt::ControlModifier, At(7, 6));
  EXPECT_EQ(Cave(), before);
  QTest::keyClick(form_.get(), Qt::Key_Escape);
  EXPECT_FALSE(check->isVisible());
}

// L steps through the shapes: outline, then line, then none, at which point the mirror line names
// no shape.
TEST_P(FormToolsTest, LDrawsALineAndNamesTheShapeOnTheMirrorLine) {
  PickTile(kStone);
  QTest::keyClick(form_.get(), Qt::Key_L);
  EXPECT_TRUE(Notes().contains(QString::fromUtf8("Outline \u00b7 Mirror: off")))
      << Notes().toStdString();
  QTest::keyClick(form_.get(), Qt::Key_L);
  EXPECT_TRUE(Notes().contains(QString::fromUtf8("Line \u00b7 Mirror: off")));
  QTest::mousePress(Grid(), Qt::LeftButton, {}, At(2, 2));
  QTest::mouseMove(Grid(), At(5, 3));
  EXPECT_EQ(View()->Preview().Cells().size(), 5u);
  QTest::mouseRelease(Grid(), Qt::LeftButton, {}, At(5, 3));
  // (2, 2) to (5, 3): three columns and a row, the row taken after the second column.
  for (const Cell c : {Cell{2, 2}, Cell{3, 2}, Cell{4, 2}, Cell{4, 3}, Cell{5, 3}})
    EXPECT_EQ(Cave().Cell(c.x, c.y), kStone) << c.x << "," << c.y;
  // The cells off the path stay unpainted, which pins down where the row changes.
  EXPECT_NE(Cave().Cell(3, 3), kStone);
  EXPECT_NE(Cave().Cell(5, 2), kStone);
  QTest::keyClick(form_.get(), Qt::Key_L);
  EXPECT_FALSE(Notes().contains(QString::fromUtf8("\u00b7 Mirror")));
}

TEST_P(FormToolsTest, ArrowsAndSpacePaintMirroredWithoutAButtonHeld) {
  PickTile(kStone);
  QTest::keyClick(form_.get(), Qt::Key_M);                  // left-right
  QTest::mouseClick(Grid(), Qt::LeftButton, {}, At(1, 1));  // the keyboard goes to the grid
  const TACave before = Cave();
  EXPECT_EQ(View()->CursorCell(), std::nullopt) << "a press hides the cursor";
  Key(Qt::Key_Right);
  Key(Qt::Key_Down);
  EXPECT_EQ(View()->CursorCell(), (Cell{2, 2}));
  EXPECT_TRUE(Notes().contains("Cell 2, 2:")) << Notes().toStdString();
  Key(Qt::Key_Space);
  EXPECT_EQ(Cave().Cell(2, 2), kStone);
  // With left-right mirroring, column 2 is matched by column MaxX - 2.
  EXPECT_EQ(Cave().Cell(Cave().MaxX - 2, 2), kStone);
  // Enter, arrows, Enter: a rectangle.
  Key(Qt::Key_Return);
  Key(Qt::Key_Right);
  Key(Qt::Key_Down);
  Key(Qt::Key_Return);
  for (const Cell c : {Cell{3, 2}, Cell{2, 3}, Cell{3, 3}})
    EXPECT_EQ(Cave().Cell(c.x, c.y), kStone) << c.x << "," << c.y;
  EXPECT_EQ(Cave().Cell(1, 1), before.Cell(1, 1)) << "the click that took the keyboard painted";
}

// 6, 25 and 50 pixels a cell: far out, the standard level and near.
INSTANTIATE_TEST_SUITE_P(Levels, FormToolsTest, ::testing::Values(6, 25, 50));

}  // namespace
}  // namespace cave
