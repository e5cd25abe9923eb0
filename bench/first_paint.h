// Ends the event loop once a widget has been painted for the first time, so a start-up
// can be timed up to the first frame the user sees.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

namespace cave::bench {

class QuitAfterFirstPaint : public QObject {
 public:
  // A window that is never painted ends the program with status 3 after this long.
  explicit QuitAfterFirstPaint(int give_up_ms = 30000) {
    QTimer::singleShot(give_up_ms, this, [] { QCoreApplication::exit(3); });
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      // Queued, so the paint event itself is handled in full first. exit(), not quit(),
      // which would first ask each window to close and so put up the editor's question.
      QMetaObject::invokeMethod(
          QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool seen_ = false;
};

}  // namespace cave::bench
