/*
 * Copies every field of a cave but its cells out to a CaveFields value and back, so that an edit
 * can keep them before and after and restore either; and joins two changed regions into one. The
 * position and value fields are reached through the pointer lists PositionFields and ValueFields
 * give, the same lists in both directions, so a copy taken and put back lands in the same fields.
 */
#include "editor/cave_patch.h"

#include <algorithm>

namespace cave {

CaveFields FieldsOf(const TACave& cave) {
  CaveFields f;
  f.Name = cave.Name;
  f.MaxX = cave.MaxX;
  f.MaxY = cave.MaxY;
  const auto positions = PositionFields(cave);
  // Each slot takes the field its pointer names, in the list's order; PutFields relies on that
  // same order to write them back.
  for (std::size_t i = 0; i < positions.size(); ++i) f.positions[i] = *positions[i];
  const auto values = ValueFields(cave);
  for (std::size_t i = 0; i < values.size(); ++i) f.values[i] = *values[i];
  f.CounterMode = cave.CounterMode;
  f.CaveKind = cave.CaveKind;
  // The order stones, gems, skulls, ghosts is the one PutFields reads back by index 0 to 3.
  f.counts = {cave.StoneCount, cave.GemCount, cave.SkullCount, cave.GhostCount};
  return f;
}

void PutFields(TACave& cave, const CaveFields& f) {
  cave.Name = f.Name;
  cave.MaxX = f.MaxX;
  cave.MaxY = f.MaxY;
  const auto positions = PositionFields(cave);
  for (std::size_t i = 0; i < positions.size(); ++i) *positions[i] = f.positions[i];
  const auto values = ValueFields(cave);
  for (std::size_t i = 0; i < values.size(); ++i) *values[i] = f.values[i];
  cave.CounterMode = f.CounterMode;
  cave.CaveKind = f.CaveKind;
  cave.StoneCount = f.counts[0];
  cave.GemCount = f.counts[1];
  cave.SkullCount = f.counts[2];
  cave.GhostCount = f.counts[3];
}

CellRegion Union(const CellRegion& a, const CellRegion& b) {
  // An empty region adds nothing, whatever bounds it holds, so it is passed over instead of
  // stretching the union.
  if (a.empty()) return b;
  if (b.empty()) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

}  // namespace cave
