// A cave as a Tiled map: the same cells in a CSV layer of 24 x 24 tiles, drawn from one
// tileset picture made of the same tile pictures. What tmxrasterizer draws for the render
// figure's baseline.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "core/cave.h"

namespace cave::bench {

// Writes tiles.png and cave.tmx into the folder and returns the map's path, or nothing
// when a tile picture cannot be read.
std::optional<std::filesystem::path> WriteTmxScene(const TACave& cave,
                                                   const std::filesystem::path& gfx_dir,
                                                   const std::filesystem::path& folder);

}  // namespace cave::bench
