/*
 * Writes caves as JSON text and reads them back, checking every field. CavesToJson builds its text
 * by hand, so that each row of cells stays on one line. CavesFromJson parses with nlohmann::json
 * and hands each cave object to a CaveReader. Both directions walk the same field tables, so the
 * names written are the names read. On reading, each problem is added with its JSON path to the
 * shared errors list and reading goes on, so one run reports every fault.
 */
#include "tools/cavetool/cave_json.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "exchange/cave_set_file.h"
#include "tools/cavetool/cave_file.h"

namespace cavetool {

namespace {

using nlohmann::json;

// Pairs a JSON key with a pointer to the one-byte member it fills, so writing and reading walk the
// same list.
struct ByteField {
  const char* name;
  std::uint8_t cave::TACave::*field;
};
constexpr ByteField kByteFields[] = {{"MaxX", &cave::TACave::MaxX},
                                     {"MaxY", &cave::TACave::MaxY},
                                     {"CounterMode", &cave::TACave::CounterMode},
                                     {"CaveKind", &cave::TACave::CaveKind}};
// These are written by CavesToJson and accepted as known keys on reading, but never read into the
// cave.
constexpr const char* kCountNames[] = {"GemCount", "StoneCount", "SkullCount", "GhostCount"};

// json's dump escapes quotes, backslashes and control characters, so a"b becomes "a\"b".
std::string Quote(const std::string& utf8) { return json(utf8).dump(); }

// The value of a JSON number that is whole, however it is written (7, 7.0, 7e0, or a number
// beyond 64 bits that the parser keeps as a double). Values beyond +-2^62 are held at that
// bound, which lies outside every field's range. Nothing for anything else.
std::optional<long long> WholeNumber(const json& v) {
  constexpr long long kFar = 1LL << 62;
  if (v.is_number_unsigned()) {
    return static_cast<long long>(std::min<unsigned long long>(v.get<unsigned long long>(), kFar));
  }
  if (v.is_number_integer()) return std::clamp<long long>(v.get<long long>(), -kFar, kFar);
  if (v.is_number_float()) {
    const double d = v.get<double>();
    // 7.0 passes as 7, while 7.5, NaN and infinity give nothing. 1e300 becomes 2^62 and then fails
    // any range check.
    if (!std::isfinite(d) || std::trunc(d) != d) return std::nullopt;
    if (d >= static_cast<double>(kFar)) return kFar;
    if (d <= -static_cast<double>(kFar)) return -kFar;
    return static_cast<long long>(d);
  }
  return std::nullopt;
}

}  // namespace

std::string CavesToJson(const std::vector<cave::TACave>& caves) {
  std::string out = "{\"caves\": [";
  for (std::size_t i = 0; i < caves.size(); ++i) {
    const cave::TACave& c = caves[i];
    // The first cave opens with a newline alone and each later one with a comma, so the array
    // never holds a trailing comma.
    out += i ? ",\n  {\n" : "\n  {\n";
    auto field = [&](const char* name, long long value) {
      out += "    \"" + std::string(name) + "\": " + std::to_string(value) + ",\n";
    };
    out += "    \"Name\": " + Quote(Latin1ToUtf8(c.Name)) + ",\n";
    // c.*f.field is a uint8_t; passing it as long long makes it print as a number, not as a
    // character.
    for (const ByteField& f : kByteFields) field(f.name, c.*f.field);
    const auto positions = cave::PositionFields(c);
    for (std::size_t k = 0; k < positions.size(); ++k)
      field(cave::kPositionFieldNames[k], *positions[k]);
    const auto values = cave::ValueFields(c);
    for (std::size_t k = 0; k < values.size(); ++k) field(cave::kValueFieldNames[k], *values[k]);
    field("GemCount", c.GemCount);
    field("StoneCount", c.StoneCount);
    field("SkullCount", c.SkullCount);
    field("GhostCount", c.GhostCount);
    out += "    \"Cells\": [\n";
    // MaxX and MaxY are the highest indices, so a cave with MaxX 2 and MaxY 1 writes 2 rows of 3
    // codes.
    for (int y = 0; y <= c.MaxY; ++y) {
      out += "      [";
      for (int x = 0; x <= c.MaxX; ++x) {
        if (x) out += ',';
        out += std::to_string(c.Cell(x, y));
      }
      out += y < c.MaxY ? "],\n" : "]\n";
    }
    out += "    ]\n  }";
  }
  out += caves.empty() ? "]}\n" : "\n]}\n";
  return out;
}

namespace {

// Reads one cave object into a TACave. It holds references to the JSON and to the caller's error
// list, so it must not outlive either. Each Read call appends its errors after those already
// there.
class CaveReader {
 public:
  CaveReader(const json& j, std::string path, std::vector<std::string>& errors)
      : j_(j), path_(std::move(path)), errors_(errors) {}

