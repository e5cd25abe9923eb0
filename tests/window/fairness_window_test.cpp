// The "Fairness" window: the figures of a small cave in its lists and tables, a double click
// on a break, the mirror picked, the tiles that block and the reach toggles, all through real
// events.
#include "window/fairness_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "tests/editor/rows_cave.h"
#include "window/blocking_toggles.h"

namespace cave {
namespace {

using testing::RowsCave;
using testing::SetExits;
using testing::SetStarts;

// 5 x 3 under left-right (the axis is column 2), worked by hand:
//   0  0 20  0  0     (2, 0): player 1's exit tile on the axis turns into player 2's: a break
//   6  2  2  2  1     (0, 1): a gem opposite ground: a break
//   0  2  0  2  6     (0, 2): space opposite a gem: a break
// Player 1 starts at (0, 0), in half A, so half A (columns 0 and 1) is their side. Player 2
// starts in the pocket (2, 2), closed by walls, which is not the mirror of (0, 0): a field
// break; the exits (4, 2) and (0, 2) mirror each other; 1 and 2 gems required: a field break.
// Player 1's steps: (1, 0) and (0, 1) 1, (2, 0) and (0, 2) 2, (3, 0) 3, (4, 0) 4, (4, 1) 5,
// (4, 2) 6: 9 cells, both gems (steps 1 and 6), the exit at 6. Player 2 reaches their own
// cell alone. Side A holds 3 space, 2 walls, 1 gem; side B 2 space, 1 ground, 2 walls, 1 gem.
TACave PocketCave() {
  TACave cave = RowsCave({{0, 0, 20, 0, 0}, {6, 2, 2, 2, 1}, {0, 2, 0, 2, 6}});
  SetStarts(cave, 0, 0, 2, 2);
  SetExits(cave, 4, 2, 0, 2);
  cave.P1ReqDias = 1;
  cave.P2ReqDias = 2;
  return cave;
}

// A double-click as the platform delivers it: a click, then the double-click's press and its
// release.
void DoubleClick(QWidget* widget, QPoint point) {
  QTest::mouseClick(widget, Qt::LeftButton, {}, point);
  QTest::mouseDClick(widget, Qt::LeftButton, {}, point);
  QTest::mouseRelease(widget, Qt::LeftButton, {}, point);
}

QStringList Texts(const QListWidget* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

class FairnessWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    images_ = new TileImages;
    images_->Load(std::string(CAVE_BIN_DIR) + "/gfx/");
  }
  static void TearDownTestSuite() {
    delete images_;
    images_ = nullptr;
  }

