#include "core/grid_section.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "core/cell_transpose.h"

namespace cave {

namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
constexpr bool kWordScan = std::endian::native == std::endian::little;

std::uint64_t LoadWord(const std::uint8_t* p) {
  std::uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

// The high bit of every byte of w that is zero; the lowest one set marks the first zero.
std::uint64_t ZeroBytes(std::uint64_t w) { return (w - kOnes) & ~w & kHighs; }

// The first i >= from with s[i] == s[i + 1] == s[i + 2], or n when there is none.
std::size_t FindTriple(const std::uint8_t* s, std::size_t from, std::size_t n) {
  std::size_t i = from;
  if constexpr (kWordScan) {
    for (; i + 10 <= n; i += 8) {
      const std::uint64_t a = LoadWord(s + i);
      const std::uint64_t found = ZeroBytes((a ^ LoadWord(s + i + 1)) | (a ^ LoadWord(s + i + 2)));
      if (found != 0) return i + static_cast<std::size_t>(std::countr_zero(found) / 8);
    }
  }
  for (; i + 2 < n; ++i) {
    if (s[i] == s[i + 1] && s[i] == s[i + 2]) return i;
  }
  return n;
}

// The first i >= from whose byte is not the tile, or n.
std::size_t RunEnd(const std::uint8_t* s, std::size_t from, std::size_t n, std::uint8_t tile) {
  std::size_t i = from;
  if constexpr (kWordScan) {
    const std::uint64_t tiles = kOnes * tile;
    for (; i + 8 <= n; i += 8) {
      const std::uint64_t differ = LoadWord(s + i) ^ tiles;
      if (differ != 0) return i + static_cast<std::size_t>(std::countr_zero(differ) / 8);
    }
  }
  while (i < n && s[i] == tile) ++i;
  return i;
}

// The first i in [from, limit) whose byte is a run marker or a skip byte, or limit.
std::size_t FindMarker(const std::uint8_t* s, std::size_t from, std::size_t limit) {
  std::size_t i = from;
  if constexpr (kWordScan) {
    // A byte is 254 or 255 exactly when its complement has no bit but the lowest.
    constexpr std::uint64_t kUpperBits = 0xFEFEFEFEFEFEFEFEULL;
    for (; i + 8 <= limit; i += 8) {
      const std::uint64_t found = ZeroBytes(~LoadWord(s + i) & kUpperBits);
      if (found != 0) return i + static_cast<std::size_t>(std::countr_zero(found) / 8);
    }
  }
  for (; i < limit; ++i) {
    if (s[i] >= kRunMarker) return i;
  }
  return limit;
}

// Writes a run of n cells of tile p as the writer's rules have it: runs of 252 first, then
// the rest as one or two plain bytes or one more run.
std::uint8_t* EmitRun(std::uint8_t* out, std::uint8_t p, std::size_t n) {
  for (; n > 252; n -= 252) {
    *out++ = kRunMarker;
    *out++ = p;
    *out++ = 252;
  }
  if (n <= 2) {
    *out++ = p;
    if (n == 2) *out++ = p;
  } else {
    *out++ = kRunMarker;
    *out++ = p;
    *out++ = static_cast<std::uint8_t>(n);
  }
  return out;
}

// Where the reader puts cells: the next cell's column and row, the rows kept row by row.
// Cells go in scan order, past the rectangle's last row on below it (the row counted modulo
// 256) in its columns, so the cells put are always whole rows from the first on and the start
// of one more row; only those are turned back into the cave's columns (PutInto), and every
// other cell keeps what it held without ever being read.
class RowCursor {
 public:
  RowCursor(CellBlock& rows, std::uint8_t max_x, std::uint8_t max_y, ProgressPort& progress)
      : rows_(rows), width_(max_x + 1), max_y_(max_y), progress_(progress) {}

  // Turns the cells put into the cave's columns.
  void PutInto(CellBlock& columns) const {
    const int width = static_cast<int>(width_);
    if (rows_done_ >= kGridSide) {
      TransposeCellRect(rows_, columns, 0, width, 0, kGridSide);
      return;
    }
    TransposeCellRect(rows_, columns, 0, width, 0, rows_done_);
    TransposeCellRect(rows_, columns, 0, static_cast<int>(x_), rows_done_, rows_done_ + 1);
  }

  // Puts n cells of one tile.
  void Fill(std::uint8_t tile, std::size_t n) {
    while (n > 0) {
      const std::size_t m = std::min(n, width_ - x_);
      std::memset(Next(), tile, m);
      Advance(m);
      n -= m;
    }
  }

  // Puts one cell for each byte, each byte its own token: the row is reported after each.
  void Copy(const std::uint8_t* tiles, std::size_t n) {
    while (n > 0) {
      const std::size_t m = std::min(n, width_ - x_);
      std::memcpy(Next(), tiles, m);
      if (m > 1) Report();  // after the tokens before the last of this stretch
      Advance(m);
      Report();
      tiles += m;
      n -= m;
    }
  }

  // Reports the row of the next cell, unless it is the one reported last. Once the whole
  // rectangle is filled, that is its last row, so a finished read shows a full gauge, also
  // when a cave of 256 rows has taken its row number round to 0.
  void Report() {
    const int row = filled_ ? max_y_ : std::min(y_, max_y_);
    if (row == last_reported_) return;
    last_reported_ = row;
    progress_.SetProgressValue(row);
  }

 private:
  std::uint8_t* Next() { return rows_.data() + static_cast<std::size_t>(y_) * kGridSide + x_; }
  void Advance(std::size_t m) {
    x_ += m;
    if (x_ == width_) {
      x_ = 0;
      if (y_ == max_y_) filled_ = true;
      ++y_;  // 8-bit: wraps from 255 to 0
      if (rows_done_ < kGridSide) ++rows_done_;
    }
  }

  CellBlock& rows_;
  std::size_t width_;
  std::uint8_t max_y_;
  ProgressPort& progress_;
  std::size_t x_ = 0;
  std::uint8_t y_ = 0;
  int last_reported_ = -1;
  bool filled_ = false;
  int rows_done_ = 0;  // whole rows put, at most 256: then every row has been
};

}  // namespace

std::uint8_t* WriteGridSection(const TACave& cave, std::uint8_t* out) {
  // On the stack: fresh heap memory for each cave would cost more than the cells.
  CellBlock rows;
  TransposeCellRect(cave.Cells, rows, 0, cave.Rows(), 0, cave.Columns());
  // The rectangle's rows one after another, in scan order.
  const std::size_t width = cave.Columns();
  const std::size_t n = width * static_cast<std::size_t>(cave.Rows());
  std::uint8_t* s = rows.data();
  if (width < kGridSide) {
    for (int y = 1; y <= cave.MaxY; ++y) std::memmove(s + y * width, s + y * kGridSide, width);
  }
  // The pending run starts as one cell of 255 that stands in no cell; cells of 255 at the
  // very start join it.
  std::size_t i = 0;
  while (i < n && s[i] == kSkipByte) ++i;
  out = EmitRun(out, kSkipByte, i + 1);
  // Stretches without three equal cells in a row are written as they are: the rules write
  // a single cell and a pair of cells as plain bytes.
  while (i < n) {
    const std::size_t run = FindTriple(s, i, n);
    if (run - i <= 2) {
      for (std::size_t k = i; k < run; ++k) *out++ = s[k];
    } else {
      std::memcpy(out, s + i, run - i);
      out += run - i;
    }
    if (run == n) break;
    const std::uint8_t tile = s[run];
    const std::size_t end = RunEnd(s, run + 3, n, tile);
    out = EmitRun(out, tile, end - run);
    i = end;
  }
  return out;
}

void ReadGridSection(ByteView grid, TACave& cave, ProgressPort& progress) {
  CellBlock rows;  // on the stack, as for the writer
  RowCursor cursor(rows, cave.MaxX, cave.MaxY, progress);
  const std::uint8_t* bytes = grid.data();
  const std::size_t size = grid.size();
  std::size_t pos = 0;
  // A token is read at the start and then only while two or more bytes remain, so the
  // trailing byte of a well-formed record is left unread.
  while (pos < size) {
    const std::uint8_t b = bytes[pos];
    if (b < kRunMarker) {
      const std::size_t limit = std::max(pos + 1, size - 1);
      const std::size_t end = FindMarker(bytes, pos, limit);
      cursor.Copy(bytes + pos, end - pos);
      pos = end;
    } else if (b == kRunMarker) {
      ++pos;
      if (size - pos < 2) break;  // a run cut off by the end puts nothing
      cursor.Fill(bytes[pos], bytes[pos + 1]);
      pos += 2;
      cursor.Report();
    } else {
      ++pos;
      cursor.Report();
    }
    if (size - pos < 2) break;
  }
  // Cells the section does not reach keep what they held.
  cursor.PutInto(cave.Cells);
}

}  // namespace cave