  // The byte fields come first because ReadCells checks its row and column counts against MaxX and
  // MaxY. The set of known keys is built from the same tables along the way, and then every other
  // key is reported. A value that fails its check is stored as 0.
  cave::TACave Read() {
    cave::TACave c;
    std::set<std::string> known = {"Name", "Cells"};
    for (const ByteField& f : kByteFields) {
      known.insert(f.name);
      c.*f.field = static_cast<std::uint8_t>(Number(f.name, 0, 255));
    }
    const auto positions = cave::PositionFields(c);
    for (std::size_t k = 0; k < positions.size(); ++k) {
      known.insert(cave::kPositionFieldNames[k]);
      *positions[k] = static_cast<std::int32_t>(Number(cave::kPositionFieldNames[k], 0, 255));
    }
    const auto values = cave::ValueFields(c);
    for (std::size_t k = 0; k < values.size(); ++k) {
      known.insert(cave::kValueFieldNames[k]);
      *values[k] = static_cast<std::int32_t>(Number(cave::kValueFieldNames[k], 0, 25599));
    }
    for (const char* count : kCountNames) known.insert(count);
    for (const auto& [key, value] : j_.items()) {
      if (!known.count(key)) Error(path_ + "." + key, "not a field of a cave");
    }
    ReadName(c);
    ReadCells(c);
    return c;
  }

 private:
  void Error(const std::string& where, const std::string& what) {
    errors_.push_back(where + ": " + what);
  }

  const json* Field(const char* name) {
    auto it = j_.find(name);
    if (it == j_.end()) {
      Error(path_, std::string(name) + " is missing");
      return nullptr;
    }
    return &*it;
  }

  // Returns 0 after any error. For example, MaxX 300 reports "caves[0].MaxX: 300 is not in 0..255
  // (too large)".
  long long Number(const char* name, long long lo, long long hi) {
    const json* v = Field(name);
    if (!v) return 0;
    const std::string where = path_ + "." + name;
    const std::optional<long long> n = WholeNumber(*v);
    if (!n) {
      Error(where, v->dump() + " is not a whole number");
      return 0;
    }
    if (*n < lo || *n > hi) {
      Error(where, v->dump() + " is not in " + std::to_string(lo) + ".." + std::to_string(hi) +
                       (*n > hi ? " (too large)" : " (too small)"));
      return 0;
    }
    return *n;
  }

  void ReadName(cave::TACave& c) {
    const json* v = Field("Name");
    if (!v) return;
    const std::string where = path_ + ".Name";
    if (!v->is_string()) {
      Error(where, "not a string");
      return;
    }
    // Any problem leaves the name unset, and only the first is reported, checked in this order:
    // conversion, then code 255, then length.
    const std::optional<std::string> latin1 = Utf8ToLatin1(v->get<std::string>());
    if (!latin1) {
      Error(where, "holds a character that is not Latin-1");
    } else if (latin1->find('\xFF') != std::string::npos) {
      Error(where, "holds \xC3\xBF (code 255), which cannot stand in a name");
    } else if (latin1->size() > cave::kMaxNameLength) {
      Error(where, std::to_string(latin1->size()) + " characters, more than 50");
    } else {
      c.Name = *latin1;
    }
  }

