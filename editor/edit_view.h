// The ports through which the grid's editing logic reaches the screen and the mouse.
#pragma once

#include <optional>
#include <vector>

#include "core/ports.h"
#include "core/tile_codes.h"
#include "editor/grid_geometry.h"
#include "editor/selection.h"

namespace cave {

enum class MouseButton { kLeft, kRight, kMiddle };

// Whether a mouse button is down at the moment an event is handled, as the window system
// reports it now, not as the event remembers it.
class ButtonState {
 public:
  virtual ~ButtonState() = default;
  virtual bool IsHeld(MouseButton button) const = 0;
};

enum class OutlineColor { kGrey, kLime, kRed };

// A cell a tool would write, drawn over the grid while its button is held; never stored.
struct PreviewCell {
  Cell cell;
  TileCode tile;
  friend bool operator==(const PreviewCell&, const PreviewCell&) = default;
};

// What the palette and the preview chose: a tile to paint with, or the selection tool.
struct ToolChoice {
  bool selection = false;
  TileCode tile = kSpace;  // the tile painting uses; kept while the selection tool is chosen
  friend bool operator==(const ToolChoice&, const ToolChoice&) = default;
};

// What the editing logic asks of the grid widget and the panels around it. Direct drawing
// lasts until the next repaint of the grid.
class EditView {
 public:
  virtual ~EditView() = default;
  virtual GridGeometry Geometry() const = 0;
  // Draws one cell's tile straight onto the grid's surface; a cell out of view is skipped.
  virtual void DrawCell(Cell cell, TileCode code) = 0;
  // Redraws every visible cell before it returns, wiping whatever was drawn directly.
  virtual void RepaintGrid() = 0;
  // Redraws the visible cells of a region as the cave holds them now.
  virtual void RedrawCells(const CellRegion& region) = 0;
  virtual void DrawOutline(const Selection& selection, OutlineColor color) = 0;
  virtual void DrawAnchorMark(int x, int y) = 0;
  // Scrolls the grid; a change of the left column or top row comes back as
  // EditorTopLeftChanged.
  virtual void ScrollTo(ScrollPosition position) = 0;
  // The eight position and count labels.
  virtual void RefreshPosAndCounts() = 0;
  virtual void RefreshProps() = 0;
  // Shows the cells a tool would write over the grid, in place of those shown before (none
  // to show none); drawn over every repaint until replaced.
  virtual void ShowPreview(const std::vector<PreviewCell>& cells) = 0;
  // Shows the keyboard's cell cursor on a cell, or hides it; drawn over every repaint.
  virtual void ShowCursor(std::optional<Cell> cell) = 0;
  // The preview shows the chosen tool's picture.
  virtual void ShowToolPreview(ToolChoice tool) = 0;
};

}  // namespace cave
