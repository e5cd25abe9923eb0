#include "window/key_bindings.h"

#include <QApplication>
#include <QLineEdit>
#include <QShortcut>

namespace cave {

namespace {

void Bind(QWidget* window, const QKeySequence& keys, std::function<void()> action) {
  auto* shortcut = new QShortcut(keys, window);
  shortcut->setContext(Qt::WindowShortcut);
  shortcut->setAutoRepeat(true);
  QObject::connect(shortcut, &QShortcut::activated, window, [action = std::move(action)] {
    // A field takes its own undo and its own letters; a key it does not take itself, such
    // as Ctrl+Y, still does nothing to the cave while the field has the focus.
    if (qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr) return;
    action();
  });
}

}  // namespace

void BindKeys(QWidget* window, KeyActions actions) {
  Bind(window, QKeySequence(Qt::CTRL | Qt::Key_Z), actions.undo);
  Bind(window, QKeySequence(Qt::CTRL | Qt::Key_Y), actions.redo);
  Bind(window, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), actions.redo);
  Bind(window, QKeySequence(Qt::Key_M), actions.cycle_mirror);
  // F7 is no key a field takes; it opens the check from anywhere.
  auto* check = new QShortcut(QKeySequence(Qt::Key_F7), window);
  check->setContext(Qt::WindowShortcut);
  QObject::connect(check, &QShortcut::activated, window, actions.check);
}

}  // namespace cave
