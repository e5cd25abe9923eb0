// What every tool of the grid shares: the cave and its one writer, the view, the tile and
// the mirror painting uses, whether the cave takes edits, the selection and the cell of the
// last left press or release; and the one way a finished edit is handed on.
#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "core/cave.h"
#include "editor/cell_writer.h"
#include "editor/edit_view.h"
#include "editor/flood_region.h"
#include "editor/mirror.h"
#include "editor/selection.h"
#include "editor/tool.h"

namespace cave {

struct ToolContext {
  ToolContext(TACave& c, EditView& v) : cave(c), view(v), writer(c) {}

  TACave& cave;
  EditView& view;
  CellWriter writer;
  Tool* chosen = nullptr;  // the tool the palette or the preview chose
  TileCode tile = kSpace;  // the tile painting uses
  MirrorMode mirror = MirrorMode::kOff;
  bool editable = true;
  Selection selection{};
  Cell press_cell{0, 0};
  std::function<void(CellPatch)> sink;        // where each finished edit goes
  std::function<void(TileCode)> choose_tile;  // makes a tile the tool, as the palette does

  bool SelectionChosen() const { return chosen != nullptr && chosen->Selects(); }

  // Hands the writer's patch, named by what made it, to the sink, and redraws its region
  // when asked. Returns whether a cell changed.
  bool Commit(bool redraw, std::string_view what);
  // Ends a stroke whose release never came: its patch goes to the sink as its own step.
  void EndStroke();
  // Writes the runs' inner cells with a tile through PaintRuns, and their mirror in a
  // mirror mode; with draw, each changed cell is drawn at once.
  bool Paint(std::span<const ColumnRun> runs, TileCode tile, MirrorMode mode, bool draw);
};

}  // namespace cave
