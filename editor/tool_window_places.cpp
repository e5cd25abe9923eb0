/*
 * Computes where tool windows first open. StripWidth measures the screen right of the grid, and
 * PlaceToolWindows either stacks windows down that strip or cascades them over the grid when the
 * strip is narrower than kNarrowestStrip. OverviewWish sizes the overview to the strip by a whole
 * scale.
 */
#include "editor/tool_window_places.h"

#include <algorithm>

namespace cave {

namespace {

// The least height a stacked window gets, however little room is left below the last one.
constexpr int kLowest = 64;
constexpr int kFallbackSide = 512;

int StripLeft(Cell layout_origin) { return layout_origin.x + kGridRightEdge; }

// For example, a screen at 0 that is 1920 wide with the layout at x 0 gives 1920 − 1013 = 907. The
// result is negative when the grid reaches past the screen.
int StripWidth(const PixelRect& screen, Cell layout_origin) {
  return screen.left + screen.width - StripLeft(layout_origin);
}

}  // namespace

std::vector<PixelRect> PlaceToolWindows(const PixelRect& screen, Cell layout_origin,
                                        std::span<const ToolWindowWish> wishes) {
  std::vector<PixelRect> places;
  const int screen_right = screen.left + screen.width;
  const int screen_bottom = screen.top + screen.height;
  const int strip = StripWidth(screen, layout_origin);
  const bool in_strip = strip >= kNarrowestStrip;
  int top = screen.top;
  for (std::size_t i = 0; i < wishes.size(); ++i) {
    const ToolWindowWish& wish = wishes[i];
    PixelRect at;
    if (in_strip) {
      at.left = StripLeft(layout_origin);
      // The width is capped at the strip less the frame, so the frame ends at the screen's right
      // edge.
      at.width = std::clamp(wish.width, 1, strip - kToolFrameWidth);
      const int room = screen_bottom - top - kToolFrameHeight;
      at.height = std::clamp(wish.height, 1, std::max(room, kLowest));
      // Past the screen's bottom, the last ones stand at its foot.
      at.top = std::min(top, screen_bottom - kToolFrameHeight - at.height);
      // The next window starts just below this one's frame.
      top = at.top + kToolFrameHeight + at.height;
    } else {
      // Each window opens 24 pixels right of and 32 down from the one before.
      const int step = static_cast<int>(i);
      at.width = std::clamp(wish.width, 1, kFallbackSide);
      at.height = std::clamp(wish.height, 1, kFallbackSide);
      at.left = layout_origin.x + 500 + 24 * step;
      at.top = layout_origin.y + 8 + 32 * step;
    }
    // Every frame on the screen, as far as it fits.
    at.width = std::min(at.width, std::max(1, screen.width - kToolFrameWidth));
    at.height = std::min(at.height, std::max(1, screen.height - kToolFrameHeight));
    // The size is cut first so the frame fits, then the corner is pulled onto the screen.
    at.left = std::clamp(at.left, screen.left, screen_right - kToolFrameWidth - at.width);
    at.top = std::clamp(at.top, screen.top, screen_bottom - kToolFrameHeight - at.height);
    places.push_back(at);
  }
  return places;
}

ToolWindowWish OverviewWish(const PixelRect& screen, Cell layout_origin, int columns, int rows) {
  const int strip = StripWidth(screen, layout_origin);
  if (strip < kNarrowestStrip) return {kFallbackSide, kFallbackSide};
  // Both room figures leave out the frame. The wish uses at least one column and one row.
  const int scale =
      OverviewScale(strip - kToolFrameWidth, screen.height - kToolFrameHeight, columns, rows);
  return {std::max(columns, 1) * scale, std::max(rows, 1) * scale};
}

}  // namespace cave
