// Tiles 0..19: the cave's matter and its creatures.
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

#include "assets/paint_helpers.h"
#include "assets/pixel_font.h"
#include "assets/tile_pictures.h"

namespace cave::art::detail {

namespace {

QImage Space() {
  QImage img = Blank(QColor(12, 12, 24));
  // Five fixed pixels in dim blue give the empty space a few faint points.
  for (auto [x, y] : {std::pair{5, 7}, {17, 3}, {11, 15}, {20, 19}, {3, 20}}) {
    img.setPixelColor(x, y, QColor(40, 40, 70));
  }
  return img;
}

QImage Ground() {
  QImage img = Blank(QColor(120, 78, 40));
  QPainter p(&img);
  const QColor speck(84, 52, 24);
  const QColor light(156, 110, 62);
  // Positions are scattered by arithmetic, without random numbers: i = 0 gives (3, 5) and i = 1
  // gives (10, 16). Taking both mod 23 keeps each 2 x 1 speck inside the tile. Every third speck
  // (i = 0, 3, 6 ...) is light and the rest dark.
  for (int i = 0; i < 28; ++i) {
    const int x = (i * 7 + 3) % 23;
    const int y = (i * 11 + 5) % 23;
    p.fillRect(x, y, 2, 1, (i % 3) ? speck : light);
  }
  return img;
}

QImage IronWall() {
  QImage img = Blank(Qt::black);
  QPainter p(&img);
  BevelBox(p, QRectF(0, 0, 24, 24), QColor(130, 138, 150), 3);
  Smooth(p);
  p.setPen(Qt::NoPen);
  // Each rivet is a dark disc shifted half a pixel down and right as a shadow, with a small bright
  // dot on the rivet's centre.
  for (auto [x, y] : {std::pair{5, 5}, {18, 5}, {5, 18}, {18, 18}}) {
    p.setBrush(QColor(70, 74, 82));
    p.drawEllipse(QPointF(x + 0.5, y + 0.5), 2, 2);
    p.setBrush(QColor(210, 215, 225));
    p.drawEllipse(QPointF(x, y), 0.8, 0.8);
  }
  return img;
}

QImage BrickWall() {
  QImage img = Blank(Qt::black);
  QPainter p(&img);
  Bricks(p, QColor(170, 60, 40), QColor(90, 80, 70));
  return img;
}

QImage Exchanger() {
  QImage img = Blank(Qt::black);
  QPainter p(&img);
  BevelBox(p, QRectF(0, 0, 24, 24), QColor(110, 50, 150));
  // Two arrows point opposite ways, yellow to the right above and cyan to the left below.
  Arrow(p, QPointF(4, 8), QPointF(20, 8), QColor(255, 230, 90), 2.5);
  Arrow(p, QPointF(20, 16), QPointF(4, 16), QColor(120, 240, 255), 2.5);
  return img;
}

QImage Bomb() {
  QImage img = Blank(QColor(12, 12, 24));
  QPainter p(&img);
  // The plain bomb has a dark body of radius 7.5.
  DrawBomb(p, QColor(30, 30, 36), 7.5);
  return img;
}

QImage Gem() {
  QImage img = Blank(QColor(12, 12, 24));
  QPainter p(&img);
  Smooth(p);
  // The outline pentagon runs from the table corners tl and tr out to left, right and bottom. The
  // lighter table tl-tr-mr-ml and the darker lower facet ml-mr-bottom are drawn over it, then a
  // white glint.
  const QPointF left(3, 9), right(21, 9), bottom(12, 22);
  const QPointF tl(8, 3.5), tr(16, 3.5), ml(9, 9), mr(15, 9);
  p.setPen(QPen(QColor(200, 255, 255), 0.8));
  p.setBrush(QColor(40, 200, 230));
  p.drawPolygon(QPolygonF({tl, tr, right, bottom, left}));
  p.setBrush(QColor(150, 245, 255));
  p.drawPolygon(QPolygonF({tl, tr, mr, ml}));
  p.setBrush(QColor(20, 140, 190));
  p.drawPolygon(QPolygonF({ml, mr, bottom}));
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(10, 5.5), 1.2, 1.2);
  return img;
}

QImage Stone() {
  QImage img = Blank(QColor(12, 12, 24));
  QPainter p(&img);
  Smooth(p);
  // The focus (8, 8), up and left of the gradient centre, puts the light on the stone's upper
  // left.
  QRadialGradient shade(QPointF(9, 9), 14, QPointF(8, 8));
  shade.setColorAt(0, QColor(200, 195, 185));
  shade.setColorAt(1, QColor(95, 90, 82));
  p.setPen(QPen(QColor(60, 56, 50), 1));
  p.setBrush(shade);
  p.drawPolygon(QPolygonF({QPointF(6, 3), QPointF(17, 2), QPointF(22, 9), QPointF(21, 18),
                           QPointF(14, 22), QPointF(5, 21), QPointF(2, 12)}));
  p.setPen(QPen(QColor(80, 76, 70), 1));
  p.drawLine(QPointF(10, 14), QPointF(15, 17));
  return img;
}

QImage Delayer() {
  QImage img = Blank(QColor(40, 30, 10));
  QPainter p(&img);
  Smooth(p);
  p.setPen(QPen(QColor(150, 100, 40), 2));
  p.drawLine(QPointF(5, 3), QPointF(19, 3));
  p.drawLine(QPointF(5, 21), QPointF(19, 21));
  p.setPen(QPen(QColor(230, 210, 160), 1));
  p.setBrush(QColor(120, 160, 200, 120));
  // Six points crossing at (12, 12) form the hourglass's two half-transparent glass triangles. The
  // yellow sand triangles are drawn over them, one at the top and one at the bottom.
  p.drawPolygon(QPolygonF({QPointF(7, 4), QPointF(17, 4), QPointF(12, 12), QPointF(17, 20),
                           QPointF(7, 20), QPointF(12, 12)}));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 210, 60));
  p.drawPolygon(QPolygonF({QPointF(9, 6), QPointF(15, 6), QPointF(12, 10)}));
  p.drawPolygon(QPolygonF({QPointF(8.5, 19.5), QPointF(15.5, 19.5), QPointF(12, 15)}));
  return img;
}

