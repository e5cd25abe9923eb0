/*
 * Reads the --mirror and --block texts of the fairness command, and turns a cave's fairness
 * figures into JSON and into a report for people. Both parsers return nothing on bad input and put
 * a one-line reason, with the typed text quoted, in error. FairnessJson builds one ordered object,
 * and its insertion order is the key order that gets printed. FairnessJsonText then lays that
 * object out by hand, while FairnessText writes the same figures as sentences and a two-player
 * table.
 */
#include "tools/cavetool/fairness_report.h"

#include <charconv>

#include "core/cave_check.h"
#include "tools/cavetool/cave_file.h"
#include "tools/cavetool/text_table.h"

namespace cavetool {

namespace {

using nlohmann::ordered_json;

// How many breaks the report for people names before it only counts the rest.
constexpr std::size_t kBreaksNamed = 10;

// Only the space character is stripped, so a tab around a code stays in place and makes the number
// read below fail.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// A missing step count becomes JSON null, never a number such as -1.
ordered_json Steps(const std::optional<int>& steps) {
  return steps ? ordered_json(*steps) : ordered_json();
}

// Keys are tile codes as decimal text, only for codes with a positive count, in ascending order:
// counts[2] = 5 and counts[7] = 1 give {"2": 5, "7": 1}.
ordered_json Side(const std::array<int, 256>& counts) {
  ordered_json side = ordered_json::object();
  for (std::size_t code = 0; code < counts.size(); ++code) {
    if (counts[code] > 0) side[std::to_string(code)] = counts[code];
  }
  return side;
}

// What the user typed, quoted in one line: a control character becomes '?'.
std::string Quoted(std::string_view typed) {
  std::string out = "\"";
  // The cast keeps bytes from 128 up, such as Latin-1 letters, from comparing as negative, so only
  // codes 0 to 31 and 127 turn into '?'.
  for (char ch : typed) out += static_cast<unsigned char>(ch) < 32 || ch == 127 ? '?' : ch;
  return out + "\"";
}

std::string StepsText(const std::optional<int>& steps) {
  return steps ? std::to_string(*steps) : "-";
}

}  // namespace

std::optional<cave::MirrorMode> ParseMirror(std::string_view text, std::string& error) {
  const std::optional<cave::MirrorMode> mirror = cave::MirrorFromName(text);
  if (!mirror) error = Quoted(text) + " is not left-right, top-bottom or point";
  return mirror;
}

std::optional<cave::TileSet> ParseBlockCodes(std::string_view text, std::string& error) {
  cave::TileSet tiles;
  // A text of spaces only is also the empty set, but a list with a blank item, such as "2,,3" or
  // "2,", is refused below.
  if (Trimmed(text).empty()) return tiles;
  while (true) {
    // Each pass takes the text up to the next comma. "2, 3,7" reads "2", then " 3" trimmed to "3",
    // then "7"; no comma is left after "7", so the set is returned. A repeated code only sets its
    // bit again.
    const std::size_t comma = text.find(',');
    const std::string_view code = Trimmed(text.substr(0, comma));
    int value = -1;
    const char* const end = code.data() + code.size();
    const auto [stop, problem] = std::from_chars(code.data(), end, value);
    // The whole trimmed item must be the digits of a value from 0 to 255: "3x" leaves stop short
    // of end, "-1" parses but is below 0, and "256" is above 255.
    if (code.empty() || problem != std::errc() || stop != end || value < 0 || value > 255) {
      error = code.empty() ? "an empty place in the list of tile codes"
                           : Quoted(code) + " is not a tile code from 0 to 255";
      return std::nullopt;
    }
    tiles.set(static_cast<std::size_t>(value));
    if (comma == std::string_view::npos) return tiles;
    text.remove_prefix(comma + 1);
  }
}

// Each break is a compact array of four numbers (x, y, its tile, its partner's tile), so thousands
// of breaks stay short. The name is converted from Latin-1 to UTF-8, and sides[0] and sides[1]
// appear under the keys "1" and "2".
ordered_json FairnessJson(int position, const cave::TACave& cave, const cave::FairnessFigures& f) {
  ordered_json breaks = ordered_json::array();
  for (const cave::MirrorBreak& b : f.breaks) {
    breaks.push_back({b.x, b.y, int{b.tile}, int{b.partner_tile}});
  }
  ordered_json field_breaks = ordered_json::array();
  for (cave::FieldBreak field : f.field_breaks) field_breaks.push_back(FieldBreakName(field));
  ordered_json players = ordered_json::array();
  for (const cave::PlayerFigures& p : f.players) {
    players.push_back({
        {"player", p.player},
        {"start", {p.start_x, p.start_y}},
        {"reached_cells", p.reached_cells},
        {"gems_reached", p.gems_reached},
        {"gems_required", p.gems_required},
        {"exit_steps", Steps(p.exit_steps)},
        {"nearest_gem_steps", Steps(p.nearest_gem_steps)},
        {"closer_gems", p.closer_gems},
        {"own_gems", p.own_gems},
    });
  }
  return {
      {"cave", position},
      {"name", Latin1ToUtf8(cave.Name)},
      {"mirror", MirrorName(f.mirror)},
      {"breaks", breaks},
      {"break_count", f.BreakCount()},
      {"field_breaks", field_breaks},
      {"sides", {{"1", Side(f.sides[0])}, {"2", Side(f.sides[1])}}},
      {"players", players},
      {"equal_gems", f.equal_gems},
      {"blocking", cave::CodesOf(f.blocking)},
      {"warnings", f.warnings},
  };
}

// The object is indented to depth two as an element of the printed array, with each top key on its
// own line at depth four. A non-empty breaks or players array gets one element per line at depth
// six; any other value, an empty array included, is written compact on its key's line.
std::string FairnessJsonText(const ordered_json& object) {
  // A name need not be UTF-8 to the JSON library's mind; a stray byte becomes U+FFFD.
  auto dump = [](const ordered_json& value) {
    return value.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
  };
  std::string out = "  {";
  bool first = true;
  for (const auto& [key, value] : object.items()) {
    out += first ? "\n    " : ",\n    ";
    first = false;
    out += dump(key) + ": ";
    if ((key == "breaks" || key == "players") && !value.empty()) {
      out += "[";
      for (std::size_t k = 0; k < value.size(); ++k) {
        out += (k ? ",\n      " : "\n      ") + dump(value[k]);
      }
      out += "\n    ]";
    } else {
      out += dump(value);
    }
  }
  return out + "\n  }";
}

std::string FairnessText(int position, const cave::TACave& cave, const cave::FairnessFigures& f) {
  std::string out = "cave " + std::to_string(position) + " \"" + DisplayName(cave.Name) +
                    "\": " + cave::MirrorName(f.mirror) + " mirror\n";
  const std::size_t count = f.breaks.size();
  // One break reads "1 cell breaks the mirror" and any other count "N cells break"; the colon
  // appears only when break lines follow.
  out += "  " + std::to_string(count) + (count == 1 ? " cell breaks" : " cells break") +
         " the mirror" + (count ? ":\n" : "\n");
  // At most kBreaksNamed breaks are listed: with 14 breaks, the first 10 are named and "… and 4
  // more" follows.
  for (std::size_t i = 0; i < count && i < kBreaksNamed; ++i) {
    const cave::MirrorBreak& b = f.breaks[i];
    const cave::Cell partner = *cave::MirrorCell(cave, f.mirror, {b.x, b.y});
    out += "    " + cave::CellText(b.x, b.y) + " " + cave::TileLabel(b.tile);
    // A cell that is its own mirror cell lies on the axis, so no partner is named.
    out += partner == cave::Cell{b.x, b.y} ? " on the axis\n"
                                           : ", opposite " + cave::CellText(partner.x, partner.y) +
                                                 " " + cave::TileLabel(b.partner_tile) + "\n";
  }
  if (count > kBreaksNamed)
    out += "    \u2026 and " + std::to_string(count - kBreaksNamed) + " more\n";
  if (!f.field_breaks.empty()) {
    out += "  fields that break it:";
    for (std::size_t i = 0; i < f.field_breaks.size(); ++i) {
      out += std::string(i ? ", " : " ") + cave::FieldBreakName(f.field_breaks[i]);
    }
    out += "\n";
  }

  TextTable table({"", "Player 1", "Player 2"}, {true, false, false});
  // Each row applies one figure to players[0] and players[1], so f.players must hold both players.
  auto row = [&](const std::string& what, auto figure) {
    table.AddRow({what, figure(f.players[0]), figure(f.players[1])});
  };
  using P = cave::PlayerFigures;
  row("start", [](const P& p) { return cave::CellText(p.start_x, p.start_y); });
  row("cells reached", [](const P& p) { return std::to_string(p.reached_cells); });
  row("gems reached", [](const P& p) { return std::to_string(p.gems_reached); });
  row("gems required", [](const P& p) { return std::to_string(p.gems_required); });
  row("steps to the exit", [](const P& p) { return StepsText(p.exit_steps); });
  row("steps to the nearest gem", [](const P& p) { return StepsText(p.nearest_gem_steps); });
  row("gems closer", [](const P& p) { return std::to_string(p.closer_gems); });
  row("gems only they reach", [](const P& p) { return std::to_string(p.own_gems); });
  out += table.Render("  ");
  out += "  gems both reach in the same steps: " + std::to_string(f.equal_gems) + "\n";

  // Each tile on player 1's side against its mirrored tile on player 2's: a player's start
  // on one side and the other player's on the other are alike.
  std::string differ;
  // Code c on side one is matched with MirrorTile(c) on side two. Equal counts are left out, and
  // the second label is printed only when the mirrored code differs from c.
  for (std::size_t code = 0; code < 256; ++code) {
    const auto tile = static_cast<cave::TileCode>(code);
    const cave::TileCode mirrored = cave::MirrorTile(f.mirror, tile);
    const int one = f.sides[0][code], two = f.sides[1][mirrored];
    if (one == two) continue;
    differ += "    " + cave::TileLabel(tile) + ": " + std::to_string(one) + " against " +
              (mirrored == tile ? "" : cave::TileLabel(mirrored) + ": ") + std::to_string(two) +
              "\n";
  }
  out += differ.empty() ? "  both sides hold the same tiles\n"
                        : "  the sides differ (player 1's side against player 2's):\n" + differ;
  std::string codes;
  // The blocking set is listed by code, comma separated; an empty set reads "no tile".
  for (int code : cave::CodesOf(f.blocking))
    codes += (codes.empty() ? "" : ", ") + std::to_string(code);
  out += "  blocking: " + (codes.empty() ? std::string("no tile") : "tiles " + codes) + "\n";
  for (const std::string& warning : f.warnings) out += "  warning: " + warning + "\n";
  return out;
}

}  // namespace cavetool
