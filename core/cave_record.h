// The cave record: the byte form of one cave, its writer and its reader.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/cave.h"
#include "core/ports.h"

namespace cave {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

inline constexpr std::string_view kRecordMagic = "QN2C:";
inline constexpr std::size_t kNameOffset = 9;
// Magic, four single bytes, the name terminator, eight positions and nine decimal triples.
inline constexpr std::size_t kHeaderBytesBesideName = 45;
inline constexpr std::size_t kMaxNameBytesRead = 51;
inline constexpr std::uint8_t kNameEnd = 255;
inline constexpr std::uint8_t kRunMarker = 254;
inline constexpr std::uint8_t kSkipByte = 255;
// The largest record: a 50-byte name and one byte for each of the 65536 cells.
inline constexpr std::size_t kMaxRecordSize = 65633;

// The fields a record carries before its grid section.
struct RecordHeader {
  std::uint8_t CounterMode = 0;
  std::uint8_t CaveKind = 0;
  std::uint8_t MaxX = 0;
  std::uint8_t MaxY = 0;
  std::string Name;
  bool name_terminated = true;  // false when 51 bytes passed without the byte 255
  // P1StartX, P1StartY, P1EndX, P1EndY, P2StartX, P2StartY, P2EndX, P2EndY
  std::array<std::uint8_t, 8> positions{};
  // P1ReqDias, P2ReqDias, CaveTime, GrowTime, Stoning, Delayer, ScorePerGem, LavaGrow, LavaEnd
  std::array<std::int32_t, 9> values{};
  std::size_t grid_offset = 0;  // where the grid section begins
};

enum class HeaderProblem { kNone, kBadMagic, kShortHeader };

// Reads the header of a record. Fails on a wrong magic (also a record shorter than the
// magic) and on a record that ends before its grid section.
std::optional<RecordHeader> ParseRecordHeader(ByteView record, HeaderProblem* problem = nullptr);

// The list text of a record: the name bytes from offset 9 up to the first 255, at most 51.
std::string RecordListText(ByteView record);

// Writes the decimal triple of a value the way the record holds it: three digit values,
// each kept to its low 8 bits.
std::array<std::uint8_t, 3> DecimalTriple(std::int32_t value);

// Writes the record of the cave into out (replacing what it held), trailing byte included.
// The name is written without any byte 255 and cut to 50 bytes, so the record reads back.
void WriteCaveRecord(const TACave& cave, Bytes& out, ProgressPort& progress);

enum class RecordRead { kRead, kDamaged };

// Reads one record into the cave. A damaged record (wrong magic, or a header that ends
// before the grid section) changes nothing. Otherwise the header fields and the cells the
// grid section holds are overwritten; the counts are not touched.
RecordRead ReadCaveRecord(ByteView record, TACave& cave, ProgressPort& progress);

// How a walk over a grid section ended.
struct GridWalk {
  std::size_t consumed = 0;  // bytes of the section the walk read
  bool cut_run = false;      // a run marker without its tile and count at the very end
};

// Walks run-length coded grid data: put(x, y, tile, token_offset) for every cell it holds,
// in scan order of a MaxX + 1 wide rectangle with the row counted modulo 256, and after each
// token tick(row of the next cell). The tokens are: 254, tile, count (a run); 255 (nothing);
// any other byte (one cell). Every tile and count byte stands bias above its value, taken
// modulo 256: 0 in a cave record, 32 in a version-1 file. Reads at least one token when there
// is one and goes on while two or more bytes remain, so on a well-formed record the trailing
// byte is left unread. Never reads past the data.
template <typename Put, typename Tick>
GridWalk WalkGridTokens(ByteView grid, std::uint8_t max_x, std::uint8_t bias, Put&& put,
                        Tick&& tick) {
  GridWalk walk;
  std::size_t& pos = walk.consumed;
  std::uint8_t x = 0;
  std::uint8_t y = 0;
  auto put_one = [&](std::uint8_t tile, std::size_t token) {
    put(x, y, tile, token);
    if (x == max_x) {
      x = 0;
      ++y;  // 8-bit: wraps from 255 to 0
    } else {
      ++x;
    }
  };
  auto value = [bias](std::uint8_t b) { return static_cast<std::uint8_t>(b - bias); };
  while (pos < grid.size()) {
    const std::size_t token = pos;
    const std::uint8_t b = grid[pos++];
    if (b == kRunMarker) {
      if (grid.size() - pos < 2) {
        walk.cut_run = true;
        break;
      }
      const std::uint8_t tile = value(grid[pos]);
      const std::uint8_t count = value(grid[pos + 1]);
      pos += 2;
      for (int i = 0; i < count; ++i) put_one(tile, token);
    } else if (b != kSkipByte) {
      put_one(value(b), token);
    }
    tick(y);
    if (grid.size() - pos < 2) break;
  }
  return walk;
}

// Walks the grid section of a cave record.
template <typename Put, typename Tick>
GridWalk WalkGridSection(ByteView grid, std::uint8_t max_x, Put&& put, Tick&& tick) {
  return WalkGridTokens(grid, max_x, 0, std::forward<Put>(put), std::forward<Tick>(tick));
}

}  // namespace cave
