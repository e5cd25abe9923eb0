/*
 * Turns mirror breaks into list rows for a view. SetBreaks swaps the whole vector inside a model
 * reset. data builds a row's text only when the view asks for that row. It also hands the break's
 * cell to callers through kCellRole.
 */
#include "window/break_list_model.h"

#include <QPoint>

namespace cave {

QString TileNameText(TileCode code) {
  const std::string_view hint = TileHint(code);
  if (hint.empty()) return QStringLiteral("tile %1").arg(code);
  return QStringLiteral("%1 (%2)")
      .arg(QString::fromUtf8(hint.data(), static_cast<qsizetype>(hint.size())))
      .arg(code);
}

QString BreakText(const MirrorBreak& b) {
  return QStringLiteral("%1, %2: %3 \u2194 %4")
      .arg(b.x)
      .arg(b.y)
      .arg(TileNameText(b.tile), TileNameText(b.partner_tile));
}

void BreakListModel::SetBreaks(const std::vector<MirrorBreak>& breaks) {
  if (breaks == breaks_) return;
  beginResetModel();
  breaks_ = breaks;
  endResetModel();
}

int BreakListModel::rowCount(const QModelIndex& parent) const {
  // The list is flat: only the invalid root index has rows, and any valid parent reports none.
  return parent.isValid() ? 0 : static_cast<int>(breaks_.size());
}

QVariant BreakListModel::data(const QModelIndex& index, int role) const {
  // Rows outside the vector get an empty QVariant, as do roles other than display and kCellRole.
  if (!index.isValid() || index.row() < 0 || index.row() >= rowCount()) return {};
  const MirrorBreak& b = breaks_[static_cast<std::size_t>(index.row())];
  if (role == Qt::DisplayRole) return BreakText(b);
  if (role == kCellRole) return QPoint(b.x, b.y);
  return {};
}

}  // namespace cave
