// Every key of the editor beyond the mouse, bound in one place: undo and redo, the mirror
// mode, the copy of a cave, the two tool windows and the zoom. They act from the main window
// and from the tool windows. Undo, redo and letters pressed inside a text field belong to the
// field; the keys no field takes (F7, F8, Ctrl+D, the zoom keys) work there too.
#pragma once

#include <functional>

class QWidget;

namespace cave {

struct KeyActions {
  std::function<void()> undo;
  std::function<void()> redo;
  std::function<void()> cycle_mirror;
  std::function<void()> check;
  std::function<void()> duplicate;
  std::function<void()> overview;
  // Zoom one level in or out around the grid's top-left cell, or back to the standard one.
  std::function<void()> zoom_in;
  std::function<void()> zoom_out;
  std::function<void()> zoom_reset;
  // X and Y: the copied block flipped left-right or top-bottom.
  std::function<void()> flip_left_right;
  std::function<void()> flip_top_bottom;
  // Ctrl+I: caves added from another set file.
  std::function<void()> add_from_set;
};

// Binds the keys on the window: Ctrl+Z undo; Ctrl+Y and Ctrl+Shift+Z redo; M the next
// mirror mode; Ctrl+D a copy of the cave; F7 the cave check; F8 the overview; Ctrl+= and
// Ctrl++ zoom in, Ctrl+- zoom out, Ctrl+0 the standard zoom.
void BindKeys(QWidget* window, KeyActions actions);

}  // namespace cave
