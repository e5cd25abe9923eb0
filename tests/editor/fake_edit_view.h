// A grid and mouse for the editing logic without any widget: it records what was drawn
// and holds the buttons the test says are down.
#pragma once

#include <set>
#include <vector>

#include "editor/edit_view.h"

namespace cave::testing {

class FakeButtons : public ButtonState {
 public:
  bool IsHeld(MouseButton button) const override { return held.count(button) != 0; }
  std::set<MouseButton> held;
};

class FakeEditView : public EditView {
 public:
  GridGeometry Geometry() const override { return geometry; }
  void DrawCell(Cell cell, TileCode code) override { drawn_cells.push_back({cell, code}); }
  void RepaintGrid() override { ++repaints; }
  void RedrawCells(const CellRegion& region) override { redrawn.push_back(region); }
  void DrawOutline(const Selection& selection, OutlineColor color) override {
    outlines.push_back({selection, color});
  }
  void DrawAnchorMark(int x, int y) override { anchor_marks.push_back({x, y}); }
  void ScrollTo(ScrollPosition position) override {
    scrolls.push_back(position);
    geometry.left_column = position.left_column;
    geometry.top_row = position.top_row;
  }
  void RefreshPosAndCounts() override { ++label_refreshes; }
  void RefreshProps() override { ++props_refreshes; }
  void ShowToolPreview(ToolChoice tool) override { previews.push_back(tool); }
  void ShowPreview(const std::vector<PreviewCell>& cells) override { shown_preview = cells; }
  void ShowCursor(std::optional<Cell> cell) override { cursor = cell; }

  struct DrawnCell {
    Cell cell;
    TileCode code;
  };
  struct Outline {
    Selection selection;
    OutlineColor color;
  };
  GridGeometry geometry{0, 0, 256, 256, 828, 578};
  std::vector<DrawnCell> drawn_cells;
  std::vector<Outline> outlines;
  std::vector<Cell> anchor_marks;
  std::vector<ScrollPosition> scrolls;
  std::vector<ToolChoice> previews;
  std::vector<PreviewCell> shown_preview;  // the last preview shown
  std::optional<Cell> cursor;              // where the cell cursor shows
  std::vector<CellRegion> redrawn;
  int repaints = 0;
  int label_refreshes = 0;
  int props_refreshes = 0;
};

// The pixel in the middle of a cell when the grid is not scrolled.
inline int Px(int cell) { return cell * 25 + 12; }

}  // namespace cave::testing