  template <class T>
  T* Find(const char* name) {
    T* found = window_.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  void Show() {
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
  }

  static TileImages* images_;
  FairnessWindow window_{*images_};
};

TileImages* FairnessWindowTest::images_ = nullptr;

TEST_F(FairnessWindowTest, IsAToolWindowOfItsOwn) {
  EXPECT_TRUE(window_.isWindow());
  EXPECT_EQ(window_.objectName(), "Fairness");
  EXPECT_EQ(window_.windowTitle(), "Fairness");
  auto* mirror = Find<QComboBox>("Mirror");
  ASSERT_NE(mirror, nullptr);
  ASSERT_EQ(mirror->count(), 3);
  EXPECT_EQ(mirror->itemText(0), "left-right");
  EXPECT_EQ(mirror->itemText(1), "top-bottom");
  EXPECT_EQ(mirror->itemText(2), "point");
  EXPECT_EQ(Find<QLabel>("BlockingRule")->text(),
            "walls and stones block; every other tile is passed");
  EXPECT_EQ(Find<QCheckBox>("TintPlayer1")->text(), "Show player 1's reach");
  EXPECT_EQ(Find<QCheckBox>("TintPlayer2")->text(), "Show player 2's reach");
}

TEST_F(FairnessWindowTest, ShowsTheFiguresOfTheCave) {
  const FairnessFigures f = ComputeFairness(PocketCave(), MirrorMode::kLeftRight);
  window_.SetMirror(MirrorMode::kPoint);
  window_.ShowFigures(f);
  // Only the contents change: the window does not show itself.
  EXPECT_FALSE(window_.isVisible());
  EXPECT_EQ(window_.Mirror(), MirrorMode::kLeftRight);
  EXPECT_EQ(Find<QComboBox>("Mirror")->currentText(), "left-right");

  // Player 2 needs 2 gems and reaches none, and not their exit; 3 cells break the mirror;
  // player 1 is closer to both gems. Each side holds one gem: nothing about the sides.
  auto* warnings = Find<QListWidget>("Warnings");
  ASSERT_EQ(warnings->count(), 4);
  for (const std::string& w : f.warnings) EXPECT_TRUE(Texts(warnings).contains(w.c_str())) << w;

  auto* players = Find<QTableWidget>("Players");
  const QStringList want[2] = {
      {"(0, 0)", "9", "2", "1", "6", "1", "2", "2"},
      {"(2, 2)", "1", "0", "2", "none", "none", "0", "0"},
  };
  ASSERT_EQ(players->rowCount(), FairnessWindow::kPlayerRows);
  for (int column = 0; column < 2; ++column) {
    for (int row = 0; row < FairnessWindow::kEqualGemsRow; ++row) {
      EXPECT_EQ(players->item(row, column)->text(), want[column][row])
          << "row " << row << ", player " << column + 1;
    }
  }
  EXPECT_EQ(players->item(FairnessWindow::kEqualGemsRow, 0)->text(), "0");
  EXPECT_EQ(players->columnSpan(FairnessWindow::kEqualGemsRow, 0), 2);

  // Space 3 against 2, ground 0 against 1; walls and gems agree.
  auto* sides = Find<QTableWidget>("Sides");
  ASSERT_EQ(sides->rowCount(), 2);
  const QStringList sides_want[2] = {{"Space (0)", "3", "2"}, {"Ground (1)", "0", "1"}};
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 3; ++column)
      EXPECT_EQ(sides->item(row, column)->text(), sides_want[row][column]);
  }
  EXPECT_TRUE(Find<QLabel>("SidesAlike")->isHidden());

  auto* breaks = Find<QListView>("Breaks");
  const QAbstractItemModel* model = breaks->model();
  const QStringList breaks_want = {
      "2, 0: Player 1 exit (20) \u2194 Player 1 exit (20)",
      "0, 1: Gem (6) \u2194 Ground (1)",
      "0, 2: Space (0) \u2194 Gem (6)",
  };
  ASSERT_EQ(model->rowCount(), 3);
  for (int row = 0; row < 3; ++row)
    EXPECT_EQ(model->index(row, 0).data().toString(), breaks_want[row]);
  EXPECT_EQ(Find<QLabel>("FieldBreaks")->text(), "Fields that break it: start, req_dias");
  EXPECT_TRUE(Find<QLabel>("BreakCount")->text().endsWith(": 3"));
}

TEST_F(FairnessWindowTest, AFairCaveSaysSo) {
  // 3 x 1: the starts and exits at the two ends mirror each other; nothing to warn about.
  TACave cave = RowsCave({{0, 0, 0}});
  SetStarts(cave, 0, 0, 2, 0);
  SetExits(cave, 2, 0, 0, 0);
  window_.ShowFigures(ComputeFairness(PocketCave(), MirrorMode::kTopBottom));
  window_.ShowFigures(ComputeFairness(cave, MirrorMode::kLeftRight));
  EXPECT_EQ(Texts(Find<QListWidget>("Warnings")), QStringList{"No warnings"});
  EXPECT_EQ(Find<QListView>("Breaks")->model()->rowCount(), 0);
  EXPECT_EQ(Find<QTableWidget>("Sides")->rowCount(), 0);
  EXPECT_FALSE(Find<QLabel>("SidesAlike")->isHidden());
  EXPECT_EQ(Find<QLabel>("FieldBreaks")->text(), "No field breaks the mirror");
  EXPECT_EQ(Find<QTableWidget>("Players")->item(FairnessWindow::kExitStepsRow, 1)->text(), "2");
}

TEST_F(FairnessWindowTest, ADoubleClickOnABreakChoosesItsCell) {
  window_.ShowFigures(ComputeFairness(PocketCave(), MirrorMode::kLeftRight));
  Show();
  auto* breaks = Find<QListView>("Breaks");
  QSignalSpy chosen(&window_, &FairnessWindow::breakChosen);
  const std::pair<int, QPoint> cases[] = {{1, {0, 1}}, {0, {2, 0}}, {2, {0, 2}}};
  for (const auto& [row, cell] : cases) {
    chosen.clear();
    const QRect rect = breaks->visualRect(breaks->model()->index(row, 0));
    ASSERT_TRUE(rect.isValid());
    DoubleClick(breaks->viewport(), rect.center());
    ASSERT_EQ(chosen.count(), 1) << "row " << row;
    EXPECT_EQ(chosen.at(0).at(0).toInt(), cell.x());
    EXPECT_EQ(chosen.at(0).at(1).toInt(), cell.y());
  }
}

