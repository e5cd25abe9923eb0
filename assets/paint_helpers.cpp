/*
 * Building blocks for the tile painters: Blank gives the kTileSize square canvas, and the others
 * draw through a caller's QPainter. BevelBox, Arrow and Bricks save and restore the painter so
 * their pen, brush and antialiasing do not leak out. Smooth and DrawBomb leave the painter changed
 * for the caller. CornerMark writes pixels straight into the image through DrawGlyph.
 */
#include "assets/paint_helpers.h"

#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

#include "assets/pixel_font.h"
#include "assets/tile_pictures.h"

namespace cave::art {

QImage Blank(QColor fill) {
  // RGB32 has no alpha channel, so every pixel starts opaque in the fill colour.
  QImage image(kTileSize, kTileSize, QImage::Format_RGB32);
  image.fill(fill);
  return image;
}

void Smooth(QPainter& p) { p.setRenderHint(QPainter::Antialiasing, true); }

void BevelBox(QPainter& p, QRectF r, QColor fill, int edge) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  p.fillRect(r, fill);
  const QColor light = fill.lighter(150);
  const QColor dark = fill.darker(180);
  // Each pass draws one ring a pixel further in, so edge sets the bevel's width. For QRectF(3, 1,
  // 18, 23), right() is 21 and bottom() is 24. Dark lines follow light ones, so at the top-right
  // and bottom-left corners, where they meet, the dark wins.
  for (int i = 0; i < edge; ++i) {
    p.setPen(light);
    p.drawLine(QPointF(r.left() + i, r.top() + i), QPointF(r.right() - i, r.top() + i));
    p.drawLine(QPointF(r.left() + i, r.top() + i), QPointF(r.left() + i, r.bottom() - i));
    p.setPen(dark);
    p.drawLine(QPointF(r.left() + i, r.bottom() - i), QPointF(r.right() - i, r.bottom() - i));
    p.drawLine(QPointF(r.right() - i, r.top() + i), QPointF(r.right() - i, r.bottom() - i));
  }
  p.restore();
}

void Arrow(QPainter& p, QPointF from, QPointF to, QColor colour, double width) {
  p.save();
  Smooth(p);
  const QPointF d = to - from;
  const double length = std::hypot(d.x(), d.y());
  const QPointF unit = d / length;
  const QPointF normal(-unit.y(), unit.x());
  // The head is 2.2 times the line width long and twice that wide: width 2.5 gives a 5.5 px head
  // on an 11 px base. The shaft stops at the head's base with a flat cap, so no stroke shows past
  // the point.
  const double head = width * 2.2;
  const QPointF base = to - unit * head;
  p.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(from, base);
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPolygon(QPolygonF({to, base + normal * head, base - normal * head}));
  p.restore();
}

void Bricks(QPainter& p, QColor brick, QColor mortar) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  p.fillRect(0, 0, kTileSize, kTileSize, mortar);
  // Rows are 6 px apart and bricks are 11 x 5 placed every 12 px, leaving a pixel of mortar around
  // each; odd rows shift by 6. Starting at -12 + shift puts a part brick at the left edge: row 0
  // gets x -12, 0 and 12, row 1 gets -6, 6 and 18.
  for (int row = 0; row < 4; ++row) {
    const int y = row * 6;
    const int shift = (row % 2) ? 6 : 0;
    for (int x = -12 + shift; x < kTileSize; x += 12) {
      const QRect r(x, y, 11, 5);
      p.fillRect(r, brick);
      p.fillRect(QRect(r.left(), r.top(), r.width(), 1), brick.lighter(125));
    }
  }
  p.restore();
}

void DrawBomb(QPainter& p, QColor body, double radius) {
  Smooth(p);
  // The gradient's focus at (9, 11) sits up and left of the bomb's centre (12, 14), which puts the
  // highlight there.
  QRadialGradient shade(QPointF(10, 12), radius * 1.4, QPointF(9, 11));
  shade.setColorAt(0, body.lighter(260));
  shade.setColorAt(1, body);
  p.setPen(Qt::NoPen);
  p.setBrush(shade);
  p.drawEllipse(QPointF(12, 14), radius, radius);
  p.setPen(QPen(QColor(200, 170, 120), 1.5));
  p.drawLine(QPointF(15, 8), QPointF(18, 4));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 200, 40));
  p.drawEllipse(QPointF(19, 3.5), 2.2, 2.2);
  p.setBrush(QColor(255, 90, 20));
  p.drawEllipse(QPointF(19, 3.5), 1.0, 1.0);
}

void CornerMark(QImage& image, char glyph, QColor colour, int scale) {
  // Scale 1 places the glyph at (19, 18), filling x 19..21 and y 18..22 and leaving x 22 and y 23
  // for its halo inside the 24-pixel tile.
  DrawGlyph(image, glyph, kTileSize - 1 - GlyphWidth(scale) - 1, kTileSize - 1 - GlyphHeight(scale),
            colour, scale);
}

}  // namespace cave::art
