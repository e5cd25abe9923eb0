// Where the keyboard is: back to the grid after a field's Enter or Escape, the editor's keys
// from a field and from the tool windows, and the palette's frame around the chosen tile.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTreeWidget>

#include "tests/window/form_fixture.h"

namespace cave {
namespace {

using testing::FormTest;

class FormFocusTest : public FormTest {
 protected:
  QLineEdit* Field(const char* name) { return Find<QLineEdit>(name); }
  void Retype(QLineEdit* field, const QString& text) {
    field->setFocus(Qt::TabFocusReason);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
  }
  QWidget* Focused() { return QApplication::focusWidget(); }
  GridView* View() { return form_->Controls().Editor; }
};

TEST_F(FormFocusTest, EnterInAFieldTakesTheValueAndGivesTheKeysBackToTheGrid) {
  Start();
  Retype(Field("Edit2"), "21");
  QTest::keyClick(Field("Edit2"), Qt::Key_Return);
  EXPECT_EQ(Cave().MaxY, 21);  // Enter in the height is Apply
  EXPECT_EQ(Focused(), View());
  // M is the mirror's key again, not a letter for the field.
  QTest::keyClick(Focused(), Qt::Key_M);
  EXPECT_EQ(form_->Grid().Mirror(), MirrorMode::kLeftRight);
  EXPECT_EQ(Field("Edit2")->text(), "21");

  Retype(Field("Timedit"), "222");
  QTest::keyClick(Field("Timedit"), Qt::Key_Enter);
  EXPECT_EQ(Cave().CaveTime, 222);
  EXPECT_EQ(Focused(), View());
  // Letters typed into a field stay text.
  Retype(Field("Cname"), "Mm");
  EXPECT_EQ(Field("Cname")->text(), "Mm");
  EXPECT_EQ(form_->Grid().Mirror(), MirrorMode::kLeftRight);
}

TEST_F(FormFocusTest, EscapeInAFieldPutsItsValueBackAndGivesTheKeysBackToTheGrid) {
  Start();
  const std::int32_t time = Cave().CaveTime;
  Retype(Field("Timedit"), "777");
  QTest::keyClick(Field("Timedit"), Qt::Key_Escape);
  EXPECT_EQ(Field("Timedit")->text(), QString::number(time));
  EXPECT_EQ(Cave().CaveTime, time);
  EXPECT_EQ(Focused(), View());
  EXPECT_FALSE(form_->Session().HasUnsavedChanges());
  Retype(Field("Cname"), "Nothing");
  QTest::keyClick(Field("Cname"), Qt::Key_Escape);
  EXPECT_EQ(Field("Cname")->text(), "Default");
  EXPECT_EQ(Cave().Name, "Default");
}

TEST_F(FormFocusTest, ClicksOnTheGridTakeTheKeysAndClicksOnThePaletteLeaveThem) {
  Start();
  Retype(Field("Timedit"), "300");
  PickTile(kStone);
  EXPECT_EQ(Focused(), Field("Timedit"));
  QTest::mouseClick(Find("Sellm"), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(Focused(), Field("Timedit"));
  QTest::mouseClick(Grid(), Qt::LeftButton, {}, CellPoint(3, 3));
  EXPECT_EQ(Focused(), View());
  EXPECT_EQ(Cave().CaveTime, 300);  // the field was left first, and took its value
}

TEST_F(FormFocusTest, KeysNoFieldTakesWorkFromAFieldAndFromTheToolWindows) {
  Start();
  // Ctrl+D from the name field copies the cave.
  Field("Cname")->setFocus(Qt::TabFocusReason);
  QTest::keyClick(Field("Cname"), Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(Find<QListWidget>("CaveList")->count(), 2);
  // F7 brings the check window up without taking the keyboard from the main window.
  QTest::keyClick(form_.get(), Qt::Key_F7);
  CaveCheckWindow* check = form_->ToolWindows().CheckWindow();
  ASSERT_NE(check, nullptr);
  EXPECT_TRUE(check->isVisible());
  EXPECT_TRUE(check->testAttribute(Qt::WA_ShowWithoutActivating));
  EXPECT_TRUE(check->windowFlags().testFlag(Qt::Tool));
  // With the check window active, F8 opens the overview and M turns the mirror on.
  check->activateWindow();
  QApplication::setActiveWindow(check);
  QWidget* tree = check->findChild<QTreeWidget*>("Warnings");
  ASSERT_NE(tree, nullptr);
  QTest::keyClick(tree, Qt::Key_F8);
  ASSERT_NE(form_->ToolWindows().Overview(), nullptr);
  EXPECT_TRUE(form_->ToolWindows().Overview()->isVisible());
  QTest::keyClick(tree, Qt::Key_M);
  EXPECT_EQ(form_->Grid().Mirror(), MirrorMode::kLeftRight);
  QTest::keyClick(tree, Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_EQ(View()->Pitch(), 12);
  // Escape closes it.
  QTest::keyClick(tree, Qt::Key_Escape);
  EXPECT_FALSE(check->isVisible());
}

TEST_F(FormFocusTest, ThePaletteFramesTheChosenTileAndAPickScrollsToIt) {
  Start();
  QScrollBar* bar = form_->Controls().ToolWindow->horizontalScrollBar();
  EXPECT_EQ(bar->value(), ToolPalette::kStartScroll);  // the palette's first position stays
  const QWidget* frame = form_->Controls().ToolWindow->ToolFrame();
  PickTile(kStone);
  const QWidget* stone = Find(ToolPalette::ControlName(kStone).toStdString().c_str());
  EXPECT_TRUE(frame->isVisible());
  EXPECT_EQ(frame->geometry(), stone->geometry().adjusted(-2, -2, 2, 2));
  QTest::mouseClick(Find("Sellm"), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_FALSE(frame->isVisible());  // none while the selection tool is current
  // Ctrl + click picks the space in the grid: the palette scrolls back to show it, framed.
  PickTile(kStone);
  QTest::mouseClick(Grid(), Qt::LeftButton, Qt::ControlModifier, CellPoint(4, 4));
  EXPECT_EQ(form_->Grid().CurrentTool(), (ToolChoice{false, kSpace}));
  const QWidget* space = Find(ToolPalette::ControlName(kSpace).toStdString().c_str());
  EXPECT_EQ(frame->geometry(), space->geometry().adjusted(-2, -2, 2, 2));
  EXPECT_LT(bar->value(), ToolPalette::kStartScroll);
  const QRect shown(QPoint(bar->value(), 0), form_->Controls().ToolWindow->viewport()->size());
  EXPECT_TRUE(shown.contains(space->geometry())) << bar->value();
}

}  // namespace
}  // namespace cave
