// The picture of a cave shown as a tooltip over its entry in the list: every cell in its
// tile's colour (the overview's), the longer side at most 256 pixels, with the cave's name
// and size below. Pictures are made from the cave's record and kept by the record's bytes,
// so hovering again over a cave that did not change makes nothing anew.
#pragma once

#include <QFrame>
#include <QImage>
#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "core/cave.h"
#include "core/cave_record.h"

class QLabel;

namespace cave {

// A cave's picture: every cell in its tile's colour, the longer side at most 256 pixels.
QImage CavePicture(const TACave& cave, const std::array<std::uint32_t, 256>& colours);

class CavePictureTip : public QFrame {
  Q_OBJECT
 public:
  // colours: the colour of each tile code, 0xFFRRGGBB, kept by reference.
  CavePictureTip(const std::array<std::uint32_t, 256>& colours, QWidget* parent = nullptr);

  // Shows the picture of the cave a record holds at a point of the screen; hides it when
  // the record cannot be read. Returns whether it is shown.
  bool ShowRecord(const Bytes& record, QPoint global);

  const QImage& Picture() const { return picture_; }
  QString Caption() const;

 private:
  struct Made {
    QImage picture;
    QString caption;
  };
  const Made* MakeOrFind(const Bytes& record);

  const std::array<std::uint32_t, 256>& colours_;
  std::map<std::string, Made> made_;
  QLabel* picture_label_;
  QLabel* caption_label_;
  QImage picture_;
};

}  // namespace cave
