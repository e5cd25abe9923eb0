/*
 * Builds history steps of four kinds and answers the two questions the history asks of them:
 * whether a step changes nothing, and how much memory it holds. Whole steps are marked by a
 * non-null grid_before.
 */
#include "editor/edit_step.h"

#include "editor/cell_writer.h"

namespace cave {

bool EditStep::Empty() const {
  // WholeStep sets both grids, so comparing them decides emptiness along with the fields.
  if (Whole()) return *grid_before == *grid_after && before == after;
  return cells.empty() && before == after && modes_before == modes_after;
}

std::size_t EditStep::Bytes() const {
  std::size_t bytes = sizeof(EditStep) + cells.size() * sizeof(CellChange) +
                      before.Name.capacity() + after.Name.capacity();
  // Each whole step is charged for both full grids, even though the grids are shared pointers.
  if (Whole()) bytes += 2 * sizeof(CellGrid);
  return bytes;
}

EditStep CellStep(CellPatch patch) {
  EditStep step;
  step.what = patch.what;
  step.cells = std::move(patch.cells);
  step.region = patch.region;
  step.before = std::move(patch.before);
  step.after = std::move(patch.after);
  return step;
}

EditStep FieldStep(int field, CaveFields before, CaveFields after) {
  EditStep step;
  step.kind = StepKind::kFields;
  step.before = std::move(before);
  step.after = std::move(after);
  step.merge_key = field;
  return step;
}

EditStep ModesStep(const PanelModes& before, const PanelModes& after, const TACave& cave) {
  EditStep step;
  step.kind = StepKind::kModes;
  step.before = FieldsOf(cave);
  // Fields start equal to before; only modes that are set are written into after.
  step.after = step.before;
  if (after.counter_mode) step.after.CounterMode = *after.counter_mode;
  if (after.cave_kind) step.after.CaveKind = *after.cave_kind;
  step.modes_before = before;
  step.modes_after = after;
  return step;
}

EditStep WholeStep(const TACave& before, const TACave& after, std::string_view what) {
  EditStep step;
  step.kind = StepKind::kWhole;
  step.what = what;
  // The cells are copied into shared grids, and the region covers the whole 256-by-256 grid.
  step.grid_before = std::make_shared<const CellGrid>(before.Cells);
  step.grid_after = std::make_shared<const CellGrid>(after.Cells);
  step.region = {0, 0, kGridSide, kGridSide};
  step.before = FieldsOf(before);
  step.after = FieldsOf(after);
  return step;
}

}  // namespace cave
