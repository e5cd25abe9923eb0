// Cells drawn as solid blocks of one colour, written straight into a 32-bit picture: the
// overview's cells and the grid's when it is zoomed far out. A million pixels written this
// way take about half the time the painter's own scaling takes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace cave {

// One row of pixels from a row of cells, each cell `scale` pixels wide: pixel x of the line
// takes the colour of cell x / scale, for x from left up to right; the cells cut at either
// end are written in part.
void WriteCellRow(std::uint32_t* line, const std::uint32_t* cells, int scale, int left, int right);

// A block of rows: pixel (x, y), counted from `origin`, takes the colour of cell x / scale of
// cell row y / scale, for x in [left, right) and y in [top, bottom). row_colours(r) gives
// cell row r's colours, cell 0 first; each cell row is asked for once and its other pixel
// rows are copies of its first.
template <class RowColours>
void WriteCellBlocks(std::uint32_t* origin, std::ptrdiff_t stride, int scale, int left, int top,
                     int right, int bottom, RowColours&& row_colours) {
  if (scale < 1 || left >= right) return;
  const auto row_bytes = static_cast<std::size_t>(right - left) * sizeof(std::uint32_t);
  const std::uint32_t* done_row = nullptr;
  int done_cell_row = -1;
  for (int y = top; y < bottom; ++y) {
    std::uint32_t* line = origin + y * stride;
    const int cell_row = y / scale;
    if (cell_row == done_cell_row) {
      std::memcpy(line + left, done_row + left, row_bytes);
      continue;
    }
    WriteCellRow(line, row_colours(cell_row), scale, left, right);
    done_row = line;
    done_cell_row = cell_row;
  }
}

}  // namespace cave
