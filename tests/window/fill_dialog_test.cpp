// "Fill with chances" driven as a user drives it: tiles picked from the lists' pop-ups,
// numbers typed, buttons clicked; the plan it gives and the preview it shows.
#include "window/fill_dialog.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <string>

#include "editor/cell_edits.h"
#include "window/qt_dialogs.h"

namespace cave {
namespace {

constexpr TileCode kDirt = 1;
constexpr TileCode kFiller = 5;  // what the inner cells hold before a fill; no plan here draws it

// Loads the tile pictures on the first call and keeps them for the whole run. The heap object is
// never deleted, so the reference stays valid for dialogs made in any test, including the
// QtDialogs one.
const TileImages& Pictures() {
  static const TileImages* images = [] {
    auto* loaded = new TileImages;
    loaded->Load(std::string(CAVE_BIN_DIR) + "/gfx/");
    return loaded;
  }();
  return *images;
}

// An iron ring around inner cells of kFiller.
TACave Walled(int columns, int rows) {
  // The cave's Cell, Columns and Rows go by MaxX and MaxY, the last index, so these are one less
  // than the counts. For example, Walled(5, 5) gives MaxX = MaxY = 4. The uint8_t cast keeps
  // counts from 1 to 256 intact.
  TACave cave;
  cave.MaxX = static_cast<std::uint8_t>(columns - 1);
  cave.MaxY = static_cast<std::uint8_t>(rows - 1);
  for (int x = 0; x < columns; ++x)
    for (int y = 0; y < rows; ++y) cave.Cell(x, y) = IsInnerCell(cave, x, y) ? kFiller : kIronWall;
  // The cells above are written directly, and the tile counts are recomputed only once all of them
  // are set.
  RecountTiles(cave);
  return cave;
}

QPushButton* ButtonOf(QDialog& dialog, QDialogButtonBox::StandardButton which) {
  auto* box = dialog.findChild<QDialogButtonBox*>();
  // Gives null when the dialog has no button box, or the box lacks that button. Callers check for
  // null before clicking.
  return box != nullptr ? box->button(which) : nullptr;
}
QPushButton* OkOf(QDialog& dialog) { return ButtonOf(dialog, QDialogButtonBox::Ok); }

class FillDialogTest : public ::testing::Test {
 protected:
  // Makes the dialog and shows it, so that its lists can open their pop-ups.
  void Open(const FillChoice& choice, FillDialog::SeedSource source = {}) {
    // Made without a parent and owned by dialog_, so each test's dialog dies with its fixture. An
    // empty SeedSource is passed on as given.
    dialog_ = std::make_unique<FillDialog>(choice, Pictures(), nullptr, std::move(source));
    dialog_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog_.get()));
  }
  template <typename T>
  T* Find(const QString& name) {
    T* found = dialog_->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
  }
  QPushButton* Ok() { return OkOf(*dialog_); }
  // Opens the list's pop-up with F4 and clicks the tile's entry, or "none" for -1.
  void Choose(const QString& list, int code) {
    auto* combo = Find<QComboBox>(list);
    ASSERT_NE(combo, nullptr);
    const int index = combo->findData(code);
    ASSERT_GE(index, 0) << code;
    // F4 opens the combo's pop-up. The dialog must already be shown by Open, or the view never
    // becomes visible and the assertion stops the test.
    QTest::keyClick(combo, Qt::Key_F4);
    QAbstractItemView* view = combo->view();
    ASSERT_TRUE(view->isVisible());
    const QModelIndex item = view->model()->index(index, 0);
    // Scrolling first puts the entry's rectangle inside the viewport, so the press at its centre
    // lands on that entry even in a long list.
    view->scrollTo(item);
    const QPoint centre = view->visualRect(item).center();
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, centre);
    ASSERT_EQ(combo->currentIndex(), index) << list.toStdString();
  }
  // Selects what the field holds and types a number over it.
  void Type(const QString& field, const QString& text) {
    auto* widget = Find<QWidget>(field);
    ASSERT_NE(widget, nullptr);
    // Ctrl+A selects the whole contents, so the typed text replaces the old number instead of
    // being appended.
    QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(widget, text);
  }
  QImage Shown() { return Find<QLabel>("Preview")->pixmap().toImage(); }

  std::unique_ptr<FillDialog> dialog_;
};

