// The grid zoomed through real events: the wheel with Ctrl and the zoom keys, every tool at a
// far and a near level, and the lines that name the cell under the pointer.
#include <QLabel>
#include <QScrollBar>
#include <QWheelEvent>

#include "tests/window/form_fixture.h"

namespace cave {
namespace {

using testing::FormTest;

class FormZoomTest : public FormTest {
 protected:
  GridView* View() { return form_->Controls().Editor; }
  int Pitch() { return View()->Pitch(); }
  // The pixel in the middle of a cell at the grid's pitch and scroll now.
  QPoint At(int x, int y) {
    const GridGeometry g = form_->GridPanel().Geometry();
    const Cell origin = CellOrigin(g, {x, y});
    return {origin.x + g.pitch / 2, origin.y + g.pitch / 2};
  }
  void CtrlWheel(QPoint p, int delta) {
    QWheelEvent wheel(p, Grid()->mapToGlobal(p), {}, {0, delta}, Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(Grid(), &wheel);
  }
  void Key(Qt::Key key) { QTest::keyClick(form_.get(), key, Qt::ControlModifier); }
  QString Notes() { return Find<QLabel>("Notes")->text(); }
  void ZoomToPitch(int pitch) {
    Key(Qt::Key_0);
    while (Pitch() > pitch) Key(Qt::Key_Minus);
    while (Pitch() < pitch) Key(Qt::Key_Equal);
    ASSERT_EQ(Pitch(), pitch);
  }
};

TEST_F(FormZoomTest, KeysStepThroughTheLevelsAroundTheTopLeftCellAndBack) {
  Start();
  View()->ScrollTo({30, 40});
  std::vector<int> seen;
  for (int i = 0; i < 5; ++i) {
    Key(Qt::Key_Minus);
    seen.push_back(Pitch());
  }
  EXPECT_EQ(seen, (std::vector<int>{12, 6, 3, 3, 3}));
  // At 3 pixels every column is in view: the grid can only stand at column 0.
  EXPECT_EQ(form_->GridPanel().Geometry().left_column, 0);
  Key(Qt::Key_Equal);
  EXPECT_EQ(Pitch(), 6);
  QTest::keyClick(form_.get(), Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_EQ(Pitch(), 12);
  Key(Qt::Key_0);
  EXPECT_EQ(Pitch(), 25);
  // Zoom changed nothing of the cave, its fields or its files.
  EXPECT_EQ(Find<QLineEdit>("Cname")->text(), "Default");
  EXPECT_FALSE(form_->Session().HasUnsavedChanges());
  // In from the top-left cell keeps it at the top-left.
  View()->ScrollTo({30, 40});
  Key(Qt::Key_Equal);
  EXPECT_EQ(Pitch(), 50);
  EXPECT_EQ(form_->GridPanel().Geometry().left_column, 30);
  EXPECT_EQ(form_->GridPanel().Geometry().top_row, 40);
}

TEST_F(FormZoomTest, CtrlWheelZoomsAroundThePointer) {
  Start();
  View()->ScrollTo({100, 80});
  const QPoint p(412, 287);
  const Cell under = HitTest(form_->GridPanel().Geometry(), p.x(), p.y());
  CtrlWheel(p, 120);
  EXPECT_EQ(Pitch(), 50);
  EXPECT_EQ(HitTest(form_->GridPanel().Geometry(), p.x(), p.y()), under);
  CtrlWheel(p, -240);  // two notches out
  EXPECT_EQ(Pitch(), 12);
  EXPECT_EQ(HitTest(form_->GridPanel().Geometry(), p.x(), p.y()), under);
  // A fine wheel's part-notches add up before they zoom.
  CtrlWheel(p, -60);
  EXPECT_EQ(Pitch(), 12);
  CtrlWheel(p, -60);
  EXPECT_EQ(Pitch(), 6);
  // The wheel without Ctrl still scrolls one row.
  const int top = form_->GridPanel().Geometry().top_row;
  QWheelEvent plain(QPointF(p), Grid()->mapToGlobal(QPointF(p)), {}, {0, -120}, Qt::NoButton, {},
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(Grid(), &plain);
  EXPECT_EQ(Pitch(), 6);
  EXPECT_EQ(form_->GridPanel().Geometry().top_row, top + 1);
}

// Every tool through the mouse at a far and a near level: the cells written must be the same
// as at the standard level.
class FormZoomToolsTest : public FormZoomTest, public ::testing::WithParamInterface<int> {};

TEST_P(FormZoomToolsTest, PaintFillFloodSelectAndPasteHitTheCellsUnderThePointer) {
  Start();
  ZoomToPitch(GetParam());
  PickTile(kStone);
  // A right drag, with a fast move over (5, 5).
  QTest::mousePress(Grid(), Qt::RightButton, {}, At(4, 4));
  QTest::mouseMove(Grid(), At(6, 6));
  QTest::mouseRelease(Grid(), Qt::RightButton, {}, At(6, 6));
  for (const Cell c : {Cell{4, 4}, Cell{5, 5}, Cell{6, 6}})
    EXPECT_EQ(Cave().Cell(c.x, c.y), kStone);
  EXPECT_EQ(Cave().Cell(5, 4), kSpace);
  // A left drag fills a rectangle.
  PickTile(kGem);
  QTest::mousePress(Grid(), Qt::LeftButton, {}, At(10, 2));
  QTest::mouseMove(Grid(), At(12, 3));
  QTest::mouseRelease(Grid(), Qt::LeftButton, {}, At(12, 3));
  EXPECT_EQ(Cave().GemCount, 6);
  EXPECT_EQ(Cave().Cell(12, 3), kGem);
  EXPECT_EQ(Cave().Cell(13, 3), kSpace);
  // Ctrl + click picks the stone; Shift + click floods the space around the rectangle's
  // corner... here a closed box of stones is flooded inside only.
  QTest::mouseClick(Grid(), Qt::LeftButton, Qt::ControlModifier, At(4, 4));
  EXPECT_EQ(form_->Grid().CurrentTool(), (ToolChoice{false, kStone}));
  for (int i = 20; i <= 24; ++i) {
    for (const Cell c : {Cell{i, 20}, Cell{i, 24}, Cell{20, i}, Cell{24, i}})
      Cave().Cell(c.x, c.y) = kStone;
  }
  PickTile(1);  // ground
  QTest::mouseClick(Grid(), Qt::LeftButton, Qt::ShiftModifier, At(22, 22));
  EXPECT_EQ(Cave().Cell(21, 21), 1);
  EXPECT_EQ(Cave().Cell(23, 23), 1);
  EXPECT_EQ(Cave().Cell(25, 22), kSpace);
  // Select (10, 2) to (12, 3), copy, select (30, 8) and paste.
  QTest::mouseClick(Find("Sellm"), Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mousePress(Grid(), Qt::LeftButton, {}, At(10, 2));
  QTest::mouseMove(Grid(), At(12, 3));
  QTest::mouseRelease(Grid(), Qt::LeftButton, {}, At(12, 3));
  EXPECT_EQ(form_->Grid().CurrentSelection(), (Selection{10, 2, 13, 4}));
  // The red outline lies along the selection's left edge, scaled to the level.
  const GridGeometry g = form_->GridPanel().Geometry();
  const QImage shot = Grid()->grab().toImage();
  const Cell corner = CellOrigin(g, {10, 2});
  EXPECT_EQ(QColor(shot.pixel(corner.x, corner.y + g.pitch)), QColor(255, 0, 0));
  EXPECT_EQ(QColor(shot.pixel(CellOrigin(g, {13, 2}).x, corner.y + g.pitch)), QColor(255, 0, 0));
  QTest::mouseClick(Find("CopyBtn"), Qt::LeftButton);
  QTest::mouseClick(Grid(), Qt::LeftButton, {}, At(30, 8));
  QTest::mouseClick(Find("Pastebtn"), Qt::LeftButton);
  for (int x = 0; x < 3; ++x) {
    for (int y = 0; y < 2; ++y) EXPECT_EQ(Cave().Cell(30 + x, 8 + y), kGem) << x << ", " << y;
  }
  EXPECT_EQ(Cave().Cell(33, 8), kSpace);
}

INSTANTIATE_TEST_SUITE_P(Levels, FormZoomToolsTest, ::testing::Values(6, 50));

TEST_F(FormZoomTest, AStrokeHeldAcrossAZoomGoesOnFromTheCellUnderThePointer) {
  Start();
  PickTile(kStone);
  QTest::mousePress(Grid(), Qt::RightButton, {}, At(2, 2));
  Key(Qt::Key_Equal);  // to 50, around the top-left cell: (2, 2) is now under another pixel
  const QPoint p = At(6, 2);
  QTest::mouseMove(Grid(), p);
  QTest::mouseRelease(Grid(), Qt::RightButton, {}, p);
  EXPECT_EQ(Cave().Cell(2, 2), kStone);
  EXPECT_EQ(Cave().Cell(6, 2), kStone);
  EXPECT_EQ(Cave().Cell(4, 2), kSpace);
  // Nothing between the cell the stroke left at 25 pixels and the one it met at 50.
  EXPECT_EQ(Cave().StoneCount, 2);
  // One stroke: one undo takes both cells back.
  QTest::keyClick(form_.get(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Cave().Cell(2, 2), kSpace);
  EXPECT_EQ(Cave().Cell(6, 2), kSpace);
}

TEST_F(FormZoomTest, TheCellLineFollowsThePointerAndTheMirrorLineNamesTheMirroredCell) {
  Start();
  Cave().Cell(12, 7) = 1;
  QTest::mouseMove(Grid(), At(12, 7));
  EXPECT_TRUE(Notes().contains("Cell 12, 7: 1 Ground")) << Notes().toStdString();
  EXPECT_TRUE(Notes().contains("Mirror: off"));
  QTest::keyClick(form_.get(), Qt::Key_M);
  EXPECT_TRUE(Notes().contains(QString::fromUtf8("Mirror: left-right \u2192 243, 7")))
      << Notes().toStdString();
  // Zoomed around the top-left cell, the pointer stands over another cell: the line follows.
  const QPoint p = At(12, 7);
  Key(Qt::Key_Minus);
  const Cell now = HitTest(form_->GridPanel().Geometry(), p.x(), p.y());
  EXPECT_EQ(now, (Cell{26, 15}));
  EXPECT_TRUE(Notes().contains("Cell 26, 15: 0 Space")) << Notes().toStdString();
  EXPECT_TRUE(Notes().contains(QString::fromUtf8("\u2192 229, 15"))) << Notes().toStdString();
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(Grid(), &leave);
  EXPECT_FALSE(Notes().contains("Cell ")) << Notes().toStdString();
  EXPECT_TRUE(Notes().contains("Mirror: left-right")) << Notes().toStdString();
  EXPECT_FALSE(Notes().contains(QString::fromUtf8("\u2192")));
}

TEST_F(FormZoomTest, TheCellLineNamesTheTileAnEditUnderThePointerLeftThere) {
  Start();
  PickTile(kStone);
  // Somewhere else first: a move to where the pointer already is reaches no widget.
  QTest::mouseMove(Grid(), At(2, 2));
  QTest::mouseMove(Grid(), At(12, 7));
  QTest::mouseClick(Grid(), Qt::LeftButton, {}, At(12, 7));
  ASSERT_EQ(Cave().Cell(12, 7), kStone);
  EXPECT_TRUE(Notes().contains("Cell 12, 7: 7 Stone")) << Notes().toStdString();
  QTest::keyClick(form_.get(), Qt::Key_Z, Qt::ControlModifier);
  ASSERT_EQ(Cave().Cell(12, 7), kSpace);
  EXPECT_TRUE(Notes().contains("Cell 12, 7: 0 Space")) << Notes().toStdString();
  // A right drag into a cell names the tile it painted there.
  QTest::mousePress(Grid(), Qt::RightButton, {}, At(14, 7));
  QTest::mouseMove(Grid(), At(15, 7));
  ASSERT_EQ(Cave().Cell(15, 7), kStone);
  EXPECT_TRUE(Notes().contains("Cell 15, 7: 7 Stone")) << Notes().toStdString();
  QTest::mouseRelease(Grid(), Qt::RightButton, {}, At(15, 7));
}

}  // namespace
}  // namespace cave
