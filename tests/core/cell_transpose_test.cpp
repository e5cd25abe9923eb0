// The transpose of a part of the cells against the plain rule, element by element: the part
// turned, everything else of the output left as it was.
#include "core/cell_transpose.h"

#include <gtest/gtest.h>

#include <random>

namespace cave {
namespace {

CellBlock RandomBlock(std::mt19937& rng) {
  CellBlock block;
  for (TileCode& t : block) t = static_cast<TileCode>(rng());
  return block;
}

// What TransposeCellRect must leave in out.
CellBlock PlainRect(const CellBlock& in, CellBlock out, int a_begin, int a_end, int b_begin,
                    int b_end) {
  for (int a = a_begin; a < a_end; ++a) {
    for (int b = b_begin; b < b_end; ++b) out[a * 256 + b] = in[b * 256 + a];
  }
  return out;
}

void ExpectLikePlain(std::mt19937& rng, int a_begin, int a_end, int b_begin, int b_end) {
  const CellBlock in = RandomBlock(rng);
  CellBlock out = RandomBlock(rng);
  const CellBlock expected = PlainRect(in, out, a_begin, a_end, b_begin, b_end);
  TransposeCellRect(in, out, a_begin, a_end, b_begin, b_end);
  ASSERT_TRUE(out == expected) << "a " << a_begin << ".." << a_end << ", b " << b_begin << ".."
                               << b_end;
}

TEST(CellTranspose, RectFromTheCornerMatchesThePlainRule) {
  // Sides on each side of every block edge, and the smallest and largest.
  const int sides[] = {1,   2,   3,   15,  16,  17,  31,  32,  33, 47,
                       100, 127, 128, 129, 239, 240, 241, 255, 256};
  std::mt19937 rng(42);
  for (int rows : sides) {
    for (int columns : sides) ExpectLikePlain(rng, 0, rows, 0, columns);
  }
}

TEST(CellTranspose, RandomRangesMatchThePlainRule) {
  std::mt19937 rng(20261218);
  for (int round = 0; round < 400; ++round) {
    auto range = [&](int& begin, int& end) {
      begin = static_cast<int>(rng() % 257);
      end = begin + static_cast<int>(rng() % static_cast<unsigned>(257 - begin));
    };
    int a_begin, a_end, b_begin, b_end;
    range(a_begin, a_end);
    range(b_begin, b_end);
    ExpectLikePlain(rng, a_begin, a_end, b_begin, b_end);
  }
}

TEST(CellTranspose, WholeRectIsTheWholeTranspose) {
  std::mt19937 rng(5);
  const CellBlock in = RandomBlock(rng);
  CellBlock whole;
  TransposeCells(in, whole);
  CellBlock part = RandomBlock(rng);
  TransposeCellRect(in, part, 0, 256, 0, 256);
  EXPECT_TRUE(part == whole);
}

}  // namespace
}  // namespace cave
