// The cells that break the mirror as a list for a view, one line each,
// "x, y: Gem (6) ↔ Ground (1)", made only for the lines shown: a cave can have tens of
// thousands of breaks, and the list follows every change of the cave.
#pragma once

#include <QAbstractListModel>
#include <QString>
#include <vector>

#include "editor/fairness.h"

namespace cave {

// "Gem (6)"; "tile 200" for a code that names no tile.
QString TileNameText(TileCode code);

// "3, 4: Gem (6) ↔ Ground (1)".
QString BreakText(const MirrorBreak& b);

class BreakListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  // The break's cell as a QPoint.
  static constexpr int kCellRole = Qt::UserRole;

  explicit BreakListModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

  // Replaces the list; the same breaks as before change nothing, so the view keeps its
  // selection and scroll position.
  void SetBreaks(const std::vector<MirrorBreak>& breaks);
  const std::vector<MirrorBreak>& Breaks() const { return breaks_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  std::vector<MirrorBreak> breaks_;
};

}  // namespace cave
