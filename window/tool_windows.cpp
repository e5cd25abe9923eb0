#include "window/tool_windows.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <algorithm>

#include "editor/overview_rules.h"
#include "editor/tool_window_places.h"

namespace cave {

namespace {

// The fairness window follows this long after the cave's last change.
constexpr int kFollowMs = 100;

}  // namespace

ToolWindows::ToolWindows(HandlerGuard& guard, QWidget* window, CaveSession& session,
                         GridEditor& grid_editor, GridPanel& grid, const TileImages& images,
                         const ButtonState& buttons)
    : guard_(guard),
      window_(window),
      session_(session),
      grid_editor_(grid_editor),
      grid_(grid),
      images_(images),
      buttons_(buttons) {}

ToolWindows::~ToolWindows() {
  // The overview goes while the state it shows is still there.
  delete overview_;
}

// ---- the check window ------------------------------------------------------------------

void ToolWindows::CheckKey() {
  guard_.Guarded([&] {
    if (check_window_ != nullptr && check_window_->isVisible()) {
      check_window_->hide();
      return;
    }
    if (check_window_ == nullptr) {
      check_window_ = new CaveCheckWindow(window_);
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

void ToolWindows::RefreshCheck() {
  if (check_window_ == nullptr || !check_window_->isVisible()) return;
  guard_.Guarded([&] { check_window_->ShowWarnings(session_.Files().CheckAll()); });
}

void ToolWindows::CheckCellChosen(int position, int x, int y) {
  guard_.AskingGuarded([&] {
    // The cave left is stored first, as a click on the list stores it.
    session_.SwitchTo(position);
    if (session_.Set().CurrentIndex() != position) return;
    const GridGeometry g = grid_.Geometry();
    const int columns = std::max(1, g.client_width / g.pitch);
    const int rows = std::max(1, g.client_height / g.pitch);
    grid_.ScrollTo({std::max(0, x - columns / 2), std::max(0, y - rows / 2)});
    grid_editor_.SelectCell({x, y});
    RefreshCheck();
  });
}

// ---- the overview ----------------------------------------------------------------------

void ToolWindows::OverviewKey() {
  guard_.Guarded([&] {
    if (ShownOverview() != nullptr) {
      overview_->hide();
      return;
    }
    if (overview_ == nullptr) {
      overview_ = new OverviewWindow(images_.TileColours(), window_);
      // A tool window: shown without taking the keyboard, active only when clicked, when
      // the editor's keys work from it and Escape closes it.
      overview_->setWindowFlags(Qt::Tool);
      connect(overview_, &OverviewWindow::centreOn, this,
              [this](int x, int y) { OverviewCentreOn(x, y); });
      PlaceOverview();
    }
    // It followed nothing while hidden.
    overview_->RedrawAll(session_.Set().Cave());
    overview_->show();
    ToolWindowShown(overview_);
    ViewMoved();
  });
}

void ToolWindows::PlaceOverview() {
  const QScreen* screen = window_->screen();
  const QRect room = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
  const QPoint origin = content_->mapToGlobal(QPoint(0, 0));
  const TACave& cave = session_.Set().Cave();
  // Only the first time: where the user moves it and how large, it stays for the run. The
  // whole cave fits the screen, and the window is only as high as its picture.
  const ToolWindowWish wish = OverviewWish({room.x(), room.y(), room.width(), room.height()},
                                           {origin.x(), origin.y()}, cave.Columns(), cave.Rows());
  PlaceToolWindow(overview_, QSize(std::max(64, wish.width), std::max(64, wish.height)));
}

void ToolWindows::OverviewCentreOn(int x, int y) {
  // Through the scroll bars, as a drag of their thumbs scrolls: the selection's outline and
  // the overview's follow.
  guard_.Guarded([&] { grid_.ScrollTo(CentreOn(grid_.Geometry(), {x, y})); });
}

void ToolWindows::CellsRedrawn(const CellRegion& region) {
  if (OverviewWindow* overview = ShownOverview())
    overview->RedrawRegion(session_.Set().Cave(), region);
}

void ToolWindows::AllRedrawn() {
  if (OverviewWindow* overview = ShownOverview()) {
    overview->RedrawAll(session_.Set().Cave());
    ViewMoved();
  }
}

void ToolWindows::ViewMoved() {
  if (OverviewWindow* overview = ShownOverview()) overview->ShowView(ShownCells(grid_.Geometry()));
}

// ---- the fairness window ---------------------------------------------------------------

void ToolWindows::FairnessKey() {
  guard_.Guarded([&] {
    if (fairness_ != nullptr && fairness_->isVisible()) {
      fairness_->hide();
      return;
    }
    if (fairness_ == nullptr) {
      fairness_ = new FairnessWindow(images_, window_);
      // A tool window: it comes up without taking the keyboard from the grid.
      fairness_->setWindowFlags(Qt::Tool);
      fairness_->setAttribute(Qt::WA_ShowWithoutActivating);
      fairness_->installEventFilter(this);
      fairness_timer_.setSingleShot(true);
      connect(&fairness_timer_, &QTimer::timeout, this, [this] { FairnessDue(); });
      connect(fairness_, &FairnessWindow::mirrorChosen, this, [this](int mode) {
        fairness_mirror_ = static_cast<MirrorMode>(mode);
        RefreshFairness();
      });
      connect(fairness_, &FairnessWindow::blockingChanged, this, [this] { RefreshFairness(); });
      connect(fairness_, &FairnessWindow::tintChanged, this, [this] { RefreshFairness(); });
      connect(fairness_, &FairnessWindow::breakChosen, this,
              [this](int x, int y) { FairnessBreakChosen(x, y); });
      PlaceToolWindow(fairness_, QSize(440, 600));
    }
    fairness_->show();
    fairness_->raise();
    ToolWindowShown(fairness_);
    RefreshFairness();
  });
}

void ToolWindows::ScheduleFairness() {
  if (fairness_ != nullptr && fairness_->isVisible()) fairness_timer_.start(kFollowMs);
}

void ToolWindows::FairnessDue() {
  // Never in the middle of a stroke or a drag: once the button is up.
  for (MouseButton b : {MouseButton::kLeft, MouseButton::kRight, MouseButton::kMiddle}) {
    if (buttons_.IsHeld(b)) {
      fairness_timer_.start(kFollowMs);
      return;
    }
  }
  guard_.Guarded([&] { RefreshFairness(); });
}

void ToolWindows::RefreshFairness() {
  if (fairness_ == nullptr || !fairness_->isVisible()) return;
  const TACave& cave = session_.Set().Cave();
  // The mirror painting uses when one is on; else the one chosen in the window; else the best.
  MirrorMode mirror = grid_editor_.Mirror();
  if (mirror == MirrorMode::kOff) mirror = fairness_mirror_.value_or(BestMirror(cave));
  ComputeFairness(cave, mirror, fairness_->Blocking(), fairness_figures_);
  fairness_->ShowFigures(fairness_figures_);
  FillFairnessOverlay(cave, fairness_figures_, {fairness_->TintShown(1), fairness_->TintShown(2)},
                      fairness_overlay_);
  grid_.View().SetFairnessOverlay(&fairness_overlay_);
  grid_.RepaintGrid();
}

void ToolWindows::FairnessBreakChosen(int x, int y) {
  guard_.Guarded([&] {
    grid_.ScrollTo(CentreOn(grid_.Geometry(), {x, y}));
    grid_editor_.SelectCell({x, y});
  });
}

bool ToolWindows::eventFilter(QObject* watched, QEvent* event) {
  // Hidden (F9, Escape or its frame's button): the marks leave the grid.
  if (watched == fairness_ && event->type() == QEvent::Hide && grid_.View().Overlay() != nullptr) {
    fairness_timer_.stop();
    grid_.View().SetFairnessOverlay(nullptr);
    grid_.RepaintGrid();
  }
  return QObject::eventFilter(watched, event);
}

// ---- Escape and the places -------------------------------------------------------------

void ToolWindows::EscapeKey() {
  QWidget* active = QApplication::activeWindow();
  if (active != nullptr && std::find(tool_windows_opened_.begin(), tool_windows_opened_.end(),
                                     active) != tool_windows_opened_.end()) {
    CloseActiveToolWindow();
    return;
  }
  EscapeInGrid();
}

void ToolWindows::EscapeInGrid() {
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

void ToolWindows::CloseActiveToolWindow() {
  QWidget* active = QApplication::activeWindow();
  if (active != nullptr && active != window_) active->hide();
  window_->activateWindow();
}

void ToolWindows::ToolWindowShown(QWidget* tool_window) {
  std::erase(tool_windows_opened_, tool_window);
  tool_windows_opened_.push_back(tool_window);
}

void ToolWindows::PlaceToolWindow(QWidget* tool_window, QSize wish) {
  const QScreen* screen = window_->screen();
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
