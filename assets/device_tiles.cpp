// Tiles 20..45, the players' tiles and the cave's machines, and the selection tool.
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

#include "assets/paint_helpers.h"
#include "assets/pixel_font.h"
#include "assets/tile_pictures.h"

namespace cave::art::detail {

namespace {

// Floor colour most device tiles start from through Blank; it has the same values as the
// empty-space tile in scenic_tiles.cpp, so these devices sit on the same background.
const QColor kFloor(12, 12, 24);
// Indexed by player 0 or 1; a player's exit and figure use the same colour, and the digit drawn on
// each is '1' + index.
const QColor kPlayerColours[2] = {QColor(70, 140, 255), QColor(255, 80, 80)};
// Switch 1, 2 and 3 and the walls they control share a colour.
const QColor kSwitchColours[3] = {QColor(230, 60, 60), QColor(60, 200, 80), QColor(70, 120, 255)};

// Door in a brown bevelled frame with a rim in the player's colour, a black opening, a yellow knob
// and the player's digit; player 1 gives a red rim and '2'.
QImage Exit(int player) {
  QImage img = Blank(kFloor);
  {
    // The painter lives in this inner scope so it has finished with the image before DrawGlyph
    // sets pixels on it directly; the digit then lies over the painted door.
    QPainter p(&img);
    BevelBox(p, QRectF(3, 1, 18, 23), QColor(110, 80, 50), 2);
    p.fillRect(QRectF(6, 4, 12, 20), kPlayerColours[player].darker(160));
    // Inset by one pixel on the top, left and right only, so a one-pixel rim of the player's
    // colour stays on three sides and the black opening reaches the bottom.
    p.fillRect(QRectF(6, 4, 12, 20).adjusted(1, 1, -1, 0), QColor(10, 10, 10));
    Smooth(p);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 220, 80));
    p.drawEllipse(QPointF(16, 14), 1.2, 1.2);
  }
  // Scale 2 makes the digit 6 x 10 pixels at (8, 8), inside the black opening.
  DrawGlyph(img, static_cast<char>('1' + player), 8, 8, kPlayerColours[player], 2);
  return img;
}

QImage Player(int player) {
  QImage img = Blank(kFloor);
  {
    QPainter p(&img);
    Smooth(p);
    const QColor suit = kPlayerColours[player];
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 210, 170));
    p.drawEllipse(QPointF(9, 5), 3.5, 3.5);
    p.setBrush(suit);
    p.drawRoundedRect(QRectF(5, 9, 8, 8), 2, 2);
    // Round caps on the 2.5-wide strokes give the legs and arms rounded ends.
    p.setPen(QPen(suit, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(7, 17), QPointF(5.5, 22));
    p.drawLine(QPointF(11, 17), QPointF(12.5, 22));
    p.drawLine(QPointF(5, 11), QPointF(2.5, 15));
    p.drawLine(QPointF(13, 11), QPointF(15.5, 15));
  }
  // At (16, 2) and scale 2 the digit takes x 16..21 and y 2..11, beside the head, which spans x
  // 5.5..12.5.
  DrawGlyph(img, static_cast<char>('1' + player), 16, 2, QColor(255, 255, 255), 2);
  return img;
}

QImage Laser(bool to_right) {
  QImage img = Blank(kFloor);
  QPainter p(&img);
  // The body sits on the side the beam leaves from: x 1..11 when firing right, 13..23 when firing
  // left. The red nozzle square overlaps the body's inner edge at x 9..13 or 11..15.
  const double body_x = to_right ? 1 : 13;
  BevelBox(p, QRectF(body_x, 6, 10, 12), QColor(120, 120, 140), 2);
  p.fillRect(QRectF(to_right ? 9 : 11, 10, 4, 4), QColor(200, 30, 30));
  Smooth(p);
  p.setPen(QPen(QColor(255, 40, 40), 2));
  // The beam runs from the nozzle to the tile edge (x 13..24 or 0..11), and a lighter arrow over
  // it shows its direction.
  if (to_right) {
    p.drawLine(QPointF(13, 12), QPointF(24, 12));
    Arrow(p, QPointF(14, 12), QPointF(23, 12), QColor(255, 90, 90), 1.5);
  } else {
    p.drawLine(QPointF(0, 12), QPointF(11, 12));
    Arrow(p, QPointF(10, 12), QPointF(1, 12), QColor(255, 90, 90), 1.5);
  }
  return img;
}

