#include "window/note_lines.h"

#include <QFontMetrics>
#include <QStringList>
#include <algorithm>
#include <iterator>

namespace cave {

void NoteLines::ShowNote(NoteLine line, const std::string& text) {
  ShowLine(line, QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

void NoteLines::ShowLine(NoteLine line, const QString& text) {
  constexpr NoteLine kPassing[] = {NoteLine::kStep, NoteLine::kFlip, NoteLine::kCopy,
                                   NoteLine::kCheck};
  std::map<NoteLine, QString> next = notes_;
  // A newer note replaces the older ones that share its line.
  if (!text.isEmpty() &&
      std::find(std::begin(kPassing), std::end(kPassing), line) != std::end(kPassing)) {
    for (NoteLine older : kPassing) next.erase(older);
  }
  if (text.isEmpty()) {
    next.erase(line);
  } else {
    next[line] = text;
  }
  // Most calls (every move of the pointer, every handler) change nothing: they cost no more
  // than the comparison.
  if (next == notes_) return;
  notes_ = std::move(next);
  QStringList whole;
  for (NoteLine kept : {NoteLine::kMirror, NoteLine::kCell, NoteLine::kSet}) {
    if (auto it = notes_.find(kept); it != notes_.end()) whole << it->second;
  }
  // The note line: the damaged-cave warning or the autosave's failure while they last,
  // otherwise the newest passing note.
  for (NoteLine note : {NoteLine::kUnownedCave, NoteLine::kAutosave, kPassing[0], kPassing[1],
                        kPassing[2], kPassing[3]}) {
    if (auto it = notes_.find(note); it != notes_.end()) {
      whole << it->second;
      break;
    }
  }
  // A line too long for the label ends in an ellipsis; the tooltip shows every note whole.
  QLabel* label = label_;
  const QFontMetrics metrics(label->font());
  QStringList shown;
  bool cut = false;
  for (const QString& text_line : whole) {
    // Laying out a line is the costly part: each text is cut once.
    auto cut_line = elided_.find(text_line);
    if (cut_line == elided_.end()) {
      if (elided_.size() > 64) elided_.clear();
      cut_line =
          elided_.emplace(text_line, metrics.elidedText(text_line, Qt::ElideRight, label->width()))
              .first;
    }
    shown << cut_line->second;
    cut = cut || shown.back() != text_line;
  }
  QStringList all;
  for (const auto& [kind, note] : notes_) all << note;
  const QString lines = shown.join('\n');
  if (label->text() != lines) label->setText(lines);
  const QString tip = cut || all.size() > whole.size() ? all.join('\n') : QString();
  if (label->toolTip() != tip) label->setToolTip(tip);
}

void NoteLines::CaveShown(int slot) {
  if (slot == noted_cave_) return;
  noted_cave_ = slot;
  for (NoteLine note : {NoteLine::kStep, NoteLine::kFlip, NoteLine::kCopy}) ShowLine(note, {});
}

}  // namespace cave
