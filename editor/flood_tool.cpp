/*
 * Handles a flood press: writes the current tile over the pressed cell's joined region through the
 * context's writer, then commits it as one edit named flood fill.
 */
#include "editor/flood_tool.h"

#include "editor/cell_edits.h"
#include "editor/flood_region.h"

namespace cave {

void FloodTool::Press(MouseButton /*button*/, Cell cell, KeyModifiers /*modifiers*/) {
  const TACave& cave = context_.cave;
  if (!context_.editable || !IsInnerCell(cave, cell.x, cell.y)) return;
  // A cell already holding the tile changes nothing, so no stroke is ended and nothing is
  // committed.
  if (cave.Cell(cell.x, cell.y) == context_.tile) return;
  context_.EndStroke();
  context_.writer.Begin();
  if (IsPlayerTile(context_.tile)) {
    const ColumnRun run{cell.x, cell.y, cell.y};
    context_.Paint({&run, 1}, context_.tile, context_.mirror, true);
  } else {
    context_.Paint(FloodRegion(cave, cell), context_.tile, context_.mirror, false);
  }
  context_.Commit(true, "flood fill");
  context_.view.RefreshPosAndCounts();
}

}  // namespace cave
