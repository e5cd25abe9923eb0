// One step of a cave's edit history: what it changed, before and after, and the kind of
// change it is; made from a finished edit of the grid, a field, the radio buttons or the
// whole cave.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/cave_patch.h"

namespace cave {

// The radio buttons of the property panel as they show the cave's counter mode and kind.
using PanelModes = CaveModes;

using CellGrid = std::array<TileCode, kGridCells>;

// What a step of the history holds: cells, fields (a number field or the name), the panel's
// radio buttons, or the whole cave (Apply, Reset, Reload).
enum class StepKind { kCells, kFields, kModes, kWhole };

struct EditStep {
  StepKind kind = StepKind::kCells;
  // What made a step of cells or of the whole cave ("flood fill", "Apply", …); the other
  // kinds are named by what they changed.
  std::string what;
  // Cells that changed, each with its tile before and after.
  std::vector<CellChange> cells;
  // Whole-cave steps (Apply, Reset, Reload) keep every cell of the grid before and after,
  // those outside the rectangle too: a switch away and back leaves other tiles there.
  std::shared_ptr<const CellGrid> grid_before;
  std::shared_ptr<const CellGrid> grid_after;
  CellRegion region;
  CaveFields before;
  CaveFields after;
  std::optional<PanelModes> modes_before;
  std::optional<PanelModes> modes_after;
  // Steps of one field in a row merge into one: its number (0 to 8 the number fields, 9 the
  // name); -1 for steps that never merge.
  int merge_key = -1;

  bool Empty() const;
  bool Whole() const { return grid_before != nullptr; }
  // The memory the step holds.
  std::size_t Bytes() const;
};

inline constexpr int kNameFieldKey = 9;

EditStep CellStep(CellPatch patch);
EditStep FieldStep(int field, CaveFields before, CaveFields after);
// A choice of the radio buttons: the cave as it is before the choice, with the modes chosen
// after it. A mode not chosen keeps its field.
EditStep ModesStep(const PanelModes& before, const PanelModes& after, const TACave& cave);
EditStep WholeStep(const TACave& before, const TACave& after, std::string_view what = {});

}  // namespace cave
