// cavetool's version-1 import and its pictures of caves.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <array>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>

#include "assets/tile_pictures.h"
#include "core/file_io.h"
#include "exchange/cave_set_file.h"
#include "tests/cli/run_tool.h"
#include "tests/support/fixtures.h"
#include "tests/support/temp_dir.h"

namespace cave {
namespace {

using testing::FixturePath;
using testing::RunCavetool;

TEST(CavetoolImport, ConvertsVersion1CavesInTheGivenOrder) {
  testing::TempDir dir;
  const std::string out = (dir.path() / "imported.cav").string();
  const auto run = RunCavetool(
      {"import-v1", FixturePath("v1_first.cav"), FixturePath("v1_second.cav"), "-o", out});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto dumped = RunCavetool({"dump", out});
  ASSERT_EQ(dumped.status, 0) << dumped.err;
  const Bytes expected = testing::ReadFixture("v1_imported.json");
  EXPECT_EQ(nlohmann::json::parse(dumped.out), nlohmann::json::parse(expected));

  // The set holds the records the editor stores, so converting again gives the same bytes,
  // and a version-1 file dumps directly as the cave it becomes.
  const auto direct = RunCavetool({"dump", FixturePath("v1_second.cav")});
  EXPECT_EQ(nlohmann::json::parse(direct.out)["caves"][0],
            nlohmann::json::parse(expected)["caves"][1]);
  const SetParse set = ParseCaveSet(ReadWholeFile(out));
  ASSERT_EQ(set.records.size(), 2u);
  EXPECT_EQ(set.records[1].back(), 0);  // the trailing byte the editor writes too
}

TEST(CavetoolImport, RefusesTheWholeBatchForOneBadFile) {
  testing::TempDir dir;
  const std::string bad = (dir.path() / "cut.cav").string();
  WriteWholeFile(bad, Bytes{'0', 'B', 40, 'n', 'a', 'm', 'e', 13, 0});
  const std::string out = (dir.path() / "out.cav").string();
  const auto run = RunCavetool({"import-v1", FixturePath("v1_first.cav"), bad, "-o", out});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find(bad + ": It is not a Quarrion 1 cave!"), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(out));
}

TEST(CavetoolRender, DrawsTilePicturesWithBlackGridLines) {
  testing::TempDir dir;
  const std::string png = (dir.path() / "first.png").string();
  const auto run = RunCavetool({"render", FixturePath("v1_first.cav"), "-o", png});
  ASSERT_EQ(run.status, 0) << run.err;
  QImage image;
  ASSERT_TRUE(image.load(QString::fromStdString(png)));
  ASSERT_EQ(image.size(), QSize(5 * 25, 3 * 25));

  // Cells (x, y) and the tile each should show, compared pixel for pixel.
  const std::tuple<int, int, int> cells[] = {
      {0, 0, 2}, {0, 1, 22}, {1, 1, 6}, {2, 1, 10}, {4, 2, 7}};
  for (auto [x, y, tile] : cells) {
    const QImage expected = art::TilePicture(tile).convertToFormat(QImage::Format_RGB32);
    for (auto [px, py] : {std::pair{0, 0}, {12, 12}, {23, 23}, {5, 17}}) {
      EXPECT_EQ(image.pixel(x * 25 + px, y * 25 + py), expected.pixel(px, py))
          << "cell " << x << "," << y << " pixel " << px << "," << py;
    }
  }
  // The line after each column and row is black.
  for (int y : {0, 30, 74}) EXPECT_EQ(image.pixel(24, y), qRgb(0, 0, 0));
  for (int x : {3, 60, 124}) EXPECT_EQ(image.pixel(x, 49), qRgb(0, 0, 0));
}

// cavetool draws and encodes a picture one row of cells at a time. Here the whole picture
// is drawn at once with the same tile pictures, and the PNG must show exactly it: caves of
// many sizes, with cells that hold no tile among them.
TEST(CavetoolRender, DrawsThePicturePaintedWholeAtOnce) {
  testing::TempDir dir;
  std::array<QImage, kTileCount> tiles;
  for (int code = 0; code < kTileCount; ++code) {
    ASSERT_TRUE(tiles[std::size_t(code)].load(
        QString::fromStdString(CAVE_BIN_DIR "/gfx/" + std::to_string(code) + ".bmp"), "BMP"));
  }
  std::mt19937 rng(31);
  const std::pair<int, int> sizes[] = {{0, 0}, {1, 7}, {255, 2}, {30, 20}, {3, 40}, {17, 17}};
  for (auto [max_x, max_y] : sizes) {
    TACave c = testing::MakeRandomCave(max_x, max_y, rng());
    for (int i = 0; i < 20; ++i) c.Cell(int(rng() % (max_x + 1)), int(rng() % (max_y + 1))) = 200;
    const std::string record = (dir.path() / "cave.rec").string();
    const std::string png = (dir.path() / "cave.png").string();
    ProgressPort quiet;
    Bytes bytes;
    WriteCaveRecord(c, bytes, quiet);
    WriteWholeFile(record, bytes);
    const auto run = RunCavetool({"render", record, "-o", png});
    ASSERT_EQ(run.status, 0) << run.err;

    QImage expected((max_x + 1) * 25, (max_y + 1) * 25, QImage::Format_RGB32);
    expected.fill(Qt::black);
    QPainter painter(&expected);
    for (int y = 0; y <= max_y; ++y) {
      for (int x = 0; x <= max_x; ++x) {
        if (IsTileCode(c.Cell(x, y)))
          painter.drawImage(x * 25, y * 25, tiles[c.Cell(x, y)], 0, 0, 24, 24);
      }
    }
    painter.end();
    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString(png)));
    EXPECT_TRUE(image.convertToFormat(QImage::Format_RGB32) == expected)
        << max_x + 1 << " x " << max_y + 1;
  }
}

}  // namespace
}  // namespace cave
