// The pictures of the 46 tiles and the selection tool, 24 x 24 pixels each, and the
// window's own pictures, all drawn in code.
#pragma once

#include <QImage>

namespace cave::art {

inline constexpr int kTileSize = 24;

// The picture of a tile code 0..45, or of the selection tool (255). Null for other codes.
QImage TilePicture(int code);

// The window icon, 64 x 64.
QImage WindowIcon();

// The decorative picture beside the cave list, 150 x 150.
QImage DecorPicture();

namespace detail {
// Tiles 0..19 and 20..45 with the selection tool, kept in two files by theme.
QImage ScenicTile(int code);
QImage DeviceTile(int code);
}  // namespace detail

}  // namespace cave::art
