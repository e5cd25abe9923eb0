// "Fill with chances": the base tile, four tiles with their chances in per mille, the seed
// and a preview of the cave as OK would leave it, drawn in the overview's colours.
#pragma once

#include <QDialog>
#include <QImage>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "core/cave.h"
#include "editor/seeded_fill.h"
#include "session/dialogs.h"
#include "window/tile_images.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace cave {

class FillDialog : public QDialog {
  Q_OBJECT
 public:
  // Where "New seed" takes a seed from.
  using SeedSource = std::function<std::uint32_t()>;

  // The tiles are offered with their pictures and previewed in their colours; the cave is
  // copied, so the choice's cave may change once the dialog is made. Without a seed source,
  // "New seed" asks the system's random source.
  FillDialog(const FillChoice& choice, const TileImages& images, QWidget* parent = nullptr,
             SeedSource new_seed = {});

  // The plan the values make now, with the choice's rectangle; nothing while the seed field
  // holds no seed.
  std::optional<FillPlan> Plan() const;
  // Why OK is disabled, in one line; empty when the plan can be filled.
  QString Problem() const;
  // The cave as the values would fill it, a block of the tile's colour for each cell.
  const QImage& Preview() const { return preview_; }

 private:
  struct ChanceRow {
    QComboBox* tile = nullptr;
    QSpinBox* per_mille = nullptr;
  };

  // The values as the plan offered again holds them.
  void Offer(const FillPlan& plan);
  // The problem line, OK and the preview, after a value changed.
  void Refresh();
  QString AreaText() const;

  const TileImages& images_;
  const std::unique_ptr<const TACave> cave_;  // a copy: 64 KiB of cells
  const FillRect rect_;
  const MirrorMode mirror_;
  SeedSource new_seed_;
  QComboBox* base_;
  std::array<ChanceRow, kMaxFillChances> rows_;
  QLineEdit* seed_;
  QPushButton* new_seed_button_;
  QLabel* problem_;
  QLabel* preview_label_;
  QPushButton* ok_ = nullptr;
  QImage preview_;
};

}  // namespace cave
