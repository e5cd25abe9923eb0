// An image control that reports a left click: a palette tile, the tool preview.
#pragma once

#include <QLabel>
#include <QMouseEvent>

namespace cave {

class ClickableImage : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;

 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
      emit clicked();
    QLabel::mouseReleaseEvent(event);
  }
};

}  // namespace cave
