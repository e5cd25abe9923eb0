// Pictures of caves drawn with the editor's tile pictures.
#pragma once

#include <QImage>
#include <optional>
#include <string>

#include "core/cave.h"

namespace cavetool {

inline constexpr int kCellPitch = 25;  // 24 pixels of tile and the 1-pixel grid line after it

// Draws the cave's rectangle as the editor's grid shows it: each tile picture at its own
// size on a black ground, a black line after every column and row. A cell whose code is no
// tile stays black. Returns an error text when a tile picture cannot be read.
std::optional<std::string> RenderCave(const cave::TACave& cave, const std::string& gfx_dir,
                                      QImage& out);

}  // namespace cavetool
