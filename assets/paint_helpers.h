// Small drawing helpers shared by the tile pictures.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>

namespace cave::art {

// A fresh 24 x 24 picture filled with one colour.
QImage Blank(QColor fill);

// A painter with antialiasing on.
void Smooth(QPainter& p);

// A raised box: fill with a light top-left edge and a dark bottom-right edge.
void BevelBox(QPainter& p, QRectF r, QColor fill, int edge = 2);

// A solid arrow from the centre of the picture pointing along (dx, dy), one of the four
// directions.
void Arrow(QPainter& p, QPointF from, QPointF to, QColor colour, double width = 3.0);

// A brick pattern over the whole picture.
void Bricks(QPainter& p, QColor brick, QColor mortar);

// A round bomb with a burning fuse, centred a little below the middle.
void DrawBomb(QPainter& p, QColor body, double radius);

// A number or sign in the corner of a tile: bottom-right at scale 1 unless told otherwise.
void CornerMark(QImage& image, char glyph, QColor colour, int scale = 1);

}  // namespace cave::art
