/*
 * Turns the cave list into a display plus a source of input. ShowEntries brings the rows, their
 * texts and the current row in line with what the owner passes in. The mouse and key handlers
 * never call the base handlers and never change the selection themselves. Instead they emit
 * signals carrying the entry under the pointer, or the row the keyboard aims at. Tooltip events
 * become pictureWanted or pictureGone. shown_selected_ keeps the owner's selection, so key moves
 * count from it.
 */
#include "window/cave_list_widget.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

#include "window/qt_mouse_button.h"

namespace cave {

namespace {

// Each row gets this height through its size hint; with uniform item sizes the view can lay rows
// out without asking each one.
constexpr int kEntryHeight = 13;

}  // namespace

CaveListWidget::CaveListWidget(QWidget* parent) : QListWidget(parent) {
  setObjectName("CaveList");
  setSelectionMode(QAbstractItemView::SingleSelection);
  setUniformItemSizes(true);
  setMouseTracking(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void CaveListWidget::ShowEntries(const std::vector<std::string>& entries, int selected) {
  const int wanted = static_cast<int>(entries.size());
  while (count() > wanted) delete takeItem(count() - 1);
  while (count() < wanted) {
    auto* item = new QListWidgetItem(this);
    item->setSizeHint(QSize(0, kEntryHeight));
  }
  for (int i = 0; i < wanted; ++i) {
    // Names are bytes: one Latin-1 character each.
    const QString text = QString::fromLatin1(
        entries[std::size_t(i)].data(), static_cast<qsizetype>(entries[std::size_t(i)].size()));
    if (item(i)->text() != text) item(i)->setText(text);
  }
  // Kept even when out of range; keyPressEvent clamps whatever target it derives from it.
  shown_selected_ = selected;
  if (selected >= 0 && selected < wanted && currentRow() != selected) {
    setCurrentRow(selected);
  }
  // Scrolls on every call, not just when the row changed, so the owner's selection is brought back
  // into view after a refresh.
  if (selected >= 0 && selected < wanted) scrollToItem(item(selected));
}

int CaveListWidget::EntryAt(QPoint point) const {
  // An empty list has no nearest entry, so -1 stands for none.
  if (count() == 0) return -1;
  const QModelIndex index = indexAt(point);
  if (index.isValid()) return index.row();
  // Above the first entry or below the last, the nearest one.
  const QRect first = visualItemRect(item(0));
  // A point above the first row maps to entry 0; any other point off the items, such as below the
  // last row, maps to the last entry.
  if (point.y() < first.top()) return 0;
  return count() - 1;
}

bool CaveListWidget::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    if (index.isValid()) {
      emit pictureWanted(index.row(), help->globalPos());
    } else {
      emit pictureGone();
    }
    // Returning true consumes the tooltip event, so the base view never shows its own tooltip over
    // the picture.
    return true;
  }
  // Leave is still passed on to the base class after the picture is dropped.
  if (event->type() == QEvent::Leave) emit pictureGone();
  return QListWidget::viewportEvent(event);
}

void CaveListWidget::mousePressEvent(QMouseEvent* event) {
  emit pictureGone();
  // Buttons for which ButtonOf gives no value only hide the picture; they take no focus and emit
  // no press.
  if (auto button = ButtonOf(event->button())) {
    // The press never reaches QListWidget's handler, so focus is set here for the arrow keys to
    // work.
    setFocus(Qt::MouseFocusReason);
    emit pressed(*button, EntryAt(event->position().toPoint()));
  }
}

// The second click of a fast pair arrives as a double-click; treating it as a press keeps press
// and release signals paired.
void CaveListWidget::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void CaveListWidget::mouseMoveEvent(QMouseEvent* event) {
  // With mouse tracking on, this fires with or without a button held; the owner decides whether it
  // drags.
  emit moved(EntryAt(event->position().toPoint()));
}

void CaveListWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (auto button = ButtonOf(event->button())) emit released(*button);
}

void CaveListWidget::keyPressEvent(QKeyEvent* event) {
  // Only the keys that move to another entry do anything; typing a name's first letter or
  // toggling the selection would move the highlight away from the current cave.
  int target = shown_selected_;
  switch (event->key()) {
    case Qt::Key_Up:
      --target;
      break;
    case Qt::Key_Down:
      ++target;
      break;
    case Qt::Key_Home:
      target = 0;
      break;
    case Qt::Key_End:
      target = count() - 1;
      break;
    case Qt::Key_PageUp:
      // Page keys step ten entries, whatever the view's height.
      target -= 10;
      break;
    case Qt::Key_PageDown:
      target += 10;
      break;
    default:
      event->ignore();
      return;
  }
  event->accept();
  // From entry 3, PageUp gives -7, which is clamped to 0; from 15 in a 20-entry list, PageDown
  // gives 25, which becomes 19.
  target = std::clamp(target, 0, count() - 1);
  // Only the request is emitted; the highlight moves when the owner answers with ShowEntries.
  if (target != currentRow()) emit keyboardSelected(target);
}

}  // namespace cave
