#include "editor/replace_tool.h"

#include "editor/cell_edits.h"
#include "editor/flood_region.h"

namespace cave {

void ReplaceTool::Press(MouseButton /*button*/, Cell cell, KeyModifiers /*modifiers*/) {
  const TACave& cave = context_.cave;
  if (!context_.editable || !IsInnerCell(cave, cell.x, cell.y)) return;
  const TileCode clicked = cave.Cell(cell.x, cell.y);
  if (clicked == context_.tile) return;
  context_.EndStroke();
  context_.writer.Begin();
  if (IsPlayerTile(context_.tile)) {
    const ColumnRun run{cell.x, cell.y, cell.y};
    context_.Paint({&run, 1}, context_.tile, MirrorMode::kOff, true);
  } else {
    // Whole runs at once: a replace over a large cave is a few long runs.
    context_.Paint(CellsHolding(cave, clicked), context_.tile, MirrorMode::kOff, false);
  }
  context_.Commit(true, "replace");
  context_.view.RefreshPosAndCounts();
}

}  // namespace cave
