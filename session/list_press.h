// A press on the cave list, from the press to the release of its button: which button holds
// it, the entry dragged along while the left button stays down, and whether an edit came in
// between. A second button's press, a move after the button came up and a release of
// another button are told apart here; the session does what each step asks.
#pragma once

#include <cstdint>
#include <optional>

#include "editor/edit_view.h"

namespace cave {

class ListPress {
 public:
  bool Held() const { return button_.has_value(); }
  bool LeftHeld() const { return button_ == MouseButton::kLeft; }

  // A press of button on the entry at position, with the set's change count then; false
  // when a press is already held, and the new one is ignored.
  bool Begin(MouseButton button, int position, std::uint64_t changes);
  // The press started a drag of its entry: only once the cave left was stored.
  void StartDrag() { drag_active_ = true; }
  // The pointer is over the entry at position: the position the dragged entry moves from
  // when it moves there; nothing when no held left press drags (the button came up, another
  // button holds the press, or the entry is already there).
  std::optional<int> DragTo(bool left_button_held, int position);
  // The release of button: whether it ends the press held now.
  bool End(MouseButton button);
  // Whether the set changed since the press began.
  bool ChangedSince(std::uint64_t changes) const { return changes != changes_at_press_; }
  // The press is over without its release: a store failed, or a switch ended.
  void Cancel();
  void StopDrag() { drag_active_ = false; }

 private:
  std::optional<MouseButton> button_;
  int drag_index_ = 0;
  bool drag_active_ = false;
  std::uint64_t changes_at_press_ = 0;
};

}  // namespace cave
