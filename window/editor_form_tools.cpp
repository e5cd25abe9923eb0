// The window's work beyond its fixed controls: the keys (undo, redo, mirror, the check),
// the radio buttons' changes as steps, the autosave's timer, recovery at start-up, the
// check window and the lines under the status labels.
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QStringList>
#include <algorithm>

#include "editor/overview_rules.h"
#include "editor/pointer_lines.h"
#include "session/set_title.h"
#include "window/editor_form.h"

namespace cave {

void TEditorForm::EndStroke() {
  Guarded([&] { grid_editor_.EndStroke(); });
}

void TEditorForm::OfferRecovery() {
  Guarded([&] { session_.Files().OfferRecovery(); });
}

void TEditorForm::ScheduleAutosave() {
  const auto due = autosave_clock_.Due();
  if (!due) return;
  const auto wait =
      std::chrono::duration_cast<std::chrono::milliseconds>(*due - AutosaveClock::Clock::now());
  autosave_timer_.start(std::max<int>(0, static_cast<int>(wait.count())));
}

void TEditorForm::AutosaveDue() {
  const auto now = AutosaveClock::Clock::now();
  if (!autosave_clock_.IsDue(now)) {
    ScheduleAutosave();
    return;
  }
  // Not in the middle of a question or a file dialog: the operation that asks is not done.
  if (QApplication::activeModalWidget() != nullptr) {
    autosave_timer_.start(500);
    return;
  }
  WriteAutosave();
}

void TEditorForm::WritePendingAutosave() {
  if (!autosave_clock_.Due()) return;
  autosave_timer_.stop();
  WriteAutosave();
}

void TEditorForm::WriteAutosave() {
  // A set file holds everything (a New or a Load came after the change): nothing to write.
  if (!session_.HasUnsavedChanges()) {
    autosave_clock_.Settled();
    ShowNote(NoteLine::kAutosave, {});
    return;
  }
  // A failure never interrupts with a box; the line under the labels tells it until a
  // write goes through, and the write is tried again until one does.
  const std::string failure = session_.Files().WriteRecovery();
  if (failure.empty()) {
    autosave_clock_.Settled();
    ShowNote(NoteLine::kAutosave, {});
    return;
  }
  autosave_clock_.Failed(AutosaveClock::Clock::now());
  ShowNote(NoteLine::kAutosave, "Autosave failed: " + failure);
  ScheduleAutosave();
}

void TEditorForm::RadioToggled() {
  const PanelModes now{CheckedCounterMode(), CheckedCaveKind()};
  if (setting_modes_ || now == shown_modes_) return;
  shown_modes_ = now;
  SessionGuarded([&] { session_.ModesChosen(now); });
}

void TEditorForm::UndoKey() {
  // Nothing is taken back while a stroke is still under the mouse.
  Guarded([&] {
    if (!grid_editor_.StrokeOpen()) session_.Undo();
  });
}

void TEditorForm::RedoKey() {
  Guarded([&] {
    if (!grid_editor_.StrokeOpen()) session_.Redo();
  });
}

void TEditorForm::CheckKey() {
  Guarded([&] {
    if (check_window_ != nullptr && check_window_->isVisible()) {
      check_window_->hide();
      return;
    }
    if (check_window_ == nullptr) {
      check_window_ = new CaveCheckWindow(this);
      // A tool window: it comes up without taking the keyboard from the grid.
      check_window_->setWindowFlags(Qt::Tool);
      check_window_->setAttribute(Qt::WA_ShowWithoutActivating);
      connect(check_window_, &CaveCheckWindow::cellChosen, this,
              [this](int position, int x, int y) { CheckCellChosen(position, x, y); });
      PlaceToolWindow(check_window_, QSize(440, 320));
    }
    check_window_->ShowWarnings(session_.Files().CheckAll());
    check_window_->show();
    check_window_->raise();
    ToolWindowShown(check_window_);
  });
}

void TEditorForm::RefreshCheck() {
  if (check_window_ == nullptr || !check_window_->isVisible()) return;
  Guarded([&] { check_window_->ShowWarnings(session_.Files().CheckAll()); });
}

void TEditorForm::CheckCellChosen(int position, int x, int y) {
  AskingGuarded([&] {
    // The cave left is stored first, as a click on the list stores it.
    session_.SwitchTo(position);
    if (session_.Set().CurrentIndex() != position) return;
    const GridGeometry g = Geometry();
    const int columns = std::max(1, g.client_width / g.pitch);
    const int rows = std::max(1, g.client_height / g.pitch);
    ScrollTo({std::max(0, x - columns / 2), std::max(0, y - rows / 2)});
    grid_editor_.SelectCell({x, y});
    RefreshCheck();
  });
}

void TEditorForm::DuplicateKey() {
  // A field being typed in is left first, so the cave takes its value before it is copied.
  LeaveField();
  SessionGuarded([&] { session_.Duplicate(); });
}

void TEditorForm::MirrorKey() {
  grid_editor_.CycleMirror();
  ShowPointerLines();
}

void TEditorForm::FlipKey(bool left_right) {
  Guarded([&] {
    if (grid_editor_.FlipCopied(left_right))
      ShowLine(NoteLine::kFlip,
               QString::fromStdString(FlipNote(grid_editor_.Copied(), left_right)));
  });
}

void TEditorForm::AddFromSetKey() {
  AskingGuarded([&] { session_.Files().AddFromSet(); });
}

void TEditorForm::ZoomBy(int levels, int x, int y) {
  GridView* grid = controls_.Editor;
  const int pitch = ZoomedPitch(grid->Pitch(), levels);
  if (pitch != grid->Pitch()) Guarded([&] { grid->ZoomTo(pitch, x, y); });
}

void TEditorForm::ZoomReset() {
  if (controls_.Editor->Pitch() != kCellPitch)
    Guarded([&] { controls_.Editor->ZoomTo(kCellPitch, 0, 0); });
}

void TEditorForm::EditorZoomed() {
  Guarded([&] { grid_editor_.EditorZoomed(); });
  RefreshOverviewView();
  ShowPointerLines();
}

void TEditorForm::PointerAt(int x, int y) {
  pointer_at_ = QPoint(x, y);
  ShowPointerLines();
}

void TEditorForm::PointerLeft() {
  pointer_at_.reset();
  ShowPointerLines();
}

void TEditorForm::ShowPointerLines() {
  std::optional<Cell> cell;
  if (grid_editor_.Cursor().Shown()) {
    cell = grid_editor_.Cursor().At();
  } else if (pointer_at_) {
    const Cell hit = HitTest(Geometry(), pointer_at_->x(), pointer_at_->y());
    if (hit != kNoCell) cell = hit;
  }
  const TACave& cave = session_.Set().Cave();
  ShowLine(NoteLine::kMirror,
           QString::fromStdString(
               WithShape(grid_editor_.Shape(), MirrorLine(cave, grid_editor_.Mirror(), cell))));
  ShowLine(NoteLine::kCell, QString::fromStdString(cell ? CellLine(cave, *cell)
                                                        : ZoomLine(controls_.Editor->Pitch())));
}

void TEditorForm::ShowNote(NoteLine line, const std::string& text) {
  ShowLine(line, QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

void TEditorForm::ShowLine(NoteLine line, const QString& text) {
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
  QLabel* label = controls_.Notes;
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

void TEditorForm::CaveListHover(int entry, QPoint global) {
  Guarded([&] {
    if (picture_tip_ == nullptr) picture_tip_ = new CavePictureTip(images_.TileColours(), this);
    const std::optional<Bytes> record = session_.Set().EntryRecord(entry);
    if (!record) {
      picture_tip_->hide();
      return;
    }
    picture_tip_->ShowRecord(*record, global);
  });
}

void TEditorForm::ShowCells(const CellRegion& region) {
  if (const auto to = ScrollToShow(Geometry(), region)) ScrollTo(*to);
}

void TEditorForm::ForgetNotesOfAnotherCave() {
  const int position = session_.Set().CurrentIndex();
  const int slot = position >= 0 && position < static_cast<int>(session_.Set().Entries().size())
                       ? int{session_.Set().Store().Slots()[position]}
                       : -1;
  if (slot == noted_cave_) return;
  noted_cave_ = slot;
  for (NoteLine note : {NoteLine::kStep, NoteLine::kFlip, NoteLine::kCopy}) ShowLine(note, {});
}

void TEditorForm::RefreshSetLine() {
  const bool unsaved = session_.HasUnsavedChanges();
  ShowLine(NoteLine::kSet, QString::fromStdString(SetLine(session_.Files().SetFile(), unsaved)));
  const QString title = QString::fromStdString(SetTitle(session_.Files().SetFile(), unsaved));
  if (windowTitle() != title) setWindowTitle(title);
}

}  // namespace cave
