/*
 * Builds and caches the framed tile pictures for every pitch other than the standard one, which
 * comes straight from the tile images. Framed makes a level's pictures through Make on the first
 * request and keeps them in levels_ until Clear.
 */
#include "window/scaled_tiles.h"

#include <QPainter>

#include "editor/grid_geometry.h"

namespace cave {

bool ScaledTiles::HasFramed(int pitch) const {
  // Other pitches have pictures only from kFirstLinedPitch up.
  if (pitch == kCellPitch) return images_.HasFramedTiles();
  return pitch >= kFirstLinedPitch;
}

const std::array<QImage, 256>& ScaledTiles::Framed(int pitch) {
  if (pitch == kCellPitch) return images_.FramedTiles();
  auto level = levels_.find(pitch);
  // A level is made once; std::map does not move its entries, so the returned reference stays
  // valid until Clear.
  if (level == levels_.end()) level = levels_.emplace(pitch, Make(pitch)).first;
  return level->second;
}

std::array<QImage, 256> ScaledTiles::Make(int pitch) const {
  QImage black(pitch, pitch, QImage::Format_RGB32);
  black.fill(Qt::black);
  std::array<QImage, 256> framed;
  framed.fill(black);
  // One pixel is left for the grid line; for example, pitch 16 draws a 15 by 15 tile.
  const int side = pitch - 1;
  for (int code = 0; code < kTileCount; ++code) {
    const QPixmap& tile = images_.Tile(code);
    // Codes with no picture, and codes from kTileCount to 255, stay solid black.
    if (tile.isNull()) continue;
    // Drawn onto black as the grid shows it; smooth when made smaller, sharp when larger.
    QImage picture(tile.size(), QImage::Format_RGB32);
    picture.fill(Qt::black);
    {
      QPainter painter(&picture);
      painter.drawPixmap(0, 0, tile);
    }
    const Qt::TransformationMode mode =
        side < tile.width() ? Qt::SmoothTransformation : Qt::FastTransformation;
    const QImage scaled = picture.scaled(side, side, Qt::IgnoreAspectRatio, mode)
                              .convertToFormat(QImage::Format_RGB32);
    QImage cell = black.copy();
    {
      QPainter painter(&cell);
      painter.drawImage(0, 0, scaled);
    }
    framed[static_cast<std::size_t>(code)] = cell;
  }
  return framed;
}

}  // namespace cave
