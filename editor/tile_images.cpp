/*
 * Loads one bitmap per tile code, plus 255.bmp for the selection tool, from a graphics folder and
 * hands them out by code. A code that is not a tile code gets none_.
 */
#include "editor/tile_images.h"

#include <QFileInfo>
#include <QImageReader>

#include "core/file_io.h"

namespace cave {

namespace {

QPixmap ReadBitmap(const std::string& path) {
  const QString file = QString::fromStdString(path);
  if (!QFileInfo(file).isFile()) throw FileError("Cannot open file " + path);
  QImageReader reader(file, "bmp");
  // The format is fixed to BMP whatever the content suggests, so a file in another format fails to
  // read and throws.
  reader.setDecideFormatFromContent(false);
  const QImage image = reader.read();
  if (image.isNull()) throw FileError("Bitmap image is not valid: " + path);
  return QPixmap::fromImage(image);
}

}  // namespace

void TileImages::Load(const std::string& gfx_dir) {
  // The folder is joined directly to the file name, so it must end with its separator. A missing
  // or unreadable file throws and stops the load, leaving the tiles read before it in place.
  for (int code = 0; code < kTileCount; ++code) {
    tiles_[static_cast<std::size_t>(code)] = ReadBitmap(gfx_dir + std::to_string(code) + ".bmp");
  }
  selection_ = ReadBitmap(gfx_dir + "255.bmp");
}

const QPixmap& TileImages::Tile(int code) const {
  return IsTileCode(code) ? tiles_[static_cast<std::size_t>(code)] : none_;
}

const QPixmap& TileImages::ToolPicture(TileCode tool) const {
  return tool == kSelectionTool ? selection_ : Tile(tool);
}

}  // namespace cave
