/*
 * Checks the tile pictures three ways: the build wrote a BMP for each of the 47 codes (0 to 45,
 * then 255) that is kTileSize square and matches what TilePicture draws pixel for pixel; every
 * pair of pictures differs in at least 12 pixels; and codes outside that list give a null image.
 * PictureCodes supplies the code list in one fixed order, and DifferentPixels does every
 * comparison.
 */
#include "assets/tile_pictures.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <vector>

namespace cave::art {
namespace {

// Codes 0 to 45, then 255, in that order; the pairwise test reports a pair by indexing this list,
// so pictures[i] must be built in the same order.
std::vector<int> PictureCodes() {
  std::vector<int> codes;
  for (int c = 0; c < 46; ++c) codes.push_back(c);
  codes.push_back(255);
  return codes;
}

// Compares the QRgb value of each pixel over the kTileSize square only, so both images must be at
// least that size; callers convert both images to one format first where they could differ.
int DifferentPixels(const QImage& a, const QImage& b) {
  int n = 0;
  for (int y = 0; y < kTileSize; ++y) {
    for (int x = 0; x < kTileSize; ++x) n += a.pixel(x, y) != b.pixel(x, y);
  }
  return n;
}

TEST(TilePictures, TheBuildWrote47WindowsBitmapsOf24By24) {
  for (int code : PictureCodes()) {
    // CAVE_BIN_DIR is a string literal joined to the path at compile time, and %1 becomes the
    // code, for example gfx/255.bmp.
    const QString path = QStringLiteral(CAVE_BIN_DIR "/gfx/%1.bmp").arg(code);
    QImage image;
    ASSERT_TRUE(image.load(path, "BMP")) << path.toStdString();
    EXPECT_EQ(image.size(), QSize(kTileSize, kTileSize)) << code;
    // The file on disk is the picture the generator draws.
    EXPECT_EQ(DifferentPixels(image.convertToFormat(QImage::Format_RGB32),
                              TilePicture(code).convertToFormat(QImage::Format_RGB32)),
              0)
        << code;
  }
}

TEST(TilePictures, EveryTileDiffersClearlyFromEveryOther) {
  std::vector<QImage> pictures;
  for (int code : PictureCodes()) pictures.push_back(TilePicture(code));
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    for (std::size_t j = i + 1; j < pictures.size(); ++j) {
      // At least the area of a small glyph must differ between any two tiles.
      EXPECT_GE(DifferentPixels(pictures[i], pictures[j]), 12)
          << "tiles " << PictureCodes()[i] << " and " << PictureCodes()[j] << " look alike";
    }
  }
}

TEST(TilePictures, NoPictureForCodesThatAreNoTile) {
  // 46 is the first code past 0 to 45 and 254 the last before 255, so both ends of the gap give no
  // picture.
  EXPECT_TRUE(TilePicture(46).isNull());
  EXPECT_TRUE(TilePicture(254).isNull());
  EXPECT_EQ(WindowIcon().size(), QSize(64, 64));
  EXPECT_EQ(DecorPicture().size(), QSize(150, 150));
}

}  // namespace
}  // namespace cave::art
