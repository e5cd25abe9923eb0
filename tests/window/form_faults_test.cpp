// The window's ways to lose a cave, through real events: a press on the list held while a
// key or another button arrives, a store that fails during a switch, and a cave that no
// entry owns.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "core/cave_record.h"
#include "exchange/cave_set_file.h"
#include "tests/window/form_fixture.h"

namespace cave {
namespace {

using testing::FormTest;

class FormFaultTest : public FormTest {
 protected:
  QListWidget* List() { return Find<QListWidget>("CaveList"); }
  QPoint EntryPoint(int entry) { return List()->visualItemRect(List()->item(entry)).center(); }
  void ClickEntry(int entry) {
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, EntryPoint(entry));
  }
  TACave StoredCave(int slot) {
    TACave cave;
    ProgressPort progress;
    EXPECT_EQ(ReadCaveRecord(SlotFile(slot), cave, progress), RecordRead::kRead);
    return cave;
  }
  // Cave 0 "AAA", cave 1 "BBB" with Time 222, and cave 0 shown again.
  void TwoCaves() {
    form_->Session().NameLeft("AAA");
    QTest::mouseClick(Find("Button1"), Qt::LeftButton);
    form_->Session().NameLeft("BBB");
    Cave().CaveTime = 222;
    ClickEntry(0);
    ASSERT_EQ(form_->Session().Set().CurrentIndex(), 0);
  }
};

TEST_F(FormFaultTest, AHeldListPressIgnoresKeysAndOtherButtons) {
  Start();
  TwoCaves();
  struct Between {
    const char* name;
    std::function<void()> events;
  };
  const std::vector<Between> cases = {
      {"Up", [&] { QTest::keyClick(List(), Qt::Key_Up); }},
      {"Down", [&] { QTest::keyClick(List(), Qt::Key_Down); }},
      {"the right button",
       [&] { QTest::mouseClick(List()->viewport(), Qt::RightButton, {}, EntryPoint(0)); }},
      {"the middle button",
       [&] { QTest::mouseClick(List()->viewport(), Qt::MiddleButton, {}, EntryPoint(0)); }},
  };
  for (const Between& c : cases) {
    SCOPED_TRACE(c.name);
    ClickEntry(0);
    QTest::mousePress(List()->viewport(), Qt::LeftButton, {}, EntryPoint(1));
    c.events();
    QTest::mouseRelease(List()->viewport(), Qt::LeftButton, {}, EntryPoint(1));
    EXPECT_EQ(StoredCave(1).Name, "BBB");
    EXPECT_EQ(StoredCave(1).CaveTime, 222);
    EXPECT_EQ(StoredCave(0).Name, "AAA");
    EXPECT_EQ(Cave().Name, "BBB");
    EXPECT_EQ(List()->currentRow(), 1);
    EXPECT_EQ(form_->Session().Set().CurrentIndex(), 1);
  }
}

TEST_F(FormFaultTest, AStoreThatFailsOnDownLeavesTheSelectionWhereTheCaveIs) {
  Start();
  TwoCaves();
  Cave().Cell(5, 5) = kGem;
  List()->setFocus();
  files_.fail_at = files_.steps;  // Temporary/ is read-only
  QTest::keyClick(List(), Qt::Key_Down);
  ASSERT_EQ(dialogs_.errors.size(), 1u);
  EXPECT_EQ(dialogs_.errors[0].rfind("Cannot create file ", 0), 0u);
  EXPECT_EQ(List()->currentRow(), 0);
  EXPECT_EQ(form_->Session().Set().CurrentIndex(), 0);
  EXPECT_EQ(Cave().Name, "AAA");
  // Writable again, Reset writes the default cave over AAA's file, not over BBB's.
  QTest::mouseClick(Find("Button3"), Qt::LeftButton);
  EXPECT_EQ(StoredCave(0).Name, "Default");
  EXPECT_EQ(StoredCave(1).Name, "BBB");
}

TEST_F(FormFaultTest, ACaveThatNoEntryOwnsCannotBeEditedAndSaysSo) {
  Start();
  TwoCaves();
  const std::string set = dir_.base() + "Output/damaged.cav";
  WriteWholeFile(set, *BuildCaveSet({Bytes{'j', 'u', 'n', 'k'}, SlotFile(1)}).bytes);
  dialogs_.open_names = {set};
  dialogs_.answers = {true, false};  // replace the set; no default for its damaged cave
  QTest::mouseClick(Find("LoadBTN"), Qt::LeftButton);
  ASSERT_EQ(form_->Session().Set().OwnerSlot(), std::nullopt);
  // On the note line, cut to the label's width; whole in its tooltip.
  EXPECT_TRUE(Find<QLabel>("Notes")->text().contains("This cave is damaged"));
  EXPECT_TRUE(Find<QLabel>("Notes")->toolTip().split('\n').contains(kUnownedCaveNote));
  EXPECT_TRUE(Find<QLineEdit>("Timedit")->isReadOnly());

  const TACave shown = Cave();
  QTest::mousePress(Grid(), Qt::RightButton, {}, QPoint(4 * 25 + 12, 4 * 25 + 12));
  QTest::mouseMove(Grid(), QPoint(6 * 25 + 12, 4 * 25 + 12));
  QTest::mouseRelease(Grid(), Qt::RightButton, {}, QPoint(6 * 25 + 12, 4 * 25 + 12));
  QTest::mouseClick(Grid(), Qt::LeftButton, {}, QPoint(3 * 25 + 12, 3 * 25 + 12));
  QTest::mouseClick(Find("Applybtn"), Qt::LeftButton);
  EXPECT_TRUE(Cave() == shown);

  QTest::mouseClick(Find("Button3"), Qt::LeftButton);  // Reset gives the entry a cave
  EXPECT_FALSE(Find<QLabel>("Notes")->text().contains(kUnownedCaveNote));
  EXPECT_FALSE(Find<QLineEdit>("Timedit")->isReadOnly());
}

}  // namespace
}  // namespace cave
