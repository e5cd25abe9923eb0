// The tile pictures at the grid's other zoom levels, each made on the level's first use and
// kept for the run: a picture of pitch x pitch pixels per code in 32-bit RGB, laid out as
// the framed tiles are (the tile in the top-left pitch - 1 square, black grid line to its
// right and below). Far out, below the first lined level, a cell is a solid block of its
// tile's colour instead, and no pictures are made.
#pragma once

#include <QImage>
#include <array>
#include <map>

#include "window/tile_images.h"

namespace cave {

class ScaledTiles {
 public:
  explicit ScaledTiles(const TileImages& images) : images_(images) {}

  // The framed pictures at a lined pitch; the standard pitch gives the tile images' own
  // framed tiles. Only valid while HasFramed(pitch).
  const std::array<QImage, 256>& Framed(int pitch);
  // Whether framed pictures can be had at this pitch: at the standard pitch only when the
  // tile images have them; at the other lined pitches always.
  bool HasFramed(int pitch) const;
  // Forgets the pictures made, after the tile images were loaded again.
  void Clear() { levels_.clear(); }

 private:
  std::array<QImage, 256> Make(int pitch) const;

  const TileImages& images_;
  std::map<int, std::array<QImage, 256>> levels_;
};

}  // namespace cave
