// The mouse buttons as the window system has them down right now. Under X11 the server is
// asked; elsewhere the buttons of the last mouse event the application saw stand in.
#pragma once

#include <QObject>

#include "editor/edit_view.h"

namespace cave {

class LiveButtonState : public QObject, public ButtonState {
 public:
  LiveButtonState();
  ~LiveButtonState() override;
  bool IsHeld(MouseButton button) const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Qt::MouseButtons last_event_buttons_;
  struct X11;
  X11* x11_ = nullptr;
};

}  // namespace cave