QImage Trasher() {
  QImage img = Blank(kFloor);
  QPainter p(&img);
  BevelBox(p, QRectF(2, 4, 20, 18), QColor(90, 95, 100), 2);
  Smooth(p);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(230, 230, 230));
  // Two zigzag jaws: top points alternate y 8 and 12, bottom points y 18 and 13, stepping 2 px in
  // x. i = 0 adds (4, 8) and (6, 12), and i = 4 adds (20, 8) and (22, 12). The last point, and the
  // closing edge back to the start, give each jaw a straight back along y 8 or 18.
  QPolygonF top, bottom;
  for (int i = 0; i < 5; ++i) {
    top << QPointF(4 + i * 4, 8) << QPointF(6 + i * 4, 12);
    bottom << QPointF(4 + i * 4, 18) << QPointF(6 + i * 4, 13);
  }
  top << QPointF(22, 8);
  bottom << QPointF(22, 18);
  p.drawPolygon(top);
  p.drawPolygon(bottom);
  return img;
}

// A circle and three strokes from the centre form the peace sign; the two lower strokes end just
// inside the circle of radius 9.
QImage Peace() {
  QImage img = Blank(QColor(20, 60, 30));
  QPainter p(&img);
  Smooth(p);
  p.setPen(QPen(QColor(170, 255, 170), 2.5));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(12, 12), 9, 9);
  p.drawLine(QPointF(12, 3), QPointF(12, 21));
  p.drawLine(QPointF(12, 13), QPointF(5.8, 18.5));
  p.drawLine(QPointF(12, 13), QPointF(18.2, 18.5));
  return img;
}

QImage Replicator() {
  QImage img = Blank(kFloor);
  QPainter p(&img);
  BevelBox(p, QRectF(2, 2, 13, 13), QColor(200, 140, 40), 2);
  // The second, lighter box is drawn after the first, so it covers their overlap and looks like
  // the copy in front.
  BevelBox(p, QRectF(9, 9, 13, 13), QColor(240, 190, 60), 2);
  // The two one-pixel bars cross at (15, 15) to make a plus on the front box.
  p.fillRect(QRectF(13, 15, 5, 1), Qt::black);
  p.fillRect(QRectF(15, 13, 1, 5), Qt::black);
  return img;
}

QImage Mine() {
  QImage img = Blank(kFloor);
  QPainter p(&img);
  Smooth(p);
  p.setPen(QPen(QColor(150, 150, 160), 2));
  // Eight spokes, one every 45 degrees, each 10 px long; i = 2 gives a = pi/2 and ends at (12,
  // 22). The body and red light are drawn afterwards and cover the spokes' inner ends.
  for (int i = 0; i < 8; ++i) {
    const double a = i * M_PI / 4;
    p.drawLine(QPointF(12, 12), QPointF(12 + 10 * std::cos(a), 12 + 10 * std::sin(a)));
  }
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(110, 20, 20));
  p.drawEllipse(QPointF(12, 12), 6.5, 6.5);
  p.setBrush(QColor(255, 60, 60));
  p.drawEllipse(QPointF(12, 12), 2, 2);
  return img;
}

QImage Turret() {
  QImage img = Blank(kFloor);
  QPainter p(&img);
  Smooth(p);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(70, 110, 60));
  p.drawRect(QRectF(3, 17, 18, 5));
  p.setBrush(QColor(100, 150, 80));
  // Angles are in sixteenths of a degree, so 0 to 180 * 16 is the upper half of the 14 x 16
  // ellipse: a dome resting on the base.
  p.drawPie(QRectF(5, 9, 14, 16), 0, 180 * 16);
  p.setBrush(QColor(60, 60, 60));
  // save and restore confine the translate and rotate to the barrel. The barrel starts at the
  // pivot (12, 15) and extends 11 px. Because y grows downwards, rotate(-35) lifts it 35 degrees
  // above the right horizontal.
  p.save();
  p.translate(12, 15);
  p.rotate(-35);
  p.drawRect(QRectF(0, -1.8, 11, 3.6));
  p.restore();
  return img;
}

QImage Lava() {
  QImage img = Blank(QColor(200, 40, 0));
  QPainter p(&img);
  Smooth(p);
  // Four wavy bands at y 3, 9, 15 and 21 alternate orange and yellow. Each quadTo spans 6 px with
  // its control point 2.5 px below or above the band, by whether x / 6 is even or odd: x = 0 bows
  // down, x = 6 bows up. The loop runs to x = 24, so the last segment ends at x = 30, past the
  // edge, and is clipped.
  for (int band = 0; band < 4; ++band) {
    QPainterPath wave;
    const double y = 3 + band * 6;
    wave.moveTo(0, y);
    for (int x = 0; x <= 24; x += 6) wave.quadTo(x + 3, y + ((x / 6) % 2 ? -2.5 : 2.5), x + 6, y);
    p.setPen(QPen(band % 2 ? QColor(255, 200, 0) : QColor(255, 120, 0), 2));
    p.drawPath(wave);
  }
  return img;
}

