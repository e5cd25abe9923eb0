#include "session/list_press.h"

namespace cave {

bool ListPress::Begin(MouseButton button, int position, std::uint64_t changes) {
  if (Held()) return false;
  button_ = button;
  drag_index_ = position;
  changes_at_press_ = changes;
  return true;
}

std::optional<int> ListPress::DragTo(bool left_button_held, int position) {
  if (!left_button_held || !drag_active_) {
    drag_active_ = false;
    return std::nullopt;
  }
  // Only a held press of the left button drags: a move that finds the button down after a
  // press whose release has come, or under another button's press, moves no entry.
  if (!LeftHeld() || position == drag_index_) return std::nullopt;
  const int from = drag_index_;
  drag_index_ = position;
  return from;
}

bool ListPress::End(MouseButton button) {
  if (button_ != button) return false;
  button_.reset();
  return true;
}

void ListPress::Cancel() {
  button_.reset();
  drag_active_ = false;
}

}  // namespace cave
