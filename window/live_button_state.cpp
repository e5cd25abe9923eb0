/*
 * Answers whether a mouse button is held down now. The constructor looks for a working X11
 * connection with at least one screen and installs an event filter on the whole application, so it
 * must run after the QGuiApplication exists. IsHeld asks the X server when there is a connection,
 * and falls back on the buttons of the last mouse event the filter saw.
 */
#include "window/live_button_state.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QMouseEvent>
#include <memory>

namespace cave {

// Only this struct is deleted in the destructor; the connection is Qt's and stays open.
struct LiveButtonState::X11 {
  xcb_connection_t* connection = nullptr;
  xcb_window_t root = 0;
};

LiveButtonState::LiveButtonState() {
  if (auto* native =
          qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr) {
    xcb_connection_t* connection = native->connection();
    if (connection != nullptr && xcb_connection_has_error(connection) == 0) {
      const xcb_setup_t* setup = xcb_get_setup(connection);
      xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
      // The first screen's root window is the window the pointer is queried against.
      if (screens.rem > 0) x11_ = new X11{connection, screens.data->root};
    }
  }
  if (qGuiApp) qGuiApp->installEventFilter(this);
}

LiveButtonState::~LiveButtonState() { delete x11_; }

bool LiveButtonState::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
      // buttons() is the state after the event, so a release of the left button leaves no left
      // flag.
      last_event_buttons_ = static_cast<QMouseEvent*>(event)->buttons();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

bool LiveButtonState::IsHeld(MouseButton button) const {
  if (x11_ != nullptr) {
    // One round trip to the server per call; a null reply falls through to the event buttons.
    const xcb_query_pointer_cookie_t cookie = xcb_query_pointer(x11_->connection, x11_->root);
    std::unique_ptr<xcb_query_pointer_reply_t, decltype(&free)> reply(
        xcb_query_pointer_reply(x11_->connection, cookie, nullptr), &free);
    if (reply) {
      const std::uint16_t mask = reply->mask;
      switch (button) {
        case MouseButton::kLeft:
          // X numbers the left, middle and right buttons 1, 2 and 3.
          return (mask & XCB_BUTTON_MASK_1) != 0;
        case MouseButton::kMiddle:
          return (mask & XCB_BUTTON_MASK_2) != 0;
        case MouseButton::kRight:
          return (mask & XCB_BUTTON_MASK_3) != 0;
      }
    }
  }
  switch (button) {
    case MouseButton::kLeft:
      return last_event_buttons_.testFlag(Qt::LeftButton);
    case MouseButton::kMiddle:
      return last_event_buttons_.testFlag(Qt::MiddleButton);
    case MouseButton::kRight:
      return last_event_buttons_.testFlag(Qt::RightButton);
  }
  return false;
}

}  // namespace cave
