#include "tools/cavetool/render.h"

#include <QPainter>
#include <QString>
#include <array>

namespace cavetool {

std::optional<std::string> RenderCave(const cave::TACave& cave, const std::string& gfx_dir,
                                      QImage& out) {
  std::array<QImage, cave::kTileCount> tiles;
  for (int code = 0; code < cave::kTileCount; ++code) {
    const std::string path = gfx_dir + "/" + std::to_string(code) + ".bmp";
    if (!tiles[static_cast<std::size_t>(code)].load(QString::fromStdString(path), "BMP")) {
      return "cannot read the tile picture " + path;
    }
  }
  out = QImage(cave.Columns() * kCellPitch, cave.Rows() * kCellPitch, QImage::Format_RGB32);
  out.fill(Qt::black);
  QPainter p(&out);
  for (int y = 0; y <= cave.MaxY; ++y) {
    for (int x = 0; x <= cave.MaxX; ++x) {
      const cave::TileCode code = cave.Cell(x, y);
      // A picture larger than a cell is cut to the cell, as the grid clips it.
      if (cave::IsTileCode(code))
        p.drawImage(x * kCellPitch, y * kCellPitch, tiles[code], 0, 0, 24, 24);
    }
  }
  return std::nullopt;
}

}  // namespace cavetool
