#include "session/autosave_clock.h"

#include <algorithm>

namespace cave {

void AutosaveClock::Changed(Clock::time_point now) {
  if (!first_) first_ = now;
  last_ = now;
}

std::optional<AutosaveClock::Clock::time_point> AutosaveClock::Due() const {
  if (!first_) return std::nullopt;
  // After a failure the next try is kRetry later, whether or not the changes go on.
  if (retry_) return *retry_;
  return std::min(last_ + kQuiet, *first_ + kLongest);
}

void AutosaveClock::Settled() {
  first_.reset();
  retry_.reset();
}

void AutosaveClock::Failed(Clock::time_point now) {
  if (!first_) first_ = now;
  retry_ = now + kRetry;
}

}  // namespace cave
