#include "editor/tool_window_places.h"

#include <gtest/gtest.h>

namespace cave {
namespace {

// The cells of the grid in screen pixels: from the layout's left edge to x = 1013.
bool CoversTheGrid(const PixelRect& client, Cell origin) {
  return client.left < origin.x + kGridRightEdge;
}

TEST(PlaceToolWindows, StackRightOfTheGridWhereTheScreenHasRoomElseOverItsRightPart) {
  const ToolWindowWish overview_256{256, 256}, check{440, 320};
  struct Case {
    PixelRect screen;
    ToolWindowWish overview;
    std::vector<PixelRect> places;  // overview, then check
  };
  const Case cases[] = {
      // 1024 x 768: no strip; over the grid's right part, the check a little below.
      {{0, 0, 1024, 768}, {512, 512}, {{500, 8, 512, 512}, {524, 40, 440, 320}}},
      // 1280 x 800: a strip of 267 pixels; the 256 x 256 picture fits it whole.
      {{0, 0, 1280, 800}, overview_256, {{1013, 0, 256, 256}, {1013, 284, 259, 320}}},
      // 1920 x 1080: the picture at 3 pixels a cell, the check below it, as high as is left.
      {{0, 0, 1920, 1080}, {768, 768}, {{1013, 0, 768, 768}, {1013, 796, 440, 256}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen.width);
    EXPECT_EQ(OverviewWish(c.screen, {0, 0}, 256, 256).width, c.overview.width);
    EXPECT_EQ(OverviewWish(c.screen, {0, 0}, 256, 256).height, c.overview.height);
    const ToolWindowWish wishes[] = {c.overview, check};
    const std::vector<PixelRect> places = PlaceToolWindows(c.screen, {0, 0}, wishes);
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(places[0], c.places[0]);
    EXPECT_EQ(places[1], c.places[1]);
    for (const PixelRect& p : places) {
      // The frame, with the client area in it, lies wholly on the screen.
      EXPECT_GE(p.left, c.screen.left);
      EXPECT_GE(p.top, c.screen.top);
      EXPECT_LE(p.left + p.width + kToolFrameWidth, c.screen.left + c.screen.width);
      EXPECT_LE(p.top + p.height + kToolFrameHeight, c.screen.top + c.screen.height);
      if (c.screen.width > 1024) {
        EXPECT_FALSE(CoversTheGrid(p, {0, 0}));
      }
    }
  }
}

TEST(PlaceToolWindows, ATallCaveInANarrowStripIsOnlyAsHighAsItsPicture) {
  // 40 x 22 cells in a strip of 267 pixels: 6 pixels a cell, the window 240 x 132.
  const ToolWindowWish wish = OverviewWish({0, 0, 1280, 800}, {0, 0}, 40, 22);
  EXPECT_EQ(wish.width, 240);
  EXPECT_EQ(wish.height, 132);
  // A screen too short for every window: the last stands at its foot, still on it.
  const ToolWindowWish tall[] = {{200, 500}, {200, 500}};
  const std::vector<PixelRect> places = PlaceToolWindows({0, 0, 1280, 600}, {0, 0}, tall);
  EXPECT_EQ(places[1].top + places[1].height + kToolFrameHeight, 600);
  EXPECT_GE(places[1].top, 0);
}

}  // namespace
}  // namespace cave