TEST_F(FairnessWindowTest, PickingAMirrorSaysWhichAndSettingOneSaysNothing) {
  Show();
  auto* mirror = Find<QComboBox>("Mirror");
  QSignalSpy chosen(&window_, &FairnessWindow::mirrorChosen);
  window_.SetMirror(MirrorMode::kLeftRight);
  window_.SetMirror(MirrorMode::kOff);  // not a choice: ignored
  EXPECT_EQ(window_.Mirror(), MirrorMode::kLeftRight);
  EXPECT_EQ(chosen.count(), 0);

  mirror->setFocus();
  QTest::keyClick(mirror, Qt::Key_Down);
  ASSERT_EQ(chosen.count(), 1);
  EXPECT_EQ(chosen.at(0).at(0).toInt(), static_cast<int>(MirrorMode::kTopBottom));
  QTest::keyClick(mirror, Qt::Key_Down);
  ASSERT_EQ(chosen.count(), 2);
  EXPECT_EQ(chosen.at(1).at(0).toInt(), static_cast<int>(MirrorMode::kPoint));
  EXPECT_EQ(window_.Mirror(), MirrorMode::kPoint);
}

TEST_F(FairnessWindowTest, ATileToggleChangesTheTilesThatBlock) {
  Show();
  QSignalSpy changed(&window_, &FairnessWindow::blockingChanged);
  auto* rule = Find<QLabel>("BlockingRule");
  EXPECT_EQ(window_.Blocking(), DefaultBlocking());
  for (int code = 0; code < kTileCount; ++code) {
    const auto* button = Find<QToolButton>(("Block" + std::to_string(code)).c_str());
    EXPECT_EQ(button->isChecked(), DefaultBlocking().test(static_cast<std::size_t>(code))) << code;
  }

  TileSet want = DefaultBlocking();
  QTest::mouseClick(Find<QToolButton>("Block7"), Qt::LeftButton);  // the stone passes
  want.reset(7);
  EXPECT_EQ(window_.Blocking(), want);
  EXPECT_EQ(rule->text(), BlockingToggles::kChosenRule);
  QTest::mouseClick(Find<QToolButton>("Block1"), Qt::LeftButton);  // ground blocks
  want.set(1);
  EXPECT_EQ(window_.Blocking(), want);
  EXPECT_EQ(changed.count(), 2);

  QTest::mouseClick(Find<QToolButton>("Block7"), Qt::LeftButton);
  QTest::mouseClick(Find<QToolButton>("Block1"), Qt::LeftButton);
  EXPECT_EQ(window_.Blocking(), DefaultBlocking());
  EXPECT_EQ(rule->text(), BlockingToggles::kDefaultRule);
  EXPECT_EQ(changed.count(), 4);
  // The figures shown do not change the choice.
  window_.ShowFigures(ComputeFairness(PocketCave(), MirrorMode::kLeftRight, TileSet{}));
  EXPECT_EQ(window_.Blocking(), DefaultBlocking());
}

TEST_F(FairnessWindowTest, TheReachTogglesSayWhichPlayersAreTinted) {
  Show();
  QSignalSpy changed(&window_, &FairnessWindow::tintChanged);
  EXPECT_FALSE(window_.TintShown(1));
  EXPECT_FALSE(window_.TintShown(2));
  QTest::mouseClick(Find<QCheckBox>("TintPlayer2"), Qt::LeftButton);
  EXPECT_FALSE(window_.TintShown(1));
  EXPECT_TRUE(window_.TintShown(2));
  QTest::mouseClick(Find<QCheckBox>("TintPlayer1"), Qt::LeftButton);
  EXPECT_TRUE(window_.TintShown(1));
  EXPECT_EQ(changed.count(), 2);
  EXPECT_FALSE(window_.TintShown(0));
  EXPECT_FALSE(window_.TintShown(3));
}

}  // namespace
}  // namespace cave
