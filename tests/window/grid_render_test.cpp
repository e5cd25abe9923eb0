// The grid's picture of a cave: every visible cell's tile at its place on black, with the
// grid lines, the cells of codes with no picture and the area past the last cell black,
// scrolled or not, and whether the tile pictures are all one cell in size or not.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTest>
#include <filesystem>
#include <ostream>
#include <string>

#include "editor/block_colours.h"
#include "editor/grid_geometry.h"
#include "tests/support/fixtures.h"
#include "tests/support/temp_dir.h"
#include "window/grid_view.h"

namespace cave::testing {
namespace {

namespace fs = std::filesystem;

// What the grid must show, drawn the plain way: black, then each cell's picture at its
// place, clipped to the client area.
QImage Expected(const TileImages& images, const TACave& cave, const GridGeometry& g, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter painter(&image);
  for (int x = g.left_column; x < std::min(g.columns, kGridSide); ++x) {
    for (int y = g.top_row; y < std::min(g.rows, kGridSide); ++y) {
      const QPixmap& tile = images.Tile(cave.Cell(x, y));
      if (!tile.isNull())
        painter.drawPixmap(CellOrigin(g, {x, y}).x, CellOrigin(g, {x, y}).y, tile);
    }
  }
  return image;
}

// A cave of random tiles with some cells holding codes that have no picture.
TACave CaveWithUnknownCodes() {
  TACave cave = MakeRandomCave(255, 255, 7);
  for (int i = 0; i < 256; ++i) cave.Cell(i, (i * 37) % 256) = static_cast<TileCode>(46 + i % 200);
  return cave;
}

// The build's pictures, with two of them replaced by pictures that are not one cell.
void WriteOddSizedPictures(const fs::path& gfx) {
  fs::create_directory(gfx);
  for (const auto& entry : fs::directory_iterator(fs::path(CAVE_BIN_DIR) / "gfx"))
    fs::copy_file(entry.path(), gfx / entry.path().filename());
  QImage small(20, 16, QImage::Format_RGB32);
  small.fill(Qt::yellow);
  ASSERT_TRUE(small.save(QString::fromStdString((gfx / "3.bmp").string()), "BMP"));
  QImage large(30, 27, QImage::Format_RGB32);
  large.fill(Qt::magenta);
  ASSERT_TRUE(large.save(QString::fromStdString((gfx / "4.bmp").string()), "BMP"));
}

struct RenderCase {
  const char* name;
  bool odd_pictures;
  int columns;
  int rows;
  ScrollPosition scroll;
  QSize widget_size;  // 844 x 594 leaves a client area of 830 x 580; 839 x 589 one of 825 x 575
};

// Red outlines along every cell border in view, and past the last cell, drawn straight onto
// the surface as a selection's outline is: all of it is left over for the repaint to cover.
void DrawLeftovers(GridView& view) {
  const GridGeometry g = view.Geometry();
  for (int k = 0; k <= 40; ++k) {
    view.DrawOutline({g.left_column, g.top_row + k, g.left_column + 40, g.top_row + k + 1},
                     OutlineColor::kRed);
    view.DrawOutline({g.left_column + k, g.top_row, g.left_column + k + 1, g.top_row + 40},
                     OutlineColor::kRed);
  }
}

void PrintTo(const RenderCase& c, std::ostream* os) { *os << c.name; }

// Where two pictures of one size first differ, for a failure's message.
std::string FirstDifference(const QImage& a, const QImage& b) {
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) != b.pixel(x, y))
        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    }
  }
  return "nowhere";
}

class GridRenderTest : public ::testing::TestWithParam<RenderCase> {};

// The build's pictures, or a copy with two pictures of other sizes made in the folder.
std::string PicturesFolder(const RenderCase& c, const TempDir& dir) {
  if (!c.odd_pictures) return (fs::path(CAVE_BIN_DIR) / "gfx").string();
  const fs::path gfx = dir.path() / "gfx";
  WriteOddSizedPictures(gfx);
  return gfx.string();
}

TEST_P(GridRenderTest, ShowsEachCellsPictureOnBlack) {
  const RenderCase& c = GetParam();
  TempDir dir;
  TileImages images;
  images.Load(PicturesFolder(c, dir) + "/");
  // Both ways of drawing are held to the same picture.
  EXPECT_EQ(images.HasFramedTiles(), !c.odd_pictures);

  TACave cave = CaveWithUnknownCodes();
  GridView view(images, cave);
  view.resize(c.widget_size);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  // A full grid scrolled far first, then leftovers on every grid line, so anything the new
  // picture fails to cover shows.
  view.SetGridSize(250, 250);
  view.ScrollTo({120, 130});
  view.RepaintGrid();
  view.SetGridSize(c.columns, c.rows);
  view.ScrollTo(c.scroll);
  DrawLeftovers(view);
  view.RepaintGrid();

  const GridGeometry g = view.Geometry();
  ASSERT_EQ(g.left_column, c.scroll.left_column);
  ASSERT_EQ(g.top_row, c.scroll.top_row);
  // The picture covers the whole client area.
  ASSERT_EQ(view.Surface().size(), view.viewport()->size());
  const QImage shown = view.Surface().convertToFormat(QImage::Format_RGB32);
  const QImage expected = Expected(images, cave, g, shown.size());
  EXPECT_TRUE(shown == expected) << "first differs at " << FirstDifference(shown, expected);
}

