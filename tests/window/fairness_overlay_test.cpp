// The fairness overlay in the grid: a 2-pixel cyan frame inside exactly the cells of the
// pairs that break the mirror, at every zoom level, kept by a region's redraw and gone once
// the overlay is removed; and a light tint over exactly the cells a player reaches.
#include "editor/fairness_overlay.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <utility>

#include "editor/grid_geometry.h"
#include "window/grid_view.h"

namespace cave {
namespace {

using CellSet = std::set<std::pair<int, int>>;

// 31 x 31 cells of space under left-right, the axis column 15, with three breaks: a gem at
// (3, 4) opposite space at (27, 4), ground at (1, 1) opposite (29, 1), and player 1's exit
// on the axis at (15, 5), which mirror painting turns into player 2's.
TACave BrokenCave() {
  TACave cave;
  cave.MaxX = 30;
  cave.MaxY = 30;
  cave.Cell(3, 4) = kGem;
  cave.Cell(1, 1) = 1;
  cave.Cell(15, 5) = kPlayer1Exit;
  return cave;
}
const CellSet kMarked = {{3, 4}, {27, 4}, {1, 1}, {29, 1}, {15, 5}};

class FairnessOverlayTest : public ::testing::TestWithParam<int> {
 protected:
  static void SetUpTestSuite() {
    images_ = new TileImages;
    images_->Load(std::string(CAVE_BIN_DIR) + "/gfx/");
  }
  static void TearDownTestSuite() {
    delete images_;
    images_ = nullptr;
  }

  void Start(int pitch) {
    view_.resize(844, 594);
    view_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view_));
    view_.SetGridSize(cave_.Columns(), cave_.Rows());
    view_.ZoomTo(pitch, 0, 0);
    view_.ScrollTo({0, 0});
    view_.RepaintGrid();
    ASSERT_EQ(view_.Pitch(), pitch);
  }
  QImage Shown() const { return view_.Surface().convertToFormat(QImage::Format_RGB32); }

  // The pixels of a cell's own square, without the grid line after it, that lie in the view.
  template <class Visit>
  void ForEachPixelOf(int x, int y, const QImage& image, Visit visit) const {
    const GridGeometry g = view_.Geometry();
    const Cell origin = CellOrigin(g, {x, y});
    const int side = g.pitch < kFirstLinedPitch ? g.pitch : g.pitch - 1;
    for (int dy = 0; dy < side; ++dy) {
      for (int dx = 0; dx < side; ++dx) {
        if (origin.x + dx < image.width() && origin.y + dy < image.height())
          visit(origin.x + dx, origin.y + dy, dx, dy, side);
      }
    }
  }
  // The cells at least partly in view.
  template <class Visit>
  void ForEachCellInView(Visit visit) const {
    const GridGeometry g = view_.Geometry();
    for (int x = 0; x <= cave_.MaxX && x * g.pitch < g.client_width; ++x) {
      for (int y = 0; y <= cave_.MaxY && y * g.pitch < g.client_height; ++y) visit(x, y);
    }
  }

  // Every pixel is as without the overlay, but the frame pixels of the marked cells, which
  // are cyan. Returns the frames seen.
  int ExpectFrames(const QImage& shown, const QImage& plain, const CellSet& marked) {
    int frames = 0;
    const QRgb cyan = qRgb(0, 255, 255);
    ForEachCellInView([&](int x, int y) {
      const bool mark = marked.count({x, y}) > 0;
      frames += mark;
      ForEachPixelOf(x, y, shown, [&](int px, int py, int dx, int dy, int side) {
        const bool frame = dx < 2 || dy < 2 || dx >= side - 2 || dy >= side - 2;
        const QRgb want = mark && frame ? cyan : plain.pixel(px, py);
        ASSERT_EQ(shown.pixel(px, py), want)
            << "cell " << x << ", " << y << " pixel " << dx << ", " << dy;
      });
    });
    // The grid lines and the area past the cave stay as they were.
    const GridGeometry g = view_.Geometry();
    int changed_outside = 0;
    for (int py = 0; py < shown.height(); ++py) {
      for (int px = 0; px < shown.width(); ++px) {
        const bool on_line = g.pitch >= kFirstLinedPitch &&
                             (px % g.pitch == g.pitch - 1 || py % g.pitch == g.pitch - 1);
        if (HitTest(g, px, py) == kNoCell || on_line)
          changed_outside += shown.pixel(px, py) != plain.pixel(px, py);
      }
    }
    EXPECT_EQ(changed_outside, 0);
    return frames;
  }

