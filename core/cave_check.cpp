/*
 * Checks a cave and returns its findings in the order CheckCave makes them: the four player
 * markers, the gem requirements, the cave time, the outer ring, the switch walls, and cells
 * holding no tile. One scan finds the marker and switch tiles, and its result, indexed by tile
 * code, feeds both the marker and the switch checks. The gem check compares against the stored
 * GemCount rather than a count of the cells, so that count must be current. Findings that point at
 * a cell carry true and its column and row.
 */
#include "core/cave_check.h"

#include <array>
#include <utility>

#include "core/cell_scan.h"

namespace cave {

namespace {

using Cells = CellPlaces;

// A tile whose cell a pair of position fields remembers.
struct Marker {
  TileCode tile;
  const char* what;
  // Member pointers let one CheckMarker read whichever pair of position fields a marker names.
  std::int32_t TACave::*x;
  std::int32_t TACave::*y;
  const char* fields;
};
constexpr std::array<Marker, 4> kMarkers = {{
    {kPlayer1Start, "player 1 start", &TACave::P1StartX, &TACave::P1StartY, "P1StartX/P1StartY"},
    {kPlayer2Start, "player 2 start", &TACave::P2StartX, &TACave::P2StartY, "P2StartX/P2StartY"},
    {kPlayer1Exit, "player 1 exit", &TACave::P1EndX, &TACave::P1EndY, "P1EndX/P1EndY"},
    {kPlayer2Exit, "player 2 exit", &TACave::P2EndX, &TACave::P2EndY, "P2EndX/P2EndY"},
}};

// Each switch-controlled wall and the switch that opens it.
struct SwitchPair {
  TileCode wall;
  TileCode button;
  int number;
};
constexpr std::array<SwitchPair, 3> kSwitches = {{{35, 34, 1}, {37, 36, 2}, {39, 38, 3}}};
// The range covers every wall and switch code in kSwitches, so FindTiles gathers all of them.
constexpr TileCode kFirstSwitchTile = 34;
constexpr TileCode kLastSwitchTile = 39;

std::string Counted(std::size_t n, const char* one, const char* many) {
  // Counted(1, "cell", "cells") gives "1 cell"; any other count, 0 included, takes the plural.
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Where the player, exit and switch tiles stand in the cave's rectangle, row by row.
std::array<Cells, kTileCount> FindTiles(const TACave& c) {
  std::array<bool, kTileCount> wanted{};
  for (int t = kPlayer1Exit; t <= kPlayer2Start; ++t) wanted[t] = true;
  for (int t = kFirstSwitchTile; t <= kLastSwitchTile; ++t) wanted[t] = true;
  return PlacesOfTiles(c, wanted);
}

// "(1, 1), (5, 5) and 3 more"
std::string CellList(const Cells& cells) {
  std::string out;
  for (std::size_t i = 0; i < cells.size() && i < kCellsNamed; ++i) {
    if (i) out += ", ";
    out += CellText(cells[i].first, cells[i].second);
  }
  // Beyond kCellsNamed cells, the rest are only counted, so a long list stays short.
  if (cells.size() > kCellsNamed)
    out += " and " + std::to_string(cells.size() - kCellsNamed) + " more";
  return out;
}

void CheckMarker(const TACave& c, const Marker& m, const Cells& cells, std::vector<Finding>& out) {
  const std::string tile = m.what + std::string(" (tile ") + std::to_string(m.tile) + ")";
  const int px = c.*m.x;
  const int py = c.*m.y;
  // No cell gives a missing-tile finding and more than one cell gives a repeated-tile finding.
  // Exactly one cell raises neither, which leaves only the position checks below.
  if (cells.empty()) {
    out.push_back({kFindingMissingTile, "no " + tile + " in the cave"});
  } else if (cells.size() > 1) {
    // The cell to look at first is one the position fields do not name.
    std::pair<int, int> stray = cells.front();
    // Takes the first cell other than the named one. With cells (1, 1) and (5, 5) and fields
    // naming (1, 1), the finding points at (5, 5).
    for (const auto& cell : cells) {
      if (cell != std::pair{px, py}) {
        stray = cell;
        break;
      }
    }
    out.push_back({kFindingRepeatedTile,
                   "the " + tile + " stands in " + std::to_string(cells.size()) + " cells, but " +
                       m.fields + " name only one: " + CellList(cells),
                   true, stray.first, stray.second});
  }
  // The bounds are checked first so that Cell is never read at a position outside the rectangle,
  // such as a negative one.
  if (px < 0 || py < 0 || px > c.MaxX || py > c.MaxY) {
    out.push_back({kFindingPositionOutside,
                   std::string(m.fields) + " name this cell, outside the cave (columns 0 to " +
                       std::to_string(c.MaxX) + ", rows 0 to " + std::to_string(c.MaxY) + ")",
                   true, px, py});
  } else if (c.Cell(px, py) != m.tile) {
    std::string text = std::string(m.fields) + " name this cell, but it holds " +
                       TileLabel(c.Cell(px, py)) + ", not the " + tile;
    // When the tile stands somewhere, the text also says where.
    if (!cells.empty()) text += ", which stands at " + CellList(cells);
    out.push_back({kFindingPositionMismatch, text, true, px, py});
  }
}

void CheckGems(const TACave& c, std::vector<Finding>& out) {
  const std::pair<int, std::int32_t> required[] = {{1, c.P1ReqDias}, {2, c.P2ReqDias}};
  for (const auto& [player, gems] : required) {
    // Each player is tested on its own, so both may be reported. With P1ReqDias 5 and GemCount 3,
    // the text says player 1 must collect 5 gems, but the cave holds only 3.
    if (gems > c.GemCount) {
      const std::string held = c.GemCount > 0 ? "only " + std::to_string(c.GemCount) : "none";
      out.push_back(
          {kFindingTooFewGems, "player " + std::to_string(player) + " must collect " +
                                   Counted(static_cast<std::size_t>(gems), "gem", "gems") +
                                   ", but the cave holds " + held});
    }
  }
}

void CheckBorder(const TACave& c, std::vector<Finding>& out) {
  const Cells open = RingCellsWithout(c, kIronWall);
  // A fully walled ring adds nothing. Otherwise one finding lists the first open cells with their
  // tiles and points at the first of them.
  if (open.empty()) return;
  std::string list;
  for (std::size_t i = 0; i < open.size() && i < kCellsNamed; ++i) {
    const auto [x, y] = open[i];
    list += (i ? ", " : "") + CellText(x, y) + " " + TileLabel(c.Cell(x, y));
  }
  if (open.size() > kCellsNamed)
    list += " and " + std::to_string(open.size() - kCellsNamed) + " more";
  out.push_back({kFindingOpenBorder,
                 Counted(open.size(), "cell", "cells") + " of the outer ring " +
                     (open.size() == 1 ? "is" : "are") + " not " + TileLabel(kIronWall) + ": " +
                     list,
                 true, open.front().first, open.front().second});
}

}  // namespace

std::string CellText(int x, int y) {
  return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

std::string TileLabel(TileCode code) {
  std::string out = "tile " + std::to_string(code);
  const std::string_view hint = TileHint(code);
  // TileLabel(7) is "tile 7", followed by TileHint's text in parentheses when it has any.
  if (!hint.empty()) out += " (" + std::string(hint) + ")";
  return out;
}

std::string DamagedRecordText(HeaderProblem problem) {
  // Any problem other than kBadMagic gets the text for a record that ends too soon.
  return problem == HeaderProblem::kBadMagic
             ? "the record does not begin with \"" + std::string(kRecordMagic) + "\""
             : "the record ends before its grid section";
}

namespace {

// Once for the cave, by the first such cell in row order: the only way to find them in a
// grid where they are all black.
void CheckNoTiles(const TACave& c, std::vector<Finding>& out) {
  const auto [count, first_x, first_y] = FindNoTileCells(c);
  if (count == 0) return;
  out.push_back({kFindingNoTile,
                 "holds " + Counted(count, "cell that is", "cells that are") +
                     " no tile, first at " + std::to_string(first_x) + ", " +
                     std::to_string(first_y) + " (" + std::to_string(c.Cell(first_x, first_y)) +
                     ")",
                 true, first_x, first_y});
}

}  // namespace

std::vector<Finding> CheckCave(const TACave& c) {
  std::vector<Finding> out;
  const auto where = FindTiles(c);
  for (const Marker& m : kMarkers) CheckMarker(c, m, where[m.tile], out);
  CheckGems(c, out);
  // Only a time of exactly 0 is reported; a negative time passes.
  if (c.CaveTime == 0) out.push_back({kFindingNoTime, "the cave time is 0"});
  CheckBorder(c, out);
  for (const SwitchPair& s : kSwitches) {
    const Cells& walls = where[s.wall];
    // A switch is reported only when its wall stands somewhere and the switch stands nowhere; a
    // switch without walls is not reported.
    if (walls.empty() || !where[s.button].empty()) continue;
    const std::string n = std::to_string(s.number);
    out.push_back({kFindingSwitchMissing,
                   "switch-controlled wall " + n + " (tile " + std::to_string(s.wall) +
                       ") stands in " + Counted(walls.size(), "cell", "cells") + ", but switch " +
                       n + " (tile " + std::to_string(s.button) + ") is nowhere in the cave",
                   true, walls.front().first, walls.front().second});
  }
  CheckNoTiles(c, out);
  return out;
}

}  // namespace cave
