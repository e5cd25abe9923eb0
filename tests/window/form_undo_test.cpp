// Undo, flood fill, picking a tile and the mirror key through real keys and mouse events.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <map>

#include "tests/window/form_fixture.h"

namespace cave {
namespace {

using testing::FormTest;

class FormUndoTest : public FormTest {
 protected:
  QString LabelText(const char* name) { return Find<QLabel>(name)->text(); }
  QImage GridShot() { return Grid()->grab().toImage(); }
  static QRgb TilePixel(int code) {
    return QImage(QString("%1/gfx/%2.bmp").arg(CAVE_BIN_DIR).arg(code)).pixel(12, 12);
  }
};

TEST_F(FormUndoTest, CtrlZTakesBackAWholeStrokeWithItsLabelsAndCtrlYDoesItAgain) {
  Start();
  PickTile(kPlayer1Start);
  QTest::mouseClick(Grid(), Qt::LeftButton, {}, CellPoint(9, 9));
  PickTile(kGem);
  const TACave before = Cave();
  const QString gems = LabelText("Label19");
  const QString start = LabelText("Label3");
  QTest::mousePress(Grid(), Qt::RightButton, {}, CellPoint(2, 2));
  QTest::mouseMove(Grid(), CellPoint(9, 2));
  QTest::mouseMove(Grid(), CellPoint(9, 9));  // over the player's start
  QTest::mouseRelease(Grid(), Qt::RightButton, {}, CellPoint(9, 9));
  ASSERT_EQ(Cave().GemCount, 15);
  const TACave after = Cave();
  QTest::keyClick(form_.get(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(Cave() == before);
  EXPECT_EQ(LabelText("Label19"), gems);
  EXPECT_EQ(LabelText("Label3"), start);
  EXPECT_EQ(GridShot().pixel(CellPoint(5, 2)), TilePixel(kSpace));
  EXPECT_EQ(GridShot().pixel(CellPoint(9, 9)), TilePixel(kPlayer1Start));
  QTest::keyClick(form_.get(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_TRUE(Cave() == after);
  EXPECT_EQ(LabelText("Label19"), "Gems:15");
  EXPECT_EQ(GridShot().pixel(CellPoint(5, 2)), TilePixel(kGem));
  QTest::keyClick(form_.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(Cave() == after);  // nothing left to redo
}

// Counts the paints every widget of the application gets while it lives.
class PaintTally : public QObject {
 public:
  PaintTally() { qApp->installEventFilter(this); }
  ~PaintTally() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints[watched];
    return false;
  }
  std::map<QObject*, int> paints;
};

// An undo of a stroke larger than the view shows the grid once and each label it changes
// once, however many parts of the window it tells.
TEST_F(FormUndoTest, AnUndoDrawsTheGridAndEachChangedLabelOnce) {
  Start();
  PickTile(kGem);
  QTest::mousePress(Grid(), Qt::RightButton, {}, CellPoint(1, 1));
  for (int row = 1; row <= 30; ++row) {
    QTest::mouseMove(Grid(), CellPoint(row % 2 ? 33 : 1, row));
    QTest::mouseMove(Grid(), CellPoint(row % 2 ? 33 : 1, row + 1));
  }
  QTest::mouseRelease(Grid(), Qt::RightButton, {}, CellPoint(1, 31));
  ASSERT_GT(Cave().GemCount, 900);
  QApplication::processEvents();
  const QString gems = LabelText("Label19");
  const QString notes = LabelText("Notes");
  PaintTally tally;
  QTest::keyClick(form_.get(), Qt::Key_Z, Qt::ControlModifier);
  QApplication::processEvents();
  ASSERT_EQ(Cave().GemCount, 0);
  ASSERT_NE(LabelText("Label19"), gems);
  ASSERT_NE(LabelText("Notes"), notes);
  EXPECT_EQ(tally.paints[Grid()], 1);
  EXPECT_EQ(tally.paints[Find("Label19")], 1);
  EXPECT_EQ(tally.paints[Find("Notes")], 1);
  for (const auto& [widget, paints] : tally.paints)
    EXPECT_EQ(paints, 1) << widget->metaObject()->className() << " "
                         << widget->objectName().toStdString();
}

TEST_F(FormUndoTest, CtrlZInTheNameFieldIsTheFieldsOwn) {
  Start();
  PickTile(kGem);
  QTest::mouseClick(Grid(), Qt::LeftButton, {}, CellPoint(4, 4));
  QLineEdit* name = Find<QLineEdit>("Cname");
  name->setFocus(Qt::TabFocusReason);
  name->selectAll();
  QTest::keyClicks(name, "Mine");
  QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(name->text(), "Default");  // the typing is taken back
  EXPECT_EQ(Cave().Cell(4, 4), kGem);  // the cave is not
  QTest::keyClick(name, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Cave().Cell(4, 4), kGem);
  // Typing M into the field types it; it does not turn the mirror.
  QTest::keyClicks(name, "M");
  EXPECT_TRUE(name->text().endsWith("M"));
  EXPECT_TRUE(LabelText("Notes").contains("Mirror: off"));
}

TEST_F(FormUndoTest, ShiftClickFloodsCtrlClickPicksAndMTurnsTheMirror) {
  Start();
  PickTile(kStone);
  QTest::mouseClick(Grid(), Qt::LeftButton, Qt::ShiftModifier, CellPoint(5, 5));
  EXPECT_EQ(Cave().StoneCount, 254 * 254);
  EXPECT_EQ(LabelText("Label20"), QString("Stones:%1").arg(254 * 254));
  EXPECT_EQ(GridShot().pixel(CellPoint(20, 20)), TilePixel(kStone));
  QTest::mouseClick(Grid(), Qt::LeftButton, Qt::ControlModifier, CellPoint(0, 3));
  EXPECT_EQ(form_->Grid().CurrentTool(), (ToolChoice{false, kIronWall}));
  EXPECT_EQ(Cave().Cell(0, 3), kIronWall);
  EXPECT_EQ(Cave().StoneCount, 254 * 254);
  QTest::keyClick(form_.get(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Cave().StoneCount, 0);

  form_->Controls().CaveList->setFocus();
  QTest::keyClick(form_->Controls().CaveList, Qt::Key_M);
  EXPECT_TRUE(LabelText("Notes").contains("Mirror: left-right"));
  PickTile(kPlayer1Start);
  QTest::mouseClick(Grid(), Qt::LeftButton, {}, CellPoint(3, 6));
  EXPECT_EQ(Cave().Cell(252, 6), kPlayer2Start);
}

// Something else happens while the right button still holds a stroke: the stroke is one step
// of the cave it was drawn in, finished before the switch or the field's step.
TEST_F(FormUndoTest, AStrokeHeldAcrossASwitchOrAFieldStaysWithItsOwnCave) {
  Start();
  form_->Session().NameLeft("AAA");
  QTest::mouseClick(Find("Button1"), Qt::LeftButton);
  form_->Session().NameLeft("BBB");
  QListWidget* list = form_->Controls().CaveList;
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->item(0)).center());
  ASSERT_EQ(Cave().Name, "AAA");
  PickTile(kGem);
  QTest::mousePress(Grid(), Qt::RightButton, {}, CellPoint(5, 5));
  list->setFocus();
  QTest::keyClick(list, Qt::Key_Down);  // to BBB while the stroke is held
  QTest::mouseRelease(Grid(), Qt::RightButton, {}, CellPoint(5, 5));
  ASSERT_EQ(Cave().Name, "BBB");
  const TACave bbb = Cave();
  form_->Controls().Editor->setFocus();
  QTest::keyClick(form_.get(), Qt::Key_Z, Qt::ControlModifier);  // BBB's own name step
  EXPECT_EQ(Cave().Name, "Default");
  EXPECT_EQ(Cave().Cells, bbb.Cells);
  QTest::keyClick(form_.get(), Qt::Key_Z, Qt::ControlModifier);  // nothing more in BBB
  EXPECT_EQ(Cave().Cells, bbb.Cells);
  EXPECT_EQ(Cave().MaxX, bbb.MaxX);
  // Back in AAA the stroke is its own step.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->item(0)).center());
  ASSERT_EQ(Cave().Cell(5, 5), kGem);
  QTest::keyClick(form_.get(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Cave().Cell(5, 5), kSpace);
  EXPECT_EQ(Cave().Name, "AAA");
}

TEST_F(FormUndoTest, EachRadioGroupHasOneCheckedButton) {
  Start();
  const auto& c = form_->Controls();
  QTest::mouseClick(c.CaveKinds[2], Qt::LeftButton);
  EXPECT_TRUE(c.CaveKinds[2]->isChecked());
  EXPECT_FALSE(c.CaveKinds[0]->isChecked());
  EXPECT_TRUE(c.countt1->isChecked());  // the other group keeps its button
  QTest::mouseClick(c.CaveKinds[0], Qt::LeftButton);
  EXPECT_FALSE(c.CaveKinds[2]->isChecked());
  EXPECT_EQ(form_->PropertyPanel().CheckedCaveKind(), std::optional<std::uint8_t>(0));
  QTest::mouseClick(c.Countt2, Qt::LeftButton);
  EXPECT_FALSE(c.countt1->isChecked());
  EXPECT_TRUE(c.CaveKinds[0]->isChecked());
}

}  // namespace
}  // namespace cave
