/*
 * Draws a built-in 3 x 5 bitmap font pixel by pixel into a QImage. DrawGlyph looks the character
 * up in a small table, optionally blackens the cells around its lit ones, then fills each lit cell
 * as a scale x scale square. A character missing from the table draws nothing.
 */
#include "assets/pixel_font.h"

#include <array>
#include <cstdint>

namespace cave::art {

namespace {

// Each glyph is five rows of three bits, the high bit on the left.
struct Glyph {
  char c;
  // Bit 2 of each row is the left column: '1' has rows 2, 6, 2, 2, 7, so its top row lights only
  // the middle column.
  std::array<std::uint8_t, 5> rows;
};

constexpr Glyph kGlyphs[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 3, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 2, 2}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'+', {0, 2, 7, 2, 0}}, {'-', {0, 0, 7, 0, 0}},
    {'A', {2, 5, 7, 5, 5}}, {'G', {7, 4, 5, 5, 7}}, {'H', {5, 5, 7, 5, 5}}, {'R', {6, 5, 6, 5, 5}},
    {'K', {5, 5, 6, 5, 5}}, {'X', {5, 5, 2, 5, 5}},
};

const Glyph* Find(char c) {
  for (const Glyph& g : kGlyphs) {
    if (g.c == c) return &g;
  }
  return nullptr;
}

// Pixels outside the image are skipped, so a glyph near an edge is clipped.
void Fill(QImage& image, int x, int y, int size, QColor colour) {
  for (int dy = 0; dy < size; ++dy) {
    for (int dx = 0; dx < size; ++dx) {
      if (image.valid(x + dx, y + dy)) image.setPixelColor(x + dx, y + dy, colour);
    }
  }
}

}  // namespace

void DrawGlyph(QImage& image, char glyph, int x, int y, QColor colour, int scale, bool halo) {
  const Glyph* g = Find(glyph);
  if (!g) return;
  auto on = [&](int col, int row) {
    // Cells outside the 3 x 5 grid count as unlit, which lets the halo test neighbours past the
    // glyph's edge.
    return row >= 0 && row < 5 && col >= 0 && col < 3 && ((g->rows[row] >> (2 - col)) & 1);
  };
  if (halo) {
    // The halo scans one cell beyond each side and blackens each unlit cell that touches a lit
    // one, diagonals included. It runs before the glyph is filled, so it never covers a lit cell.
    for (int row = -1; row <= 5; ++row) {
      for (int col = -1; col <= 3; ++col) {
        bool near = false;
        for (int dr = -1; dr <= 1; ++dr) {
          for (int dc = -1; dc <= 1; ++dc) near = near || on(col + dc, row + dr);
        }
        if (near && !on(col, row)) Fill(image, x + col * scale, y + row * scale, scale, Qt::black);
      }
    }
  }
  for (int row = 0; row < 5; ++row) {
    for (int col = 0; col < 3; ++col) {
      if (on(col, row)) Fill(image, x + col * scale, y + row * scale, scale, colour);
    }
  }
}

}  // namespace cave::art
