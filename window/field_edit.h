// An edit field that tells when the user leaves it, before the control that takes the
// focus handles its click.
#pragma once

#include <QDragEnterEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMimeData>

namespace cave {

class FieldEdit : public QLineEdit {
  Q_OBJECT
 public:
  using QLineEdit::QLineEdit;

 signals:
  void left();

 protected:
  // A file dragged over a field is for the window, which opens it, not text for the field.
  void dragEnterEvent(QDragEnterEvent* event) override {
    if (event->mimeData()->hasUrls()) {
      event->ignore();
      return;
    }
    QLineEdit::dragEnterEvent(event);
  }
  void focusOutEvent(QFocusEvent* event) override {
    QLineEdit::focusOutEvent(event);
    // A box or another window coming up is no leaving of the field; the field is left when
    // the focus moves to another control of this window.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
      emit left();
  }
};

}  // namespace cave
