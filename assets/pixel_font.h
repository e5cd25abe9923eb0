// A tiny pixel font for the digits and signs the tile pictures carry, so the pictures look
// the same on every machine, whatever fonts it has.
#pragma once

#include <QColor>
#include <QImage>

namespace cave::art {

// Draws one glyph (0-9, A-Z subset, + and -) of 3 x 5 pixels, each pixel scale x scale,
// with its top-left corner at (x, y). A dark one-pixel halo keeps it readable on any tile.
void DrawGlyph(QImage& image, char glyph, int x, int y, QColor colour, int scale = 1,
               bool halo = true);

// The width in pixels of a glyph drawn at this scale.
constexpr int GlyphWidth(int scale) { return 3 * scale; }
constexpr int GlyphHeight(int scale) { return 5 * scale; }

}  // namespace cave::art
