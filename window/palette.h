// The palette: the 46 tile tools in two rows inside the scroll box "ToolWindow", each with
// its tile's name as a tooltip.
#pragma once

#include <QFrame>
#include <QScrollArea>
#include <functional>

#include "window/tile_images.h"

namespace cave {

class ToolPalette : public QScrollArea {
  Q_OBJECT
 public:
  // The scroll box starts scrolled this far to the right.
  static constexpr int kStartScroll = 234;

  explicit ToolPalette(QWidget* parent = nullptr);

  // Shows the pictures once they are loaded.
  void ShowPictures(const TileImages& images);
  // Frames the current tool's tile; no frame for the selection tool or a code with no tile.
  void MarkTool(int code);
  // Scrolls the palette, if need be, until the tile is in view.
  void ShowTool(int code);
  // The frame around the current tool's tile, for tests.
  const QWidget* ToolFrame() const { return frame_; }

  // The name of the image control of a tile code: Image1 to Image30, Image32 to Image47.
  static QString ControlName(int code);

  // A palette column is this many pixels from the next.
  static constexpr int kColumnPitch = 32;

 signals:
  void tilePicked(int code);

 protected:
  // The wheel scrolls sideways, one column per notch: up to the left, down to the right.
  void wheelEvent(QWheelEvent* event) override;

 private:
  int wheel_remainder_ = 0;
  QWidget* frame_ = nullptr;
};

}  // namespace cave
