// The lines of the free space under the status labels: the mirror's line, the cell line, the
// set's line and one note line, cut to the label's width with the whole notes as a tooltip.
#pragma once

#include <QLabel>
#include <QString>
#include <map>
#include <string>

#include "session/session_view.h"

namespace cave {

class NoteLines : public NoteView {
 public:
  // label: the control "Notes" that shows the lines; set before the first line is shown.
  void SetLabel(QLabel* label) { label_ = label; }

  // NoteView: the session's notes carry cave names as the file's bytes (Latin-1).
  void ShowNote(NoteLine line, const std::string& text) override;
  // The window's own lines, made as UTF-8 text; an empty text hides the line.
  void ShowLine(NoteLine line, const QString& text);
  // The cave the notes speak of, by its slot (-1 for none): after a switch to another cave,
  // the notes of what was done to the cave before (an undo, a redo, a copy, a paste, a flip)
  // go; the autosave's failure and the damaged-cave warning stay.
  void CaveShown(int slot);

 private:
  QLabel* label_ = nullptr;
  std::map<NoteLine, QString> notes_;
  std::map<QString, QString> elided_;  // each line's text as the label shows it, cut to fit
  int noted_cave_ = -1;                // the slot of the cave the notes speak of
};

}  // namespace cave
