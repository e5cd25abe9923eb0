/*
 * Loads one BMP per tile code from gfx_dir, then paints each row of cells into a 25-pixel-high
 * RGB32 band and copies that band row by row into a PngWriter as RGB bytes. Only the band and the
 * tile pictures are held in memory at once.
 */
#include "tools/cavetool/render.h"

#include <QImage>
#include <QPainter>
#include <QString>
#include <array>

#include "tools/cavetool/png_writer.h"

namespace cavetool {

std::optional<std::string> RenderCavePng(const cave::TACave& cave, const std::string& gfx_dir,
                                         cave::Bytes& png) {
  std::array<QImage, cave::kTileCount> tiles;
  for (int code = 0; code < cave::kTileCount; ++code) {
    const std::string path = gfx_dir + "/" + std::to_string(code) + ".bmp";
    if (!tiles[static_cast<std::size_t>(code)].load(QString::fromStdString(path), "BMP")) {
      return "cannot read the tile picture " + path;
    }
  }
  const int width = cave.Columns() * kCellPitch;
  PngWriter writer(width, cave.Rows() * kCellPitch, kCellPitch, png);
  // One row of cells with the grid line below it.
  QImage band(width, kCellPitch, QImage::Format_RGB32);
  // The band is refilled black for each row of cells, so the pixels a tile leaves uncovered, the
  // 25th column and row of each cell, become the grid line; for example, cell x = 2 covers pixels
  // 50 to 73 and pixel 74 stays black.
  for (int y = 0; y <= cave.MaxY; ++y) {
    band.fill(Qt::black);
    QPainter p(&band);
    for (int x = 0; x <= cave.MaxX; ++x) {
      const cave::TileCode code = cave.Cell(x, y);
      // A picture larger than a cell is cut to the cell, as the grid clips it.
      if (cave::IsTileCode(code)) p.drawImage(x * kCellPitch, 0, tiles[code], 0, 0, 24, 24);
    }
    p.end();
    for (int r = 0; r < kCellPitch; ++r) {
      const auto* pixel = reinterpret_cast<const QRgb*>(band.constScanLine(r));
      std::uint8_t* rgb = writer.Row(r);
      for (int i = 0; i < width; ++i, rgb += 3) {
        rgb[0] = static_cast<std::uint8_t>(qRed(pixel[i]));
        rgb[1] = static_cast<std::uint8_t>(qGreen(pixel[i]));
        rgb[2] = static_cast<std::uint8_t>(qBlue(pixel[i]));
      }
    }
    writer.AddBand(kCellPitch);
  }
  writer.Finish();
  return std::nullopt;
}

}  // namespace cavetool