QImage Destructor() {
  QImage img = Blank(QColor(50, 0, 0));
  QPainter p(&img);
  Smooth(p);
  QPolygonF star;
  // Sixteen points at 22.5-degree steps alternate radius 11 and 4.5 to give an eight-pointed star;
  // i = 1, at pi/8, is the first inner point.
  for (int i = 0; i < 16; ++i) {
    const double a = i * M_PI / 8;
    const double r = (i % 2) ? 4.5 : 11.0;
    star << QPointF(12 + r * std::cos(a), 12 + r * std::sin(a));
  }
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 120, 0));
  p.drawPolygon(star);
  p.setBrush(QColor(255, 240, 80));
  p.drawEllipse(QPointF(12, 12), 4, 4);
  p.setPen(QPen(QColor(180, 0, 0), 2.5));
  p.drawLine(QPointF(8, 8), QPointF(16, 16));
  p.drawLine(QPointF(16, 8), QPointF(8, 16));
  return img;
}

// The four skulls and the four ghosts differ in colour and carry their number 1..4.
const QColor kKinColours[4] = {QColor(235, 235, 225), QColor(255, 210, 60), QColor(255, 110, 90),
                               QColor(120, 230, 110)};

// The skull is drawn in colour which with eye sockets, nose and teeth, and the digit '1' + which
// sits at the bottom right; code 12 gives which 2 and '3'.
QImage Skull(int which) {
  QImage img = Blank(QColor(12, 12, 24));
  {
    QPainter p(&img);
    Smooth(p);
    const QColor bone = kKinColours[which];
    p.setPen(Qt::NoPen);
    p.setBrush(bone);
    p.drawEllipse(QRectF(3, 1, 16, 15));
    p.drawRoundedRect(QRectF(6, 12, 10, 7), 2, 2);
    p.setBrush(Qt::black);
    p.drawEllipse(QRectF(5.5, 6, 4.5, 5));
    p.drawEllipse(QRectF(12, 6, 4.5, 5));
    p.drawPolygon(QPolygonF({QPointF(11, 11), QPointF(9.5, 14), QPointF(12.5, 14)}));
    p.setPen(QPen(Qt::black, 1));
    // x = 8, 10, 12 and 14 give four tooth lines on the jaw.
    for (double x = 8; x <= 14; x += 2) p.drawLine(QPointF(x, 16), QPointF(x, 19));
  }
  // At scale 1 and (19, 17) the digit covers x 19..21 and y 17..21, with its halo reaching x 22
  // and y 22.
  DrawGlyph(img, static_cast<char>('1' + which), 19, 17, kKinColours[which]);
  return img;
}

