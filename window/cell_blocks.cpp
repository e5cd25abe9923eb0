/*
 * Paints pixel rows from rows of cell colours, with each cell drawn as a solid run of `scale`
 * pixels, for WriteCellBlocks in the header.
 */
#include "window/cell_blocks.h"

namespace cave {

namespace {

// Writes three stretches: the cut cell at `left` until x reaches a cell boundary, then whole cells
// of Scale pixels each, then the cut cell before `right`. With Scale 3, left 4 and right 11,
// pixels 4–5 take cell 1, pixels 6–8 take cell 2, and pixels 9–10 take cell 3.
template <int Scale>
void WriteRow(std::uint32_t* line, const std::uint32_t* cells, int left, int right) {
  int x = left;
  int cell = left / Scale;
  for (; x < right && x % Scale != 0; ++x) line[x] = cells[cell];
  cell = x / Scale;
  for (; x + Scale <= right; x += Scale, ++cell) {
    const std::uint32_t colour = cells[cell];
    for (int k = 0; k < Scale; ++k) line[x + k] = colour;
  }
  for (; x < right; ++x) line[x] = cells[cell];
}

}  // namespace

void WriteCellRow(std::uint32_t* line, const std::uint32_t* cells, int scale, int left, int right) {
  // Common scales get a fixed-width inner loop; any other scale divides once per pixel.
  switch (scale) {
    case 1:
      WriteRow<1>(line, cells, left, right);
      break;
    case 2:
      WriteRow<2>(line, cells, left, right);
      break;
    case 3:
      WriteRow<3>(line, cells, left, right);
      break;
    case 4:
      WriteRow<4>(line, cells, left, right);
      break;
    case 6:
      WriteRow<6>(line, cells, left, right);
      break;
    default:
      for (int x = left; x < right; ++x) line[x] = cells[x / scale];
  }
}

}  // namespace cave
