// X and Y flip the copied block; Ctrl+I adds caves from another set file.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "exchange/cave_set_file.h"
#include "tests/window/form_fixture.h"

namespace cave {
namespace {

using testing::FormTest;

class FormFlipTest : public FormTest {
 protected:
  QStringList WholeNotes() {
    QLabel* notes = Find<QLabel>("Notes");
    const QString tip = notes->toolTip();
    return (tip.isEmpty() ? notes->text() : tip).split('\n');
  }
  void Select(Cell from, Cell to) {
    QTest::mouseClick(Find("Sellm"), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mousePress(Grid(), Qt::LeftButton, {}, CellPoint(from.x, from.y));
    QTest::mouseMove(Grid(), CellPoint(to.x, to.y));
    QTest::mouseRelease(Grid(), Qt::LeftButton, {}, CellPoint(to.x, to.y));
  }
};

TEST_F(FormFlipTest, XFlipsTheCopiedBlockLeftRightAndPasteWritesIt) {
  Start();
  // Row 2 from column 2: left growing wall, laser to the right, player 1's start, stone.
  Cave().Cell(2, 2) = 18;
  Cave().Cell(3, 2) = 24;
  Cave().Cell(4, 2) = kPlayer1Start;
  Cave().Cell(5, 2) = kStone;
  // X with nothing copied does nothing.
  QTest::keyClick(form_.get(), Qt::Key_X);
  EXPECT_FALSE(WholeNotes().join('|').contains("Flipped"));
  Select({2, 2}, {5, 3});
  QTest::mouseClick(Find("CopyBtn"), Qt::LeftButton);
  QTest::keyClick(form_.get(), Qt::Key_X);
  EXPECT_TRUE(WholeNotes().contains(QString::fromUtf8("Flipped left-right: 4 \u00d7 2")))
      << WholeNotes().join('|').toStdString();
  QTest::mouseClick(Grid(), Qt::LeftButton, {}, CellPoint(10, 10));
  QTest::mouseClick(Find("Pastebtn"), Qt::LeftButton);
  EXPECT_EQ(Cave().Cell(10, 10), kStone);
  EXPECT_EQ(Cave().Cell(11, 10), kPlayer1Start);
  EXPECT_EQ(Cave().Cell(12, 10), 25);  // the laser now points left
  EXPECT_EQ(Cave().Cell(13, 10), 19);  // the right growing wall
  // Y flips the same block top-bottom: the row moves down.
  QTest::keyClick(form_.get(), Qt::Key_Y);
  QTest::mouseClick(Grid(), Qt::LeftButton, {}, CellPoint(10, 20));
  QTest::mouseClick(Find("Pastebtn"), Qt::LeftButton);
  EXPECT_EQ(Cave().Cell(10, 20), kSpace);
  EXPECT_EQ(Cave().Cell(10, 21), kStone);
  // A paste of the flipped block is one step.
  QTest::keyClick(form_.get(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Cave().Cell(10, 21), kSpace);
  EXPECT_EQ(Cave().Cell(13, 10), 19);
  // In a text field X is a letter.
  QLineEdit* name = Find<QLineEdit>("Cname");
  name->setFocus(Qt::TabFocusReason);
  name->selectAll();
  QTest::keyClick(name, Qt::Key_X);
  EXPECT_EQ(name->text(), "x");
}

TEST_F(FormFlipTest, CtrlIAddsTheTickedCavesOfASetAfterTheSelectedEntry) {
  Start();
  // A set of three caves named P, Q and R.
  std::vector<Bytes> records;
  for (const char* name : {"P", "Q", "R"}) {
    TACave cave = Cave();
    cave.Name = name;
    Bytes record;
    form_->Session().Set().Store().RecordOf(cave, record);
    records.push_back(record);
  }
  const std::string set = dir_.base() + "Output/three.cav";
  WriteWholeFile(set, *BuildCaveSet(records).bytes);
  dialogs_.open_names = {set};
  dialogs_.choices = {std::vector<int>{0, 2}};
  QTest::keyClick(form_.get(), Qt::Key_I, Qt::ControlModifier);
  EXPECT_EQ(form_->Session().Set().Entries(), (std::vector<std::string>{"Default", "P", "R"}));
  EXPECT_EQ(Find<QListWidget>("CaveList")->currentRow(), 1);
  EXPECT_EQ(Find<QLineEdit>("Cname")->text(), "P");
  EXPECT_EQ(form_->windowTitle(), "not saved yet *");
}

}  // namespace
}  // namespace cave