QImage Ghost(int which) {
  QImage img = Blank(QColor(12, 12, 24));
  {
    QPainter p(&img);
    Smooth(p);
    const QColor sheet = kKinColours[which];
    QPainterPath body;
    // The body starts at the bottom left and rises to y 10. arcTo then starts at the circle's
    // 180-degree point and sweeps -180 over the top to its right side (18, 9.5). The line pieces
    // zigzag back along the hem between y 21 and 18, and closeSubpath returns to (3, 21).
    body.moveTo(3, 21);
    body.lineTo(3, 10);
    body.arcTo(QRectF(3, 2, 15, 15), 180, -180);
    body.lineTo(18, 21);
    body.lineTo(15.5, 18);
    body.lineTo(13, 21);
    body.lineTo(10.5, 18);
    body.lineTo(8, 21);
    body.lineTo(5.5, 18);
    body.closeSubpath();
    // The outline is lighter and the fill darker than the ghost's colour.
    p.setPen(QPen(sheet.lighter(130), 1));
    p.setBrush(sheet.darker(115));
    p.drawPath(body);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(6, 7, 4, 5));
    p.drawEllipse(QRectF(11, 7, 4, 5));
    p.setBrush(QColor(20, 20, 120));
    p.drawEllipse(QRectF(7.5, 9, 2, 2.5));
    p.drawEllipse(QRectF(12.5, 9, 2, 2.5));
  }
  DrawGlyph(img, static_cast<char>('1' + which), 19, 17, kKinColours[which]);
  return img;
}

QImage GrowingWall(bool to_left) {
  QImage img = Blank(Qt::black);
  QPainter p(&img);
  Bricks(p, QColor(60, 130, 60), QColor(30, 60, 30));
  // A half-transparent black band across the middle darkens the bricks behind the arrow.
  p.fillRect(QRectF(0, 8, 24, 8), QColor(0, 0, 0, 150));
  const QColor arrow(255, 255, 120);
  // Code 18 draws the arrow pointing left, 19 pointing right.
  if (to_left) {
    Arrow(p, QPointF(21, 12), QPointF(2, 12), arrow, 3);
  } else {
    Arrow(p, QPointF(3, 12), QPointF(22, 12), arrow, 3);
  }
  return img;
}

}  // namespace

QImage ScenicTile(int code) {
  switch (code) {
    case 0:
      return Space();
    case 1:
      return Ground();
    case 2:
      return IronWall();
    case 3:
      return BrickWall();
    case 4:
      return Exchanger();
    case 5:
      return Bomb();
    case 6:
      return Gem();
    case 7:
      return Stone();
    case 8:
      return Delayer();
    case 9:
      return Destructor();
    case 10:
    case 11:
    case 12:
    case 13:
      return Skull(code - 10);
    case 14:
    case 15:
    case 16:
    case 17:
      return Ghost(code - 14);
    case 18:
      return GrowingWall(true);
    case 19:
      return GrowingWall(false);
    default:
      return {};
  }
}

}  // namespace cave::art::detail
