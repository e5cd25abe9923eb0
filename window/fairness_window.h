// The "Fairness" window: how fair the current cave is to both players under a mirror, as the
// fairness figures give it: the mirror, the warnings, both players' figures side by side,
// the tiles whose counts differ between the sides, and the cells and fields that break the
// mirror. The user picks the mirror, the tiles that block, and whether each player's reach
// is tinted in the grid; a double click on a break asks for its cell. The main window
// computes the figures and refreshes it.
#pragma once

#include <QWidget>

#include "editor/fairness.h"
#include "window/tile_images.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListView;
class QListWidget;
class QTableWidget;

namespace cave {

class BlockingToggles;
class BreakListModel;

class FairnessWindow : public QWidget {
  Q_OBJECT
 public:
  // The rows of the players' table, in order.
  enum PlayerRow {
    kStartRow,
    kReachedCellsRow,
    kGemsReachedRow,
    kGemsRequiredRow,
    kExitStepsRow,
    kNearestGemRow,
    kCloserGemsRow,
    kOwnGemsRow,
    kEqualGemsRow,  // one figure for both: spans the two columns
    kPlayerRows
  };

  explicit FairnessWindow(const TileImages& images, QWidget* parent = nullptr);

  // Shows this mirror as the one chosen, without saying so by mirrorChosen; off is ignored.
  void SetMirror(MirrorMode mode);
  MirrorMode Mirror() const;

  // Fills every part from the figures (their mirror shown as chosen). Only the contents
  // change: no show, raise or activation, so a refresh after an edit never pulls the window
  // in front of the grid being painted.
  void ShowFigures(const FairnessFigures& figures);

  // The tiles the user chose to block the players; the walls and the stone at first.
  TileSet Blocking() const;
  // Whether the grid should tint the cells player 1 (or 2) reaches.
  bool TintShown(int player) const;

 signals:
  // The user picked a mirror: a MirrorMode as int.
  void mirrorChosen(int mode);
  void blockingChanged();
  void tintChanged();
  // A break was double-clicked: the cell of its half A (or of the axis).
  void breakChosen(int x, int y);

 private:
  void ShowPlayers(const FairnessFigures& f);
  void ShowSides(const FairnessFigures& f);

  const TileImages& images_;
  QComboBox* mirror_;
  QListWidget* warnings_;
  QTableWidget* players_;
  QTableWidget* sides_;
  QLabel* sides_alike_;
  QLabel* break_count_;
  BreakListModel* break_model_;
  QListView* breaks_;
  QLabel* field_breaks_;
  QCheckBox* tint_[2];
  BlockingToggles* blocking_;
};

}  // namespace cave
