// Every key of the editor beyond the mouse, bound in one place: undo and redo, and the
// mirror mode. A key pressed inside a text field belongs to the field.
#pragma once

#include <functional>

class QWidget;

namespace cave {

struct KeyActions {
  std::function<void()> undo;
  std::function<void()> redo;
  std::function<void()> cycle_mirror;
  std::function<void()> check;
};

// Binds the keys on the window: Ctrl+Z undo; Ctrl+Y and Ctrl+Shift+Z redo; M the next
// mirror mode; F7 the cave check.
void BindKeys(QWidget* window, KeyActions actions);

}  // namespace cave
