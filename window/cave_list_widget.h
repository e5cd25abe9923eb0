// The cave list: it shows the entries the session keeps and reports the mouse and the
// keyboard. A left press selects the entry under the pointer and the selection follows
// the pointer while the left button is held; the other buttons leave it alone.
#pragma once

#include <QListWidget>
#include <string>
#include <vector>

#include "editor/edit_view.h"

namespace cave {

class CaveListWidget : public QListWidget {
  Q_OBJECT
 public:
  explicit CaveListWidget(QWidget* parent = nullptr);

  // Shows these entries with this one selected, changing only what differs.
  void ShowEntries(const std::vector<std::string>& entries, int selected);

  // The entry under a point: past the last entry, the last one.
  int EntryAt(QPoint point) const;

 signals:
  void pressed(cave::MouseButton button, int entry_under_pointer);
  void moved(int entry_under_pointer);
  void released(cave::MouseButton button);
  void keyboardSelected(int entry);
  // The pointer rests on an entry long enough for a tooltip; it left the list or pressed.
  void pictureWanted(int entry, QPoint global);
  void pictureGone();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyboardSearch(const QString&) override {}
  bool viewportEvent(QEvent* event) override;

 private:
  int shown_selected_ = 0;  // the entry the cave list's owner has selected
};

}  // namespace cave
