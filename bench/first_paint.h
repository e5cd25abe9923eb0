// Ends the program once a widget has been painted for the first time, so a start-up can be
// timed up to the first frame the user sees. The program ends there and then, without
// taking its window down: shutting down is not part of starting up.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace cave::bench {

class QuitAfterFirstPaint : public QObject {
 public:
  // A window that is never painted ends the program with status 3 after this long.
  explicit QuitAfterFirstPaint(int give_up_ms = 30000) {
    QTimer::singleShot(give_up_ms, this, [] { std::_Exit(3); });
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      // Queued, so the paint event itself is handled in full first.
      QMetaObject::invokeMethod(
          QCoreApplication::instance(),
          [] {
            std::fflush(nullptr);
            std::_Exit(0);
          },
          Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool seen_ = false;
};

}  // namespace cave::bench
