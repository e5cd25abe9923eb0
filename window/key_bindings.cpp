#include "window/key_bindings.h"

#include <QApplication>
#include <QLineEdit>
#include <QShortcut>

namespace cave {

namespace {

void Bind(QWidget* window, const QKeySequence& keys, std::function<void()> action,
          bool auto_repeat = true) {
  auto* shortcut = new QShortcut(keys, window);
  // From the tool windows too (the check, the overview); never from behind a box.
  shortcut->setContext(Qt::ApplicationShortcut);
  shortcut->setAutoRepeat(auto_repeat);
  QObject::connect(shortcut, &QShortcut::activated, window, [action = std::move(action)] {
    // A field takes its own undo and its own letters; a key it does not take itself, such
    // as Ctrl+Y, still does nothing to the cave while the field has the focus.
    if (qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr) return;
    action();
  });
}

void BindAnywhere(QWidget* window, const QKeySequence& keys, std::function<void()> action) {
  auto* shortcut = new QShortcut(keys, window);
  shortcut->setContext(Qt::ApplicationShortcut);
  shortcut->setAutoRepeat(false);
  QObject::connect(shortcut, &QShortcut::activated, window, std::move(action));
}

}  // namespace

void BindKeys(QWidget* window, KeyActions actions) {
  Bind(window, QKeySequence(Qt::CTRL | Qt::Key_Z), actions.undo);
  Bind(window, QKeySequence(Qt::CTRL | Qt::Key_Y), actions.redo);
  Bind(window, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), actions.redo);
  Bind(window, QKeySequence(Qt::Key_M), actions.cycle_mirror);
  Bind(window, QKeySequence(Qt::Key_X), actions.flip_left_right);
  Bind(window, QKeySequence(Qt::Key_Y), actions.flip_top_bottom);
  Bind(window, QKeySequence(Qt::CTRL | Qt::Key_I), actions.add_from_set, false);
  // F7, F8 and Ctrl+D are no keys a field takes: they work from anywhere, a field included.
  // A key held down makes one copy, not one for each repeat.
  BindAnywhere(window, QKeySequence(Qt::CTRL | Qt::Key_D), actions.duplicate);
  BindAnywhere(window, QKeySequence(Qt::Key_F7), actions.check);
  BindAnywhere(window, QKeySequence(Qt::Key_F8), actions.overview);
  // No field takes these either: the zoom is the grid's, wherever the keyboard is.
  BindAnywhere(window, QKeySequence(Qt::CTRL | Qt::Key_Equal), actions.zoom_in);
  BindAnywhere(window, QKeySequence(Qt::CTRL | Qt::Key_Plus), actions.zoom_in);
  BindAnywhere(window, QKeySequence(Qt::CTRL | Qt::Key_Minus), actions.zoom_out);
  BindAnywhere(window, QKeySequence(Qt::CTRL | Qt::Key_0), actions.zoom_reset);
}

}  // namespace cave
