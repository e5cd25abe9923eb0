/*
 * Public entry points for the pictures. TilePicture routes a code to the scenic or device
 * painters. The window icon and the decor picture are built from those tiles, laid out as 6 x 6
 * scenes by TileScene.
 */
#include "assets/tile_pictures.h"

#include <QPainter>

namespace cave::art {

QImage TilePicture(int code) {
  // Both ranges and 255 are checked here, so the detail functions receive only codes they handle.
  if (code >= 0 && code <= 19) return detail::ScenicTile(code);
  if ((code >= 20 && code <= 45) || code == 255) return detail::DeviceTile(code);
  return {};
}

namespace {

// A little cave of tiles: iron wall around gems, stones and the two players.
QImage TileScene(const int (&codes)[6][6]) {
  // Six tiles of 24 px make a 144 x 144 scene, filled row by row from the code grid.
  QImage scene(6 * kTileSize, 6 * kTileSize, QImage::Format_RGB32);
  QPainter p(&scene);
  for (int row = 0; row < 6; ++row) {
    for (int col = 0; col < 6; ++col)
      p.drawImage(col * kTileSize, row * kTileSize, TilePicture(codes[row][col]));
  }
  return scene;
}

}  // namespace

QImage WindowIcon() {
  static const int codes[6][6] = {{2, 2, 2, 2, 2, 2},  {2, 6, 0, 7, 6, 2}, {2, 0, 22, 6, 0, 2},
                                  {2, 7, 6, 23, 7, 2}, {2, 6, 0, 7, 6, 2}, {2, 2, 2, 2, 2, 2}};
  QImage icon(64, 64, QImage::Format_ARGB32);
  icon.fill(Qt::transparent);
  QPainter p(&icon);
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
  // The 144-pixel scene is scaled down to 64 with smooth sampling. The gem tile is then drawn at
  // twice its size over the middle.
  p.drawImage(QRectF(0, 0, 64, 64), TileScene(codes));
  // The gem alone, large, in front: the editor's mark.
  p.drawImage(QRectF(16, 16, 32, 32), TilePicture(6));
  return icon;
}

QImage DecorPicture() {
  static const int codes[6][6] = {{2, 2, 2, 2, 2, 2},  {2, 22, 1, 1, 6, 2},   {2, 7, 14, 0, 6, 2},
                                  {2, 6, 0, 10, 7, 2}, {2, 31, 31, 1, 23, 2}, {2, 2, 20, 21, 2, 2}};
  QImage decor(150, 150, QImage::Format_RGB32);
  decor.fill(Qt::black);
  QPainter p(&decor);
  // Offset 3 centres the 144-pixel scene in the 150-pixel picture, and the yellow frame at 1..148
  // lies in that 3-pixel border.
  p.drawImage(3, 3, TileScene(codes));
  p.setPen(QColor(255, 255, 0));
  p.drawRect(1, 1, 147, 147);
  return decor;
}

}  // namespace cave::art
