// How the panel looks and answers where the fixed layout makes it hard: fields that lie
// partly under each other, the counters' frame, the gauge at the end of a set operation,
// and Enter in a field.
#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>

#include "tests/window/form_fixture.h"

namespace cave {
namespace {

using testing::FormTest;

bool IsDark(QRgb pixel) { return qRed(pixel) + qGreen(pixel) + qBlue(pixel) < 200; }

// The rows of a field's own picture that hold its text's dark pixels, inside its frame.
std::pair<int, int> TextRows(QLineEdit* field) {
  const QImage shot = field->grab().toImage();
  int top = shot.height(), bottom = -1;
  for (int y = 2; y < shot.height() - 2; ++y) {
    for (int x = 3; x < shot.width() - 3; ++x) {
      if (IsDark(shot.pixel(x, y))) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  }
  return {top, bottom};
}

TEST_F(FormTest, EveryDigitOfAFieldShowsAboveTheNextField) {
  Start();
  // Each field and the one whose top edge covers its lower part.
  const std::vector<std::pair<const char*, const char*>> stacked = {
      {"Timedit", "growing"}, {"growing", "stoning"}, {"stoning", "Delay"},
      {"Delay", "ScPd"},      {"Edit3", "Edit4"},
  };
  for (const auto& [name, below] : stacked) {
    SCOPED_TRACE(name);
    QLineEdit* field = Find<QLineEdit>(name);
    field->setText("999");
    const auto [top, bottom] = TextRows(field);
    ASSERT_GE(bottom, top) << "no text drawn";
    const int covered_from = Find<QLineEdit>(below)->y() - field->y();
    EXPECT_LT(bottom, covered_from);
    EXPECT_GE(bottom - top + 1, 7);  // whole digits, not a sliver
  }
}

TEST_F(FormTest, TheCountersFrameRunsAboveItsFirstButton) {
  Start();
  auto* group = Find<QGroupBox>("GroupBox1");
  auto* first = Find<QRadioButton>("countt1");
  const QImage shot = group->grab().toImage();
  const QRgb frame = qRgb(160, 160, 164);
  int frame_above = 0;
  for (int y = 0; y < first->y(); ++y) {
    for (int x = 0; x < shot.width(); ++x) frame_above += shot.pixel(x, y) == frame;
  }
  EXPECT_GT(frame_above, shot.width() / 2) << "the frame's top line is missing";
  for (int y = first->y(); y < first->y() + first->height(); ++y) {
    for (int x = first->x(); x < shot.width() - 2; ++x)
      ASSERT_NE(shot.pixel(x, y), frame) << "frame pixel at " << x << ", " << y;
  }
}

TEST_F(FormTest, TheGaugeIsFullAfterSaveAndLoad) {
  Start();
  QTest::mouseClick(Find("Button1"), Qt::LeftButton);
  auto* gauge = Find<QProgressBar>("Gauge");
  const std::string set = dir_.base() + "Output/two.cav";
  dialogs_.save_names = {set};
  QTest::mouseClick(Find("SaveBTN"), Qt::LeftButton);
  EXPECT_EQ(gauge->maximum(), 2);
  EXPECT_EQ(gauge->value(), gauge->maximum());
  // Loading ends by decoding the first cave, whose rows fill the gauge too.
  dialogs_.open_names = {set};
  QTest::mouseClick(Find("LoadBTN"), Qt::LeftButton);
  ASSERT_EQ(form_->Session().Set().Entries().size(), 2u);
  EXPECT_EQ(gauge->value(), gauge->maximum());
}

TEST_F(FormTest, EnterTakesAFieldsValueAndGivesTheKeysToTheGrid) {
  Start();
  QLineEdit* time = Find<QLineEdit>("Timedit");
  time->setFocus(Qt::TabFocusReason);
  time->selectAll();
  QTest::keyClicks(time, "42");
  QTest::keyClick(time, Qt::Key_Return);
  EXPECT_EQ(Cave().CaveTime, 42);
  EXPECT_TRUE(form_->Controls().Editor->hasFocus());

  // In the width, Enter is Apply.
  QLineEdit* width = Find<QLineEdit>("Edit1");
  width->setFocus(Qt::TabFocusReason);
  width->selectAll();
  QTest::keyClicks(width, "30");
  QTest::keyClick(width, Qt::Key_Enter);
  EXPECT_EQ(Cave().MaxX, 30);
  EXPECT_EQ(form_->Controls().Editor->Geometry().columns, 31);
}

}  // namespace
}  // namespace cave
