// TEditorForm's fairness window: F9 shows or hides it; it follows every change of the current
// cave (within 100 ms of the last, never while a mouse button is held), and while it is shown
// the grid marks every break and, when asked, each player's reach.
#include <QEvent>

#include "editor/overview_rules.h"
#include "window/editor_form.h"

namespace cave {

namespace {

constexpr int kFollowMs = 100;

}  // namespace

void TEditorForm::FairnessKey() {
  Guarded([&] {
    if (fairness_ != nullptr && fairness_->isVisible()) {
      fairness_->hide();
      return;
    }
    if (fairness_ == nullptr) {
      fairness_ = new FairnessWindow(images_, this);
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

void TEditorForm::ScheduleFairness() {
  if (fairness_ != nullptr && fairness_->isVisible()) fairness_timer_.start(kFollowMs);
}

void TEditorForm::FairnessDue() {
  // Never in the middle of a stroke or a drag: once the button is up.
  for (MouseButton b : {MouseButton::kLeft, MouseButton::kRight, MouseButton::kMiddle}) {
    if (buttons_.IsHeld(b)) {
      fairness_timer_.start(kFollowMs);
      return;
    }
  }
  Guarded([&] { RefreshFairness(); });
}

void TEditorForm::RefreshFairness() {
  if (fairness_ == nullptr || !fairness_->isVisible()) return;
  const TACave& cave = session_.Set().Cave();
  // The mirror painting uses when one is on; else the one chosen in the window; else the best.
  MirrorMode mirror = grid_editor_.Mirror();
  if (mirror == MirrorMode::kOff) mirror = fairness_mirror_.value_or(BestMirror(cave));
  ComputeFairness(cave, mirror, fairness_->Blocking(), fairness_figures_);
  fairness_->ShowFigures(fairness_figures_);
  FillFairnessOverlay(cave, fairness_figures_, {fairness_->TintShown(1), fairness_->TintShown(2)},
                      fairness_overlay_);
  controls_.Editor->SetFairnessOverlay(&fairness_overlay_);
  RepaintGrid();
}

void TEditorForm::FairnessBreakChosen(int x, int y) {
  Guarded([&] {
    ScrollTo(CentreOn(Geometry(), {x, y}));
    grid_editor_.SelectCell({x, y});
  });
}

bool TEditorForm::eventFilter(QObject* watched, QEvent* event) {
  // Hidden (F9, Escape or its frame's button): the marks leave the grid.
  if (watched == fairness_ && event->type() == QEvent::Hide &&
      controls_.Editor->Overlay() != nullptr) {
    fairness_timer_.stop();
    controls_.Editor->SetFairnessOverlay(nullptr);
    RepaintGrid();
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace cave
