// The editor's own name for a Qt mouse button; none for buttons the editor does not use.
#pragma once

#include <Qt>
#include <optional>

#include "editor/edit_view.h"

namespace cave {

inline std::optional<MouseButton> ButtonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return MouseButton::kLeft;
    case Qt::RightButton:
      return MouseButton::kRight;
    case Qt::MiddleButton:
      return MouseButton::kMiddle;
    default:
      return std::nullopt;
  }
}

}  // namespace cave
