/*
 * Draws a cave as an image, one scaled block per cell, coloured by tile code. CavePictureTip shows
 * that image in a frameless tooltip window with the name and size below it. Pictures and captions
 * are cached in a map keyed by the record's bytes. MakeOrFind returns a pointer into that map, and
 * ShowRecord copies what it needs at once, before another call can clear the map.
 */
#include "window/cave_picture_tip.h"

#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "core/cave_record.h"
#include "editor/overview_rules.h"
#include "window/cell_blocks.h"

namespace cave {

namespace {

// Pictures kept at most; past that the oldest set of them goes.
constexpr std::size_t kKeptPictures = 64;

}  // namespace

QImage CavePicture(const TACave& cave, const std::array<std::uint32_t, 256>& colours) {
  // Both sides are capped at kGridSide, so one row buffer of kGridSide colours always holds a
  // whole row.
  const int columns = std::min(int{cave.MaxX} + 1, kGridSide);
  const int rows = std::min(int{cave.MaxY} + 1, kGridSide);
  const int scale = ListPictureScale(columns, rows);
  QImage image(columns * scale, rows * scale, QImage::Format_RGB32);
  std::array<std::uint32_t, kGridSide> row{};
  // bytesPerLine counts bytes and Format_RGB32 uses four per pixel, so dividing by 4 gives the row
  // stride in pixels.
  WriteCellBlocks(reinterpret_cast<std::uint32_t*>(image.bits()), image.bytesPerLine() / 4, scale,
                  0, 0, image.width(), image.height(), [&](int y) {
                    for (int x = 0; x < columns; ++x)
                      row[std::size_t(x)] = colours[cave.Cell(x, y)];
                    // The same buffer is refilled for each row, so the returned pointer is good
                    // only until the next row is asked for.
                    return row.data();
                  });
  return image;
}

CavePictureTip::CavePictureTip(const std::array<std::uint32_t, 256>& colours, QWidget* parent)
    : QFrame(parent, Qt::ToolTip | Qt::FramelessWindowHint),
      colours_(colours),
      picture_label_(new QLabel(this)),
      caption_label_(new QLabel(this)) {
  setObjectName("CavePicture");
  setFrameShape(QFrame::Box);
  // The tip appears without taking activation from the window under the pointer.
  setAttribute(Qt::WA_ShowWithoutActivating);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(3, 3, 3, 3);
  layout->setSpacing(2);
  layout->addWidget(picture_label_);
  layout->addWidget(caption_label_);
}

const CavePictureTip::Made* CavePictureTip::MakeOrFind(const Bytes& record) {
  // The key is the whole record, so a change to any byte of a cave makes a new picture rather than
  // reusing a stale one.
  std::string key(record.begin(), record.end());
  if (auto it = made_.find(key); it != made_.end()) return &it->second;
  TACave cave;
  ProgressPort no_progress;
  // Unreadable records are not cached, so each hover over one reads it again and finds it
  // unreadable again.
  if (ReadCaveRecord(record, cave, no_progress) != RecordRead::kRead) return nullptr;
  // When the cache is full the whole map is emptied, not just the oldest picture, and only when a
  // new picture is about to be added.
  if (made_.size() >= kKeptPictures) made_.clear();
  // Names are bytes: one Latin-1 character each.
  const QString name =
      QString::fromLatin1(cave.Name.data(), static_cast<qsizetype>(cave.Name.size()));
  Made made{CavePicture(cave, colours_),
            QString("%1\n%2 \u00d7 %3").arg(name).arg(int{cave.MaxX} + 1).arg(int{cave.MaxY} + 1)};
  // std::map nodes do not move on insertion, so the returned pointer stays valid until the map is
  // next cleared.
  return &made_.emplace(std::move(key), std::move(made)).first->second;
}

bool CavePictureTip::ShowRecord(const Bytes& record, QPoint global) {
  const Made* made = MakeOrFind(record);
  if (made == nullptr) {
    hide();
    return false;
  }
  picture_ = made->picture;
  picture_label_->setPixmap(QPixmap::fromImage(picture_));
  caption_label_->setText(made->caption);
  adjustSize();
  // Offsetting 16 pixels right and down keeps the tip from sitting under the pointer and catching
  // its events.
  move(global + QPoint(16, 16));
  show();
  return true;
}

QString CavePictureTip::Caption() const { return caption_label_->text(); }

}  // namespace cave