  void ReadCells(cave::TACave& c) {
    const json* rows = Field("Cells");
    if (!rows) return;
    const std::string where = path_ + ".Cells";
    if (!rows->is_array()) {
      Error(where, "not an array of rows");
      return;
    }
    // A wrong row count stops all cell reading. A wrong row length skips only that row, so the
    // later rows are still checked.
    if (rows->size() != static_cast<std::size_t>(c.MaxY) + 1) {
      Error(where, std::to_string(rows->size()) + " rows, but MaxY " + std::to_string(c.MaxY) +
                       " needs " + std::to_string(c.MaxY + 1));
      return;
    }
    for (std::size_t y = 0; y < rows->size(); ++y) {
      const json& row = (*rows)[y];
      const std::string row_path = where + "[" + std::to_string(y) + "]";
      if (!row.is_array() || row.size() != static_cast<std::size_t>(c.MaxX) + 1) {
        Error(row_path, (row.is_array() ? std::to_string(row.size()) + " cells" : "not an array") +
                            ", but MaxX " + std::to_string(c.MaxX) + " needs " +
                            std::to_string(c.MaxX + 1) + " cells");
        continue;
      }
      for (std::size_t x = 0; x < row.size(); ++x) {
        const json& cell = row[x];
        const std::optional<long long> code = WholeNumber(cell);
        // Clamping to -1..255 before the int cast keeps a huge value from being cut down into a
        // small one; negatives reach IsTileCode as -1. A bad cell is reported and left as it was,
        // and the rest of the row is still read.
        if (!code || !cave::IsTileCode(static_cast<int>(std::clamp<long long>(*code, -1, 255)))) {
          Error(row_path + "[" + std::to_string(x) + "]", cell.dump() + " is not a tile code");
          continue;
        }
        c.Cell(static_cast<int>(x), static_cast<int>(y)) = static_cast<cave::TileCode>(*code);
      }
    }
  }

  const json& j_;
  std::string path_;
  std::vector<std::string>& errors_;
};

// The JSON library's text without its own tag, such as "[json.exception.out_of_range.406] ".
std::string WithoutLibraryTag(const std::string& text) {
  if (text.rfind("[json.exception.", 0) == 0) {
    const std::size_t end = text.find("] ");
    if (end != std::string::npos) return text.substr(end + 2);
  }
  return text;
}

}  // namespace

std::vector<cave::TACave> CavesFromJson(const std::string& text, std::vector<std::string>& errors) {
  std::vector<cave::TACave> caves;
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::parse_error& e) {
    errors.push_back("not JSON: " + WithoutLibraryTag(e.what()));
    return caves;
  } catch (const json::exception& e) {
    // Sound syntax can still fail to read: a number beyond the range of a double, say.
    errors.push_back("cannot read the JSON: " + WithoutLibraryTag(e.what()));
    return caves;
  }
  if (!doc.is_object() || !doc.contains("caves") || !doc["caves"].is_array()) {
    errors.push_back("caves: missing; the file must hold {\"caves\": [ ... ]}");
    return caves;
  }
  const json& list = doc["caves"];
  // A count outside 1 to kMaxCaves is reported, but reading still goes over the first kMaxCaves
  // entries, so their own faults are listed too.
  if (list.empty() || list.size() > static_cast<std::size_t>(cave::kMaxCaves)) {
    errors.push_back("caves: " + std::to_string(list.size()) + " caves, but a set holds 1 to 254");
  }
  try {
    for (std::size_t i = 0; i < list.size() && i < static_cast<std::size_t>(cave::kMaxCaves); ++i) {
      const std::string path = "caves[" + std::to_string(i) + "]";
      // A non-object entry is skipped, so the result can hold fewer caves than the list; errors is
      // then not empty.
      if (!list[i].is_object()) {
        errors.push_back(path + ": not an object");
        continue;
      }
      caves.push_back(CaveReader(list[i], path, errors).Read());
    }
  } catch (const json::exception& e) {
    // The reader asks each value's type before it takes it, so this is only a safety net.
    errors.push_back("cannot read the JSON: " + WithoutLibraryTag(e.what()));
  }
  return caves;
}

}  // namespace cavetool
