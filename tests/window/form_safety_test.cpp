// The window's safety nets through real events: the autosave's timer, recovery at start-up,
// and the check window's double-click that takes the designer to a cell.
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QTreeWidget>
#include <functional>

#include "exchange/cave_set_file.h"
#include "tests/window/form_fixture.h"

namespace cave {
namespace {

namespace fs = std::filesystem;
using testing::FormTest;

// Waits, running the window's events, until the condition holds or five seconds pass.
template <typename Condition>
bool WaitFor(Condition condition) {
  for (int i = 0; i < 100 && !condition(); ++i) QTest::qWait(50);
  return condition();
}

class FormSafetyTest : public FormTest {
 protected:
  std::string Recovery() { return dir_.base() + "Temporary/recovery.cav"; }
  QString Notes() { return Find<QLabel>("Notes")->text(); }
  // Every note whole: the tooltip holds them when a line is cut.
  QString WholeNotes() {
    const QString tip = Find<QLabel>("Notes")->toolTip();
    return tip.isEmpty() ? Notes() : tip;
  }
  // The caves the recovery file holds, in order; none that cannot be read.
  std::vector<TACave> RecoveryCaves() {
    std::vector<TACave> caves;
    if (!fs::exists(Recovery())) return caves;
    for (const Bytes& record : ParseCaveSet(ReadWholeFile(Recovery())).records) {
      TACave cave;
      ProgressPort quiet;
      if (ReadCaveRecord(record, cave, quiet) == RecordRead::kRead) caves.push_back(cave);
    }
    return caves;
  }
  void PaintGem(int x, int y) {
    QWidget* image = Find(ToolPalette::ControlName(kGem).toStdString().c_str());
    QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(Grid(), Qt::LeftButton, {}, CellPoint(x, y));
  }
};

TEST_F(FormSafetyTest, AnEditIsWrittenToTheRecoveryFileSoonAfterAndAFailureIsShownQuietly) {
  Start();
  PaintGem(4, 4);
  ASSERT_TRUE(WaitFor([&] { return fs::exists(Recovery()); }));
  const SetParse set = ParseCaveSet(ReadWholeFile(Recovery()));
  ASSERT_EQ(set.records.size(), 1u);
  TACave written;
  ProgressPort quiet;
  ASSERT_EQ(ReadCaveRecord(set.records[0], written, quiet), RecordRead::kRead);
  EXPECT_EQ(written.Cell(4, 4), kGem);

  // A folder where the file must go: no box, a line under the labels, until a write works.
  fs::remove(Recovery());
  fs::create_directory(Recovery());
  PaintGem(5, 5);
  ASSERT_TRUE(WaitFor([&] { return Notes().contains("Autosave failed: "); }));
  EXPECT_TRUE(dialogs_.errors.empty());
  fs::remove(Recovery());
  PaintGem(6, 6);
  ASSERT_TRUE(WaitFor([&] { return fs::exists(Recovery()); }));
  EXPECT_FALSE(Notes().contains("Autosave failed"));
  // A Save holds everything: the file goes.
  dialogs_.save_names = {dir_.base() + "Output/saved.cav"};
  QTest::mouseClick(Find("SaveBTN"), Qt::LeftButton);
  EXPECT_FALSE(fs::exists(Recovery()));
  EXPECT_TRUE(WholeNotes().contains("Check (F7): "));
}

TEST_F(FormSafetyTest, AFailedAutosaveIsTriedAgainOnItsOwnUntilTheDiskWorks) {
  Start();
  files_.broken = true;
  PaintGem(4, 4);
  ASSERT_TRUE(WaitFor([&] { return Notes().contains("Autosave failed"); }));
  // The system's reason and nothing else: no path.
  EXPECT_TRUE(WholeNotes().split('\n').contains("Autosave failed: No space left on device"))
      << WholeNotes().toStdString();
  EXPECT_FALSE(fs::exists(Recovery()));
  // The disk works again; no other edit comes.
  files_.broken = false;
  ASSERT_TRUE(WaitFor([&] { return fs::exists(Recovery()); }));
  EXPECT_FALSE(Notes().contains("Autosave failed"));
  const std::vector<TACave> caves = RecoveryCaves();
  ASSERT_EQ(caves.size(), 1u);
  EXPECT_EQ(caves[0].Cell(4, 4), kGem);
}

TEST_F(FormSafetyTest, APendingAutosaveIsWrittenBeforeAQuestionOrAFileDialogOpens) {
  Start();
  // What the recovery file holds at cell (x, 4) when a box opens.
  std::vector<bool> held;
  int column = 0;
  dialogs_.on_open = [&] {
    const std::vector<TACave> caves = RecoveryCaves();
    held.push_back(!caves.empty() && caves[0].Cell(column, 4) == kGem);
  };
  struct Case {
    const char* name;
    std::function<void()> open;
  };
  const std::vector<Case> cases = {
      {"Load", [&] { QTest::mouseClick(Find("LoadBTN"), Qt::LeftButton); }},
      {"Save", [&] { QTest::mouseClick(Find("SaveBTN"), Qt::LeftButton); }},
      {"Import", [&] { QTest::mouseClick(Find("ImportBTN"), Qt::LeftButton); }},
      {"New",
       [&] {
         dialogs_.answers = {false};
         QTest::mouseClick(Find("NewBtn"), Qt::LeftButton);
       }},
      {"Exit",
       [&] {
         dialogs_.answers = {false};
         QTest::mouseClick(Find("EXITBTN"), Qt::LeftButton);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    held.clear();
    column = 10 + static_cast<int>(&c - cases.data());
    PaintGem(column, 4);  // well within the autosave's quiet time
    c.open();
    ASSERT_FALSE(held.empty());
    EXPECT_TRUE(held.front());
  }
}

TEST_F(FormSafetyTest, NothingIsWrittenWhileAQuestionInTheMiddleOfAnOperationIsOpen) {
  Start();
  QTest::mouseClick(Find("Button1"), Qt::LeftButton);  // a second cave; the first is stored
  WriteWholeFile(dir_.base() + "Temporary/0.cav", Bytes{'j', 'u', 'n', 'k'});
  std::size_t caves_during_question = 0;
  bool asked = false;
  dialogs_.on_open = [&] {
    if (dialogs_.questions.size() != 1) return;  // the second: "File is damaged…"
    asked = true;
    // A real modal box stays open past the autosave's quiet time; the Delete is not done.
    QDialog box(form_.get());
    box.setModal(true);
    box.show();
    QTest::qWait(2600);
    caves_during_question = ParseCaveSet(ReadWholeFile(Recovery())).records.size();
    box.hide();
  };
  dialogs_.answers = {true, true};
  QTest::mouseClick(Find("Button2"), Qt::LeftButton);  // Delete: the first cave is damaged
  ASSERT_TRUE(asked);
  // The recovery file is the one written as Delete began, with both caves.
  EXPECT_EQ(caves_during_question, 2u);
  // Once the operation is done, the autosave writes the set as it now stands.
  ASSERT_TRUE(WaitFor([&] { return ParseCaveSet(ReadWholeFile(Recovery())).records.size() == 1; }));
}

TEST_F(FormSafetyTest, AnExitOnAFullDiskAsksAndNoKeepsTheEditorOpenWithItsWork) {
  Start();
  PaintGem(4, 4);
  ASSERT_TRUE(WaitFor([&] { return fs::exists(Recovery()); }));
  files_.broken = true;
  PaintGem(5, 5);  // newer than the last autosave
  const auto before = testing::FolderBytes(dir_.base() + "Temporary");
  dialogs_.answers = {true, false};  // Yes to exit, then No to exiting without the newer work
  EXPECT_FALSE(form_->close());
  ASSERT_EQ(dialogs_.questions.size(), 2u);
  EXPECT_EQ(dialogs_.questions[1].rfind("The open set could not be kept: ", 0), 0u);
  EXPECT_NE(dialogs_.questions[1].find(kExitAnywayQuestion), std::string::npos);
  EXPECT_EQ(testing::FolderBytes(dir_.base() + "Temporary"), before);
  EXPECT_EQ(Cave().Cell(5, 5), kGem);
  // With room again, Exit keeps the newest work.
  files_.broken = false;
  dialogs_.answers = {true};
  ASSERT_TRUE(form_->close());
  form_.reset();
  const SetParse kept = ParseCaveSet(ReadWholeFile(dir_.base() + "Temporary/last-session.cav"));
  ASSERT_EQ(kept.records.size(), 1u);
  TACave cave;
  ProgressPort progress;
  ASSERT_EQ(ReadCaveRecord(kept.records[0], cave, progress), RecordRead::kRead);
  EXPECT_EQ(cave.Cell(5, 5), kGem);
}

TEST_F(FormSafetyTest, ALoadOfTheLastSessionWithUnsavedWorkThenExitKeepsBothSets) {
  Start();
  form_->Session().NameLeft("A");
  PaintGem(4, 4);
  ASSERT_TRUE(form_->close());  // Yes: A is kept
  form_.reset();
  Start();
  PaintGem(5, 5);  // set B
  ASSERT_TRUE(WaitFor([&] { return fs::exists(Recovery()); }));
  const std::string last = dir_.base() + "Temporary/last-session.cav";
  dialogs_.open_names = {last};
  dialogs_.answers = {true};
  QTest::mouseClick(Find("LoadBTN"), Qt::LeftButton);
  EXPECT_EQ(Cave().Name, "A");
  ASSERT_TRUE(form_->close());
  form_.reset();
  // Every set kept under its time: A, B, and A again, each whole.
  std::vector<std::string> kept;
  for (const auto& [name, bytes] : testing::FolderBytes(dir_.base() + "Temporary")) {
    if (name.rfind("last-session.2", 0) != 0) continue;
    const SetParse set = ParseCaveSet(bytes);
    ASSERT_EQ(set.records.size(), 1u) << name;
    TACave cave;
    ProgressPort quiet;
    ASSERT_EQ(ReadCaveRecord(set.records[0], cave, quiet), RecordRead::kRead);
    kept.push_back(cave.Name + (cave.Cell(4, 4) == kGem ? "4" : "") +
                   (cave.Cell(5, 5) == kGem ? "5" : ""));
  }
  EXPECT_EQ(kept, (std::vector<std::string>{"A4", "Default5", "A4"}));
}

TEST_F(FormSafetyTest, TheCheckLineGoesWithTheSetItSpokeOf) {
  Start();
  dialogs_.save_names = {dir_.base() + "Output/saved.cav"};
  QTest::mouseClick(Find("SaveBTN"), Qt::LeftButton);
  ASSERT_TRUE(WholeNotes().contains("Check (F7): "));
  // A file that is no set replaces nothing: the line stays.
  WriteWholeFile(dir_.base() + "Output/junk.cav", Bytes{'j', 'u', 'n', 'k'});
  dialogs_.open_names = {dir_.base() + "Output/junk.cav"};
  QTest::mouseClick(Find("LoadBTN"), Qt::LeftButton);
  EXPECT_TRUE(WholeNotes().contains("Check (F7): "));
  dialogs_.open_names = {dir_.base() + "Output/saved.cav"};
  QTest::mouseClick(Find("LoadBTN"), Qt::LeftButton);
  EXPECT_FALSE(WholeNotes().contains("Check (F7): "));
  dialogs_.save_names = {dir_.base() + "Output/saved.cav"};
  QTest::mouseClick(Find("SaveBTN"), Qt::LeftButton);
  ASSERT_TRUE(WholeNotes().contains("Check (F7): "));
  dialogs_.answers = {true};
  QTest::mouseClick(Find("NewBtn"), Qt::LeftButton);
  EXPECT_FALSE(WholeNotes().contains("Check (F7): "));
}

TEST_F(FormSafetyTest, RecoveryAtStartUpGivesBackTheCavesNamesAndOrder) {
  TACave a, b;
  GridPort grid;
  CreateDefaultCave(a, grid);
  CreateDefaultCave(b, grid);
  a.Name = "First";
  b.Name = "Second";
  b.Cell(3, 3) = kStone;
  Bytes ra, rb;
  ProgressPort quiet;
  WriteCaveRecord(a, ra, quiet);
  WriteCaveRecord(b, rb, quiet);
  WriteWholeFile(Recovery(), *BuildCaveSet({ra, rb}).bytes);
  Start();
  dialogs_.answers = {true};
  form_->OfferRecovery();
  ASSERT_EQ(dialogs_.questions.size(), 1u);
  EXPECT_EQ(dialogs_.questions[0], kRecoverQuestion);
  QListWidget* list = Find<QListWidget>("CaveList");
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(0)->text(), "First");
  EXPECT_EQ(list->item(1)->text(), "Second");
  EXPECT_EQ(Cave().Name, "First");
  EXPECT_TRUE(form_->Session().HasUnsavedChanges());
}

TEST_F(FormSafetyTest, F7ListsTheWarningsAndADoubleClickTakesTheDesignerToTheCell) {
  Start();
  QTest::mouseClick(Find("Button1"), Qt::LeftButton);  // a second cave
  Cave().Cell(200, 150) = kIronWall;                   // far out of view
  Cave().Cell(255, 150) = kSpace;                      // a gap in the border
  QTest::mouseClick(Find<QListWidget>("CaveList")->viewport(), Qt::LeftButton, {},
                    Find<QListWidget>("CaveList")
                        ->visualItemRect(Find<QListWidget>("CaveList")->item(0))
                        .center());
  ASSERT_EQ(form_->Session().Set().CurrentIndex(), 0);
  QTest::keyClick(form_.get(), Qt::Key_F7);
  CaveCheckWindow* check = form_->ToolWindows().CheckWindow();
  ASSERT_NE(check, nullptr);
  EXPECT_TRUE(check->isVisible());
  QTreeWidget* tree = check->findChild<QTreeWidget*>("Warnings");
  ASSERT_NE(tree, nullptr);
  // The gap at (255, 150) of cave 1.
  QTreeWidgetItem* gap = nullptr;
  for (int i = 0; i < tree->topLevelItemCount(); ++i) {
    QTreeWidgetItem* cave = tree->topLevelItem(i);
    for (int j = 0; j < cave->childCount(); ++j) {
      if (cave->child(j)->text(1) == "(255, 150)") gap = cave->child(j);
    }
  }
  ASSERT_NE(gap, nullptr);
  tree->scrollToItem(gap);
  const QPoint at = tree->visualItemRect(gap).center();
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, at);
  EXPECT_EQ(form_->Session().Set().CurrentIndex(), 1);
  EXPECT_EQ(Cave().Cell(200, 150), kIronWall);  // the cave left was stored and loaded back
  // The cell is in view.
  const GridGeometry g = form_->GridPanel().Geometry();
  EXPECT_LE(g.left_column, 255);
  EXPECT_LT(255, g.left_column + g.client_width / 25);
  EXPECT_LE(g.top_row, 150);
  EXPECT_LT(150, g.top_row + g.client_height / 25);
  EXPECT_TRUE(form_->Grid().SelectionToolActive());
  EXPECT_EQ(form_->Grid().CurrentSelection(), SelectionAt({255, 150}));
}

}  // namespace
}  // namespace cave
