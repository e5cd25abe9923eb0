// What the screen says after Copy and Paste, a cave switch, a number field and the zoom: no
// outline left by a paste, notes that name what was done, lines with their state first.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <functional>

#include "editor/block_colours.h"
#include "editor/seeded_fill.h"
#include "session/set_check.h"
#include "tests/window/form_fixture.h"

namespace cave {
namespace {

using testing::FormTest;

class FormScreenTest : public FormTest {
 protected:
  GridView* View() { return form_->Controls().Editor; }
  QPoint At(int x, int y) {
    const GridGeometry g = form_->GridPanel().Geometry();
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
  // The mirror's line begins the free space's lines.
  QString MirrorShown() { return WholeNotes().front(); }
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
      form_->Session().History().UndoCount(form_->Session().Set().OwnerSlot().value());
  // Again onto the same cells: nothing changes, no step is made, and the note says so.
  QTest::mouseClick(Find("Pastebtn"), Qt::LeftButton);
  EXPECT_TRUE(NotesHold(QString::fromUtf8("Pasted 7 \u00d7 4 at 27, 8: no cell changed")));
  EXPECT_EQ(form_->Session().History().UndoCount(form_->Session().Set().OwnerSlot().value()),
            steps);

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

TEST_F(FormScreenTest, ANumberFieldTakesOnlyANumberAndTheEditorsLettersActFromIt) {
  Start();
  QLineEdit* time = Find<QLineEdit>("Timedit");
  time->setFocus(Qt::TabFocusReason);
  time->selectAll();
  QTest::keyClick(time, Qt::Key_Delete);
  QTest::keyClicks(time, "15");
  // M is the mirror's key: it acts, and the field keeps what was typed.
  QTest::keyClick(time, Qt::Key_M);
  EXPECT_EQ(time->text(), "15");
  EXPECT_EQ(MirrorShown(), "Mirror: left-right");
  QTest::keyClicks(time, "q");  // a letter the editor does not bind: nothing
  EXPECT_EQ(time->text(), "15");
  EXPECT_EQ(time, QApplication::focusWidget());
  QTest::keyClick(time, Qt::Key_Return);
  EXPECT_EQ(Cave().CaveTime, 15);
  // A paste that forms no number is refused.
  time->setFocus(Qt::TabFocusReason);
  time->selectAll();
  QApplication::clipboard()->setText("9x");
  time->paste();
  EXPECT_EQ(time->text(), "15");
  QApplication::clipboard()->setText("-7");
  time->selectAll();
  time->paste();
  EXPECT_EQ(time->text(), "-7");
  // The name field keeps its letters.
  QLineEdit* name = Find<QLineEdit>("Cname");
  name->setFocus(Qt::TabFocusReason);
  name->selectAll();
  QTest::keyClicks(name, "Mxy");
  EXPECT_EQ(name->text(), "Mxy");
  EXPECT_EQ(MirrorShown(), "Mirror: left-right");
}

TEST_F(FormScreenTest, EachToolWindowAndThePictureTipIsMadeOnItsFirstUseAndKept) {
  Start();
  // The first paint needs none of them.
  ToolWindows& tools = form_->ToolWindows();
  EXPECT_EQ(tools.CheckWindow(), nullptr);
  EXPECT_EQ(tools.Overview(), nullptr);
  EXPECT_EQ(tools.Fairness(), nullptr);
  EXPECT_EQ(form_->SetPanel().PictureTip(), nullptr);
  struct Case {
    Qt::Key key;
    std::function<QWidget*()> window;
  };
  const Case cases[] = {
      {Qt::Key_F7, [&] { return tools.CheckWindow(); }},
      {Qt::Key_F8, [&] { return tools.Overview(); }},
      {Qt::Key_F9, [&] { return tools.Fairness(); }},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    QTest::keyClick(form_.get(), cases[i].key);
    QWidget* made = cases[i].window();
    ASSERT_NE(made, nullptr) << i;
    EXPECT_TRUE(made->isVisible()) << i;
    // The windows of the keys not yet pressed are still not made.
    for (std::size_t later = i + 1; later < std::size(cases); ++later)
      EXPECT_EQ(cases[later].window(), nullptr) << i << " " << later;
    // Hidden and shown again, it is the same window.
    QTest::keyClick(form_.get(), cases[i].key);
    QTest::keyClick(form_.get(), cases[i].key);
    EXPECT_EQ(cases[i].window(), made) << i;
  }
  form_->SetPanel().CaveListHover(0, QPoint(10, 10));
  EXPECT_NE(form_->SetPanel().PictureTip(), nullptr);
}

TEST_F(FormScreenTest, F7ShowsOrHidesTheCheckAndEscapeInTheGridClosesTheLastOpened) {
  Start();
  Grid()->setFocus();
  form_->Controls().Editor->setFocus();
  QTest::keyClick(form_.get(), Qt::Key_F8);
  QTest::keyClick(form_.get(), Qt::Key_F7);
  ASSERT_NE(form_->ToolWindows().CheckWindow(), nullptr);
  ASSERT_NE(form_->ToolWindows().Overview(), nullptr);
  EXPECT_TRUE(form_->ToolWindows().CheckWindow()->isVisible());
  QTest::keyClick(form_.get(), Qt::Key_F7);
  EXPECT_FALSE(form_->ToolWindows().CheckWindow()->isVisible());
  QTest::keyClick(form_.get(), Qt::Key_F7);
  EXPECT_TRUE(form_->ToolWindows().CheckWindow()->isVisible());
  // Escape in the grid: the check (opened last); from the cave list, the overview.
  QTest::keyClick(form_->Controls().Editor, Qt::Key_Escape);
  EXPECT_FALSE(form_->ToolWindows().CheckWindow()->isVisible());
  EXPECT_TRUE(form_->ToolWindows().Overview()->isVisible());
  Find("CaveList")->setFocus();
  QTest::keyClick(Find("CaveList"), Qt::Key_Escape);
  EXPECT_FALSE(form_->ToolWindows().Overview()->isVisible());
  // Escape in a field is the field's: it closes nothing.
  QTest::keyClick(form_.get(), Qt::Key_F7);
  QLineEdit* time = Find<QLineEdit>("Timedit");
  time->setFocus(Qt::TabFocusReason);
  QTest::keyClick(time, Qt::Key_Escape);
  EXPECT_TRUE(form_->ToolWindows().CheckWindow()->isVisible());
}

TEST_F(FormScreenTest, CtrlSSavesToTheSetsFileAsTheSaveButtonWould) {
  Start();
  // A set in no file yet: the save dialog.
  const std::string file = dir_.base() + "Output/twins.cav";
  dialogs_.save_names = {file};
  QTest::keyClick(form_.get(), Qt::Key_S, Qt::ControlModifier);
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_TRUE(dialogs_.save_names.empty());
  // Then to that file with no dialog, the field being typed in taken first.
  QLineEdit* time = Find<QLineEdit>("Timedit");
  time->setFocus(Qt::TabFocusReason);
  time->selectAll();
  QTest::keyClicks(time, "222");
  QTest::keyClick(time, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(Cave().CaveTime, 222);
  EXPECT_FALSE(form_->Session().HasUnsavedChanges());
  const Bytes by_key = ReadWholeFile(file);
  // The Save button writes the same bytes.
  dialogs_.save_names = {dir_.base() + "Output/button.cav"};
  QTest::mouseClick(Find("SaveBTN"), Qt::LeftButton);
  EXPECT_EQ(ReadWholeFile(dir_.base() + "Output/button.cav"), by_key);
  EXPECT_TRUE(NotesHold(
      QString::fromUtf8("Saved button.cav \u00b7 Check (F7): ") +
      QString::fromStdString(CheckSummary(form_->Session().Files().SavedSetCheck())).mid(12)))
      << WholeNotes().join('|').toStdString();
}

TEST_F(FormScreenTest, CtrlFFitsTheCaveFromItsTopLeftCell) {
  Start();
  View()->ScrollTo({100, 100});
  // 256 x 256 cells fit at no level: the smallest, from the top-left cell.
  QTest::keyClick(form_.get(), Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(View()->Pitch(), 3);
  EXPECT_EQ(form_->GridPanel().Geometry().left_column, 0);
  EXPECT_EQ(form_->GridPanel().Geometry().top_row, 0);
  // A 20 x 12 cave fits at the standard level, and nothing larger.
  Find<QLineEdit>("Edit1")->setText("19");
  Find<QLineEdit>("Edit2")->setText("11");
  QTest::mouseClick(Find("Applybtn"), Qt::LeftButton);
  QTest::keyClick(form_.get(), Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(View()->Pitch(), 25);
}

TEST_F(FormScreenTest, EveryTileOfTheRealPicturesCanBeSeenFarOut) {
  Start();
  const std::array<std::uint32_t, 256>& colours = form_->TileColours();
  for (int code = 1; code < kTileCount; ++code)
    EXPECT_TRUE(ColoursDiffer(colours[std::size_t(code)], colours[kSpace], kBlockContrast)) << code;
  for (TileCode own : {kPlayer1Start, kPlayer2Start, kPlayer1Exit, kPlayer2Exit})
    for (int code = 0; code < kTileCount; ++code) {
      if (code == own) continue;
      EXPECT_TRUE(ColoursDiffer(colours[own], colours[std::size_t(code)], kBlockContrast))
          << int{own} << " against " << code;
    }
  EXPECT_NE(colours[18], colours[19]);
  EXPECT_NE(colours[24], colours[25]);
  EXPECT_EQ(colours[99], kNoTileColour);
}

TEST_F(FormScreenTest, CtrlRFillsWithChancesAsOneStepWhatTheSharedFillWrites) {
  Start();
  FillPlan plan;
  plan.base = kSpace;
  plan.chances = {{kStone, 300}, {kGem, 100}};
  plan.seed = 12345;
  // First the selection, mirrored left-right.
  QTest::keyClick(form_.get(), Qt::Key_M);
  Select({3, 4}, {12, 9});
  TACave expected = Cave();
  {
    FillPlan on_selection = plan;
    on_selection.rect = {3, 4, 10, 6};
    CellWriter writer(expected);
    writer.Begin();
    ApplyFill(writer, on_selection, MirrorMode::kLeftRight);
    writer.Finish();
  }
  dialogs_.fills = {plan};
  QTest::keyClick(form_.get(), Qt::Key_R, Qt::ControlModifier);
  ASSERT_EQ(dialogs_.fill_choices.size(), 1u);
  EXPECT_EQ(dialogs_.fill_choices[0].rect, (FillRect{3, 4, 10, 6}));
  EXPECT_EQ(dialogs_.fill_choices[0].mirror, MirrorMode::kLeftRight);
  EXPECT_EQ(Cave().Cells, expected.Cells);
  EXPECT_EQ(Cave().StoneCount, expected.StoneCount);
  // One step, named by its seed.
  QTest::keyClick(form_.get(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(WholeNotes().join('|').contains("Undone: fill with chances, seed 12345, "))
      << WholeNotes().join('|').toStdString();
  EXPECT_EQ(Cave().Cell(3, 4), kSpace);
  EXPECT_EQ(Cave().StoneCount, 0);
  // The dialog offers the last plan again; Cancel writes nothing.
  dialogs_.fills = {std::nullopt};
  QTest::keyClick(form_.get(), Qt::Key_R, Qt::ControlModifier);
  ASSERT_EQ(dialogs_.fill_choices.size(), 2u);
  EXPECT_EQ(dialogs_.fill_choices[1].last.seed, 12345u);
  EXPECT_EQ(Cave().StoneCount, 0);
}

}  // namespace
}  // namespace cave
