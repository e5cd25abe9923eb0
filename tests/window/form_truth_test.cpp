// What the screen says about state it would otherwise hide: the open set and whether it is
// saved, what an undo or redo did, and where.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "editor/overview_rules.h"
#include "tests/window/form_fixture.h"

namespace cave {
namespace {

using testing::FormTest;

class FormTruthTest : public FormTest {
 protected:
  QLabel* Notes() { return Find<QLabel>("Notes"); }
  // Every line of the free space, whole.
  QStringList WholeNotes() {
    const QString tip = Notes()->toolTip();
    return (tip.isEmpty() ? Notes()->text() : tip).split('\n');
  }
  void Undo() { QTest::keyClick(form_.get(), Qt::Key_Z, Qt::ControlModifier); }
  void Redo() { QTest::keyClick(form_.get(), Qt::Key_Y, Qt::ControlModifier); }
};

TEST_F(FormTruthTest, TheSetLineAndTheTitleFollowSaveAnEditAndAnUndoBackToTheSave) {
  Start();
  EXPECT_EQ(form_->windowTitle(), "not saved yet");
  EXPECT_TRUE(WholeNotes().contains("Unsaved: new set"));
  PickTile(kStone);
  QTest::mouseClick(Grid(), Qt::LeftButton, {}, CellPoint(4, 4));
  EXPECT_EQ(form_->windowTitle(), "not saved yet *");
  EXPECT_TRUE(WholeNotes().contains("Unsaved: new set"));

  dialogs_.save_names = {dir_.base() + "Output/twins.cav"};
  QTest::mouseClick(Find("SaveBTN"), Qt::LeftButton);
  EXPECT_EQ(form_->windowTitle(), "twins.cav");
  // The file's name only, not its folder.
  EXPECT_TRUE(WholeNotes().contains("Set: twins.cav")) << WholeNotes().join('|').toStdString();

  QTest::mouseClick(Grid(), Qt::LeftButton, {}, CellPoint(5, 5));
  EXPECT_EQ(form_->windowTitle(), "twins.cav *");
  EXPECT_TRUE(WholeNotes().contains("Unsaved: twins.cav"));
  Undo();  // back to what the Save holds
  EXPECT_EQ(form_->windowTitle(), "twins.cav");
  EXPECT_TRUE(WholeNotes().contains("Set: twins.cav"));
  Undo();  // before the Save
  EXPECT_EQ(form_->windowTitle(), "twins.cav *");

  // New: the set is in no file again.
  dialogs_.answers = {true, true};
  QTest::mouseClick(Find("NewBtn"), Qt::LeftButton);
  EXPECT_EQ(form_->windowTitle(), "not saved yet");
}

TEST_F(FormTruthTest, AnUndoSaysWhatItDidAndScrollsToCellsOutOfView) {
  Start();
  PickTile(kStone);
  // A rectangle far down the cave, then the view back to the top-left.
  form_->GridPanel().ScrollTo({150, 150});
  const GridGeometry g = form_->GridPanel().Geometry();
  auto at = [&](int x, int y) { return CellPoint(x - g.left_column, y - g.top_row); };
  QTest::mousePress(Grid(), Qt::LeftButton, {}, at(160, 160));
  QTest::mouseMove(Grid(), at(163, 164));
  QTest::mouseRelease(Grid(), Qt::LeftButton, {}, at(163, 164));
  ASSERT_EQ(Cave().Cell(163, 164), kStone);
  form_->GridPanel().ScrollTo({0, 0});
  Undo();
  EXPECT_EQ(Cave().Cell(163, 164), kSpace);
  EXPECT_TRUE(WholeNotes().contains("Undone: rectangle, 20 cells"))
      << WholeNotes().join('|').toStdString();
  // The grid scrolled to show the cells it put back.
  const CellRegion shown = ShownCells(form_->GridPanel().Geometry());
  EXPECT_TRUE(shown.left <= 160 && 164 <= shown.right && shown.top <= 160 && 165 <= shown.bottom)
      << shown.left << "," << shown.top;
  // An undo of cells in view does not scroll.
  const GridGeometry before = form_->GridPanel().Geometry();
  Redo();
  EXPECT_TRUE(WholeNotes().contains("Redone: rectangle, 20 cells"));
  EXPECT_EQ(form_->GridPanel().Geometry().left_column, before.left_column);
  EXPECT_EQ(form_->GridPanel().Geometry().top_row, before.top_row);

  // A field: named by its label and the value it set; the newer note replaces the older.
  QLineEdit* time = Find<QLineEdit>("Timedit");
  time->setFocus();
  time->setText("222");
  QTest::keyClick(time, Qt::Key_Return);
  QTest::mouseClick(Grid(), Qt::LeftButton, {}, CellPoint(3, 3));  // leaves the field
  Undo();                                                          // the click
  Undo();                                                          // the time
  EXPECT_TRUE(WholeNotes().contains("Undone: Time 222")) << WholeNotes().join('|').toStdString();
  EXPECT_FALSE(WholeNotes().contains("Undone: click, 1 cell"));
  Redo();
  EXPECT_TRUE(WholeNotes().contains("Redone: Time 222"));
}

TEST_F(FormTruthTest, HoveringOverAnEntryShowsItsCavesPictureWithoutSwitching) {
  Start();
  // A second cave of 40 x 22 cells with a stone at (3, 2); the first stays current.
  QTest::mouseClick(Find("Button1"), Qt::LeftButton);
  Find<QLineEdit>("Edit1")->setText("39");
  Find<QLineEdit>("Edit2")->setText("21");
  QTest::mouseClick(Find("Applybtn"), Qt::LeftButton);
  PickTile(kStone);
  QTest::mouseClick(Grid(), Qt::LeftButton, {}, CellPoint(3, 2));
  form_->SetPanel().CaveListKeySelect(0);
  ASSERT_EQ(form_->Session().Set().CurrentIndex(), 0);
  const auto owner = form_->Session().Set().OwnerSlot();

  QListWidget* list = Find<QListWidget>("CaveList");
  auto hover = [&](int entry) {
    const QPoint p = list->visualItemRect(list->item(entry)).center();
    QHelpEvent help(QEvent::ToolTip, p, list->viewport()->mapToGlobal(p));
    QApplication::sendEvent(list->viewport(), &help);
  };
  hover(1);
  CavePictureTip* tip = form_->SetPanel().PictureTip();
  ASSERT_NE(tip, nullptr);
  EXPECT_TRUE(tip->isVisible());
  EXPECT_EQ(tip->Caption(), QString::fromUtf8("Default\n40 \u00d7 22"));
  const QImage picture = tip->Picture();
  EXPECT_EQ(picture.size(), QSize(240, 132));  // 6 pixels a cell
  const auto& colours = form_->Controls().Editor->Images().TileColours();
  EXPECT_EQ(picture.pixel(3 * 6 + 2, 2 * 6 + 2), colours[kStone]);
  EXPECT_EQ(picture.pixel(5 * 6 + 2, 5 * 6 + 2), colours[kSpace]);
  EXPECT_EQ(picture.pixel(0, 0), colours[kIronWall]);
  // Nothing was switched or stored.
  EXPECT_EQ(form_->Session().Set().CurrentIndex(), 0);
  EXPECT_EQ(form_->Session().Set().OwnerSlot(), owner);
  // The same record again: the same picture, not made anew.
  hover(1);
  EXPECT_EQ(tip->Picture().cacheKey(), picture.cacheKey());
  // The cave in memory is shown as it is now, edits not yet stored included.
  QTest::mouseClick(Grid(), Qt::LeftButton, {}, CellPoint(7, 7));
  hover(0);
  EXPECT_EQ(tip->Picture().size(), QSize(256, 256));
  EXPECT_EQ(tip->Picture().pixel(7, 7), colours[kStone]);
  // Leaving the list hides it.
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(list->viewport(), &leave);
  EXPECT_FALSE(tip->isVisible());
}

}  // namespace
}  // namespace cave
