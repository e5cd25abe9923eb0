// Where the tool windows (the overview, the check, …) first open: in the strip of the screen
// right of the grid, stacked top to bottom, so that they cover no cell of it; over the grid's
// right part only where the screen has no such room.
#pragma once

#include <span>
#include <vector>

#include "editor/grid_geometry.h"
#include "editor/overview_rules.h"

namespace cave {

// The grid's right edge in the fixed layout, from the layout's left edge.
inline constexpr int kGridRightEdge = 1013;
// What a window manager's frame is taken to add around a client area, before the frame is
// known: its borders, and the title bar above.
inline constexpr int kToolFrameWidth = 8;
inline constexpr int kToolFrameHeight = 28;
// The strip is used when it is at least this wide.
inline constexpr int kNarrowestStrip = 200;

// The client area a tool window would like.
struct ToolWindowWish {
  int width = 0;
  int height = 0;
};

// For each wish, in order: the frame's top-left corner (left, top) and the client area's
// size (width, height). In the strip right of the grid (from the layout's x = 1013 to the
// screen's right edge, when it is at least kNarrowestStrip wide) the windows stack from the
// screen's top, each as wide as it wishes up to the strip and as high up to what the screen
// has left; otherwise they open over the grid's right part, each a little below the last.
// Every frame lies on the screen.
std::vector<PixelRect> PlaceToolWindows(const PixelRect& screen, Cell layout_origin,
                                        std::span<const ToolWindowWish> wishes);

// The overview's wish for a cave of columns x rows cells: its picture at the largest whole
// scale that fits the strip's width and the screen's height, so the window is only as high
// as the picture; 512 x 512 where there is no strip.
ToolWindowWish OverviewWish(const PixelRect& screen, Cell layout_origin, int columns, int rows);

}  // namespace cave
