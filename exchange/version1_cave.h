// Caves of the game's first version: reading their file and turning them into caves of ours.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/cave.h"
#include "core/cave_record.h"
#include "core/ports.h"

namespace cave {

inline constexpr const char* kNotVersion1Message = "It is not a Quarrion 1 cave!";

// The values a version-1 file carries, before any tile is translated.
struct Version1Cave {
  std::uint8_t CounterMode = 0;
  std::int32_t ScorePerGem = 0;
  std::string Name;
  std::uint8_t MaxX = 0;
  std::uint8_t MaxY = 0;
  std::int32_t CaveTime = 0;
  std::int32_t Delayer = 0;
  std::int32_t Stoning = 0;
  std::int32_t GrowTime = 0;
  std::int32_t P1ReqDias = 0;
  std::int32_t P2ReqDias = 0;
  // P1StartX, P1StartY, P1EndX, P1EndY, P2StartX, P2StartY, P2EndX, P2EndY
  std::array<std::int32_t, 8> positions{};
  Bytes grid;  // the grid data, from after the header to the end of the file
};

enum class Version1Problem { kNone, kNotVersion1, kTruncated };

struct Version1Parse {
  Version1Cave cave;
  Version1Problem problem = Version1Problem::kNone;
  std::size_t offset = 0;  // where the file went wrong
  std::string detail;      // what went wrong, for a batch tool's report
};

// How many bytes at the start of a file tell a version-1 cave.
inline constexpr std::size_t kVersion1SignatureSize = 2;

// True when the first two bytes are "0" or "1", then "A" or "B".
bool LooksLikeVersion1(ByteView file);

// Reads the header of a version-1 file. Fails on wrong first bytes and on a file that ends
// before its name's carriage return or before the fixed fields after it; grid data may be
// empty or short.
Version1Parse ParseVersion1Cave(ByteView file);

// The tile of ours for a version-1 code; codes that name no tile of ours become Space.
TileCode TranslateVersion1Code(std::uint8_t code);

// Walks version-1 grid data: put(x, y, code, token_offset) for each cell with its version-1
// code (before translation), tick(row) after each token. Its tokens are those of a cave
// record with every code and count stored 32 above its value.
template <typename Put, typename Tick>
GridWalk WalkVersion1Grid(ByteView grid, std::uint8_t max_x, Put&& put, Tick&& tick) {
  return WalkGridTokens(grid, max_x, 32, std::forward<Put>(put), std::forward<Tick>(tick));
}

// Fills the cave, which the caller has made the default cave, from a version-1 cave: the
// cave kind becomes Normal, the header fields are taken, the grid data is read from cell
// (0, 0) on, the cells of the rectangle are translated and the tiles counted.
void FillFromVersion1(const Version1Cave& v1, TACave& cave, ProgressPort& progress);

}  // namespace cave
