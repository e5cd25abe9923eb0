// Names of files kept by the time they were taken: "<base>.<YYYYMMDD-HHMMSS>.cav", then
// "_1", "_2", ... for the later ones of the same second. Backups of a set and the editor's
// kept sessions are named this way.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cave {

// A counter longer than six digits is not one of ours; it also keeps the arithmetic far
// from overflow whatever names a folder holds.
inline constexpr long kMaxTimedCounter = 999999;

// "YYYYMMDD-HHMMSS"; wide enough for any values of the fields, so nothing is cut off.
std::string TimeStamp(const std::tm& local_time);

// The date, time and counter of a name, ordered as the files were taken.
struct TimedName {
  std::string stamp;
  long counter = 0;
  bool operator<(const TimedName& other) const {
    return stamp != other.stamp ? stamp < other.stamp : counter < other.counter;
  }
};

// "<base>.<stamp>.cav", or "<base>.<stamp>_<counter>.cav" for a counter above 0.
std::string TimedFileName(const std::string& base, const std::tm& local_time, long counter);

// The time of a file named as one of base's, or nothing when all of its name is not of
// exactly that form (so "spring" and "spring.old" never mix).
std::optional<TimedName> ReadTimedName(std::string_view file, std::string_view base);

// The counter a new name of base taken at stamp gets: one more than the highest counter of
// that second among names, so the new one is the newest of its second even after earlier
// ones were removed; 0 when that second has none.
long NextTimedCounter(const std::vector<std::string>& names, std::string_view base,
                      std::string_view stamp);

// Of the names of base, those beyond the newest keep, oldest last.
std::vector<std::string> OlderThanNewest(const std::vector<std::string>& names,
                                         std::string_view base, std::size_t keep);

}  // namespace cave
