// What the screen says after Copy and Paste, a cave switch, a number field and the zoom: no
// outline left by a paste, notes that name what was done, lines with their state first.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "tests/window/form_fixture.h"

namespace cave {
namespace {

using testing::FormTest;

class FormScreenTest : public FormTest {
 protected:
  GridView* View() { return form_->Controls().Editor; }
  QPoint At(int x, int y) {
    const GridGeometry g = form_->Geometry();
    const Cell origin = CellOrigin(g, {x, y});
    return {origin.x + g.pitch / 2, origin.y + g.pitch / 2};
  }
  void ZoomToPitch(int pitch) {
    QTest::keyClick(form_.get(), Qt::Key_0, Qt::ControlModifier);
    while (View()->Pitch() > pitch)
      QTest::keyClick(form_.get(), Qt::Key_Minus, Qt::ControlModifier);
    while (View()->Pitch() < pitch)
      QTest::keyClick(form_.get(), Qt::Key_Equal, Qt::ControlModifier);
    ASSERT_EQ(View()->Pitch(), pitch);
  }
  void Select(Cell from, Cell to) {
    QTest::mouseClick(Find("Sellm"), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mousePress(Grid(), Qt::LeftButton, {}, At(from.x, from.y));
    QTest::mouseMove(Grid(), At(to.x, to.y));
    QTest::mouseRelease(Grid(), Qt::LeftButton, {}, At(to.x, to.y));
  }
  QStringList WholeNotes() {
    QLabel* notes = Find<QLabel>("Notes");
    const QString tip = notes->toolTip();
    return (tip.isEmpty() ? notes->text() : tip).split('\n');
  }
  bool NotesHold(const QString& line) { return WholeNotes().contains(line); }
  // Pixels of the outlines' colours (red, lime, grey) in the grid as it is shown.
  int OutlinePixels() {
    const QImage shot = Grid()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int found = 0;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x) {
        const QRgb p = shot.pixel(x, y);
        if (p == qRgb(255, 0, 0) || p == qRgb(0, 255, 0) || p == qRgb(128, 128, 128)) ++found;
      }
    return found;
  }
};

TEST_F(FormScreenTest, APasteLeavesNoOutlineAtAnyZoom) {
  Start();
  for (int pitch : {6, 25, 50}) {
    SCOPED_TRACE(pitch);
    ZoomToPitch(pitch);
    View()->ScrollTo({0, 0});
    Select({2, 2}, {4, 3});
    ASSERT_GT(OutlinePixels(), 0);  // the outlines are there to be found
    QTest::mouseClick(Find("CopyBtn"), Qt::LeftButton);
    QTest::mouseClick(Grid(), Qt::LeftButton, {}, At(6, 5));
    QTest::mouseClick(Find("Pastebtn"), Qt::LeftButton);
    // The default cave holds no pixel of the outlines' colours: every one found is a line.
    EXPECT_EQ(OutlinePixels(), 0);
  }
}

TEST_F(FormScreenTest, CopyAndPasteSayWhatTheyDidAndACaveSwitchClearsIt) {
  Start();
  Cave().Cell(3, 5) = kStone;
  Select({3, 5}, {9, 8});
  QTest::mouseClick(Find("CopyBtn"), Qt::LeftButton);
  EXPECT_TRUE(NotesHold(QString::fromUtf8("Copied 7 \u00d7 4 from 3, 5")))
      << WholeNotes().join('|').toStdString();
  QTest::mouseClick(Grid(), Qt::LeftButton, {}, At(27, 8));
  QTest::mouseClick(Find("Pastebtn"), Qt::LeftButton);
  EXPECT_TRUE(NotesHold(QString::fromUtf8("Pasted 7 \u00d7 4 at 27, 8")));
  EXPECT_EQ(Cave().Cell(27, 8), kStone);
  const std::size_t steps =
      form_->Session().History().UndoCount(form_->Session().OwnerSlot().value());
  // Again onto the same cells: nothing changes, no step is made, and the note says so.
  QTest::mouseClick(Find("Pastebtn"), Qt::LeftButton);
  EXPECT_TRUE(NotesHold(QString::fromUtf8("Pasted 7 \u00d7 4 at 27, 8: no cell changed")));
  EXPECT_EQ(form_->Session().History().UndoCount(form_->Session().OwnerSlot().value()), steps);

  // Another cave: the note spoke of the cave left, and goes.
  QTest::mouseClick(Find("Button1"), Qt::LeftButton);
  EXPECT_FALSE(WholeNotes().join('|').contains("Pasted")) << WholeNotes().join('|').toStdString();
}

TEST_F(FormScreenTest, TheCellLineShowsTheZoomWhenThePointerIsOffTheGrid) {
  Start();
  ZoomToPitch(12);
  EXPECT_TRUE(NotesHold("Zoom: 12 px a cell")) << WholeNotes().join('|').toStdString();
  QTest::mouseMove(Grid(), At(4, 3));
  EXPECT_TRUE(NotesHold("Cell 4, 3: 0 Space")) << WholeNotes().join('|').toStdString();
}

}  // namespace
}  // namespace cave
