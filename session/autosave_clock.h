// When the open set is written to its recovery file: a short quiet time after the last
// change, so a burst of edits makes one write, and never longer than a set time after the
// first change not yet written, so steady editing is written too. A write that failed is
// tried again a little later, until one goes through.
#pragma once

#include <chrono>
#include <optional>

namespace cave {

class AutosaveClock {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kQuiet{2000};
  static constexpr std::chrono::milliseconds kLongest{30000};
  static constexpr std::chrono::milliseconds kRetry{2000};

  // Something in the set changed at this moment.
  void Changed(Clock::time_point now);
  // When the next write is due; nothing while every change is written.
  std::optional<Clock::time_point> Due() const;
  bool IsDue(Clock::time_point now) const { return Due() && *Due() <= now; }
  // The write went through: the next one waits for the next change.
  void Settled();
  // The write failed at this moment: the changes stay unwritten and the next try is due
  // kRetry later, however the changes go on meanwhile.
  void Failed(Clock::time_point now);

 private:
  std::optional<Clock::time_point> first_;
  Clock::time_point last_{};
  std::optional<Clock::time_point> retry_;
};

}  // namespace cave
