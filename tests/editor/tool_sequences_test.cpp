// Inputs that come between a tool's press and its release: another button, a key that
// changes the shape, the mirror or the tile. What is shown while the button is held is
// what the release writes, and Escape during a move puts everything back.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "tests/editor/tool_gestures.h"

namespace cave {
namespace {

using testing::kCave;
using testing::RowsCave;
using testing::RowsOf;
using testing::ToolGestureTest;

TEST_F(ToolGestureTest, EscapeAfterAnotherButtonDuringAMoveKeepsTheSelection) {
  for (const MouseButton other : {MouseButton::kRight, MouseButton::kMiddle}) {
    SCOPED_TRACE(static_cast<int>(other));
    ASSERT_EQ(editor_.CurrentSelection(), (Selection{1, 1, 3, 2}));
    const auto before = RowsOf(cave_);
    Press(MouseButton::kLeft, {2, 1}, {false, true});
    Move({4, 3});
    Press(other, {5, 4});
    Release(other, {5, 4});
    EXPECT_TRUE(editor_.GridKey(ToolKey::kEscape));
    Release(MouseButton::kLeft, {4, 3});
    EXPECT_EQ(RowsOf(cave_), before);
    EXPECT_TRUE(patches_.empty());
    EXPECT_EQ(editor_.CurrentSelection(), (Selection{1, 1, 3, 2}));
  }
}

// The cells a release wrote: those whose tile differs from the cave before it.
std::set<std::pair<int, int>> Changed(const TACave& before, const TACave& after) {
  std::set<std::pair<int, int>> cells;
  for (int x = 0; x <= after.MaxX; ++x) {
    for (int y = 0; y <= after.MaxY; ++y) {
      if (before.Cell(x, y) != after.Cell(x, y)) cells.insert({x, y});
    }
  }
  return cells;
}

TEST_F(ToolGestureTest, APreviewFollowsAChangeMadeWhileTheButtonIsHeld) {
  struct Case {
    const char* what;
    void (*change)(GridEditor&);
  };
  const Case cases[] = {
      {"L: the rectangle becomes an outline", [](GridEditor& e) { e.CycleShape(); }},
      {"M: the mirror comes on", [](GridEditor& e) { e.CycleMirror(); }},
      {"a palette pick: gem for stone", [](GridEditor& e) { e.PickTile(kGem); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cave_ = RowsCave(kCave);
    RecountTiles(cave_);
    while (editor_.Mirror() != MirrorMode::kOff) editor_.CycleMirror();
    while (editor_.Shape() != DragShape::kRectangle) editor_.CycleShape();
    editor_.PickTile(kStone);
    // A 3 x 3 rectangle over the dirt of columns 1..3, rows 2..4 (its outline 8 cells).
    Press(MouseButton::kLeft, {1, 2});
    Move({3, 4});
    c.change(editor_);
    const std::vector<PreviewCell> shown = view_.shown_preview;
    const TACave before = cave_;
    Release(MouseButton::kLeft, {3, 4});
    std::set<std::pair<int, int>> shown_cells;
    for (const PreviewCell& p : shown) {
      shown_cells.insert({p.cell.x, p.cell.y});
      EXPECT_EQ(cave_.Cell(p.cell.x, p.cell.y), p.tile) << p.cell.x << "," << p.cell.y;
    }
    EXPECT_EQ(shown_cells, Changed(before, cave_));
  }
}

}  // namespace
}  // namespace cave
