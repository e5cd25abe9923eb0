// What the grid draws over a cave's cells while the fairness figures are shown: the cells of
// every pair that breaks the mirror, and the cells each player reaches, with the colour that
// tints them. Drawn over the cells, never stored in the cave.
#pragma once

#include <array>
#include <cstdint>

#include "core/cave.h"
#include "editor/cell_mask.h"
#include "editor/fairness.h"

namespace cave {

// Translucent colours, 0xAARRGGBB: light enough that the tiles show through.
inline constexpr std::uint32_t kPlayer1ReachTint = 0x504080FFu;  // blue
inline constexpr std::uint32_t kPlayer2ReachTint = 0x50FF40A0u;  // pink

struct ReachTint {
  bool shown = false;
  std::uint32_t colour = 0;  // 0xAARRGGBB; the alpha says how strongly it tints
  CellMask cells;            // the cells the player reaches
};

struct FairnessOverlay {
  // Both cells of each pair that breaks the mirror; a cell of the axis that breaks it is its
  // own partner.
  CellMask breaks;
  std::array<ReachTint, 2> reach{ReachTint{false, kPlayer1ReachTint, {}},
                                 ReachTint{false, kPlayer2ReachTint, {}}};
};

// Fills the overlay from figures computed for this cave: the breaks' cells, and the reached
// cells of each player whose tint is shown (the other player's mask is left empty). The
// colours are kept.
void FillFairnessOverlay(const TACave& cave, const FairnessFigures& figures,
                         std::array<bool, 2> tints_shown, FairnessOverlay& overlay);

}  // namespace cave
