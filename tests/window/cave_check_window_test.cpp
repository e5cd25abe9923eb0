// The "Cave check" window: the warnings grouped by cave, and a double-click on a warning
// about a cell that asks for that cell.
#include "window/cave_check_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <optional>

namespace cave {
namespace {

// Three caves: a clean one, one with a warning at a cell and one without, and one whose
// name holds a Latin-1 letter.
std::vector<CaveWarnings> SomeWarnings() {
  return {
      {0, "Clean", {}},
      {2,
       "Gap",
       {{kFindingOpenBorder, "1 cell of the outer ring is not tile 2 (Iron wall)", true, 5, 2},
        {kFindingNoTime, "the cave time is 0"}}},
      {7, "Caf\xe9", {{kFindingRepeatedTile, "the player 1 start stands in 2 cells", true, 3, 1}}},
  };
}

// A double-click as the platform delivers it: a click, then the double-click's press and its
// release. QTest's own double-click sends the second press alone, which a view takes for a
// press on an item it never saw pressed.
void DoubleClick(QWidget* widget, QPoint point) {
  QTest::mouseClick(widget, Qt::LeftButton, {}, point);
  QTest::mouseDClick(widget, Qt::LeftButton, {}, point);
  QTest::mouseRelease(widget, Qt::LeftButton, {}, point);
}

class CaveCheckWindowTest : public ::testing::Test {
 protected:
  QTreeWidget* Tree() { return window_.findChild<QTreeWidget*>("Warnings"); }
  QLabel* NoWarnings() { return window_.findChild<QLabel*>("NoWarnings"); }

  void Show() {
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
  }

  CaveCheckWindow window_;
};

TEST_F(CaveCheckWindowTest, IsATopLevelWindowOfItsOwn) {
  EXPECT_TRUE(window_.isWindow());
  EXPECT_EQ(window_.windowTitle(), "Cave check");
  EXPECT_EQ(window_.windowModality(), Qt::NonModal);
  ASSERT_NE(Tree(), nullptr);
  ASSERT_NE(NoWarnings(), nullptr);
}

TEST_F(CaveCheckWindowTest, ListsTheCavesWithWarningsAndEachOfTheirFindings) {
  window_.ShowWarnings(SomeWarnings());
  QTreeWidget* tree = Tree();
  EXPECT_FALSE(tree->isHidden());
  EXPECT_TRUE(NoWarnings()->isHidden());
  ASSERT_EQ(tree->topLevelItemCount(), 2);

  struct Row {
    QString message;
    QString cell;
  };
  const std::vector<std::pair<QString, std::vector<Row>>> expected = {
      {"2: Gap",
       {{"1 cell of the outer ring is not tile 2 (Iron wall)", "(5, 2)"},
        {"the cave time is 0", ""}}},
      {QString("7: Caf") + QChar(0xe9), {{"the player 1 start stands in 2 cells", "(3, 1)"}}},
  };
  for (int i = 0; i < tree->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* cave_item = tree->topLevelItem(i);
    const auto& [title, rows] = expected[std::size_t(i)];
    EXPECT_EQ(cave_item->text(0), title);
    EXPECT_TRUE(cave_item->isExpanded());
    ASSERT_EQ(cave_item->childCount(), static_cast<int>(rows.size()));
    for (int k = 0; k < cave_item->childCount(); ++k) {
      SCOPED_TRACE(title.toStdString() + ", finding " + std::to_string(k));
      EXPECT_EQ(cave_item->child(k)->text(0), rows[std::size_t(k)].message);
      EXPECT_EQ(cave_item->child(k)->text(1), rows[std::size_t(k)].cell);
    }
  }

  // A later check with nothing to say replaces the list with one line.
  window_.ShowWarnings(std::vector<CaveWarnings>{{0, "Clean", {}}, {1, "Also clean", {}}});
  EXPECT_EQ(tree->topLevelItemCount(), 0);
  EXPECT_TRUE(tree->isHidden());
  EXPECT_FALSE(NoWarnings()->isHidden());
  EXPECT_EQ(NoWarnings()->text(), "No warnings");
}

TEST_F(CaveCheckWindowTest, ADoubleClickOnAWarningAboutACellChoosesThatCell) {
  window_.ShowWarnings(SomeWarnings());
  Show();
  QSignalSpy chosen(&window_, &CaveCheckWindow::cellChosen);
  struct Case {
    const char* what;
    int cave_item;
    int finding;  // -1: the cave's own line
    std::optional<std::array<int, 3>> expected;
  };
  const Case cases[] = {
      {"a border cell", 0, 0, std::array{2, 5, 2}},
      {"no cell", 0, 1, std::nullopt},
      {"a doubled start", 1, 0, std::array{7, 3, 1}},
      // Last: it folds the cave's findings away.
      {"the cave's line", 1, -1, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    chosen.clear();
    QTreeWidgetItem* item = Tree()->topLevelItem(c.cave_item);
    if (c.finding >= 0) item = item->child(c.finding);
    const QRect rect = Tree()->visualItemRect(item);
    ASSERT_TRUE(rect.isValid());
    DoubleClick(Tree()->viewport(), rect.center());
    if (!c.expected) {
      EXPECT_EQ(chosen.count(), 0);
      continue;
    }
    ASSERT_EQ(chosen.count(), 1);
    const QList<QVariant> args = chosen.takeFirst();
    EXPECT_EQ(args.at(0).toInt(), (*c.expected)[0]);
    EXPECT_EQ(args.at(1).toInt(), (*c.expected)[1]);
    EXPECT_EQ(args.at(2).toInt(), (*c.expected)[2]);
  }
}

// A refresh after the main window stores a cave must not move the window or take the focus
// from the field being typed in.
TEST_F(CaveCheckWindowTest, ARefreshKeepsThePlaceAndLeavesTheFocusAlone) {
  window_.ShowWarnings(SomeWarnings());
  window_.move(40, 60);
  window_.resize(500, 300);
  Show();
  const QRect place = window_.geometry();

  QWidget main;
  auto* field = new QLineEdit(&main);
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
  main.activateWindow();
  field->setFocus();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  ASSERT_EQ(QApplication::focusWidget(), field);

  std::vector<CaveWarnings> many = SomeWarnings();
  for (int i = 10; i < 60; ++i)
    many.push_back({i, "More", {{kFindingNoTime, "the cave time is 0"}}});
  for (const auto& warnings : {many, std::vector<CaveWarnings>{}, SomeWarnings()}) {
    window_.ShowWarnings(warnings);
    QApplication::processEvents();
    EXPECT_EQ(window_.geometry(), place);
    EXPECT_EQ(QApplication::activeWindow(), &main);
    EXPECT_EQ(QApplication::focusWidget(), field);
  }
}

}  // namespace
}  // namespace cave
