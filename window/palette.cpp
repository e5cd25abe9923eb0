/*
 * A scrolling strip of tile images, two to a column, each named by ControlName so that MarkTool,
 * ShowTool and ShowPictures can find it again by its code. A click on an image emits tilePicked
 * with that code. A yellow frame, created hidden, marks the chosen tool, and the wheel scrolls the
 * strip by whole columns.
 */
#include "window/palette.h"

#include <QScrollBar>
#include <QWheelEvent>

#include "editor/grid_geometry.h"
#include "window/clickable_image.h"

namespace cave {

namespace {

constexpr int kColumns = 23;
// This is a left margin of 4, plus 22 column pitches of 32, plus the last image's width of 24.
constexpr int kContentWidth = 4 + 32 * (kColumns - 1) + 24;  // 732

}  // namespace

// For example, code 29 gives Image30 and code 30 gives Image32, skipping Image31.
QString ToolPalette::ControlName(int code) {
  // Image31 is the picture beside the cave list, not a tool.
  return QString("Image%1").arg(code < 30 ? code + 1 : code + 2);
}

ToolPalette::ToolPalette(QWidget* parent) : QScrollArea(parent) {
  setObjectName("ToolWindow");
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::NoFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget;
  content->setObjectName("ToolWindowContent");
  for (int code = 0; code < kTileCount; ++code) {
    // Even codes go in the top row at y 3 and odd codes in the bottom row at y 35. For example,
    // code 5 lands in column 2 at x 68, bottom row.
    const int column = code / 2;
    auto* image = new ClickableImage(content);
    image->setObjectName(ControlName(code));
    image->setToolTip(
        QString::fromLatin1(TileHint(static_cast<TileCode>(code)).data(),
                            static_cast<int>(TileHint(static_cast<TileCode>(code)).size())));
    image->setFocusPolicy(Qt::NoFocus);
    int x = 4 + 32 * column;
    int width = 24;
    // The upper image of column 17 begins one pixel further left and is one pixel wider.
    if (code == 34) {
      x -= 1;
      width = 25;
    }
    image->setGeometry(x, code % 2 == 0 ? 3 : 35, width, 24);
    // The code is captured by value, so each image emits its own code.
    connect(image, &ClickableImage::clicked, this, [this, code] { emit tilePicked(code); });
  }
  // The bottom row ends at 35 + 24 = 59, which fits in 62.
  content->setFixedSize(kContentWidth, 62);
  auto* frame = new QFrame(content);
  frame->setObjectName("ToolFrame");
  frame->setStyleSheet(
      "QFrame#ToolFrame { border: 2px solid rgb(255, 255, 0); background: transparent; }");
  // Clicks and tooltips belong to the tile under it.
  frame->setAttribute(Qt::WA_TransparentForMouseEvents);
  frame->hide();
  // The frame is a child of the content, so it scrolls with the images.
  frame_ = frame;
  setWidget(content);
  horizontalScrollBar()->setTracking(true);
}

void ToolPalette::wheelEvent(QWheelEvent* event) {
  const QPoint delta = event->angleDelta();
  // Up (away from the user) is to the left.
  const int columns = -TakeWholeNotches(wheel_remainder_, delta.y() != 0 ? delta.y() : delta.x());
  QScrollBar* bar = horizontalScrollBar();
  // The bar holds the value within its range.
  if (columns != 0) bar->setValue(bar->value() + columns * kColumnPitch);
  event->accept();
}

void ToolPalette::MarkTool(int code) {
  // A code that is not a tile code, or that has no image, hides the frame.
  const QWidget* image =
      IsTileCode(code) ? widget()->findChild<QWidget*>(ControlName(code)) : nullptr;
  if (image == nullptr) {
    frame_->hide();
    return;
  }
  // The frame reaches 2 pixels beyond the image on each side, so its 2-pixel border surrounds the
  // image.
  frame_->setGeometry(image->geometry().adjusted(-2, -2, 2, 2));
  frame_->show();
  frame_->raise();
}

void ToolPalette::ShowTool(int code) {
  if (!IsTileCode(code)) return;
  // Keeps a margin of 4 pixels to the left and right, and none above or below.
  if (QWidget* image = widget()->findChild<QWidget*>(ControlName(code)))
    ensureWidgetVisible(image, 4, 0);
}

void ToolPalette::ShowPictures(const TileImages& images) {
  for (int code = 0; code < kTileCount; ++code) {
    // Codes whose image is not found are skipped.
    if (auto* image = widget()->findChild<QLabel*>(ControlName(code)))
      image->setPixmap(images.Tile(code));
  }
}

}  // namespace cave
