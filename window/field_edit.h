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

  // A number field takes only what can form a number; a letter key goes to the editor's
  // commands instead, as it would from the grid.
  void SetNumbersOnly(bool numbers_only) { numbers_only_ = numbers_only; }
  bool NumbersOnly() const { return numbers_only_; }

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
  bool event(QEvent* event) override {
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
      // Escape is the field's: it puts the value back (keyPressEvent).
      event->accept();
      return true;
    }
    if (numbers_only_ && event->type() == QEvent::ShortcutOverride) {
      const auto* key = static_cast<QKeyEvent*>(event);
      const Qt::KeyboardModifiers held =
          key->modifiers() & ~Qt::ShiftModifier & ~Qt::KeypadModifier;
      if (held == Qt::NoModifier && !key->text().isEmpty() && key->text().front().isLetter()) {
        // Not the field's: the editor's key of that letter, if it has one, acts.
        event->ignore();
        return true;
      }
    }
    return QLineEdit::event(event);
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

 private:
  bool numbers_only_ = false;
};

}  // namespace cave
