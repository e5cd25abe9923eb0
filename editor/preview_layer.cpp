/*
 * Keeps the shown preview and compares each new one against it, using two grid-sized arrays so
 * each cell is looked up in constant time. next_at_ is all -1 between calls: Show fills it from
 * the new preview and resets every entry it set before returning.
 */
#include "editor/preview_layer.h"

#include "core/cave.h"

namespace cave {

namespace {

bool OnGrid(Cell c) { return c.x >= 0 && c.y >= 0 && c.x < kGridSide && c.y < kGridSide; }

std::size_t IndexOf(Cell c) { return static_cast<std::size_t>(c.x * kGridSide + c.y); }

}  // namespace

PreviewLayer::PreviewLayer() : shown_at_(kGridCells, -1), next_at_(kGridCells, -1) {}

PreviewLayer::Change PreviewLayer::Show(const std::vector<PreviewCell>& next) {
  Change change;
  std::vector<PreviewCell> kept;
  kept.reserve(next.size());
  for (const PreviewCell& p : next) {
    if (!OnGrid(p.cell)) continue;
    std::int16_t& at = next_at_[IndexOf(p.cell)];
    // Only a cell's first entry is kept in order; later duplicates overwrite its tile, so the last
    // one wins.
    if (at < 0) kept.push_back(p);
    at = p.tile;
  }
  for (const PreviewCell& p : shown_) {
    const std::size_t i = IndexOf(p.cell);
    if (next_at_[i] < 0) {
      change.restore.push_back(p.cell);
      shown_at_[i] = -1;
    }
  }
  for (PreviewCell& p : kept) {
    const std::size_t i = IndexOf(p.cell);
    p.tile = static_cast<TileCode>(next_at_[i]);
    if (shown_at_[i] != next_at_[i]) change.draw.push_back(p);
    shown_at_[i] = next_at_[i];
    next_at_[i] = -1;
  }
  shown_ = std::move(kept);
  return change;
}

std::optional<TileCode> PreviewLayer::TileAt(Cell cell) const {
  if (!OnGrid(cell)) return std::nullopt;
  const std::int16_t tile = shown_at_[IndexOf(cell)];
  if (tile < 0) return std::nullopt;
  return static_cast<TileCode>(tile);
}

}  // namespace cave