TEST_P(GridRenderTest, ARegionRedrawShowsItsCellsAndLeavesTheRestAlone) {
  const RenderCase& c = GetParam();
  TempDir dir;
  TileImages images;
  images.Load(PicturesFolder(c, dir) + "/");
  TACave cave = CaveWithUnknownCodes();
  GridView view(images, cave);
  view.resize(c.widget_size);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  view.SetGridSize(c.columns, c.rows);
  view.ScrollTo(c.scroll);
  view.RepaintGrid();
  const QImage before = view.Surface().convertToFormat(QImage::Format_RGB32);

  const GridGeometry g = view.Geometry();
  // From inside the view to past its right edge and past the cave's last column.
  const CellRegion region{g.left_column + 2, g.top_row + 3, g.left_column + 60, g.top_row + 6};
  for (int x = region.left; x < std::min(region.right, 256); ++x) {
    for (int y = region.top; y < region.bottom; ++y) cave.Cell(x, y) = (x + y) % 2 ? 7 : 3;
  }
  cave.Cell(g.left_column + 1, g.top_row + 1) = 6;  // changed, but outside the region
  view.RedrawCells(region);

  const QImage shown = view.Surface().convertToFormat(QImage::Format_RGB32);
  const QImage now = Expected(images, cave, g, shown.size());
  const Cell first = CellOrigin(g, {region.left, region.top});
  const int right = std::min(region.right, std::min(g.columns, kGridSide));
  const Cell last = CellOrigin(g, {right - 1, region.bottom - 1});
  int inside = 0;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      // The cells' own pixels; their grid lines may be drawn with them or left.
      const bool in_cell = x >= first.x && x < last.x + kCellSize && y >= first.y &&
                           y < last.y + kCellSize && (x - first.x) % kCellPitch < kCellSize &&
                           (y - first.y) % kCellPitch < kCellSize;
      const bool on_line = x >= first.x && x < last.x + kCellPitch && y >= first.y &&
                           y < last.y + kCellPitch && !in_cell;
      if (in_cell) ++inside;
      if (on_line) continue;
      // Pictures of other sizes reach across cells: such a grid is drawn whole.
      const QRgb want = in_cell || c.odd_pictures ? now.pixel(x, y) : before.pixel(x, y);
      ASSERT_EQ(shown.pixel(x, y), want) << "pixel " << x << ", " << y;
    }
  }
  EXPECT_GT(inside, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, GridRenderTest,
    ::testing::Values(RenderCase{"TopLeft", false, 250, 250, {0, 0}, {844, 594}},
                      RenderCase{"Scrolled", false, 250, 250, {101, 37}, {844, 594}},
                      RenderCase{"ScrolledToTheEnd", false, 256, 256, {223, 233}, {844, 594}},
                      RenderCase{"SmallerThanTheView", false, 12, 9, {0, 0}, {844, 594}},
                      RenderCase{"ViewOfWholeCells", false, 250, 250, {101, 37}, {839, 589}},
                      RenderCase{
                          "ViewOfWholeCellsAtTheEnd", false, 256, 256, {223, 233}, {839, 589}},
                      RenderCase{"OddSizedPictures", true, 250, 250, {101, 37}, {844, 594}},
                      RenderCase{"OddSizedSmallGrid", true, 12, 9, {0, 0}, {839, 589}}),
    [](const ::testing::TestParamInfo<RenderCase>& info) { return std::string(info.param.name); });

// What the grid must show zoomed: far out each cell a block of its tile's colour with no
// grid line; at a lined level each cell's picture, drawn onto black, scaled to the cell less
// its line, smooth when smaller and sharp when larger.
QImage ExpectedZoomed(const TileImages& images, const TACave& cave, const GridGeometry& g,
                      QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter painter(&image);
  const int side = g.pitch - 1;
  for (int x = g.left_column; x < std::min(g.columns, kGridSide); ++x) {
    for (int y = g.top_row; y < std::min(g.rows, kGridSide); ++y) {
      const Cell at = CellOrigin(g, {x, y});
      const TileCode code = cave.Cell(x, y);
      if (g.pitch < kFirstLinedPitch) {
        const std::uint32_t colour = images.TileColours()[code];
        painter.fillRect(at.x, at.y, g.pitch, g.pitch, QColor::fromRgb(colour));
        // At 6 pixels a tile facing a side has a darker column 2 pixels wide on that side.
        if (g.pitch >= 6 && FacingSide(code) != 0)
          painter.fillRect(at.x + (FacingSide(code) < 0 ? 0 : g.pitch - 2), at.y, 2, g.pitch,
                           QColor::fromRgb(FacingColumnColour(colour)));
        continue;
      }
      const QPixmap& tile = images.Tile(code);
      if (tile.isNull()) continue;
      QImage onto_black(tile.size(), QImage::Format_RGB32);
      onto_black.fill(Qt::black);
      QPainter(&onto_black).drawPixmap(0, 0, tile);
      painter.drawImage(at.x, at.y,
                        onto_black.scaled(side, side, Qt::IgnoreAspectRatio,
                                          side < tile.width() ? Qt::SmoothTransformation
                                                              : Qt::FastTransformation));
    }
  }
  return image;
}

