// An edit field that tells when the user leaves it, before the control that takes the
// focus handles its click.
#pragma once

#include <QFocusEvent>
#include <QLineEdit>

namespace cave {

class FieldEdit : public QLineEdit {
  Q_OBJECT
 public:
  using QLineEdit::QLineEdit;

 signals:
  void left();

 protected:
  void focusOutEvent(QFocusEvent* event) override {
    QLineEdit::focusOutEvent(event);
    // A box or another window coming up is no leaving of the field; the field is left when
    // the focus moves to another control of this window.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
      emit left();
  }
};

}  // namespace cave
