/*
 * Reads each tile bitmap and the selection picture through a FilePort, then derives two tables
 * from the tiles: framed images and one colour per code. Load clears framed_ready_ first and
 * builds the tables only after every read succeeds, so a FileError thrown midway leaves the tables
 * from before and framed images switched off. Tile and ToolPicture hand out stored pixmaps, with
 * none_ for codes outside the tile range.
 */
#include "window/tile_images.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <vector>

#include "core/file_io.h"
#include "editor/block_colours.h"
#include "editor/grid_geometry.h"
#include "editor/overview_rules.h"

namespace cave {

namespace {

QPixmap ReadBitmap(FilePort& files, const std::string& path) {
  // Checked first so a missing file throws a FileError naming the path before anything is read.
  if (!files.IsFile(path)) throw FileError("Cannot open file " + path);
  Bytes bytes;
  files.ReadInto(path, bytes, SIZE_MAX);
  QByteArray data(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  QImageReader reader(&buffer, "bmp");
  // The decoder is fixed to BMP, so data in any other format reads as a null image and throws
  // below.
  reader.setDecideFormatFromContent(false);
  const QImage image = reader.read();
  if (image.isNull()) throw FileError("Bitmap image is not valid: " + path);
  return QPixmap::fromImage(image);
}

}  // namespace

void TileImages::Load(const std::string& gfx_dir, FilePort& files) {
  framed_ready_ = false;
  for (int code = 0; code < kTileCount; ++code) {
    tiles_[static_cast<std::size_t>(code)] =
        ReadBitmap(files, gfx_dir + std::to_string(code) + ".bmp");
  }
  selection_ = ReadBitmap(files, gfx_dir + "255.bmp");
  MakeFramedTiles();
  MakeColours();
}

void TileImages::MakeColours() {
  std::vector<std::vector<std::uint32_t>> pictures(kTileCount);
  for (int code = 0; code < kTileCount; ++code) {
    const QPixmap& tile = tiles_[static_cast<std::size_t>(code)];
    // A tile left unloaded adds an empty picture, which BlockColours gets as it is.
    if (tile.isNull()) continue;
    // Drawn onto black first, as the grid shows it: a see-through pixel counts as black.
    QImage picture(tile.size(), QImage::Format_RGB32);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    painter.drawPixmap(0, 0, tile);
    painter.end();
    std::vector<std::uint32_t>& pixels = pictures[static_cast<std::size_t>(code)];
    pixels.reserve(static_cast<std::size_t>(picture.width() * picture.height()));
    for (int y = 0; y < picture.height(); ++y) {
      // Format_RGB32 gives one 32-bit word per pixel; each row is copied separately because scan
      // lines may be padded.
      const auto* line = reinterpret_cast<const std::uint32_t*>(picture.constScanLine(y));
      pixels.insert(pixels.end(), line, line + picture.width());
    }
  }
  colours_ = BlockColours(pictures);
}

const QPixmap& TileImages::Tile(int code) const {
  return IsTileCode(code) ? tiles_[static_cast<std::size_t>(code)] : none_;
}

const QPixmap& TileImages::ToolPicture(ToolChoice tool) const {
  return tool.selection ? selection_ : Tile(tool.tile);
}

void TileImages::MakeFramedTiles() {
  for (const QPixmap& tile : tiles_) {
    // One tile of another size, or one with alpha, means no framed images at all and framed_ready_
    // stays false.
    if (tile.width() != kCellSize || tile.height() != kCellSize || tile.hasAlphaChannel()) return;
  }
  QImage black(kCellPitch, kCellPitch, QImage::Format_RGB32);
  // The grid copies a framed tile's rows as one run of bytes.
  if (black.bytesPerLine() != qsizetype{kCellPitch} * 4) return;
  black.fill(Qt::black);
  // Codes above the last tile keep this plain black image.
  framed_.fill(black);
  for (int code = 0; code < kTileCount; ++code) {
    QImage framed = black.copy();
    QPainter painter(&framed);
    painter.drawPixmap(0, 0, tiles_[static_cast<std::size_t>(code)]);
    painter.end();
    framed_[static_cast<std::size_t>(code)] = framed;
  }
  framed_ready_ = true;
}

}  // namespace cave
