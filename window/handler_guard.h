// How a panel runs its handlers: through the main window's guard, which shows what a handler
// throws and brings the set's line, the notes and the tool windows up to date after it.
#pragma once

#include <functional>

namespace cave {

class HandlerGuard {
 public:
  virtual ~HandlerGuard() = default;
  // Any handler.
  virtual void Guarded(const std::function<void()>& handler) = 0;
  // A handler that works on the session: a stroke still under the right button is finished
  // first, as one step of the cave it was drawn in.
  virtual void SessionGuarded(const std::function<void()>& handler) = 0;
  // A handler that may ask a question or open a file dialog: an autosave still pending is
  // written first, before the handler changes anything.
  virtual void AskingGuarded(const std::function<void()>& handler) = 0;
};

}  // namespace cave
