// The tiles that block the players' searches, as the fairness window lets the user choose
// them: the rule in words, and one checkable button with its picture for each tile, the
// walls and the stone checked at first. The choice lasts as long as the widget, for the run.
#pragma once

#include <QWidget>

#include "core/tile_codes.h"
#include "editor/cave_reach.h"
#include "window/tile_images.h"

class QLabel;

namespace cave {

class BlockingToggles : public QWidget {
  Q_OBJECT
 public:
  // "walls and stones block; every other tile is passed", while the choice is that one.
  static const char* const kDefaultRule;
  // While any other tiles are chosen.
  static const char* const kChosenRule;

  explicit BlockingToggles(const TileImages& images, QWidget* parent = nullptr);

  // The tiles chosen; codes that name no tile are never among them.
  TileSet Blocking() const { return blocking_; }

 signals:
  // The user checked or unchecked a tile.
  void changed();

 private:
  void Toggled(int code, bool checked);

  TileSet blocking_;
  QLabel* rule_;
};

}  // namespace cave
