// TEditorForm's keys: the command table, and the commands that only keys reach (Escape in
// the grid, Ctrl+S, Ctrl+F) and the tool windows' places.
#include <QApplication>
#include <QRandomGenerator>
#include <QScreen>

#include "editor/tool_window_places.h"
#include "window/editor_form.h"

namespace cave {

std::vector<Command> TEditorForm::MakeCommands() {
  using enum KeyScope;
  const auto key = [](QKeyCombination k) { return QKeySequence(k); };
  std::vector<Command> commands = {
      {"Undo", {key(Qt::CTRL | Qt::Key_Z)}, kNotInTextField, [this] { UndoKey(); }},
      {"Redo",
       {key(Qt::CTRL | Qt::Key_Y), key(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
       kNotInTextField,
       [this] { RedoKey(); }},
      {"Mirror mode", {QKeySequence(Qt::Key_M)}, kNotInNameField, [this] { MirrorKey(); }},
      {"Flip left-right", {QKeySequence(Qt::Key_X)}, kNotInNameField, [this] { FlipKey(true); }},
      {"Flip top-bottom", {QKeySequence(Qt::Key_Y)}, kNotInNameField, [this] { FlipKey(false); }},
      {"Add caves from a set",
       {key(Qt::CTRL | Qt::Key_I)},
       kNotInTextField,
       [this] { AddFromSetKey(); },
       false},
      // No field takes these: they work from anywhere, a field included. A key held down
      // does it once, not once for each repeat.
      {"Copy of the cave",
       {key(Qt::CTRL | Qt::Key_D)},
       kAnywhere,
       [this] { DuplicateKey(); },
       false},
      {"Save", {key(Qt::CTRL | Qt::Key_S)}, kAnywhere, [this] { SaveKey(); }, false},
      {"Cave check", {QKeySequence(Qt::Key_F7)}, kAnywhere, [this] { CheckKey(); }, false},
      {"Overview", {QKeySequence(Qt::Key_F8)}, kAnywhere, [this] { OverviewKey(); }, false},
      {"Zoom in",
       {key(Qt::CTRL | Qt::Key_Equal), key(Qt::CTRL | Qt::Key_Plus)},
       kAnywhere,
       [this] { ZoomBy(1, 0, 0); },
       false},
      {"Zoom out", {key(Qt::CTRL | Qt::Key_Minus)}, kAnywhere, [this] { ZoomBy(-1, 0, 0); }, false},
      {"Standard zoom", {key(Qt::CTRL | Qt::Key_0)}, kAnywhere, [this] { ZoomReset(); }, false},
      {"Fairness", {QKeySequence(Qt::Key_F9)}, kAnywhere, [this] { FairnessKey(); }, false},
      {"Fill with chances",
       {key(Qt::CTRL | Qt::Key_R)},
       kNotInTextField,
       [this] { FillKey(); },
       false},
      {"Fit the cave", {key(Qt::CTRL | Qt::Key_F)}, kAnywhere, [this] { FitKey(); }, false},
      {"Shape of a left drag",
       {QKeySequence(Qt::Key_L)},
       kNotInNameField,
       [this] {
         grid_editor_.CycleShape();
         ShowPointerLines();
       }},
      {"Cell cursor",
       {QKeySequence(Qt::Key_Left), QKeySequence(Qt::Key_Right), QKeySequence(Qt::Key_Up),
        QKeySequence(Qt::Key_Down)},
       kInGrid,
       {}},
      {"Select with the cell cursor",
       {key(Qt::SHIFT | Qt::Key_Left), key(Qt::SHIFT | Qt::Key_Right), key(Qt::SHIFT | Qt::Key_Up),
        key(Qt::SHIFT | Qt::Key_Down)},
       kInGrid,
       {}},
      {"Move the selected block",
       {key(Qt::CTRL | Qt::Key_Left), key(Qt::CTRL | Qt::Key_Right), key(Qt::CTRL | Qt::Key_Up),
        key(Qt::CTRL | Qt::Key_Down)},
       kInGrid,
       {}},
      {"Click on the cursor's cell",
       {QKeySequence(Qt::Key_Space)},
       kInGrid,
       [this] { GridKey(ToolKey::kSpace, {}); }},
      {"Begin or draw the shape at the cursor",
       {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)},
       kInGrid,
       [this] { GridKey(ToolKey::kEnter, {}); },
       false},
      {"Cancel, or close a tool window",
       {QKeySequence(Qt::Key_Escape)},
       kNotInField,
       [this] { EscapeKey(); },
       false},
  };
  // Each arrow of the grid's rows is a row of its own, its handler knowing its way.
  std::vector<Command> rows;
  for (Command& command : commands) {
    if (command.handler) {
      rows.push_back(std::move(command));
      continue;
    }
    constexpr ToolKey kArrows[] = {ToolKey::kLeft, ToolKey::kRight, ToolKey::kUp, ToolKey::kDown};
    const KeyModifiers modifiers{command.name.starts_with("Select"),
                                 command.name.starts_with("Move")};
    for (std::size_t i = 0; i < command.keys.size(); ++i) {
      rows.push_back(
          {command.name, {command.keys[i]}, command.scope, [this, arrow = kArrows[i], modifiers] {
             GridKey(arrow, modifiers);
           }});
    }
  }
  return rows;
}

void TEditorForm::GridKey(ToolKey key, KeyModifiers modifiers) {
  Guarded([&] {
    if (modifiers.control) {
      const int dx = key == ToolKey::kLeft ? -1 : key == ToolKey::kRight ? 1 : 0;
      const int dy = key == ToolKey::kUp ? -1 : key == ToolKey::kDown ? 1 : 0;
      const std::string note = grid_editor_.MoveSelected({dx, dy}, false);
      if (!note.empty()) ShowLine(NoteLine::kCopy, QString::fromStdString(note));
      return;
    }
    grid_editor_.GridKey(key, modifiers);
  });
  ShowPointerLines();
}

void TEditorForm::LeaveField() {
  const auto fields = AllFields();
  if (std::find(fields.begin(), fields.end(), QApplication::focusWidget()) != fields.end())
    KeyboardToGrid();
}

void TEditorForm::SaveKey() {
  // A field being typed in is left first, so the cave takes its value before it is saved.
  LeaveField();
  SaveSet(session_.Files().SetFile().empty());
}

void TEditorForm::FillKey() {
  AskingGuarded([&] {
    // A cave that takes no edits is not filled, as it is not painted.
    if (!grid_editor_.Editable()) return;
    if (!last_fill_) {
      // The first fill of the run offers a seed of its own, shown before it is used.
      last_fill_.emplace();
      last_fill_->seed = QRandomGenerator::system()->generate();
    }
    const FillChoice choice{&session_.Set().Cave(), grid_editor_.FillArea(), grid_editor_.Mirror(),
                            *last_fill_};
    const std::optional<FillPlan> plan = dialogs_.ChooseFill(choice);
    if (!plan) return;
    last_fill_ = *plan;
    grid_editor_.FillWithChances(*plan);
  });
}

void TEditorForm::FitKey() {
  const TACave& cave = session_.Set().Cave();
  const GridGeometry g = Geometry();
  const int pitch = FitPitch(cave.Columns(), cave.Rows(), g.client_width, g.client_height);
  Guarded([&] {
    if (pitch != controls_.Editor->Pitch()) controls_.Editor->ZoomTo(pitch, 0, 0);
    ScrollTo({0, 0});
  });
}

void TEditorForm::EscapeKey() {
  QWidget* active = QApplication::activeWindow();
  if (active != nullptr && std::find(tool_windows_opened_.begin(), tool_windows_opened_.end(),
                                     active) != tool_windows_opened_.end()) {
    CloseActiveToolWindow();
    return;
  }
  EscapeInGrid();
}

void TEditorForm::EscapeInGrid() {
  // A move or a shape in progress is dropped first; then the tool window opened last of
  // those shown closes.
  if (grid_editor_.GridKey(ToolKey::kEscape)) return;
  for (auto it = tool_windows_opened_.rbegin(); it != tool_windows_opened_.rend(); ++it) {
    if ((*it)->isVisible()) {
      (*it)->hide();
      return;
    }
  }
}

void TEditorForm::CloseActiveToolWindow() {
  QWidget* active = QApplication::activeWindow();
  if (active != nullptr && active != this) active->hide();
  activateWindow();
}

void TEditorForm::ToolWindowShown(QWidget* tool_window) {
  std::erase(tool_windows_opened_, tool_window);
  tool_windows_opened_.push_back(tool_window);
}

void TEditorForm::PlaceToolWindow(QWidget* tool_window, QSize wish) {
  const QScreen* screen = this->screen();
  const QRect room = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
  const QPoint origin = content_->mapToGlobal(QPoint(0, 0));
  // The tool windows in the order they stack: those shown keep their places, the new one
  // goes below them.
  std::vector<ToolWindowWish> wishes;
  for (QWidget* w : {static_cast<QWidget*>(overview_), static_cast<QWidget*>(check_window_),
                     static_cast<QWidget*>(fairness_)}) {
    if (w == nullptr || w == tool_window || !w->isVisible()) continue;
    wishes.push_back({w->width(), w->height()});
  }
  wishes.push_back({wish.width(), wish.height()});
  const std::vector<PixelRect> places = PlaceToolWindows(
      {room.x(), room.y(), room.width(), room.height()}, {origin.x(), origin.y()}, wishes);
  const PixelRect& at = places.back();
  // A window that cannot shrink to its place keeps its least size and moves left or up as
  // far as it must to stay on the screen.
  const QSize least = tool_window->minimumSizeHint().expandedTo(tool_window->minimumSize());
  const int width = std::max(at.width, least.width());
  const int height = std::max(at.height, least.height());
  const int left =
      std::max(room.left(), std::min(at.left, room.x() + room.width() - kToolFrameWidth - width));
  const int top =
      std::max(room.top(), std::min(at.top, room.y() + room.height() - kToolFrameHeight - height));
  tool_window->resize(width, height);
  tool_window->move(left, top);
}

}  // namespace cave
