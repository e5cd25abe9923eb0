/*
 * Autosave falls due kQuiet after the last change, but never later than kLongest after the first
 * change since the last Settled.
 */
#include "window/autosave_clock.h"

#include <algorithm>

namespace cave {

void AutosaveClock::Changed(Clock::time_point now) {
  if (!first_) first_ = now;
  last_ = now;
}

std::optional<AutosaveClock::Clock::time_point> AutosaveClock::Due() const {
  if (!first_) return std::nullopt;
  return std::min(last_ + kQuiet, *first_ + kLongest);
}

void AutosaveClock::Settled() { first_.reset(); }

}  // namespace cave
