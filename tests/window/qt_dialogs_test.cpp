// Where the real boxes open: centred on the editor's window, also while it is being
// maximised, never in a corner of the screen.
#include "window/qt_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "window/cave_choice_dialog.h"

namespace cave {
namespace {

// Asks a question, and where the box stood when it opened; the box is answered No.
QRect PlaceOfQuestion(QtDialogs& dialogs) {
  QRect shown;
  QTimer::singleShot(0, [&shown] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    shown = box->frameGeometry();
    box->button(QMessageBox::No)->click();
  });
  EXPECT_FALSE(dialogs.AskYesNo("Are you sure?"));
  return shown;
}

void ExpectCentredOn(const QRect& shown, const QRect& over) {
  ASSERT_TRUE(shown.isValid());
  // The box settles its size as it opens: a few pixels either way.
  EXPECT_LE((shown.center() - over.center()).manhattanLength(), 8)
      << shown.center().x() << "," << shown.center().y() << " over " << over.center().x() << ","
      << over.center().y();
}

TEST(QtDialogsPlace, AQuestionOpensCentredOnItsWindow) {
  QWidget window;
  window.setGeometry(120, 90, 500, 380);
  window.show();
  QtDialogs dialogs(&window);
  ExpectCentredOn(PlaceOfQuestion(dialogs), window.frameGeometry());
}

TEST(QtDialogsPlace, AQuestionOverAMaximisedWindowOpensCentredOnTheScreen) {
  QWidget window;
  // Shown maximised; the question comes before the window has taken its place.
  window.setGeometry(0, 0, 200, 150);
  window.setWindowState(Qt::WindowMaximized);
  window.show();
  QtDialogs dialogs(&window);
  ExpectCentredOn(PlaceOfQuestion(dialogs), window.screen()->availableGeometry());
}

TEST(QtDialogsPlace, AQuestionWithoutAWindowOpensCentredOnTheScreen) {
  QtDialogs dialogs(nullptr);
  ExpectCentredOn(PlaceOfQuestion(dialogs), QGuiApplication::primaryScreen()->availableGeometry());
}

TEST(CaveChoiceDialogTest, TicksTheCavesThatFitAndSaysHowMany) {
  const std::vector<CaveChoice> caves(3, CaveChoice{"A", 10, 10, {}});
  const CaveChoiceDialog two(caves, nullptr, nullptr, "extra.cav", 2);
  EXPECT_EQ(two.windowTitle(), "Add caves from extra.cav");
  EXPECT_EQ(two.Ticked(), (std::vector<int>{0, 1}));
  const auto* room = two.findChild<QLabel*>("Room");
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->text(), "Room for 2 more caves");
  const CaveChoiceDialog all(caves, nullptr, nullptr, "extra.cav", 3);
  EXPECT_EQ(all.Ticked(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(all.findChild<QLabel*>("Room"), nullptr);
}

}  // namespace
}  // namespace cave
