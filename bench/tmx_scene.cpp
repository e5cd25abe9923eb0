/*
 * Turns a cave into the input tmxrasterizer reads. First it builds a tileset PNG by pasting each
 * tile's BMP side by side. Then it writes a TMX map whose one CSV layer lists the cave's rectangle
 * row by row. A tile picture that will not load, or a failed map write, gives no path.
 */
#include "bench/tmx_scene.h"

#include <QImage>
#include <QPainter>
#include <fstream>

namespace cave::bench {

namespace {

constexpr int kTile = 24;

// One row of every tile picture, code 0 first: tile id code + 1 in the map.
bool WriteTileset(const std::filesystem::path& gfx_dir, const std::filesystem::path& png) {
  QImage strip(kTileCount * kTile, kTile, QImage::Format_RGB32);
  // Black shows wherever a picture is smaller than 24 x 24; only the top-left 24 x 24 of each
  // picture is copied.
  strip.fill(Qt::black);
  QPainter painter(&strip);
  for (int code = 0; code < kTileCount; ++code) {
    QImage tile;
    const auto path = gfx_dir / (std::to_string(code) + ".bmp");
    if (!tile.load(QString::fromStdString(path.string()), "BMP")) return false;
    painter.drawImage(code * kTile, 0, tile, 0, 0, kTile, kTile);
  }
  painter.end();
  return strip.save(QString::fromStdString(png.string()), "PNG");
}

}  // namespace

std::optional<std::filesystem::path> WriteTmxScene(const TACave& cave,
                                                   const std::filesystem::path& gfx_dir,
                                                   const std::filesystem::path& folder) {
  if (!WriteTileset(gfx_dir, folder / "tiles.png")) return std::nullopt;
  const auto map_path = folder / "cave.tmx";
  std::ofstream map(map_path);
  map << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<map version=\"1.8\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\""
      << cave.Columns() << "\" height=\"" << cave.Rows() << "\" tilewidth=\"" << kTile
      << "\" tileheight=\"" << kTile << "\" infinite=\"0\" nextlayerid=\"2\" nextobjectid=\"1\">\n"
      << " <tileset firstgid=\"1\" name=\"tiles\" tilewidth=\"" << kTile << "\" tileheight=\""
      << kTile << "\" tilecount=\"" << kTileCount << "\" columns=\"" << kTileCount << "\">\n"
      << "  <image source=\"tiles.png\" width=\"" << kTileCount * kTile << "\" height=\"" << kTile
      << "\"/>\n"
      << " </tileset>\n"
      << " <layer id=\"1\" name=\"cave\" width=\"" << cave.Columns() << "\" height=\""
      << cave.Rows() << "\">\n"
      << "  <data encoding=\"csv\">\n";
  for (int y = 0; y <= cave.MaxY; ++y) {
    for (int x = 0; x <= cave.MaxX; ++x) {
      // Tiled numbers tiles from firstgid 1, so code 0 is written as 1 and code 5 as 6.
      map << cave.Cell(x, y) + 1;
      // A comma follows every cell except the last one of the layer; each row still ends with a
      // newline.
      if (x < cave.MaxX || y < cave.MaxY) map << ',';
    }
    map << '\n';
  }
  map << "</data>\n </layer>\n</map>\n";
  // The stream is checked once, after the last write; any failed write before it leaves the stream
  // failed.
  if (!map) return std::nullopt;
  return map_path;
}

}  // namespace cave::bench
