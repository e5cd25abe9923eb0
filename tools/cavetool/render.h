// Pictures of caves drawn with the editor's tile pictures.
#pragma once

#include <optional>
#include <string>

#include "core/cave.h"
#include "core/cave_record.h"

namespace cavetool {

inline constexpr int kCellPitch = 25;  // 24 pixels of tile and the 1-pixel grid line after it

// Draws the cave's rectangle as the editor's grid shows it, as a PNG file's bytes: each
// tile picture at its own size on a black ground, cut to its cell, a black line after every
// column and row. A cell whose code is no tile stays black. The picture is drawn and
// encoded one row of cells at a time, so a large cave never needs the whole picture in
// memory. Returns an error text when a tile picture cannot be read.
std::optional<std::string> RenderCavePng(const cave::TACave& cave, const std::string& gfx_dir,
                                         cave::Bytes& png);

}  // namespace cavetool