struct ZoomCase {
  const char* name;
  int pitch;
  bool odd_pictures;
  int columns;
  int rows;
  ScrollPosition scroll;
};

void PrintTo(const ZoomCase& c, std::ostream* os) { *os << c.name; }

class ZoomedRenderTest : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(ZoomedRenderTest, ShowsEachCellAtTheLevelAndARegionRedrawMatchesIt) {
  const ZoomCase& c = GetParam();
  TempDir dir;
  TileImages images;
  images.Load(PicturesFolder({c.name, c.odd_pictures, 0, 0, {}, {}}, dir) + "/");
  TACave cave = CaveWithUnknownCodes();
  GridView view(images, cave);
  view.resize(844, 594);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  view.SetGridSize(c.columns, c.rows);
  view.RepaintGrid();
  DrawLeftovers(view);
  view.ZoomTo(c.pitch, 0, 0);
  view.ScrollTo(c.scroll);
  view.RepaintGrid();
  const GridGeometry g = view.Geometry();
  ASSERT_EQ(g.pitch, c.pitch);
  ASSERT_EQ((ScrollPosition{g.left_column, g.top_row}), c.scroll);
  QImage shown = view.Surface().convertToFormat(QImage::Format_RGB32);
  QImage expected = ExpectedZoomed(images, cave, g, shown.size());
  EXPECT_TRUE(shown == expected) << "first differs at " << FirstDifference(shown, expected);

  // Cells changed and redrawn as a region, one cell drawn by itself: the same picture as a
  // whole repaint of the changed cave.
  const CellRegion region{g.left_column + 1, g.top_row + 2, g.left_column + 300, g.top_row + 4};
  for (int x = region.left; x < std::min(region.right, 256); ++x) {
    for (int y = region.top; y < region.bottom; ++y) cave.Cell(x, y) = (x + y) % 2 ? 7 : 3;
  }
  view.RedrawCells(region);
  cave.Cell(g.left_column, g.top_row) = 6;
  view.DrawCell({g.left_column, g.top_row}, 6);
  shown = view.Surface().convertToFormat(QImage::Format_RGB32);
  expected = ExpectedZoomed(images, cave, g, shown.size());
  EXPECT_TRUE(shown == expected) << "first differs at " << FirstDifference(shown, expected);

  // A tool's preview shows as if the cave held its tiles, a cell it moves off shows the
  // cave's own tile again, and a repaint keeps it; gone, the cave is shown as it is.
  // (Pictures that reach into their neighbours cannot be drawn a cell at a time.)
  if (c.odd_pictures) return;
  auto preview_at = [&](int shift) {
    std::vector<PreviewCell> cells;
    for (int i = 0; i < 10; ++i)
      cells.push_back({{g.left_column + i, g.top_row + 1 + (i + shift) % 3}, kStone});
    return cells;
  };
  auto expect_shown = [&](const std::vector<PreviewCell>& cells) {
    TACave with_preview = cave;
    for (const PreviewCell& p : cells) with_preview.Cell(p.cell.x, p.cell.y) = p.tile;
    const QImage now = view.Surface().convertToFormat(QImage::Format_RGB32);
    const QImage want = ExpectedZoomed(images, with_preview, g, now.size());
    EXPECT_TRUE(now == want) << "first differs at " << FirstDifference(now, want);
  };
  view.ShowPreview(preview_at(0));
  expect_shown(preview_at(0));
  view.ShowPreview(preview_at(1));
  expect_shown(preview_at(1));
  view.RepaintGrid();
  expect_shown(preview_at(1));
  view.ShowPreview({});
  expect_shown({});
}

INSTANTIATE_TEST_SUITE_P(
    Levels, ZoomedRenderTest,
    ::testing::Values(ZoomCase{"Blocks3", 3, false, 256, 256, {0, 20}},
                      ZoomCase{"Blocks6ScrolledToTheEnd", 6, false, 256, 256, {118, 160}},
                      ZoomCase{"Blocks6SmallCave", 6, false, 40, 22, {0, 0}},
                      ZoomCase{"Lined12", 12, false, 250, 250, {33, 17}},
                      ZoomCase{"Lined50", 50, false, 256, 256, {240, 245}},
                      ZoomCase{"Lined50OddSizedPictures", 50, true, 250, 250, {7, 9}},
                      ZoomCase{"Lined12OddSizedPictures", 12, true, 30, 20, {0, 0}}),
    [](const ::testing::TestParamInfo<ZoomCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cave::testing
