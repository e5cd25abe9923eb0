// The 46 tile pictures and the selection tool's picture, read once at start-up from the
// gfx folder beside the program and kept for the whole run.
#pragma once

#include <QImage>
#include <QPixmap>
#include <array>
#include <cstdint>
#include <string>

#include "core/file_port.h"
#include "core/tile_codes.h"
#include "editor/edit_view.h"

namespace cave {

class TileImages {
 public:
  TileImages() { colours_.fill(0xFF000000u); }

  // Reads gfx/0.bmp to gfx/45.bmp in this order, then gfx/255.bmp. Stops at the first file
  // that is missing or no bitmap and throws FileError naming it; the pictures after it stay
  // unloaded.
  void Load(const std::string& gfx_dir, FilePort& files = SystemFiles());

  // The picture of a tile code; a null picture for a code that names no tile.
  const QPixmap& Tile(int code) const;
  // The picture the preview shows for a tool: a tile's, or the selection tool's.
  const QPixmap& ToolPicture(ToolChoice tool) const;
  // When every tile picture is exactly one cell, 24 x 24, with no transparency, each code
  // also has a framed picture: 25 x 25, its tile (or black, for a code with no tile) with
  // the black grid line to its right and below, in 32-bit RGB. Drawn at a cell's corner it
  // gives the same pixels as the tile drawn onto black.
  bool HasFramedTiles() const { return framed_ready_; }
  const QImage& FramedTile(TileCode code) const { return framed_[code]; }
  const std::array<QImage, 256>& FramedTiles() const { return framed_; }
  // The one colour a code is drawn in when the cave is drawn small, 0xFFRRGGBB: its
  // picture's average, as the picture looks on the grid's black. Black for a code with no
  // tile or whose picture is not loaded.
  const std::array<std::uint32_t, 256>& TileColours() const { return colours_; }

 private:
  std::array<QPixmap, kTileCount> tiles_;
  QPixmap selection_;
  QPixmap none_;
  std::array<QImage, 256> framed_;
  bool framed_ready_ = false;
  std::array<std::uint32_t, 256> colours_{};

  void MakeFramedTiles();
  void MakeColours();
};

}  // namespace cave