QImage Rotator() {
  QImage img = Blank(QColor(30, 30, 60));
  QPainter p(&img);
  Smooth(p);
  p.setPen(QPen(QColor(120, 220, 255), 2.5, Qt::SolidLine, Qt::FlatCap));
  // Two 150-degree arcs starting at 30 and 210 degrees leave two 30-degree gaps, one on each side;
  // the triangles drawn next sit in those gaps as arrowheads.
  p.drawArc(QRectF(4, 4, 16, 16), 30 * 16, 150 * 16);
  p.drawArc(QRectF(4, 4, 16, 16), 210 * 16, 150 * 16);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(120, 220, 255));
  p.drawPolygon(QPolygonF({QPointF(2, 10), QPointF(8, 10), QPointF(5, 15)}));
  p.drawPolygon(QPolygonF({QPointF(22, 14), QPointF(16, 14), QPointF(19, 9)}));
  return img;
}

QImage BlackHole() {
  QImage img = Blank(QColor(25, 0, 40));
  QPainter p(&img);
  Smooth(p);
  // The radius-12 gradient is black out to 0.45 (5.4 px) and brightens to violet at 0.7 (8.4 px).
  // It then fades to the background colour at the rim, so the disc has no hard edge.
  QRadialGradient ring(QPointF(12, 12), 12);
  ring.setColorAt(0, Qt::black);
  ring.setColorAt(0.45, Qt::black);
  ring.setColorAt(0.7, QColor(190, 90, 255));
  ring.setColorAt(1, QColor(25, 0, 40));
  p.setPen(Qt::NoPen);
  p.setBrush(ring);
  p.drawEllipse(QPointF(12, 12), 12, 12);
  p.setPen(QPen(QColor(230, 180, 255), 1));
  // Two 120-degree arcs of a flattened 18 x 12 ellipse, one above and one below the centre, draw a
  // thin ring across the disc.
  p.drawArc(QRectF(3, 6, 18, 12), 20 * 16, 120 * 16);
  p.drawArc(QRectF(3, 6, 18, 12), 200 * 16, 120 * 16);
  return img;
}

// A lever on a grey base with its knob in switch colour which; code 36 gives which 1, a green knob
// and '2'.
QImage Switch(int which) {
  QImage img = Blank(kFloor);
  {
    QPainter p(&img);
    BevelBox(p, QRectF(2, 15, 20, 7), QColor(120, 120, 120), 2);
    Smooth(p);
    p.setPen(QPen(QColor(200, 200, 200), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(12, 16), QPointF(17, 5));
    p.setPen(Qt::NoPen);
    p.setBrush(kSwitchColours[which]);
    p.drawEllipse(QPointF(17, 5), 3, 3);
  }
  // At scale 2 and (2, 3) the digit covers x 2..7 and y 3..12, clear of the lever, which leans
  // over to x 17.
  DrawGlyph(img, static_cast<char>('1' + which), 2, 3, kSwitchColours[which], 2);
  return img;
}

// The wall uses its switch's colour darkened for the bevel, plain for the inner square and
// lightened for the digit, so each wall matches its switch; which 2 is blue with '3'.
QImage SwitchWall(int which) {
  QImage img = Blank(Qt::black);
  {
    QPainter p(&img);
    BevelBox(p, QRectF(0, 0, 24, 24), kSwitchColours[which].darker(170), 3);
    p.setPen(QPen(kSwitchColours[which], 1));
    p.drawRect(QRectF(4.5, 4.5, 15, 15));
  }
  // Scale 2 at (9, 7) puts the digit at x 9..14 and y 7..16, inside the square outline.
  DrawGlyph(img, static_cast<char>('1' + which), 9, 7, kSwitchColours[which].lighter(140), 2);
  return img;
}

// Only an outline on plain floor: a dashed border and a faint dotted cross.
QImage InvisibleWall() {
  QImage img = Blank(kFloor);
  QPainter p(&img);
  p.setPen(QPen(QColor(160, 200, 255), 1, Qt::DashLine));
  p.drawRect(QRectF(1.5, 1.5, 20, 20));
  // Alpha 120 makes the cross fainter than the border.
  p.setPen(QPen(QColor(160, 200, 255, 120), 1, Qt::DotLine));
  p.drawLine(QPointF(2, 12), QPointF(22, 12));
  p.drawLine(QPointF(12, 2), QPointF(12, 22));
  return img;
}

// A bomb of radius 8.5, larger than the plain bomb's 7.5, on dark red and marked 'H' at scale 2
// across its body.
QImage HyperBomb() {
  QImage img = Blank(QColor(60, 0, 0));
  {
    QPainter p(&img);
    DrawBomb(p, QColor(170, 20, 20), 8.5);
  }
  DrawGlyph(img, 'H', 9, 10, QColor(255, 255, 120), 2);
  return img;
}

QImage RoboKiller() {
  QImage img = Blank(kFloor);
  QPainter p(&img);
  Smooth(p);
  p.setPen(QPen(QColor(180, 180, 190), 1.5));
  p.drawLine(QPointF(12, 1), QPointF(12, 5));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 60, 60));
  p.drawEllipse(QPointF(12, 1.8), 1.6, 1.6);
  p.setBrush(QColor(150, 155, 170));
  p.drawRoundedRect(QRectF(3, 5, 18, 15), 3, 3);
  p.setBrush(QColor(255, 40, 40));
  p.drawRect(QRectF(6, 9, 4, 3));
  p.drawRect(QRectF(14, 9, 4, 3));
  p.setBrush(QColor(40, 40, 50));
  p.drawRect(QRectF(7, 15, 10, 2.5));
  p.setBrush(QColor(230, 230, 230));
  // x = 8, 11 and 14 give three white teeth on the dark mouth; x = 17 fails the test.
  for (double x = 8; x < 17; x += 3) p.drawRect(QRectF(x, 15, 1.5, 2.5));
  return img;
}

