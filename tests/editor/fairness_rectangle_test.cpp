// The fairness figures of random caves of every size against the cell-by-cell rule for the
// breaks and the sides, and the same figures whatever the cells outside the rectangle hold.
#include <gtest/gtest.h>

#include <random>

#include "editor/fairness.h"

namespace cave {
namespace {

constexpr MirrorMode kMirrorsTried[] = {MirrorMode::kLeftRight, MirrorMode::kTopBottom,
                                        MirrorMode::kPoint};

// Cells of few tiles, so that mirrored cells often agree, and gems to share out.
TACave RandomCave(std::mt19937& rng, int columns, int rows) {
  TACave c;
  c.MaxX = static_cast<std::uint8_t>(columns - 1);
  c.MaxY = static_cast<std::uint8_t>(rows - 1);
  const TileCode pool[] = {0, 0, 1, kGem, 2, 7, 44};
  for (int x = 0; x < columns; ++x) {
    for (int y = 0; y < rows; ++y) c.Cell(x, y) = pool[rng() % std::size(pool)];
  }
  c.P1StartX = static_cast<std::int32_t>(rng() % static_cast<unsigned>(columns));
  c.P1StartY = static_cast<std::int32_t>(rng() % static_cast<unsigned>(rows));
  c.P2StartX = c.MaxX - c.P1StartX;
  c.P2StartY = static_cast<std::int32_t>(rng() % static_cast<unsigned>(rows));
  c.P1EndX = static_cast<std::int32_t>(rng() % static_cast<unsigned>(columns));
  c.P2EndY = static_cast<std::int32_t>(rng() % static_cast<unsigned>(rows));
  return c;
}

// The breaks cell by cell, in the order of rows and then columns.
std::vector<MirrorBreak> PlainBreaks(const TACave& c, MirrorMode mode) {
  std::vector<MirrorBreak> out;
  for (int y = 0; y <= c.MaxY; ++y) {
    for (int x = 0; x <= c.MaxX; ++x) {
      const TileCode tile = c.Cell(x, y);
      const MirrorHalf half = HalfOf(c, mode, {x, y});
      if (half == MirrorHalf::kA) {
        const Cell p = *MirrorCell(c, mode, {x, y});
        const TileCode partner = c.Cell(p.x, p.y);
        if (partner != MirrorTile(mode, tile)) out.push_back({x, y, tile, partner});
      } else if (half == MirrorHalf::kAxis && MirrorTile(mode, tile) != tile) {
        out.push_back({x, y, tile, tile});
      }
    }
  }
  return out;
}

TEST(FairnessRectangle, BreaksAndFiguresHoldForEverySizeWhateverLiesOutside) {
  const int sides[] = {1, 2, 3, 15, 16, 17, 33, 64, 127, 128, 255, 256};
  std::mt19937 rng(1218);
  for (int columns : sides) {
    for (int rows : sides) {
      const TACave clean = RandomCave(rng, columns, rows);
      TACave junk = clean;
      for (int x = 0; x < kGridSide; ++x) {
        for (int y = 0; y < kGridSide; ++y) {
          if (x >= columns || y >= rows) junk.Cell(x, y) = static_cast<TileCode>(rng());
        }
      }
      const std::string size = std::to_string(columns) + " x " + std::to_string(rows);
      for (MirrorMode mode : kMirrorsTried) {
        const FairnessFigures a = ComputeFairness(clean, mode);
        const FairnessFigures b = ComputeFairness(junk, mode);
        ASSERT_EQ(a.breaks, PlainBreaks(clean, mode)) << size << " " << MirrorName(mode);
        ASSERT_EQ(b.breaks, a.breaks) << size << " " << MirrorName(mode);
        ASSERT_EQ(b.sides, a.sides) << size;
        ASSERT_EQ(b.players, a.players) << size;
        ASSERT_EQ(b.equal_gems, a.equal_gems) << size;
        ASSERT_EQ(CountBreaks(junk, mode), static_cast<int>(a.breaks.size())) << size;
      }
      ASSERT_EQ(BestMirror(junk), BestMirror(clean)) << size;
    }
  }
}

}  // namespace
}  // namespace cave
