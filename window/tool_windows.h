// The tool windows beside the fixed layout: the cave check (F7), the overview (F8) and the
// fairness window (F9), each made the first time it is asked for; their places on the
// desktop, and Escape closing the one opened last.
#pragma once

#include <QObject>
#include <QSize>
#include <QTimer>
#include <QWidget>
#include <optional>
#include <vector>

#include "editor/edit_view.h"
#include "editor/fairness.h"
#include "editor/fairness_overlay.h"
#include "editor/grid_editor.h"
#include "session/cave_session.h"
#include "window/cave_check_window.h"
#include "window/fairness_window.h"
#include "window/grid_panel.h"
#include "window/handler_guard.h"
#include "window/overview_window.h"
#include "window/tile_images.h"

namespace cave {

class ToolWindows : public QObject, public GridFollower {
 public:
  // window: the main window, the tool windows' parent. buttons: where the live mouse
  // buttons are asked.
  ToolWindows(HandlerGuard& guard, QWidget* window, CaveSession& session, GridEditor& grid_editor,
              GridPanel& grid, const TileImages& images, const ButtonState& buttons);
  ~ToolWindows() override;

  // The layout's content: the tool windows are placed beside it.
  void SetLayout(QWidget* content) { content_ = content; }

  // F7: the cave check window, shown and filled, or hidden when it is shown.
  void CheckKey();
  // F8: shows the overview, or hides it when it is shown.
  void OverviewKey();
  // F9: the fairness window, shown and filled, or hidden when it is shown.
  void FairnessKey();
  // Escape: in a tool window that has the keyboard, it closes; elsewhere as in the grid.
  void EscapeKey();
  // Escape in the grid: what a tool has in progress is cancelled; when nothing is, the tool
  // window opened last of those shown closes.
  void EscapeInGrid();
  // Escape in a tool window: it closes, and the keyboard goes back to the main window.
  void CloseActiveToolWindow();
  // A warning about a cell double-clicked: that cave, scrolled to the cell, the cell selected.
  void CheckCellChosen(int position, int x, int y);
  // A left click or drag in the overview: the grid centred on the cell.
  void OverviewCentreOn(int x, int y);
  // Fills the check window again while it is shown.
  void RefreshCheck();
  // The fairness window follows the current cave a moment after its last change.
  void ScheduleFairness();

  CaveCheckWindow* CheckWindow() { return check_window_; }
  OverviewWindow* Overview() { return overview_; }
  FairnessWindow* Fairness() { return fairness_; }

  // GridFollower: the overview follows the grid while it is shown.
  void CellsRedrawn(const CellRegion& region) override;
  void AllRedrawn() override;
  void ViewMoved() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // A tool window was shown: it is the last opened.
  void ToolWindowShown(QWidget* tool_window);
  // The first time a tool window is shown, it is placed below the tool windows shown, in the
  // strip right of the grid when the screen has one.
  void PlaceToolWindow(QWidget* tool_window, QSize wish);
  // Where the overview goes and how large, the first time it is shown.
  void PlaceOverview();
  // The overview while it is shown: hidden, it follows nothing.
  OverviewWindow* ShownOverview() const {
    return overview_ != nullptr && overview_->isVisible() ? overview_ : nullptr;
  }
  void FairnessDue();
  void RefreshFairness();
  void FairnessBreakChosen(int x, int y);

  HandlerGuard& guard_;
  QWidget* window_;
  QWidget* content_ = nullptr;
  CaveSession& session_;
  GridEditor& grid_editor_;
  GridPanel& grid_;
  const TileImages& images_;
  const ButtonState& buttons_;
  // The tool windows, in the order they were last shown.
  std::vector<QWidget*> tool_windows_opened_;
  CaveCheckWindow* check_window_ = nullptr;
  OverviewWindow* overview_ = nullptr;
  FairnessWindow* fairness_ = nullptr;
  QTimer fairness_timer_;
  std::optional<MirrorMode> fairness_mirror_;  // chosen in the window, for while M is off
  FairnessFigures fairness_figures_;
  FairnessOverlay fairness_overlay_;
};

}  // namespace cave
