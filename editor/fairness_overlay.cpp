/*
 * Turns fairness figures computed for the cave into the grid's overlay masks: each breaking cell
 * with its mirror partner, and the reached cells of each player whose tint is shown.
 */
#include "editor/fairness_overlay.h"

namespace cave {

void FillFairnessOverlay(const TACave& cave, const FairnessFigures& figures,
                         std::array<bool, 2> tints_shown, FairnessOverlay& overlay) {
  overlay.breaks.Clear();
  for (const MirrorBreak& b : figures.breaks) {
    overlay.breaks.Set(b.x, b.y);
    // When MirrorCell gives no partner, only the breaking cell itself is marked.
    if (const std::optional<Cell> partner = MirrorCell(cave, figures.mirror, {b.x, b.y}))
      overlay.breaks.Set(partner->x, partner->y);
  }
  for (std::size_t player = 0; player < 2; ++player) {
    ReachTint& tint = overlay.reach[player];
    tint.shown = tints_shown[player];
    tint.cells.Clear();
    if (!tint.shown) continue;
    const Reach& reach = figures.reach[player];
    for (int x = 0; x <= cave.MaxX; ++x) {
      for (int y = 0; y <= cave.MaxY; ++y) {
        if (reach.Reached(x, y)) tint.cells.Set(x, y);
      }
    }
  }
}

}  // namespace cave
