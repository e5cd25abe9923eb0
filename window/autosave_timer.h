// The autosave in time: the clock says when the recovery file is due after a change, a
// timer wakes the window then, and a write that fails is said on the note line and tried
// again until one goes through.
#pragma once

#include <QTimer>

#include "session/autosave_clock.h"
#include "session/cave_session.h"
#include "window/note_lines.h"

namespace cave {

class AutosaveTimer {
 public:
  AutosaveTimer(CaveSession& session, NoteLines& notes);

  // The cave or the set changed: a write is due a while after the last change.
  void Changed();
  // Writes the recovery file now, when a write is due; in the middle of a question or a
  // file dialog, a little later.
  void Due();
  // Before a question or a file dialog: a write still pending is made first, so a crash
  // while the box is open loses nothing.
  void WritePending();
  // The set was saved to its file, which holds everything: nothing is due until the next
  // change.
  void Settled();
  // The window closes: nothing more is written.
  void Stop() { timer_.stop(); }

 private:
  void Write();
  void Schedule();

  CaveSession& session_;
  NoteLines& notes_;
  AutosaveClock clock_;
  QTimer timer_;
};

}  // namespace cave