TEST_F(FillDialogTest, ChosenTilesAndChancesMakeThePlan) {
  const TACave cave = Walled(12, 9);
  Open({&cave, {2, 3, 4, 5}, MirrorMode::kOff, {}});
  Choose("Base", kDirt);
  Choose("Tile1", kStone);
  Type("PerMille1", "250");
  Choose("Tile2", kFirstGhost);
  Type("PerMille2", "75");
  // A row given a tile and then "none" again adds no chance.
  Choose("Tile3", kGem);
  Type("PerMille3", "500");
  Choose("Tile3", -1);
  EXPECT_FALSE(Find<QSpinBox>("PerMille3")->isEnabled());
  Choose("Tile4", kGem);
  Type("PerMille4", "5");
  // 4294967295 is 2^32 - 1, the largest seed the field takes.
  Type("Seed", "4294967295");
  ASSERT_TRUE(Ok()->isEnabled()) << Find<QLabel>("Problem")->text().toStdString();
  QTest::mouseClick(Ok(), Qt::LeftButton);
  EXPECT_EQ(dialog_->result(), QDialog::Accepted);
  const FillPlan expected{
      kDirt, {{kStone, 250}, {kFirstGhost, 75}, {kGem, 5}}, 4294967295u, {2, 3, 4, 5}};
  EXPECT_EQ(dialog_->Plan(), expected);
  // The rectangle {2, 3, 4, 5} reads as x, y, width, height: 4 × 5 cells from 2, 3.
  EXPECT_EQ(Find<QLabel>("Area")->text(), QString("Fills 4 \u00d7 5 cells from 2, 3"));
}

TEST_F(FillDialogTest, NoPlayerTileIsOffered) {
  const TACave cave = Walled(5, 5);
  Open({&cave, InnerRect(cave), MirrorMode::kOff, {}});
  for (const char* list : {"Base", "Tile1", "Tile4"}) {
    auto* combo = Find<QComboBox>(list);
    for (int code = 0; code < kTileCount; ++code) {
      const bool offered = combo->findData(code) >= 0;
      EXPECT_EQ(offered, !IsPlayerTile(static_cast<TileCode>(code))) << list << " " << code;
    }
  }
}

