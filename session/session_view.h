// What the cave set's logic asks of the window, one interface per panel that shows it: the
// grid, the set panel (list, gauge, status labels), the property panel and the lines of the
// free space. The session holds one of each; each panel implements its own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/ports.h"
#include "editor/step_change.h"

namespace cave {

inline constexpr std::uint8_t kNoChoice = 255;

// The lines in the free space under the status labels, top to bottom: the mirror's line, the
// cell under the pointer, the open set, then one note line. The note line shows the newest
// of what an undo or redo did, a flip of the copied block and the check after a Save; the
// autosave's failure and the damaged-cave warning take it over until they are cleared.
enum class NoteLine { kMirror, kCell, kSet, kStep, kFlip, kCopy, kCheck, kAutosave, kUnownedCave };

inline constexpr const char* kUnownedCaveNote =
    "This cave is damaged: Reset it or choose another cave.";

// The grid: its size, a repaint whole or in part, and scrolling to cells.
class GridShowView : public GridPort {
 public:
  // Scrolls the grid to show a region of cells when none of them is in view.
  virtual void ShowCells(const CellRegion& /*region*/) {}
  // Told after every change of the cave in memory has been shown, with what it changed.
  virtual void ChangeShown(const StepChange& /*change*/) {}
};

// The set panel: the cave list, the gauge under it and the three status labels.
class SetPanelView : public ProgressPort {
 public:
  virtual void SetStatusTexts(const std::string& list_text, const std::string& hdd_text,
                              const std::string& size_text) = 0;
  // Shows the cave list: these entries, this one selected.
  virtual void ShowList(const std::vector<std::string>& entries, int selected) = 0;
  // The open set was replaced by another: a new one, a loaded one, a recovered one. What
  // was shown about the set that went (the check's line) goes with it.
  virtual void SetReplaced() = 0;
};

// The property panel: its fields, labels and radio buttons.
class PropertyView {
 public:
  virtual ~PropertyView() = default;
  // A value that names no button of its group (kNoChoice) leaves every button unchecked.
  virtual void SetCheckedModes(std::uint8_t counter_mode, std::uint8_t cave_kind) = 0;
  // Shows the current cave in the property panel, its labels and the tool preview.
  virtual void ShowProps() = 0;
  // Rewrites only the eight position and count labels.
  virtual void ShowPosAndCounts() = 0;
  // Whether the grid and the panel's fields take edits: not while no entry owns the cave.
  virtual void SetCaveEditable(bool editable) = 0;
};

// The lines of the free space under the status labels.
class NoteView {
 public:
  virtual ~NoteView() = default;
  // Shows one line; an empty text hides it.
  virtual void ShowNote(NoteLine line, const std::string& text) = 0;
};

// The four views the session shows through.
struct SessionViews {
  GridShowView& grid;
  SetPanelView& set;
  PropertyView& props;
  NoteView& notes;
};

// All four views in one object, for a view that is not split into panels (a test's).
class SessionView : public GridShowView, public SetPanelView, public PropertyView, public NoteView {
 public:
  SessionViews Views() { return {*this, *this, *this, *this}; }
};

}  // namespace cave
