/*
 * Builds test inputs: hex strings to and from bytes, fixture paths, seeded random caves with their
 * record bytes, and local-clock times. MakeRandomCave fills fields through PositionFields and
 * ValueFields, and RecordOf runs WriteCaveRecord with a plain ProgressPort.
 */
#include "tests/support/fixtures.h"

#include <cctype>
#include <cstdio>
#include <random>
#include <stdexcept>

#include "core/file_io.h"

namespace cave::testing {

Bytes Hex(const std::string& text) {
  Bytes out;
  int high = -1;
  for (char c : text) {
    if (std::isspace(static_cast<unsigned char>(c))) continue;
    // Lower-case letters count through toupper; any other character falls outside 0..15, e.g. '-'
    // gives 45 - 65 + 10 = -10 and 'G' gives 16.
    const int v =
        std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::toupper(c) - 'A' + 10;
    if (v < 0 || v > 15) throw std::invalid_argument("not a hex digit in " + text);
    // The first digit of a pair waits in high: "F5" gives 15 * 16 + 5 = 245.
    if (high < 0) {
      high = v;
    } else {
      out.push_back(static_cast<std::uint8_t>(high * 16 + v));
      high = -1;
    }
  }
  // A digit left waiting means the text ended mid-byte.
  if (high >= 0) throw std::invalid_argument("odd number of hex digits in " + text);
  return out;
}

std::string ToHex(ByteView bytes) {
  std::string out;
  char buf[4];
  for (std::uint8_t b : bytes) {
    // Two upper-case digits per byte, single spaces between, so Hex reads the output back.
    std::snprintf(buf, sizeof buf, "%02X", b);
    if (!out.empty()) out += ' ';
    out += buf;
  }
  return out;
}

std::string FixturePath(const std::string& name) {
  return std::string(CAVE_FIXTURE_DIR) + "/" + name;
}

Bytes ReadFixture(const std::string& name) { return ReadWholeFile(FixturePath(name)); }

TACave MakeRandomCave(int max_x, int max_y, unsigned seed) {
  std::mt19937 rng(seed);
  // A fresh distribution each call draws from the one seeded engine, so equal seeds give equal
  // caves.
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  TACave c;
  c.MaxX = static_cast<std::uint8_t>(max_x);
  c.MaxY = static_cast<std::uint8_t>(max_y);
  c.CounterMode = static_cast<std::uint8_t>(pick(0, 1));
  c.CaveKind = static_cast<std::uint8_t>(pick(0, 2));
  const int name_length = pick(0, 50);
  // Each name byte is drawn from 0..254.
  for (int i = 0; i < name_length; ++i) c.Name.push_back(static_cast<char>(pick(0, 254)));
  for (std::int32_t* p : PositionFields(c)) *p = pick(0, 255);
  for (std::int32_t* v : ValueFields(c)) *v = pick(0, 25599);
  TileCode tile = 0;
  for (int y = 0; y <= max_y; ++y) {  // runs along rows, as the record scans
    for (int x = 0; x <= max_x; ++x) {
      // One cell in eight switches tile; the rest repeat the last one, so cells before the first
      // switch are tile 0.
      if (pick(0, 7) == 0) tile = static_cast<TileCode>(pick(0, kTileCount - 1));
      c.Cell(x, y) = tile;
    }
  }
  return c;
}

Bytes RecordOf(const TACave& cave) {
  ProgressPort quiet;
  Bytes record;
  WriteCaveRecord(cave, record, quiet);
  return record;
}

std::tm LocalCalendar(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  // With -1, mktime decides whether daylight saving time applies.
  t.tm_isdst = -1;
  return t;
}

std::time_t LocalMoment(int year, int month, int day, int hour, int minute, int second) {
  std::tm t = LocalCalendar(year, month, day, hour, minute, second);
  // mktime normalises out-of-range fields and returns -1 when the time cannot be represented.
  return std::mktime(&t);
}

}  // namespace cave::testing
