// The window's ways into the desktop around it: a file given on the command line or dropped
// on the window, and the overview window beside the fixed layout.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <optional>

#include "editor/overview_rules.h"
#include "editor/tool_window_places.h"
#include "window/editor_form.h"

namespace cave {

namespace {

// The one local file a drag carries, when it carries exactly one; its name as the file
// system spells it.
std::optional<std::string> DraggedFile(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls()) return std::nullopt;
  const QList<QUrl> urls = data->urls();
  if (urls.size() != 1 || !urls.front().isLocalFile()) return std::nullopt;
  return QFile::encodeName(urls.front().toLocalFile()).toStdString();
}

}  // namespace

void TEditorForm::OpenFile(const std::string& path) {
  AskingGuarded([&] { session_.Files().Open(path); });
}

void TEditorForm::dragEnterEvent(QDragEnterEvent* event) {
  if (DraggedFile(event->mimeData())) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void TEditorForm::dragMoveEvent(QDragMoveEvent* event) {
  if (DraggedFile(event->mimeData())) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void TEditorForm::dropEvent(QDropEvent* event) {
  const std::optional<std::string> path = DraggedFile(event->mimeData());
  if (!path) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  // The program the file came from waits until the drop is answered: the file is opened,
  // with any question it asks, once the drop is over.
  QTimer::singleShot(0, this, [this, file = *path] { OpenFile(file); });
}

void TEditorForm::PlaceOverview() {
  const QScreen* screen = this->screen();
  const QRect room = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
  const QPoint origin = content_->mapToGlobal(QPoint(0, 0));
  const TACave& cave = session_.Set().Cave();
  // Only the first time: where the user moves it and how large, it stays for the run. The
  // whole cave fits the screen, and the window is only as high as its picture.
  const ToolWindowWish wish = OverviewWish({room.x(), room.y(), room.width(), room.height()},
                                           {origin.x(), origin.y()}, cave.Columns(), cave.Rows());
  PlaceToolWindow(overview_, QSize(std::max(64, wish.width), std::max(64, wish.height)));
}

void TEditorForm::OverviewKey() {
  Guarded([&] {
    if (ShownOverview() != nullptr) {
      overview_->hide();
      return;
    }
    if (overview_ == nullptr) {
      overview_ = new OverviewWindow(images_.TileColours(), this);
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
    RefreshOverviewView();
  });
}

void TEditorForm::RefreshOverviewView() {
  if (OverviewWindow* overview = ShownOverview()) overview->ShowView(ShownCells(Geometry()));
}

void TEditorForm::OverviewCentreOn(int x, int y) {
  // Through the scroll bars, as a drag of their thumbs scrolls: the selection's outline and
  // the overview's follow.
  Guarded([&] { ScrollTo(CentreOn(Geometry(), {x, y})); });
}

}  // namespace cave