// Two upward arrows at x 6 and 18, with 'A' at x 8..10 and 'G' at x 13..15 between them, at scale
// 1 with halos.
QImage AntiGravity() {
  QImage img = Blank(QColor(20, 40, 70));
  {
    QPainter p(&img);
    Arrow(p, QPointF(6, 21), QPointF(6, 3), QColor(140, 255, 220), 2.5);
    Arrow(p, QPointF(18, 21), QPointF(18, 3), QColor(140, 255, 220), 2.5);
  }
  DrawGlyph(img, 'A', 8, 8, Qt::white);
  DrawGlyph(img, 'G', 13, 8, Qt::white);
  return img;
}

QImage Teleport(bool increment) {
  QImage img = Blank(kFloor);
  // Green for the increasing teleport (code 44), orange for the decreasing one (45).
  const QColor glow = increment ? QColor(80, 255, 120) : QColor(255, 150, 60);
  {
    QPainter p(&img);
    Smooth(p);
    // Three rings of radius 10.5, 7.5 and 4.5 with alpha 255, 185 and 115 fade towards the centre.
    for (int i = 0; i < 3; ++i) {
      QColor c = glow;
      c.setAlpha(255 - i * 70);
      p.setPen(QPen(c, 1.6));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QPointF(12, 12), 10.5 - i * 3, 10.5 - i * 3);
    }
  }
  // Scale 3 makes the sign 9 x 15 pixels at (8, 7), covering x 8..16 and y 7..21 over the rings'
  // centre.
  DrawGlyph(img, increment ? '+' : '-', 8, 7, glow, 3, true);
  return img;
}

QImage SelectionTool() {
  QImage img = Blank(QColor(30, 30, 30));
  QPainter p(&img);
  p.setPen(QPen(QColor(255, 0, 0), 2, Qt::DashLine));
  p.drawRect(QRectF(3, 3, 15, 13));
  // Antialiasing is turned on only after the dashed box, so the box is drawn crisp and only the
  // pointer arrow is smoothed.
  Smooth(p);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::white);
  p.drawPolygon(QPolygonF({QPointF(13, 11), QPointF(13, 23), QPointF(16, 20), QPointF(18.5, 24),
                           QPointF(20.5, 23), QPointF(18, 19), QPointF(22, 19)}));
  return img;
}

}  // namespace

// Maps codes 20..45 and 255 to their pictures; any other code gives a null QImage. TilePicture
// passes only codes in this set.
QImage DeviceTile(int code) {
  switch (code) {
    case 20:
      return Exit(0);
    case 21:
      return Exit(1);
    case 22:
      return Player(0);
    case 23:
      return Player(1);
    case 24:
      return Laser(true);
    case 25:
      return Laser(false);
    case 26:
      return Trasher();
    case 27:
      return Peace();
    case 28:
      return Replicator();
    case 29:
      return Mine();
    case 30:
      return Turret();
    case 31:
      return Lava();
    case 32:
      return Rotator();
    case 33:
      return BlackHole();
    case 34:
    case 36:
    case 38:
      // Switches and their walls interleave: even codes 34, 36 and 38 are switches, and the odd
      // code after each is its wall, so halving the offset gives the index. 36 gives (36 - 34) / 2
      // = 1, and 39 gives (39 - 35) / 2 = 2.
      return Switch((code - 34) / 2);
    case 35:
    case 37:
    case 39:
      return SwitchWall((code - 35) / 2);
    case 40:
      return InvisibleWall();
    case 41:
      return HyperBomb();
    case 42:
      return RoboKiller();
    case 43:
      return AntiGravity();
    case 44:
      return Teleport(true);
    case 45:
      return Teleport(false);
    case 255:
      return SelectionTool();
    default:
      return {};
  }
}

}  // namespace cave::art::detail
