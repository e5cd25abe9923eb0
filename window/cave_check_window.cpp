/*
 * Fills a two-column tree with cave warnings. Each cave with findings becomes a top-level item,
 * and its warnings become its children. Every warning item stores the cave's position, and the
 * cell as a QPoint when the finding names one. A double-click reads those roles back. The
 * constructor calls ShowWarnings with no caves, so the window starts with the "No warnings" label
 * and the tree hidden.
 */
#include "window/cave_check_window.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace cave {

namespace {

// Names are bytes: one Latin-1 character each.
QString FromLatin1(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

CaveCheckWindow::CaveCheckWindow(QWidget* parent)
    : QWidget(parent, Qt::Window),
      no_warnings_(new QLabel("No warnings", this)),
      tree_(new QTreeWidget(this)) {
  setObjectName("CaveCheck");
  setWindowTitle("Cave check");
  no_warnings_->setObjectName("NoWarnings");
  tree_->setObjectName("Warnings");
  tree_->setColumnCount(2);
  tree_->setHeaderLabels({"Warning", "Cell"});
  // Column 0 takes whatever width is left and column 1 fits its cell text, so the coordinates are
  // never cut off by a long warning.
  tree_->header()->setStretchLastSection(false);
  tree_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  tree_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  tree_->setSelectionMode(QAbstractItemView::SingleSelection);
  tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(no_warnings_);
  layout->addWidget(tree_);
  connect(tree_, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* item, int) { ItemDoubleClicked(item); });
  resize(560, 320);
  ShowWarnings({});
}

void CaveCheckWindow::ShowWarnings(std::span<const CaveWarnings> caves) {
  // Only the contents change: no show, raise or activation, so a refresh after a store never
  // pulls the window in front of the grid being painted.
  tree_->clear();
  QList<QTreeWidgetItem*> items;
  for (const CaveWarnings& c : caves) {
    // A cave with no findings gets no item at all, so a set with nothing to report leaves items
    // empty and the label shows instead of the tree.
    if (c.findings.empty()) continue;
    auto* cave_item = new QTreeWidgetItem(
        QStringList{QString::number(c.position) + QStringLiteral(": ") + FromLatin1(c.name)});
    for (const Finding& f : c.findings) {
      auto* item = new QTreeWidgetItem(cave_item, QStringList{QString::fromStdString(f.message)});
      // The position is stored on every warning item, even one without a cell, but only items that
      // also carry kCellRole lead to a signal.
      item->setData(0, kPositionRole, c.position);
      item->setToolTip(0, item->text(0));
      if (f.at_cell) {
        item->setText(1, QString::fromStdString(CellText(f.x, f.y)));
        item->setData(0, kCellRole, QPoint(f.x, f.y));
      }
    }
    items.push_back(cave_item);
  }
  tree_->addTopLevelItems(items);
  // Spanning is set only after addTopLevelItems because it acts through the item's tree, so each
  // cave line runs across both columns.
  for (QTreeWidgetItem* item : items) item->setFirstColumnSpanned(true);
  tree_->expandAll();
  no_warnings_->setVisible(items.isEmpty());
  tree_->setVisible(!items.isEmpty());
}

void CaveCheckWindow::ItemDoubleClicked(QTreeWidgetItem* item) {
  const QVariant cell = item->data(0, kCellRole);
  // Cave header items and warnings with no cell have no kCellRole data, so double-clicking them
  // emits nothing.
  if (!cell.isValid()) return;
  const QPoint p = cell.toPoint();
  emit cellChosen(item->data(0, kPositionRole).toInt(), p.x(), p.y());
}

}  // namespace cave
