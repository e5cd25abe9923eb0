// The editor's command table: every key of the main window and its tool windows, one row
// each, bound to the form, the grid panel or the tool windows, whichever does the work.
#pragma once

#include <vector>

#include "window/command_table.h"
#include "window/grid_panel.h"
#include "window/tool_windows.h"

namespace cave {

// The keys the main window answers itself, over the whole set or the session.
class FormKeys {
 public:
  virtual ~FormKeys() = default;
  virtual void UndoKey() = 0;
  virtual void RedoKey() = 0;
  // Ctrl+I: "Add caves from a set…".
  virtual void AddFromSetKey() = 0;
  // Ctrl+D: a copy of the current cave after it.
  virtual void DuplicateKey() = 0;
  // Ctrl+S: the set saved to its file without a dialog; the dialog for a set in none.
  virtual void SaveKey() = 0;
  // Ctrl+R: "Fill with chances…" over the selection or the cave's inner cells, one step.
  virtual void FillKey() = 0;
};

std::vector<Command> MakeCommands(FormKeys& form, GridPanel& grid, ToolWindows& tools);

}  // namespace cave
