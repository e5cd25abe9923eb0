#include "editor/grid_editor.h"

#include <gtest/gtest.h>

#include "core/cave.h"
#include "tests/editor/fake_edit_view.h"

namespace cave {
namespace {

using testing::FakeButtons;
using testing::FakeEditView;
using testing::Px;

class GridEditorTest : public ::testing::Test {
 protected:
  GridEditorTest() : editor_(cave_, view_, buttons_) { CreateDefaultCave(cave_, grid_); }

  void LeftClick(Cell press, Cell release) {
    buttons_.held = {MouseButton::kLeft};
    editor_.EditorMouseDown(MouseButton::kLeft, Px(press.x), Px(press.y));
    editor_.EditorMouseMove(Px(release.x), Px(release.y));
    buttons_.held.clear();
    editor_.EditorMouseUp(MouseButton::kLeft, Px(release.x), Px(release.y));
  }

  // The cells that hold the tile.
  std::vector<Cell> CellsHolding(TileCode tile) const {
    std::vector<Cell> cells;
    for (int x = 0; x < 256; ++x) {
      for (int y = 0; y < 256; ++y) {
        if (cave_.Cell(x, y) == tile) cells.push_back({x, y});
      }
    }
    return cells;
  }

  TACave cave_;
  GridPort grid_;
  FakeEditView view_;
  FakeButtons buttons_;
  GridEditor editor_;
};

TEST_F(GridEditorTest, LeftReleasePaintsOneCellFillsOrNothing) {
  struct Case {
    const char* what;
    Cell press, release;
    std::vector<Cell> painted;
    bool redrawn;  // the filled block is redrawn as a region; a single cell is drawn at once
  };
  std::vector<Cell> block;  // columns 5 to 8, rows 5 to 7
  for (int x = 5; x <= 8; ++x) {
    for (int y = 5; y <= 7; ++y) block.push_back({x, y});
  }
  const Case cases[] = {
      {"click", {5, 5}, {5, 5}, {{5, 5}}, false},
      {"drag right and down fills", {5, 5}, {8, 7}, block, true},
      {"drag up and left paints the release cell", {8, 7}, {5, 5}, {{5, 5}}, false},
      {"drag straight up", {5, 7}, {5, 5}, {{5, 5}}, false},
      {"drag up and right paints nothing", {5, 7}, {8, 5}, {}, false},
      {"drag down and left paints nothing", {8, 5}, {5, 7}, {}, false},
      {"release on the outer ring", {5, 5}, {0, 5}, {}, false},
      {"press on the outer ring", {255, 5}, {5, 5}, {}, false},
      {"release on row 255", {5, 5}, {5, 255}, {}, false},
  };
  for (const Case& c : cases) {
    CreateDefaultCave(cave_, grid_);
    editor_.PickTile(kStone);
    view_ = FakeEditView{};
    LeftClick(c.press, c.release);
    const std::vector<Cell>& expected = c.painted;
    EXPECT_EQ(CellsHolding(kStone), expected) << c.what;
    EXPECT_EQ(cave_.StoneCount, static_cast<int>(expected.size())) << c.what;
    EXPECT_EQ(view_.repaints, 0) << c.what;
    EXPECT_EQ(view_.redrawn.size(), c.redrawn ? 1u : 0u) << c.what;
    if (c.redrawn) {
      EXPECT_EQ(view_.redrawn[0], (CellRegion{5, 5, 9, 8})) << c.what;
    }
    // Every left release rewrites the labels and leaves the release cell behind.
    EXPECT_EQ(view_.label_refreshes, 1) << c.what;
    EXPECT_EQ(editor_.PressCell(), c.release) << c.what;
  }
}

TEST_F(GridEditorTest, AStrokeUnderAModifiedLeftPressLeavesThatPressItsMeaning) {
  std::vector<CellPatch> steps;
  editor_.SetEditSink([&](CellPatch patch) { steps.push_back(std::move(patch)); });
  cave_.Cell(9, 9) = kGem;
  editor_.PickTile(kStone);
  // Ctrl + left press picks the gem; a right stroke comes while the left is held.
  buttons_.held = {MouseButton::kLeft};
  editor_.EditorMouseDown(MouseButton::kLeft, Px(9), Px(9), {false, true});
  EXPECT_EQ(editor_.CurrentTool(), (ToolChoice{false, kGem}));
  buttons_.held = {MouseButton::kLeft, MouseButton::kRight};
  editor_.EditorMouseDown(MouseButton::kRight, Px(3), Px(3));
  editor_.EditorMouseMove(Px(4), Px(3));
  EXPECT_TRUE(editor_.StrokeOpen());
  buttons_.held = {MouseButton::kLeft};
  editor_.EditorMouseUp(MouseButton::kRight, Px(4), Px(3));
  EXPECT_FALSE(editor_.StrokeOpen());
  ASSERT_EQ(steps.size(), 1u);  // the stroke: two gems
  // The left release of the pick paints nothing.
  buttons_.held.clear();
  editor_.EditorMouseUp(MouseButton::kLeft, Px(6), Px(6));
  EXPECT_EQ(cave_.Cell(6, 6), kSpace);
  EXPECT_EQ(steps.size(), 1u);
  EXPECT_EQ(cave_.Cell(3, 3), kGem);
  EXPECT_EQ(cave_.Cell(4, 3), kGem);
}

TEST_F(GridEditorTest, ADragThatPaintsNothingPaintsNoMirrorEither) {
  for (int mode = 1; mode <= 3; ++mode) {
    CreateDefaultCave(cave_, grid_);
    cave_.MaxX = 10;
    cave_.MaxY = 8;
    while (editor_.Mirror() != static_cast<MirrorMode>(mode)) editor_.CycleMirror();
    editor_.PickTile(kStone);
    LeftClick({5, 7}, {8, 5});  // up and right
    LeftClick({8, 3}, {6, 6});  // down and left
    EXPECT_TRUE(CellsHolding(kStone).empty()) << mode;
    EXPECT_EQ(cave_.StoneCount, 0) << mode;
  }
}

TEST_F(GridEditorTest, ASingleCellIsDrawnAtOnceWithoutARepaint) {
  editor_.PickTile(kGem);
  LeftClick({3, 4}, {3, 4});
  ASSERT_EQ(view_.drawn_cells.size(), 1u);
  EXPECT_EQ(view_.drawn_cells[0].cell, (Cell{3, 4}));
  EXPECT_EQ(view_.drawn_cells[0].code, kGem);
  EXPECT_EQ(view_.repaints, 0);
}

TEST_F(GridEditorTest, APlayerTileIsNeverFilledAndRecordsItsCell) {
  editor_.PickTile(kPlayer1Start);
  LeftClick({2, 2}, {2, 2});
  LeftClick({2, 2}, {6, 6});
  // The tile painted first stays; the position names the last one.
  EXPECT_EQ(CellsHolding(kPlayer1Start), (std::vector<Cell>{{2, 2}, {6, 6}}));
  EXPECT_EQ(cave_.P1StartX, 6);
  EXPECT_EQ(cave_.P1StartY, 6);

  const std::pair<TileCode, std::array<std::int32_t*, 2>> others[] = {
      {kPlayer1Exit, {&cave_.P1EndX, &cave_.P1EndY}},
      {kPlayer2Exit, {&cave_.P2EndX, &cave_.P2EndY}},
      {kPlayer2Start, {&cave_.P2StartX, &cave_.P2StartY}},
  };
  int column = 10;
  for (const auto& [tile, fields] : others) {
    editor_.PickTile(tile);
    LeftClick({column - 3, 3}, {column, 9});
    EXPECT_EQ(*fields[0], column);
    EXPECT_EQ(*fields[1], 9);
    column += 5;
  }
  // Painting over a recorded cell leaves the fields alone.
  editor_.PickTile(1);
  LeftClick({6, 6}, {6, 6});
  EXPECT_EQ(cave_.P1StartX, 6);
  EXPECT_EQ(cave_.P1StartY, 6);
}

TEST_F(GridEditorTest, CountsFollowEveryPaintedCell) {
  cave_.Cell(3, 3) = kGem;
  cave_.Cell(20, 20) = 10;
  RecountTiles(cave_);
  ASSERT_EQ(cave_.GemCount, 1);
  editor_.PickTile(kStone);
  LeftClick({2, 2}, {4, 3});  // 3 x 2 cells, one of them the gem
  EXPECT_EQ(cave_.GemCount, 0);
  EXPECT_EQ(cave_.StoneCount, 6);
  // A skull over a skull changes nothing; a ghost over a stone moves one count.
  editor_.PickTile(12);
  LeftClick({20, 20}, {20, 20});
  EXPECT_EQ(cave_.SkullCount, 1);
  editor_.PickTile(15);
  LeftClick({2, 2}, {2, 2});
  EXPECT_EQ(cave_.StoneCount, 5);
  EXPECT_EQ(cave_.GhostCount, 1);
}

TEST_F(GridEditorTest, RightButtonPaintsOnlyWhileHeldAndOnlyInnerCells) {
  editor_.PickTile(kGem);
  buttons_.held = {MouseButton::kRight};
  editor_.EditorMouseDown(MouseButton::kRight, Px(4), Px(4));
  editor_.EditorMouseMove(Px(6), Px(7));  // a jump: the cells on the way are painted too
  editor_.EditorMouseMove(Px(6), Px(0));  // up to the outer ring, which stays
  editor_.EditorMouseMove(-5, Px(4));     // off the grid
  buttons_.held.clear();
  editor_.EditorMouseMove(Px(8), Px(4));  // released: no more painting
  EXPECT_EQ(CellsHolding(kGem),
            (std::vector<Cell>{
                {4, 4}, {5, 5}, {5, 6}, {6, 1}, {6, 2}, {6, 3}, {6, 4}, {6, 5}, {6, 6}, {6, 7}}));
  EXPECT_EQ(cave_.Cell(6, 0), kIronWall);
  EXPECT_EQ(cave_.GemCount, 10);
  EXPECT_EQ(view_.label_refreshes, 3);
  EXPECT_EQ(view_.drawn_cells.size(), 10u);
  // A right release paints nothing.
  editor_.EditorMouseUp(MouseButton::kRight, Px(4), Px(4));
  EXPECT_EQ(view_.label_refreshes, 3);
  EXPECT_EQ(cave_.GemCount, 10);
}

TEST_F(GridEditorTest, RightButtonPaintsNothingWithTheSelectionTool) {
  editor_.SellmClick();
  buttons_.held = {MouseButton::kRight};
  editor_.EditorMouseDown(MouseButton::kRight, Px(4), Px(4));
  editor_.EditorMouseMove(Px(5), Px(4));
  EXPECT_EQ(cave_.Cell(4, 4), kSpace);
  EXPECT_EQ(cave_.Cell(5, 4), kSpace);
  EXPECT_TRUE(view_.drawn_cells.empty());
  for (int x = 0; x < 256; ++x) {
    for (int y = 0; y < 256; ++y) ASSERT_TRUE(IsTileCode(cave_.Cell(x, y)));
  }
}

TEST_F(GridEditorTest, SelectionDragGrowsRightAndDownOnly) {
  struct Case {
    Cell press;
    std::vector<int> moves;  // x, y pixel pairs
    Selection expected;
  };
  const Case cases[] = {
      {{3, 3}, {Px(5), Px(4)}, {3, 3, 6, 5}},
      {{5, 5}, {Px(2), Px(8)}, {5, 5, 6, 9}},
      {{5, 5}, {Px(9), Px(9), -3, Px(9)}, {5, 5, 6, 6}},
      {{5, 5}, {Px(9), Px(9), 300 * 25, Px(2)}, {5, 5, 6, 6}},
  };
  editor_.SellmClick();
  for (const Case& c : cases) {
    view_ = FakeEditView{};
    buttons_.held = {MouseButton::kLeft};
    editor_.EditorMouseDown(MouseButton::kLeft, Px(c.press.x), Px(c.press.y));
    EXPECT_EQ(editor_.CurrentSelection(),
              (Selection{c.press.x, c.press.y, c.press.x + 1, c.press.y + 1}));
    for (std::size_t i = 0; i < c.moves.size(); i += 2)
      editor_.EditorMouseMove(c.moves[i], c.moves[i + 1]);
    buttons_.held.clear();
    editor_.EditorMouseUp(MouseButton::kLeft, c.moves[c.moves.size() - 2], c.moves.back());
    EXPECT_EQ(editor_.CurrentSelection(), c.expected);
    // Each move draws grey over the old outline and lime for the new; the release red.
    ASSERT_EQ(view_.outlines.size(), c.moves.size() + 1);
    EXPECT_EQ(view_.outlines[0].color, OutlineColor::kGrey);
    EXPECT_EQ(view_.outlines[1].color, OutlineColor::kLime);
    EXPECT_EQ(view_.outlines.back().color, OutlineColor::kRed);
    EXPECT_EQ(view_.outlines.back().selection, c.expected);
    // Nothing is painted with the selection tool.
    EXPECT_EQ(view_.repaints, 0);
    EXPECT_TRUE(view_.drawn_cells.empty());
  }
}

TEST_F(GridEditorTest, MiddleOrRightPressRestartsTheSelectionAtThePressCell) {
  editor_.SellmClick();
  LeftClick({3, 3}, {7, 8});
  ASSERT_EQ(editor_.CurrentSelection(), (Selection{3, 3, 8, 9}));
  editor_.EditorMouseDown(MouseButton::kMiddle, Px(20), Px(20));
  EXPECT_EQ(editor_.CurrentSelection(), (Selection{7, 8, 8, 9}));
  EXPECT_EQ(editor_.ScrollAnchor(), (Cell{Px(20), Px(20)}));
}

TEST_F(GridEditorTest, CopyAndPasteBlocks) {
  // Right after start-up the buffer is 2 x 2 Space: a paste at the corner clears the wall.
  editor_.SellmClick();
  const int repaints = view_.repaints;
  EXPECT_EQ(editor_.PasteFromC(), "Pasted 2 \u00d7 2 at 0, 0");
  EXPECT_EQ(cave_.Cell(0, 0), kSpace);
  EXPECT_EQ(cave_.Cell(1, 1), kSpace);
  EXPECT_EQ(cave_.Cell(2, 0), kIronWall);
  EXPECT_EQ(cave_.Cell(0, 2), kIronWall);
  // The whole grid is drawn again, which takes every outline away.
  EXPECT_EQ(view_.repaints, repaints + 1);
  EXPECT_EQ(view_.props_refreshes, 1);
  // The same paste again changes nothing, and says so.
  EXPECT_EQ(editor_.PasteFromC(), "Pasted 2 \u00d7 2 at 0, 0: no cell changed");
  EXPECT_EQ(view_.repaints, repaints + 2);

  // A 3 x 2 block with a player tile and a gem, pasted at the right border of a smaller
  // cave, loses its third column; the positions stay.
  cave_.Cell(3, 3) = kPlayer1Start;
  cave_.Cell(4, 3) = kGem;
  cave_.Cell(5, 3) = kStone;
  LeftClick({3, 3}, {5, 4});
  EXPECT_EQ(editor_.CopyToC(), "Copied 3 \u00d7 2 from 3, 3");
  EXPECT_EQ(editor_.Copied().CopyMaxX, 2);
  EXPECT_EQ(editor_.Copied().CopyMaxY, 1);
  cave_.MaxX = 20;
  cave_.MaxY = 20;
  LeftClick({19, 10}, {19, 10});
  editor_.PasteFromC();
  EXPECT_EQ(cave_.Cell(19, 10), kPlayer1Start);
  EXPECT_EQ(cave_.Cell(20, 10), kGem);
  EXPECT_EQ(cave_.Cell(21, 10), kSpace);  // the stone is dropped, past the last column
  EXPECT_EQ(cave_.P1StartX, 1);
  EXPECT_EQ(cave_.P1StartY, 1);
  // The counts are recounted over the cave's rectangle.
  EXPECT_EQ(cave_.GemCount, 2);
  EXPECT_EQ(cave_.StoneCount, 1);

  // With a tile tool, Copy does nothing, and Paste only recounts and refreshes.
  editor_.PickTile(kGem);
  EXPECT_EQ(editor_.CopyToC(), "");
  EXPECT_EQ(editor_.Copied().CopyMaxX, 2);
  const TACave before = cave_;
  const std::size_t redrawn = view_.redrawn.size();
  cave_.GemCount = 99;
  EXPECT_EQ(editor_.PasteFromC(), "");
  EXPECT_EQ(cave_.Cells, before.Cells);
  EXPECT_EQ(cave_.GemCount, 2);
  EXPECT_EQ(view_.redrawn.size(), redrawn);
}

TEST_F(GridEditorTest, ASelectionFromOffTheCellsCopiesSpaceForCellsOutsideTheGrid) {
  editor_.SellmClick();
  cave_.Cell(0, 0) = kGem;
  buttons_.held = {MouseButton::kLeft};
  editor_.EditorMouseDown(MouseButton::kLeft, -5, -5);  // press off the cells: (-1, -1)
  editor_.EditorMouseMove(Px(255), Px(255));
  buttons_.held.clear();
  editor_.EditorMouseUp(MouseButton::kLeft, Px(255), Px(255));
  ASSERT_EQ(editor_.CurrentSelection(), (Selection{-1, -1, 256, 256}));
  editor_.CopyToC();
  // 257 columns selected: the block is cut to the 256 the buffer holds.
  EXPECT_EQ(editor_.Copied().CopyMaxX, 255);
  EXPECT_EQ(editor_.Copied().CopyMaxY, 255);
  EXPECT_EQ(editor_.Copied().Cell(0, 0), kSpace);
  EXPECT_EQ(editor_.Copied().Cell(1, 1), kGem);
  // Pasting at (-1, -1) skips the targets outside the cave.
  editor_.PasteFromC();
  EXPECT_EQ(cave_.Cell(0, 0), kGem);
}

TEST_F(GridEditorTest, ScrollingDrawsTheRedOutlineOnlyWithTheSelectionTool) {
  editor_.EditorTopLeftChanged();
  EXPECT_TRUE(view_.outlines.empty());
  editor_.SellmClick();
  editor_.EditorTopLeftChanged();
  ASSERT_EQ(view_.outlines.size(), 1u);
  EXPECT_EQ(view_.outlines[0].color, OutlineColor::kRed);
  // Picking a tile leaves the selection as it is.
  const Selection selection = editor_.CurrentSelection();
  editor_.PickTile(kStone);
  EXPECT_EQ(editor_.CurrentSelection(), selection);
  EXPECT_EQ(view_.previews, (std::vector<ToolChoice>{{true, kSpace}, {false, kStone}}));
}

TEST_F(GridEditorTest, MiddleDragRepaintsScrollsAndMarksTheAnchor) {
  view_.geometry.left_column = 5;
  view_.geometry.top_row = 5;
  buttons_.held = {MouseButton::kMiddle};
  editor_.EditorMouseDown(MouseButton::kMiddle, 100, 100);
  editor_.EditorMouseMove(101, 99);
  editor_.EditorMouseMove(400, 100);
  EXPECT_EQ(view_.scrolls, (std::vector<ScrollPosition>{{6, 4}, {7, 4}}));
  EXPECT_EQ(view_.repaints, 2);
  EXPECT_EQ(view_.anchor_marks, (std::vector<Cell>{{100, 100}, {100, 100}}));
  buttons_.held.clear();
  editor_.EditorMouseMove(400, 100);
  EXPECT_EQ(view_.scrolls.size(), 2u);
}

TEST_F(GridEditorTest, WheelScrollsByTheRows) {
  view_.geometry.top_row = 2;
  editor_.EditorMouseWheelUp();
  editor_.EditorMouseWheelUp();
  editor_.EditorMouseWheelDown();
  EXPECT_EQ(view_.scrolls, (std::vector<ScrollPosition>{{0, 1}, {0, 1}, {0, 2}}));
}

}  // namespace
}  // namespace cave
