// The one cave held in memory (TACave) and the operations that reset, wall in and count it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/ports.h"
#include "core/tile_codes.h"

namespace cave {

inline constexpr int kGridSide = 256;
inline constexpr int kGridCells = kGridSide * kGridSide;
inline constexpr std::size_t kMaxNameLength = 50;

struct TACave {
  // Always the full 256 x 256 grid, column by column: cell (x, y) is element x * 256 + y.
  // Cells outside the cave's rectangle keep what they last held.
  std::array<TileCode, kGridCells> Cells{};
  std::string Name;       // one byte per character, Latin-1
  std::uint8_t MaxX = 0;  // highest column index
  std::uint8_t MaxY = 0;  // highest row index
  std::int32_t P1ReqDias = 0;
  std::int32_t P2ReqDias = 0;
  std::int32_t P1StartX = 0;
  std::int32_t P1StartY = 0;
  std::int32_t P1EndX = 0;
  std::int32_t P1EndY = 0;
  std::int32_t P2StartX = 0;
  std::int32_t P2StartY = 0;
  std::int32_t P2EndX = 0;
  std::int32_t P2EndY = 0;
  std::int32_t CaveTime = 0;
  std::int32_t GrowTime = 0;
  std::int32_t Stoning = 0;
  std::int32_t Delayer = 0;
  std::int32_t ScorePerGem = 0;
  std::uint8_t CounterMode = 0;  // 0 Independent, 1 Generic
  std::uint8_t CaveKind = 0;     // 0 Normal, 1 BonusLife, 2 Survivor
  std::int32_t LavaGrow = 0;
  std::int32_t LavaEnd = 0;
  std::int32_t StoneCount = 0;
  std::int32_t GemCount = 0;
  std::int32_t SkullCount = 0;
  std::int32_t GhostCount = 0;

  TileCode& Cell(int x, int y) { return Cells[static_cast<std::size_t>(x * kGridSide + y)]; }
  TileCode Cell(int x, int y) const { return Cells[static_cast<std::size_t>(x * kGridSide + y)]; }
  int Columns() const { return MaxX + 1; }
  int Rows() const { return MaxY + 1; }

  // Field for field and cell for cell, the cells outside the rectangle included.
  friend bool operator==(const TACave&, const TACave&) = default;
};

// The eight position fields in the order the record keeps them, as pointers into the cave.
template <typename Cave>
auto PositionFields(Cave& c) {
  return std::array{&c.P1StartX, &c.P1StartY, &c.P1EndX, &c.P1EndY,
                    &c.P2StartX, &c.P2StartY, &c.P2EndX, &c.P2EndY};
}
inline constexpr std::array<const char*, 8> kPositionFieldNames = {
    "P1StartX", "P1StartY", "P1EndX", "P1EndY", "P2StartX", "P2StartY", "P2EndX", "P2EndY"};

// The nine number fields in the order the record keeps them.
template <typename Cave>
auto ValueFields(Cave& c) {
  return std::array{&c.P1ReqDias, &c.P2ReqDias,   &c.CaveTime, &c.GrowTime, &c.Stoning,
                    &c.Delayer,   &c.ScorePerGem, &c.LavaGrow, &c.LavaEnd};
}
inline constexpr std::array<const char*, 9> kValueFieldNames = {
    "P1ReqDias", "P2ReqDias",   "CaveTime", "GrowTime", "Stoning",
    "Delayer",   "ScorePerGem", "LavaGrow", "LavaEnd"};

// The counter mode and the cave kind as two groups of choices show them:
// none for a value that names no choice (a counter mode over 1, a kind over 2).
struct CaveModes {
  std::optional<std::uint8_t> counter_mode;
  std::optional<std::uint8_t> cave_kind;
  friend bool operator==(const CaveModes&, const CaveModes&) = default;
};

CaveModes ModesOf(const TACave& cave);
// Writes each mode given into the cave; a mode not given leaves its field as it was.
void PutModes(TACave& cave, const CaveModes& modes);

// Makes the cave the default cave: 256 x 256, iron wall around space, "Default".
// The end positions become 0 too, so a new cave never carries the exits of the cave before it.
// Tells the grid its new size; does not repaint.
void CreateDefaultCave(TACave& cave, GridPort& grid);

// Sets the four tile counts from the cells of the cave's rectangle.
void RecountTiles(TACave& cave);

// The count a tile adds to, or nullptr for a tile that counts nowhere.
std::int32_t* CountOf(TACave& cave, TileCode code);

}  // namespace cave
