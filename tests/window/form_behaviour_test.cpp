/*
 * Drives the editor's main form through simulated clicks, drags, keys and wheel turns, then checks
 * the cave model, labels, slot files and grabbed grid pixels. Each form test first calls Start()
 * from the FormTest fixture, which works in a temporary program folder and records every dialog in
 * dialogs_ with scripted answers. Other tests cover start-up failures, which must stop before the
 * first slot file is written, and the per-folder instance lock, including taking over locks left
 * by a dead process or ones that are stale. The helper class adds label reads, grid screenshots,
 * list clicks and typing one character at a time.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>

#include "core/cave_record.h"
#include "tests/window/form_fixture.h"
#include "window/instance_lock.h"

namespace cave {
namespace {

namespace fs = std::filesystem;
using testing::FormTest;

// The tile bitmap for a code, loaded from the build's gfx folder, serves as the reference for grid
// pixels; sampling at (12, 12) reads from inside a tile, clear of its edges.
QImage TilePicture(int code) {
  return QImage(QString("%1/gfx/%2.bmp").arg(CAVE_BIN_DIR).arg(code));
}

class FormBehaviourTest : public FormTest {
 protected:
  QString LabelText(const char* name) { return Find<QLabel>(name)->text(); }
  QImage GridShot() { return Grid()->grab().toImage(); }
  // Clicks the centre of a list row; the point comes from visualItemRect, which is in viewport
  // coordinates, so the click goes to the viewport and not to the list.
  void ClickEntry(int entry) {
    QListWidget* list = Find<QListWidget>("CaveList");
    const QPoint p = list->visualItemRect(list->item(entry)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, p);
  }
  void TypeInto(const char* field, const QString& text) {
    QLineEdit* edit = Find<QLineEdit>(field);
    // A focus with a reason makes the field the one whose value is taken when focus later moves
    // on, which several tests rely on.
    edit->setFocus(Qt::TabFocusReason);
    // Select-all then Delete empties the field first, so the typed text replaces the old value
    // instead of being appended.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    // Typed one character at a time, as a keyboard would, so the field's checks run.
    for (const QChar c : text) {
      // The event carries only text with Key_unknown, so the line edit inserts exactly this
      // character whatever key would produce it.
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QApplication::sendEvent(edit, &press);
    }
  }
};

// A fresh start must show one cave named Default, current at row 0, with its slot file of 1842
// bytes, a 256 by 256 grid and the Output folder as the starting folder for file dialogs.
TEST_F(FormBehaviourTest, StartUpShowsTheDefaultCave) {
  Start();
  QListWidget* list = Find<QListWidget>("CaveList");
  ASSERT_EQ(list->count(), 1);
  EXPECT_EQ(list->item(0)->text(), "Default");
  EXPECT_EQ(list->currentRow(), 0);
  EXPECT_EQ(LabelText("Label23"), "Cave NO. in List: 0");
  EXPECT_EQ(LabelText("Label24"), "Cave NO. on HDD: 0");
  EXPECT_EQ(LabelText("Label25"), "Cave Size in Bytes: 1842");
  EXPECT_EQ(LabelText("Label3"), "Start : 1 _ 1");
  EXPECT_EQ(LabelText("Label4"), "End   : 0 _ 0");
  EXPECT_EQ(LabelText("Label19"), "Gems:0");
  EXPECT_EQ(Find<QLineEdit>("Timedit")->text(), "999");
  EXPECT_EQ(Find<QLineEdit>("Cname")->text(), "Default");
  EXPECT_EQ(Find<QLineEdit>("Edit1")->text(), "255");
  EXPECT_EQ(SlotFile(0).size(), 1842u);
  EXPECT_EQ(form_->Controls().Editor->ColumnCount(), 256);
  EXPECT_EQ(form_->Controls().Editor->RowCount(), 256);
  // Both images are converted to RGB32, so only the colours are compared and not the formats the
  // label and file happen to use.
  EXPECT_EQ(Find<QLabel>("Sellm")->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
            TilePicture(0).convertToFormat(QImage::Format_RGB32));
  EXPECT_EQ(dialogs_.initial_folder, dir_.base() + "Output/");
  // The grid shows the iron wall at its corner.
  EXPECT_EQ(GridShot().pixel(12, 12), TilePicture(2).pixel(12, 12));
}

// A right press paints at once, and every move while it is held paints too, filling in cells
// skipped by a fast move; the eight cells listed below are all stone, hence "Stones:8".
TEST_F(FormBehaviourTest, ARightDragPaintsTheCellsUnderThePointerAtOnce) {
  Start();
  PickTile(kStone);
  QTest::mousePress(Grid(), Qt::RightButton, {}, CellPoint(4, 4));
  QTest::mouseMove(Grid(), CellPoint(6, 6));  // a fast move: (5, 5) on the way is painted too
  QTest::mouseMove(Grid(), CellPoint(6, 0));  // the outer ring stays
  QTest::mouseRelease(Grid(), Qt::RightButton, {}, CellPoint(6, 0));
  QTest::mouseMove(Grid(), CellPoint(8, 4));  // no button held: nothing
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{
           {4, 4}, {5, 5}, {6, 6}, {6, 5}, {6, 4}, {6, 3}, {6, 2}, {6, 1}})
    EXPECT_EQ(Cave().Cell(x, y), kStone) << x << ", " << y;
  EXPECT_EQ(Cave().Cell(5, 4), kSpace);
  EXPECT_EQ(Cave().Cell(6, 0), kIronWall);
  EXPECT_EQ(Cave().Cell(8, 4), kSpace);
  EXPECT_EQ(LabelText("Label20"), "Stones:8");
  // Drawn at once, without waiting for a repaint.
  EXPECT_EQ(GridShot().pixel(CellPoint(5, 5)), TilePicture(kStone).pixel(12, 12));
  EXPECT_EQ(GridShot().pixel(CellPoint(5, 4)), TilePicture(kSpace).pixel(12, 12));
}

// One click places one gem; a left drag from (5, 5) to (8, 7) fills 4 columns by 3 rows, 12 cells,
// so the count is 1 + 12 = 13 and (9, 7) stays empty.
TEST_F(FormBehaviourTest, LeftClickAndDragPaintAndFill) {
  Start();
  PickTile(kGem);
  QTest::mouseClick(Grid(), Qt::LeftButton, {}, CellPoint(3, 3));
  QTest::mousePress(Grid(), Qt::LeftButton, {}, CellPoint(5, 5));
  QTest::mouseMove(Grid(), CellPoint(8, 7));
  QTest::mouseRelease(Grid(), Qt::LeftButton, {}, CellPoint(8, 7));
  EXPECT_EQ(Cave().GemCount, 1 + 12);
  EXPECT_EQ(LabelText("Label19"), "Gems:13");
  EXPECT_EQ(Cave().Cell(8, 7), kGem);
  EXPECT_EQ(Cave().Cell(9, 7), kSpace);
  EXPECT_EQ(GridShot().pixel(CellPoint(7, 6)), TilePicture(kGem).pixel(12, 12));

  // A start tile is placed only where the button is released, (6, 6), and the start label follows
  // it.
  PickTile(kPlayer2Start);
  QTest::mousePress(Grid(), Qt::LeftButton, {}, CellPoint(2, 2));
  QTest::mouseRelease(Grid(), Qt::LeftButton, {}, CellPoint(6, 6));
  EXPECT_EQ(Cave().Cell(6, 6), kPlayer2Start);
  EXPECT_EQ(Cave().Cell(2, 2), kSpace);
  EXPECT_EQ(LabelText("Label6"), "Start : 6 _ 6");
}

// Cells are 25 pixels here: columns 3 and 6 begin at x 75 and 150, rows 3 and 5 at y 75 and 125,
// so a drag over cells (3, 3) to (5, 4) yields an outline on those lines.
TEST_F(FormBehaviourTest, ASelectionDragDrawsItsOutlineAndScrollingRedrawsItInRed) {
  Start();
  QTest::mouseClick(Find("Sellm"), Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mousePress(Grid(), Qt::LeftButton, {}, CellPoint(3, 3));
  QTest::mouseMove(Grid(), CellPoint(5, 4));
  QImage shot = GridShot();
  // The lime outline runs along the first pixel column of columns 3 and 6.
  EXPECT_EQ(QColor(shot.pixel(75, 100)), QColor(0, 255, 0));
  EXPECT_EQ(QColor(shot.pixel(150, 100)), QColor(0, 255, 0));
  EXPECT_EQ(QColor(shot.pixel(100, 75)), QColor(0, 255, 0));
  EXPECT_EQ(QColor(shot.pixel(100, 125)), QColor(0, 255, 0));
  // The pen is 3 pixels wide, centred on the line.
  EXPECT_EQ(QColor(shot.pixel(74, 110)), QColor(0, 255, 0));
  EXPECT_EQ(QColor(shot.pixel(76, 110)), QColor(0, 255, 0));
  EXPECT_NE(QColor(shot.pixel(77, 110)), QColor(0, 255, 0));
  // The outline of the single start cell was drawn over in grey.
  EXPECT_EQ(QColor(shot.pixel(90, 100)), QColor(128, 128, 128));
  QTest::mouseRelease(Grid(), Qt::LeftButton, {}, CellPoint(5, 4));
  // The selection's far corner is exclusive: cells up to (5, 4) give {3, 3, 6, 5}.
  EXPECT_EQ(form_->Grid().CurrentSelection(), (Selection{3, 3, 6, 5}));
  EXPECT_EQ(QColor(GridShot().pixel(150, 100)), QColor(255, 0, 0));

  // Two notches down: the grid shows row 2 at the top, and the outline moves with it.
  QWheelEvent wheel(QPointF(100, 100), Grid()->mapToGlobal(QPointF(100, 100)), {}, {0, -240},
                    Qt::NoButton, {}, Qt::NoScrollPhase, false);
  QApplication::sendEvent(Grid(), &wheel);
  // The wheel delta of -240 is two notches of 120, so two rows, and the outline moves up by 2 × 25
  // = 50 pixels: (150, 100) becomes (150, 50), (100, 75) becomes (100, 25).
  EXPECT_EQ(form_->GridPanel().Geometry().top_row, 2);
  shot = GridShot();
  EXPECT_EQ(QColor(shot.pixel(150, 50)), QColor(255, 0, 0));
  EXPECT_EQ(QColor(shot.pixel(100, 25)), QColor(255, 0, 0));
  EXPECT_NE(QColor(shot.pixel(150, 100)), QColor(255, 0, 0));  // its old place is redrawn
  // A repaint wipes it.
  form_->GridPanel().RepaintGrid();
  EXPECT_NE(QColor(GridShot().pixel(150, 50)), QColor(255, 0, 0));
}

// The typed time is taken when focus leaves Timedit, and the name when the list press takes focus
// from Cname; the cave must be stored to slot file 1 before the list moves to cave 0.
TEST_F(FormBehaviourTest, ATypedValueIsStoredBeforeTheListClickMovesOn) {
  Start();
  QTest::mouseClick(Find("Button1"), Qt::LeftButton);  // a second cave, current
  ASSERT_EQ(form_->Session().Set().Entries().size(), 2u);
  TypeInto("Timedit", "42");
  TypeInto("Cname", "Mine");  // leaving Timedit takes 42
  EXPECT_EQ(Cave().CaveTime, 42);
  ClickEntry(0);  // leaving Cname takes the name; the press stores cave 1
  TACave stored;
  ProgressPort progress;
  ASSERT_EQ(ReadCaveRecord(SlotFile(1), stored, progress), RecordRead::kRead);
  EXPECT_EQ(stored.CaveTime, 42);
  EXPECT_EQ(stored.Name, "Mine");
  EXPECT_EQ(Find<QListWidget>("CaveList")->item(1)->text(), "Mine");
  // After the switch, the fields show cave 0 again, whose time is still the default 999.
  EXPECT_EQ(Find<QListWidget>("CaveList")->currentRow(), 0);
  EXPECT_EQ(Find<QLineEdit>("Timedit")->text(), "999");
}

// Three caves exist after two Button1 clicks, with the newest, row 2, current.
TEST_F(FormBehaviourTest, OnlyMovingKeysChangeTheListAndTheyLoadTheCave) {
  Start();
  QTest::mouseClick(Find("Button1"), Qt::LeftButton);
  QTest::mouseClick(Find("Button1"), Qt::LeftButton);
  QListWidget* list = Find<QListWidget>("CaveList");
  ASSERT_EQ(list->currentRow(), 2);
  list->setFocus();
  // A letter would jump to a name beginning with it; the current cave stays.
  QTest::keyClick(list, Qt::Key_D);
  QTest::keyClick(list, Qt::Key_Space, Qt::ControlModifier);
  EXPECT_EQ(list->currentRow(), 2);
  EXPECT_EQ(form_->Session().Set().CurrentIndex(), 2);
  QTest::keyClick(list, Qt::Key_Up);
  EXPECT_EQ(list->currentRow(), 1);
  EXPECT_EQ(form_->Session().Set().CurrentIndex(), 1);
  EXPECT_EQ(LabelText("Label23"), "Cave NO. in List: 1");
  // Home moves to the first row, and the session's selection follows it.
  QTest::keyClick(list, Qt::Key_Home);
  EXPECT_EQ(form_->Session().Set().Selected(), 0);
}

// Arrow and paging keys sent to the grid must not scroll it, even after a click there.
TEST_F(FormBehaviourTest, TheGridTakesNoKeysAndItsBarsFollowTheWheelRules) {
  Start();
  QTest::mouseClick(Grid(), Qt::LeftButton, {}, CellPoint(3, 3));
  for (Qt::Key key : {Qt::Key_Down, Qt::Key_Right, Qt::Key_PageDown, Qt::Key_End})
    QTest::keyClick(form_->Controls().Editor, key);
  EXPECT_EQ(form_->GridPanel().Geometry().left_column, 0);
  EXPECT_EQ(form_->GridPanel().Geometry().top_row, 0);
  QScrollBar* across = form_->Controls().Editor->horizontalScrollBar();
  QWheelEvent notch(QPointF(50, 5), across->mapToGlobal(QPointF(50, 5)), {}, {0, -120},
                    Qt::NoButton, {}, Qt::NoScrollPhase, false);
  // A downward notch on the horizontal bar scrolls rows, not columns: top_row becomes 1 and
  // left_column stays 0.
  QApplication::sendEvent(across, &notch);
  EXPECT_EQ(form_->GridPanel().Geometry().left_column, 0);
  EXPECT_EQ(form_->GridPanel().Geometry().top_row, 1);
  QWheelEvent up(QPointF(50, 5), across->mapToGlobal(QPointF(50, 5)), {}, {0, 120}, Qt::NoButton,
                 {}, Qt::NoScrollPhase, false);
  QApplication::sendEvent(form_->Controls().Editor->verticalScrollBar(), &up);
  EXPECT_EQ(form_->GridPanel().Geometry().top_row, 1);  // the wheel never goes back to row 0
}

// Each value is taken when focus moves to Applybtn: a negative time shows as 0, leading zeros are
// dropped, and an empty field falls back to 999.
TEST_F(FormBehaviourTest, FieldsCorrectWhatTheyCannotTake) {
  Start();
  const std::pair<const char*, const char*> numbers[] = {{"-5", "0"}, {"007", "7"}, {"", "999"}};
  for (const auto& [typed, shown] : numbers) {
    TypeInto("growing", typed);
    Find("Applybtn")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Find<QLineEdit>("growing")->text(), shown) << typed;
    EXPECT_EQ(QString::number(Cave().GrowTime), shown) << typed;
  }
  // A width of 5 is raised to 10 on Apply; the grid then has columns 0 to 10, 11 in all, and the
  // new last column is iron wall.
  TypeInto("Edit1", "5");
  QTest::mouseClick(Find("Applybtn"), Qt::LeftButton);
  EXPECT_EQ(Find<QLineEdit>("Edit1")->text(), "10");
  EXPECT_EQ(Cave().MaxX, 10);
  EXPECT_EQ(form_->Controls().Editor->ColumnCount(), 11);
  EXPECT_EQ(Cave().Cell(10, 5), kIronWall);

  // Of the four characters after "Caf", only the é and the final ! are kept as typed; an emptied
  // name becomes "-" in both the cave and the list.
  TypeInto("Cname", QString("Caf\u00e9\u00ff\u20ac!"));
  EXPECT_EQ(Find<QLineEdit>("Cname")->text(), QString("Caf\u00e9!"));
  TypeInto("Cname", "");
  Find("Applybtn")->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(Cave().Name, "-");
  EXPECT_EQ(Find<QListWidget>("CaveList")->item(0)->text(), "-");
}

// Two caves, each with one stone, are saved to Output/mine.cav; the gauge's maximum of 2 matches
// the two caves written.
TEST_F(FormBehaviourTest, SaveNewLoadThroughTheButtons) {
  Start();
  PickTile(kStone);
  QTest::mouseClick(Grid(), Qt::LeftButton, {}, CellPoint(4, 4));
  QTest::mouseClick(Find("Button1"), Qt::LeftButton);
  TypeInto("Cname", "Second");
  QTest::mouseClick(Grid(), Qt::LeftButton, {}, CellPoint(7, 7));
  const std::string path = dir_.base() + "Output/mine.cav";
  dialogs_.save_names = {path};
  QTest::mouseClick(Find("SaveBTN"), Qt::LeftButton);
  ASSERT_TRUE(fs::exists(path));
  EXPECT_EQ(form_->Controls().Gauge->maximum(), 2);

  // New leaves a single cave with a cleared grid; Load then brings back both names in order, with
  // the first cave shown and drawn at once.
  QTest::mouseClick(Find("NewBtn"), Qt::LeftButton);
  EXPECT_EQ(Find<QListWidget>("CaveList")->count(), 1);
  EXPECT_EQ(Cave().Cell(4, 4), kSpace);
  dialogs_.open_names = {path};
  QTest::mouseClick(Find("LoadBTN"), Qt::LeftButton);
  QListWidget* list = Find<QListWidget>("CaveList");
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(0)->text(), "Default");
  EXPECT_EQ(list->item(1)->text(), "Second");
  EXPECT_EQ(Cave().Cell(4, 4), kStone);
  EXPECT_EQ(GridShot().pixel(CellPoint(4, 4)), TilePicture(kStone).pixel(12, 12));
  // Switching to the second cave loads its own stone at (7, 7) and its count.
  ClickEntry(1);
  EXPECT_EQ(Cave().Cell(7, 7), kStone);
  EXPECT_EQ(LabelText("Label20"), "Stones:1");
}

// Kind 3 matches none of the three kind buttons, so none is checked, yet the value must survive
// storing and reloading unchanged.
TEST_F(FormBehaviourTest, AnUnknownCaveKindShowsNoButtonAndIsKept) {
  Start();
  Cave().CaveKind = 3;
  Cave().CounterMode = 1;
  form_->GridPanel().RefreshProps();
  for (const char* name : {"RadioButton1", "RadioButton2", "RadioButton3"})
    EXPECT_FALSE(Find<QRadioButton>(name)->isChecked()) << name;
  EXPECT_TRUE(Find<QRadioButton>("Countt2")->isChecked());
  EXPECT_FALSE(Find<QRadioButton>("countt1")->isChecked());
  // Adding a cave stores the current one first, which puts both values in slot file 0 for reading
  // back.
  QTest::mouseClick(Find("Button1"), Qt::LeftButton);  // stores the cave first
  TACave stored;
  ProgressPort progress;
  ASSERT_EQ(ReadCaveRecord(SlotFile(0), stored, progress), RecordRead::kRead);
  EXPECT_EQ(stored.CaveKind, 3);
  EXPECT_EQ(stored.CounterMode, 1);
  // "Generic" comes back with the cave.
  ClickEntry(0);
  EXPECT_TRUE(Find<QRadioButton>("Countt2")->isChecked());
}

// Every close asks, whether from the window's close or EXITBTN; No keeps the window and the set,
// and only Yes hides it.
TEST_F(FormBehaviourTest, ClosingAsksEveryTime) {
  Start();
  dialogs_.answers = {false};
  EXPECT_FALSE(form_->close());
  EXPECT_TRUE(form_->isVisible());
  EXPECT_EQ(dialogs_.questions.back(), "Are you sure to exit and lose all not saved changes?");
  dialogs_.answers = {false};
  QTest::mouseClick(Find("EXITBTN"), Qt::LeftButton);
  EXPECT_TRUE(form_->isVisible());
  EXPECT_EQ(dialogs_.questions.size(), 2u);
  EXPECT_EQ(form_->Session().Set().Entries().size(), 1u);
  dialogs_.answers = {true};
  QTest::mouseClick(Find("EXITBTN"), Qt::LeftButton);
  EXPECT_FALSE(form_->isVisible());
}

// Minimising must leave the selection and the set as they were once the window is restored.
TEST_F(FormBehaviourTest, MinimizeChangesNothing) {
  Start();
  const Selection selection = form_->Grid().CurrentSelection();
  QTest::mouseClick(Find("MINBTN"), Qt::LeftButton);
  EXPECT_TRUE(form_->windowState().testFlag(Qt::WindowMinimized));
  form_->setWindowState(form_->windowState() & ~Qt::WindowMinimized);
  EXPECT_EQ(form_->Grid().CurrentSelection(), selection);
  EXPECT_EQ(form_->Session().Set().Entries().size(), 1u);
}

// Pictures 0 to 16 are present, 17 is missing and 18 holds two bytes that are no bitmap; the error
// names 17, so loading stops at the first failure, before slot file 0 is created.
TEST_F(FormBehaviourTest, AMissingPictureStopsStartUp) {
  fs::remove(dir_.path() / "gfx");
  fs::create_directory(dir_.path() / "gfx");
  for (int code : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16})
    fs::copy(fs::path(CAVE_BIN_DIR) / "gfx" / (std::to_string(code) + ".bmp"), dir_.path() / "gfx");
  WriteWholeFile((dir_.path() / "gfx" / "18.bmp").string(), Bytes{'n', 'o'});
  form_ = std::make_unique<TEditorForm>(dialogs_, dir_.base());
  EXPECT_FALSE(form_->FormCreate());
  ASSERT_EQ(dialogs_.errors.size(), 1u);
  EXPECT_EQ(dialogs_.errors[0], "Cannot open file " + dir_.base() + "gfx/17.bmp.");
  EXPECT_FALSE(fs::exists(dir_.path() / "Temporary" / "0.cav"));

  // A file that is there but no bitmap is reported too.
  fs::copy(fs::path(CAVE_BIN_DIR) / "gfx" / "17.bmp", dir_.path() / "gfx");
  TEditorForm second(dialogs_, dir_.base());
  EXPECT_FALSE(second.FormCreate());
  ASSERT_EQ(dialogs_.errors.size(), 2u);
  EXPECT_NE(dialogs_.errors[1].find("gfx/18.bmp"), std::string::npos);
  form_.reset();
}

// Without the Temporary folder, slot file 0 cannot be created, and the message carries the
// system's error text after the path.
TEST_F(FormBehaviourTest, AMissingTemporaryFolderIsReported) {
  fs::remove(dir_.path() / "Temporary");
  form_ = std::make_unique<TEditorForm>(dialogs_, dir_.base());
  EXPECT_FALSE(form_->FormCreate());
  ASSERT_EQ(dialogs_.errors.size(), 1u);
  // The system's reason comes with it: at start-up nothing else would say why.
  EXPECT_EQ(dialogs_.errors[0],
            "Cannot create file " + dir_.base() + "Temporary/0.cav: No such file or directory.");
  form_.reset();
}

// The same process locking the folder twice gets kTakenByAnother the second time; a folder with no
// Temporary subfolder gives kNoFolder.
TEST_F(FormBehaviourTest, ASecondEditorFromTheSameFolderIsRefused) {
  const InstanceLock first = LockProgramFolder(dir_.base());
  EXPECT_EQ(first.state, InstanceLockState::kHeld);
  const InstanceLock second = LockProgramFolder(dir_.base());
  EXPECT_EQ(second.state, InstanceLockState::kTakenByAnother);
  // Without a Temporary folder there is nothing to lock; start-up reports the folder.
  EXPECT_EQ(LockProgramFolder(dir_.base() + "elsewhere/").state, InstanceLockState::kNoFolder);
}

TEST_F(FormBehaviourTest, ALockLeftByAnEditorThatDiedIsTakenOver) {
  // The child process takes the lock and reports through its exit code whether it held it.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Takes the lock and dies without giving it back.
    const InstanceLock held = LockProgramFolder(dir_.base());
    // _exit ends the child without running the exit handlers and static destructors it shares with
    // the test process, so the lock file is left behind.
    _exit(held.state == InstanceLockState::kHeld ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // A zero exit status proves the child really held the lock before the parent tries to take it
  // over.
  ASSERT_EQ(WEXITSTATUS(status), 0);
  ASSERT_TRUE(fs::exists(dir_.path() / "Temporary" / "cave-editor.lock"));
  EXPECT_EQ(LockProgramFolder(dir_.base()).state, InstanceLockState::kHeld);
}

// Lock files that name no live process are taken over when they are at least a minute old; an
// empty one up to 3 seconds old is still refused.
TEST_F(FormBehaviourTest, ALockThatNamesNoLiveEditorIsTakenOverOnceItIsOld) {
  const fs::path lock = dir_.path() / "Temporary" / "cave-editor.lock";
  struct Case {
    const char* what;
    std::string content;
    std::chrono::seconds age;
    InstanceLockState state;
  };
  const Case cases[] = {
      // A power cut right after a start leaves an empty lock.
      {"empty, an hour old", "", std::chrono::hours(1), InstanceLockState::kHeld},
      {"cut short, a minute old", "12", std::chrono::minutes(1), InstanceLockState::kHeld},
      {"not a lock, a minute old", "abc\ndef\n", std::chrono::minutes(1), InstanceLockState::kHeld},
      // Younger, it may be a second editor that is still writing it.
      {"empty, just written", "", std::chrono::seconds(0), InstanceLockState::kTakenByAnother},
      {"empty, 3 seconds old", "", std::chrono::seconds(3), InstanceLockState::kTakenByAnother},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteWholeFile(lock.string(), Bytes(c.content.begin(), c.content.end()));
    // Back-dates the file's modification time by the case's age, which is the age the lock code
    // judges.
    fs::last_write_time(lock, fs::file_time_type::clock::now() - c.age);
    const InstanceLock taken = LockProgramFolder(dir_.base());
    EXPECT_EQ(taken.state, c.state);
    if (c.state == InstanceLockState::kHeld) {
      // It is ours now: it names this process, and a second editor is refused.
      qint64 pid = 0;
      QString host, program;
      // getLockInfo reads back the process id written in the file, which must now be this
      // process's.
      ASSERT_TRUE(taken.lock->getLockInfo(&pid, &host, &program));
      EXPECT_EQ(pid, QCoreApplication::applicationPid());
      // Once taken, the lock refuses a further attempt like any held lock.
      EXPECT_EQ(LockProgramFolder(dir_.base()).state, InstanceLockState::kTakenByAnother);
    }
  }
}

// The message names the folder without its trailing slash and ends with a full stop.
TEST_F(FormBehaviourTest, TheRefusalNamesTheFolderInUse) {
  EXPECT_EQ(AlreadyRunningMessage("/home/ann/.local/share/cave-editor/"),
            "The cave editor is already running with the files in "
            "/home/ann/.local/share/cave-editor.");
}

}  // namespace
}  // namespace cave
