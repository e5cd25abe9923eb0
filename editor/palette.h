// The palette: the 46 tile tools in two rows inside the scroll box "ToolWindow", each with
// its tile's name as a tooltip.
#pragma once

#include <QScrollArea>
#include <functional>

#include "editor/tile_images.h"

namespace cave {

class ToolPalette : public QScrollArea {
  Q_OBJECT
 public:
  // The scroll box starts scrolled this far to the right.
  static constexpr int kStartScroll = 234;

  explicit ToolPalette(QWidget* parent = nullptr);

  // Shows the pictures once they are loaded.
  void ShowPictures(const TileImages& images);

  // The name of the image control of a tile code: Image1 to Image30, Image32 to Image47.
  static QString ControlName(int code);

 signals:
  void tilePicked(int code);
};

}  // namespace cave
