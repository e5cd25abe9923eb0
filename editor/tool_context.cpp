/*
 * Carries out the steps every tool shares: Commit finishes the writer's patch and hands it on,
 * EndStroke closes an open stroke, and Paint writes runs with or without drawing them.
 */
#include "editor/tool_context.h"

#include "editor/cell_edits.h"

namespace cave {

bool ToolContext::Commit(bool redraw, std::string_view what) {
  const CellRegion region = writer.Region();
  CellPatch patch = writer.Finish();
  patch.what = what;
  if (redraw && !region.empty()) view.RedrawCells(region);
  // The return reports changed cells only. Whether the patch reaches the sink depends on Empty and
  // on a sink being set.
  const bool changed = !patch.cells.empty();
  if (!patch.Empty() && sink) sink(std::move(patch));
  return changed;
}

void ToolContext::EndStroke() {
  if (writer.Open()) Commit(false, "stroke");
}

bool ToolContext::Paint(std::span<const ColumnRun> runs, TileCode paint_tile, MirrorMode mode,
                        bool draw) {
  if (!draw) return PaintRuns(writer, runs, paint_tile, mode);
  return PaintRuns(writer, runs, paint_tile, mode,
                   [&](Cell c, TileCode t) { view.DrawCell(c, t); });
}

}  // namespace cave
