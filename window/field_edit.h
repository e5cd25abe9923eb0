// An edit field that tells when the user leaves it, before the control that takes the
// focus handles its click.
#pragma once

#include <QDragEnterEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>

namespace cave {

class FieldEdit : public QLineEdit {
  Q_OBJECT
 public:
  using QLineEdit::QLineEdit;

 signals:
  void left();
  // Escape: the field's text is to be put back as the cave holds it.
  void escaped();

 protected:
  // A file dragged over a field is for the window, which opens it, not text for the field.
  void dragEnterEvent(QDragEnterEvent* event) override {
    if (event->mimeData()->hasUrls()) {
      event->ignore();
      return;
    }
    QLineEdit::dragEnterEvent(event);
  }
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
      emit escaped();
      event->accept();
      return;
    }
    QLineEdit::keyPressEvent(event);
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
