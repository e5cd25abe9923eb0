// A small cave and a grid editor driven through its mouse and key handlers, for the tests
// of the tools.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "editor/grid_editor.h"
#include "tests/editor/fake_edit_view.h"
#include "tests/editor/rows_cave.h"

namespace cave::testing {

using Rows = std::vector<std::vector<int>>;

// 7 x 6 with an iron ring; the block of the tests is the gem and stone at (1, 1) and (2, 1).
inline const Rows kCave = {
    {2, 2, 2, 2, 2, 2, 2},  //
    {2, 6, 7, 0, 0, 0, 2},  //
    {2, 1, 1, 1, 1, 1, 2},  //
    {2, 1, 1, 1, 1, 1, 2},  //
    {2, 1, 1, 1, 1, 1, 2},  //
    {2, 2, 2, 2, 2, 2, 2},  //
};

inline Rows RowsOf(const TACave& cave) {
  Rows rows(static_cast<std::size_t>(cave.MaxY + 1));
  for (int y = 0; y <= cave.MaxY; ++y) {
    for (int x = 0; x <= cave.MaxX; ++x)
      rows[static_cast<std::size_t>(y)].push_back(cave.Cell(x, y));
  }
  return rows;
}

class ToolGestureTest : public ::testing::Test {
 public:
  ToolGestureTest() : cave_(RowsCave(kCave)), editor_(cave_, view_, buttons_) {
    RecountTiles(cave_);
    editor_.SetEditSink([this](CellPatch patch) { patches_.push_back(std::move(patch)); });
    editor_.SellmClick();
    // Select the gem and the stone: columns 1..2 of row 1.
    Press(MouseButton::kLeft, {1, 1});
    Move({2, 1});
    Release(MouseButton::kLeft, {2, 1});
  }

  void Press(MouseButton button, Cell cell, KeyModifiers modifiers = {}) {
    buttons_.held.insert(button);
    editor_.EditorMouseDown(button, Px(cell.x), Px(cell.y), modifiers);
  }
  void Move(Cell cell) { editor_.EditorMouseMove(Px(cell.x), Px(cell.y)); }
  void Release(MouseButton button, Cell cell) {
    buttons_.held.erase(button);
    editor_.EditorMouseUp(button, Px(cell.x), Px(cell.y));
  }

  TACave cave_;
  FakeEditView view_;
  FakeButtons buttons_;
  GridEditor editor_;
  std::vector<CellPatch> patches_;
};

}  // namespace cave::testing