TEST_F(FillDialogTest, ChancesOverAThousandOrNoSeedDisableOkWithTheReason) {
  const TACave cave = Walled(6, 6);
  // The starting chances are both 0, so each step's sum is worked out from the values typed so
  // far.
  Open({&cave, InnerRect(cave), MirrorMode::kOff, {kDirt, {{kStone, 0}, {kGem, 0}}, 7, {}}});
  struct Step {
    const char* field;
    const char* typed;
    const char* reason;  // in the problem line; nothing when OK is enabled
  };
  // The running sums are 600, 1000 (allowed), 1001 (refused), 1000, 1401 and 401. The problem line
  // quotes the refused sum. An empty seed makes the line quote the largest seed instead.
  const Step steps[] = {
      {"PerMille1", "600", nullptr}, {"PerMille2", "400", nullptr}, {"PerMille2", "401", "1001"},
      {"PerMille1", "599", nullptr}, {"PerMille1", "1000", "1401"}, {"PerMille1", "0", nullptr},
      {"Seed", "", "4294967295"},    {"Seed", "12", nullptr},
  };
  for (const Step& step : steps) {
    // An empty typed string means clearing the field: select all, then Delete. Typing nothing
    // would leave the old text in place.
    if (*step.typed == '\0') {
      QTest::keyClick(Find<QWidget>(step.field), Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(Find<QWidget>(step.field), Qt::Key_Delete);
    } else {
      Type(step.field, step.typed);
    }
    const QString problem = Find<QLabel>("Problem")->text();
    const std::string where = std::string(step.field) + " " + step.typed;
    EXPECT_EQ(Ok()->isEnabled(), step.reason == nullptr) << where;
    if (step.reason != nullptr) {
      EXPECT_TRUE(problem.contains(step.reason)) << where << ": " << problem.toStdString();
    } else {
      EXPECT_TRUE(problem.isEmpty()) << where << ": " << problem.toStdString();
    }
  }
  // A seed past 2^32 - 1 cannot be typed: its last digit is refused.
  Type("Seed", "4294967296");
  EXPECT_EQ(Find<QLineEdit>("Seed")->text(), QString("429496729"));
  // OK pressed while the chances add up to more than 1000 does nothing.
  Type("PerMille1", "700");
  QTest::mouseClick(Ok(), Qt::LeftButton);
  EXPECT_TRUE(dialog_->isVisible());
  EXPECT_EQ(dialog_->result(), QDialog::Rejected);
}

TEST_F(FillDialogTest, TheLastPlanIsOfferedAgainWithTheNewRectangle) {
  const TACave cave = Walled(20, 10);
  // The old rectangle {9, 9, 9, 9} is replaced by the one passed to Open. The chance of 0 for dirt
  // stays in the plan, as the expected value shows.
  const FillPlan last{kStone, {{kGem, 120}, {kDirt, 0}, {kLastSkull, 880}}, 31337, {9, 9, 9, 9}};
  Open({&cave, {1, 2, 3, 4}, MirrorMode::kOff, last});
  EXPECT_EQ(Find<QComboBox>("Base")->currentData().toInt(), kStone);
  EXPECT_EQ(Find<QComboBox>("Tile3")->currentData().toInt(), kLastSkull);
  EXPECT_EQ(Find<QSpinBox>("PerMille3")->value(), 880);
  // The last plan has three chances, so the fourth row shows "none" at index 0.
  EXPECT_EQ(Find<QComboBox>("Tile4")->currentIndex(), 0);  // "none"
  EXPECT_EQ(Find<QLineEdit>("Seed")->text(), QString("31337"));
  FillPlan expected = last;
  expected.rect = {1, 2, 3, 4};
  EXPECT_EQ(dialog_->Plan(), expected);
}

TEST_F(FillDialogTest, NewSeedShowsAFreshSeedBeforeItIsUsed) {
  const TACave cave = Walled(6, 6);
  Open({&cave, InnerRect(cave), MirrorMode::kOff, {kDirt, {{kStone, 500}}, 5, {}}},
       [] { return 3'000'000'000u; });
  QTest::mouseClick(Find<QPushButton>("NewSeed"), Qt::LeftButton);
  EXPECT_EQ(Find<QLineEdit>("Seed")->text(), QString("3000000000"));
  EXPECT_TRUE(dialog_->isVisible());
  ASSERT_TRUE(dialog_->Plan());
  EXPECT_EQ(dialog_->Plan()->seed, 3'000'000'000u);
}

TEST_F(FillDialogTest, NewSeedFromTheSystemChangesTheSeed) {
  const TACave cave = Walled(6, 6);
  // No source is given, so NewSeed draws from the system. The test only checks that the two seeds
  // are not both 0 and that the field accepts the result.
  Open({&cave, InnerRect(cave), MirrorMode::kOff, {kDirt, {}, 0, {}}});
  // Two fresh seeds both 0 come once in 2^64 runs.
  QTest::mouseClick(Find<QPushButton>("NewSeed"), Qt::LeftButton);
  const QString first = Find<QLineEdit>("Seed")->text();
  QTest::mouseClick(Find<QPushButton>("NewSeed"), Qt::LeftButton);
  const QString second = Find<QLineEdit>("Seed")->text();
  EXPECT_TRUE(first != "0" || second != "0");
  EXPECT_TRUE(Find<QLineEdit>("Seed")->hasAcceptableInput());
}

// Seed 0 draws the rests 535, 700, 679. Column 1 of a 5 x 5 cave mirrored left-right:
// column 1 is drawn top to bottom and column 3 takes the same tiles; column 2 is not filled.
TEST_F(FillDialogTest, ThePreviewShowsTheFillInTheOverviewsColoursAndFollowsTheValues) {
  const TACave cave = Walled(5, 5);
  // The rectangle {1, 1, 1, 3} is column 1, rows 1 to 3. The draws against the gem's 600 are 535
  // (gem), 700 (stone) and 679 (stone).
  Open({&cave, {1, 1, 1, 3}, MirrorMode::kLeftRight, {kStone, {{kGem, 600}}, 0, {}}});
  const auto& colours = Pictures().TileColours();
  ASSERT_NE(colours[kGem], colours[kStone]);
  ASSERT_NE(colours[kFiller], colours[kStone]);
  ASSERT_NE(colours[kIronWall], colours[kFiller]);
  auto expect_cells = [&](const QImage& shown, const std::array<TileCode, 3>& column,
                          const char* when) {
    // The scale comes from the height. The width check then proves the preview cells are square,
    // with the same scale on both axes.
    const int scale = shown.height() / cave.Rows();
    ASSERT_GT(scale, 0);
    ASSERT_EQ(shown.width(), cave.Columns() * scale) << when;
    auto pixel = [&](int x, int y) {
      // Each cell is sampled at its centre pixel, away from its edges.
      return shown.pixel(x * scale + scale / 2, y * scale + scale / 2);
    };
    for (int y = 1; y <= 3; ++y) {
      EXPECT_EQ(pixel(1, y), colours[column[std::size_t(y - 1)]]) << when << " row " << y;
      EXPECT_EQ(pixel(3, y), colours[column[std::size_t(y - 1)]]) << when << " row " << y;
      EXPECT_EQ(pixel(2, y), colours[kFiller]) << when << " row " << y;
    }
    EXPECT_EQ(pixel(0, 0), colours[kIronWall]) << when;
    // Every cell as OK would write it.
    const std::optional<FillPlan> plan = dialog_->Plan();
    ASSERT_TRUE(plan);
    // The plan is applied to a copy of the cave through the same writer path. This makes every
    // preview cell, walls and unfilled cells included, match what OK would write.
    TACave filled = cave;
    CellWriter writer(filled);
    writer.Begin();
    ApplyFill(writer, *plan, MirrorMode::kLeftRight);
    for (int x = 0; x < cave.Columns(); ++x)
      for (int y = 0; y < cave.Rows(); ++y)
        EXPECT_EQ(pixel(x, y), colours[filled.Cell(x, y)]) << when << " " << x << "," << y;
  };
  expect_cells(Shown(), {kGem, kStone, kStone}, "600 per mille");
  // 679 now falls under the gem's 690.
  Type("PerMille1", "690");
  expect_cells(Shown(), {kGem, kStone, kGem}, "690 per mille");
  // Only the base changes, so the two stone cells become dirt and the gems stay.
  Choose("Base", kDirt);
  expect_cells(Shown(), {kGem, kDirt, kGem}, "dirt below");
}

// The real dialog behind the port: OK gives the plan, Cancel nothing.
TEST(QtDialogsFill, OkGivesThePlanAndCancelNothing) {
  const TACave cave = Walled(8, 8);
  const FillPlan last{kDirt, {{kGem, 300}}, 99, {}};
  QtDialogs dialogs(nullptr);
  dialogs.SetTileImages(&Pictures());
  for (const bool ok : {true, false}) {
    bool found = false;
    // ChooseFill runs the dialog modally and blocks the test. This zero-delay timer fires inside
    // that modal loop, finds the active FillDialog and clicks OK or Cancel. The found flag proves
    // the click actually reached a dialog.
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<FillDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      QPushButton* button = ButtonOf(*dialog, ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
      if (button == nullptr) return;
      found = true;
      QTest::mouseClick(button, Qt::LeftButton);
    });
    const std::optional<FillPlan> chosen =
        dialogs.ChooseFill({&cave, {2, 2, 3, 3}, MirrorMode::kPoint, last});
    ASSERT_TRUE(found);
    if (ok) {
      ASSERT_TRUE(chosen);
      // The returned plan is the last plan with the rectangle passed to ChooseFill.
      EXPECT_EQ(*chosen, (FillPlan{kDirt, {{kGem, 300}}, 99, {2, 2, 3, 3}}));
    } else {
      EXPECT_FALSE(chosen);
    }
  }
}

}  // namespace
}  // namespace cave
