#include "window/autosave_timer.h"

#include <QApplication>
#include <algorithm>
#include <chrono>

namespace cave {

AutosaveTimer::AutosaveTimer(CaveSession& session, NoteLines& notes)
    : session_(session), notes_(notes) {
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, [this] { Due(); });
}

void AutosaveTimer::Changed() {
  clock_.Changed(AutosaveClock::Clock::now());
  Schedule();
}

void AutosaveTimer::Schedule() {
  const auto due = clock_.Due();
  if (!due) return;
  const auto wait =
      std::chrono::duration_cast<std::chrono::milliseconds>(*due - AutosaveClock::Clock::now());
  timer_.start(std::max<int>(0, static_cast<int>(wait.count())));
}

void AutosaveTimer::Due() {
  const auto now = AutosaveClock::Clock::now();
  if (!clock_.IsDue(now)) {
    Schedule();
    return;
  }
  // Not in the middle of a question or a file dialog: the operation that asks is not done.
  if (QApplication::activeModalWidget() != nullptr) {
    timer_.start(500);
    return;
  }
  Write();
}

void AutosaveTimer::WritePending() {
  if (!clock_.Due()) return;
  timer_.stop();
  Write();
}

void AutosaveTimer::Settled() {
  clock_.Settled();
  timer_.stop();
  notes_.ShowNote(NoteLine::kAutosave, {});
}

void AutosaveTimer::Write() {
  // A set file holds everything (a New or a Load came after the change): nothing to write.
  if (!session_.HasUnsavedChanges()) {
    clock_.Settled();
    notes_.ShowNote(NoteLine::kAutosave, {});
    return;
  }
  // A failure never interrupts with a box; the line under the labels tells it until a
  // write goes through, and the write is tried again until one does.
  const std::string failure = session_.Files().WriteRecovery();
  if (failure.empty()) {
    clock_.Settled();
    notes_.ShowNote(NoteLine::kAutosave, {});
    return;
  }
  clock_.Failed(AutosaveClock::Clock::now());
  notes_.ShowNote(NoteLine::kAutosave, "Autosave failed: " + failure);
  Schedule();
}

}  // namespace cave
