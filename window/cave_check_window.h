// The "Cave check" window: the warnings of every cave of the open set, grouped by cave. A
// double-click on a warning about a cell asks for that cell. It stays open beside the main
// window, which refreshes it.
#pragma once

#include <QWidget>
#include <span>

#include "session/set_check.h"

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace cave {

class CaveCheckWindow : public QWidget {
  Q_OBJECT
 public:
  // Roles of a warning's item: the cave's list position, and the cell as a QPoint when the
  // warning is about one.
  static constexpr int kPositionRole = Qt::UserRole;
  static constexpr int kCellRole = Qt::UserRole + 1;

  explicit CaveCheckWindow(QWidget* parent = nullptr);

  // Replaces the list: one entry "<position>: <name>" for each cave with warnings, holding
  // one line for each warning, or "No warnings" when there is none. The window keeps its
  // place and size, and neither shows itself nor takes the focus.
  void ShowWarnings(std::span<const CaveWarnings> caves);

 signals:
  // A warning about a cell was double-clicked.
  void cellChosen(int position, int x, int y);

 private:
  void ItemDoubleClicked(QTreeWidgetItem* item);

  QLabel* no_warnings_;
  QTreeWidget* tree_;
};

}  // namespace cave
