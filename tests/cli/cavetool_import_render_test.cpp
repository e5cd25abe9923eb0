// cavetool's version-1 import and its pictures of caves.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <nlohmann/json.hpp>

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

}  // namespace
}  // namespace cave
