#include "exchange/timed_names.h"

#include <algorithm>
#include <cstdio>

namespace cave {

namespace {

// The date and time have fixed widths and '_' sorts after '.', so a listing by name shows
// the files in the order they were taken (as long as counters stay below 10). Ordering does
// not rely on that: it reads the date and time as text and the counter as a number. It
// never looks at modification times, which a copy or a restore from another disk changes.
constexpr std::string_view kExtension = ".cav";
constexpr std::size_t kStampSize = 15;  // YYYYMMDD-HHMMSS
constexpr std::size_t kMaxCounterDigits = 6;

bool IsDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string TimeStamp(const std::tm& t) {
  char stamp[96];
  std::snprintf(stamp, sizeof stamp, "%04ld%02ld%02ld-%02ld%02ld%02ld",
                static_cast<long>(t.tm_year) + 1900, static_cast<long>(t.tm_mon) + 1,
                static_cast<long>(t.tm_mday), static_cast<long>(t.tm_hour),
                static_cast<long>(t.tm_min), static_cast<long>(t.tm_sec));
  return stamp;
}

std::string TimedFileName(const std::string& base, const std::tm& local_time, long counter) {
  std::string name = base + "." + TimeStamp(local_time);
  if (counter > 0) name += "_" + std::to_string(counter);
  name += kExtension;
  return name;
}

std::optional<TimedName> ReadTimedName(std::string_view file, std::string_view base) {
  if (file.size() < base.size() + 1 + kStampSize + kExtension.size() ||
      file.substr(0, base.size()) != base || file[base.size()] != '.' ||
      file.substr(file.size() - kExtension.size()) != kExtension) {
    return std::nullopt;
  }
  const std::string_view rest =
      file.substr(base.size() + 1, file.size() - base.size() - 1 - kExtension.size());
  const std::string_view stamp = rest.substr(0, kStampSize);
  if (!IsDigits(stamp.substr(0, 8)) || stamp[8] != '-' || !IsDigits(stamp.substr(9))) {
    return std::nullopt;
  }
  TimedName time{std::string(stamp), 0};
  const std::string_view tail = rest.substr(kStampSize);
  if (tail.empty()) return time;
  // "_1" and up, written without leading zeros, so that each time has only one name.
  const std::string_view digits = tail.substr(1);
  if (tail[0] != '_' || digits.empty() || digits.size() > kMaxCounterDigits || digits[0] == '0' ||
      !IsDigits(digits)) {
    return std::nullopt;
  }
  for (const char c : digits) time.counter = time.counter * 10 + (c - '0');
  return time;
}

long NextTimedCounter(const std::vector<std::string>& names, std::string_view base,
                      std::string_view stamp) {
  long counter = 0;
  for (const std::string& name : names) {
    const std::optional<TimedName> time = ReadTimedName(name, base);
    if (time && time->stamp == stamp) counter = std::max(counter, time->counter + 1);
  }
  return counter;
}

std::vector<std::string> OlderThanNewest(const std::vector<std::string>& names,
                                         std::string_view base, std::size_t keep) {
  std::vector<std::pair<TimedName, std::string>> timed;
  for (const std::string& name : names) {
    if (std::optional<TimedName> time = ReadTimedName(name, base)) timed.push_back({*time, name});
  }
  std::vector<std::string> older;
  if (timed.size() <= keep) return older;
  std::sort(timed.begin(), timed.end(),
            [](const auto& a, const auto& b) { return b.first < a.first; });
  for (std::size_t i = keep; i < timed.size(); ++i) older.push_back(timed[i].second);
  return older;
}

}  // namespace cave
