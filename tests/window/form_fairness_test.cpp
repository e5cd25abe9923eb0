// F9's window follows the current cave and marks its breaks in the grid while it is shown.
#include <QListWidget>

#include "tests/window/form_fixture.h"

namespace cave {
namespace {

using testing::FormTest;

class FormFairnessTest : public FormTest {
 protected:
  QStringList Warnings() {
    QStringList lines;
    auto* list = form_->ToolWindows().Fairness()->findChild<QListWidget*>("Warnings");
    for (int i = 0; list != nullptr && i < list->count(); ++i) lines << list->item(i)->text();
    return lines;
  }
};

TEST_F(FormFairnessTest, F9ShowsTheFiguresFollowsAnEditAndMarksTheGridWhileShown) {
  Start();
  // A 20 x 12 cave, left-right symmetric but for one gem.
  Find<QLineEdit>("Edit1")->setText("19");
  Find<QLineEdit>("Edit2")->setText("11");
  QTest::mouseClick(Find("Applybtn"), Qt::LeftButton);
  QTest::keyClick(form_.get(), Qt::Key_F9);
  ASSERT_NE(form_->ToolWindows().Fairness(), nullptr);
  ASSERT_TRUE(form_->ToolWindows().Fairness()->isVisible());
  ASSERT_NE(form_->Controls().Editor->Overlay(), nullptr);
  EXPECT_FALSE(Warnings().join('|').contains("break")) << Warnings().join('|').toStdString();

  PickTile(kGem);
  QTest::mouseClick(Grid(), Qt::LeftButton, {}, CellPoint(3, 4));
  // Within 100 ms of the last change the window says so.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Warnings().join('|').contains("break"); }, 2000))
      << Warnings().join('|').toStdString();
  EXPECT_TRUE(Warnings().join('|').contains("1 cell breaks the left-right mirror"))
      << Warnings().join('|').toStdString();
  const FairnessOverlay* marks = form_->Controls().Editor->Overlay();
  ASSERT_NE(marks, nullptr);
  EXPECT_TRUE(marks->breaks.Test(3, 4));
  EXPECT_TRUE(marks->breaks.Test(16, 4));
  // A double click on the break selects its cell.
  emit form_->ToolWindows().Fairness()->breakChosen(3, 4);
  EXPECT_EQ(form_->Grid().CurrentSelection(), (Selection{3, 4, 4, 5}));
  // Undone, the figures follow again.
  QTest::keyClick(form_.get(), Qt::Key_Z, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Warnings().join('|').contains("break"); }, 2000));
  // F9 again hides it, and the marks go with it.
  QTest::keyClick(form_.get(), Qt::Key_F9);
  EXPECT_FALSE(form_->ToolWindows().Fairness()->isVisible());
  EXPECT_EQ(form_->Controls().Editor->Overlay(), nullptr);
}

}  // namespace
}  // namespace cave