  static TileImages* images_;
  TACave cave_ = BrokenCave();
  GridView view_{*images_, cave_};
  FairnessOverlay overlay_;
};

TileImages* FairnessOverlayTest::images_ = nullptr;

TEST_P(FairnessOverlayTest, FramesExactlyTheCellsOfEachBreakUntilRemoved) {
  Start(GetParam());
  const QImage plain = Shown();
  FillFairnessOverlay(cave_, ComputeFairness(cave_, MirrorMode::kLeftRight), {false, false},
                      overlay_);
  view_.SetFairnessOverlay(&overlay_);
  const int frames = ExpectFrames(Shown(), plain, kMarked);
  // At 50 pixels columns 27 and 29 are out of view.
  EXPECT_EQ(frames, GetParam() == 50 ? 3 : 5);

  // An edit redrawn as a region: a marked cell and an unmarked one change, and the region
  // shows what a whole repaint does.
  cave_.Cell(1, 1) = kStone;
  cave_.Cell(2, 1) = kStone;
  view_.RedrawCells({0, 0, 3, 2});
  const QImage redrawn = Shown();
  view_.RepaintGrid();
  EXPECT_TRUE(redrawn == Shown());
  const Cell corner = CellOrigin(view_.Geometry(), {1, 1});
  EXPECT_EQ(redrawn.pixel(corner.x, corner.y), qRgb(0, 255, 255));

  // Removed: the same cave shows as it did before the overlay.
  cave_ = BrokenCave();
  view_.SetFairnessOverlay(nullptr);
  EXPECT_TRUE(Shown() == plain);
}

TEST_P(FairnessOverlayTest, TintsTheCellsAPlayerReachesAndNoOthers) {
  // Walls everywhere but a room of 3 x 2 cells where player 1 starts, and its mirror image,
  // so nothing breaks the mirror; player 2 starts outside the cave and reaches nothing.
  for (int x = 0; x <= cave_.MaxX; ++x) {
    for (int y = 0; y <= cave_.MaxY; ++y) cave_.Cell(x, y) = kIronWall;
  }
  CellSet room;
  for (int x = 2; x <= 4; ++x) {
    for (int y = 2; y <= 3; ++y) {
      cave_.Cell(x, y) = kSpace;
      cave_.Cell(cave_.MaxX - x, y) = kSpace;
      room.insert({x, y});
    }
  }
  cave_.P1StartX = 2;
  cave_.P1StartY = 2;
  cave_.P2StartX = -1;
  Start(GetParam());
  const QImage plain = Shown();
  FillFairnessOverlay(cave_, ComputeFairness(cave_, MirrorMode::kLeftRight), {true, true},
                      overlay_);
  ASSERT_EQ(overlay_.breaks.Count(), 0);
  view_.SetFairnessOverlay(&overlay_);
  const QImage shown = Shown();
  // A tint moves each channel alpha / 255 of the way to player 1's colour.
  const std::uint32_t colour = overlay_.reach[0].colour;
  const double alpha = (colour >> 24) / 255.0;
  ASSERT_GT(alpha, 0.1);
  ASSERT_LT(alpha, 0.5);  // light: the tiles show through
  auto mix = [&](int was, int to) { return was + (to - was) * alpha; };
  int tinted = 0;
  ForEachCellInView([&](int x, int y) {
    const bool reached = room.count({x, y}) > 0;
    tinted += reached;
    ForEachPixelOf(x, y, shown, [&](int px, int py, int, int, int) {
      const QRgb was = plain.pixel(px, py), now = shown.pixel(px, py);
      if (!reached) {
        ASSERT_EQ(now, was) << "cell " << x << ", " << y;
        return;
      }
      EXPECT_NEAR(qRed(now), mix(qRed(was), qRed(colour)), 1.0);
      EXPECT_NEAR(qGreen(now), mix(qGreen(was), qGreen(colour)), 1.0);
      EXPECT_NEAR(qBlue(now), mix(qBlue(was), qBlue(colour)), 1.0);
    });
  });
  EXPECT_EQ(tinted, 6);
}

INSTANTIATE_TEST_SUITE_P(Pitches, FairnessOverlayTest, ::testing::Values(6, 25, 50),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Pitch" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace cave
