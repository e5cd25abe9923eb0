// The check's scans of a cave's rectangle against plain scans row by row, on random caves of
// every size, with other cells outside the rectangle.
#include "core/cell_scan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace cave {
namespace {

// Cells from a few codes, so that each scan finds some and misses some: tiles, the iron
// wall, codes that are no tile, and the largest.
TACave RandomCave(std::mt19937& rng, int columns, int rows) {
  TACave c;
  for (TileCode& t : c.Cells) t = static_cast<TileCode>(rng());  // outside too
  c.MaxX = static_cast<std::uint8_t>(columns - 1);
  c.MaxY = static_cast<std::uint8_t>(rows - 1);
  const TileCode pool[] = {0, 1, 2, 2, 2, 20, 23, 34, 39, 45, 46, 200, 255};
  const unsigned odds = 1 + rng() % 40;  // how often a cell is not space
  for (int x = 0; x < columns; ++x) {
    for (int y = 0; y < rows; ++y) {
      c.Cell(x, y) = rng() % odds == 0 ? pool[rng() % std::size(pool)] : TileCode{1};
    }
  }
  return c;
}

std::array<CellPlaces, kTileCount> PlainPlaces(const TACave& c,
                                               const std::array<bool, kTileCount>& wanted) {
  std::array<CellPlaces, kTileCount> where;
  for (int y = 0; y <= c.MaxY; ++y) {
    for (int x = 0; x <= c.MaxX; ++x) {
      const TileCode t = c.Cell(x, y);
      if (t < kTileCount && wanted[t]) where[t].emplace_back(x, y);
    }
  }
  return where;
}

CellPlaces PlainRing(const TACave& c, TileCode tile) {
  CellPlaces out;
  for (int y = 0; y <= c.MaxY; ++y) {
    for (int x = 0; x <= c.MaxX; ++x) {
      const bool ring = x == 0 || y == 0 || x == c.MaxX || y == c.MaxY;
      if (ring && c.Cell(x, y) != tile) out.emplace_back(x, y);
    }
  }
  return out;
}

NoTileCells PlainNoTile(const TACave& c) {
  NoTileCells found;
  for (int y = 0; y <= c.MaxY; ++y) {
    for (int x = 0; x <= c.MaxX; ++x) {
      if (c.Cell(x, y) < kTileCount) continue;
      if (found.count++ == 0) {
        found.first_x = x;
        found.first_y = y;
      }
    }
  }
  return found;
}

TEST(CellScan, EveryScanMatchesThePlainScanRowByRow) {
  const int sides[] = {1, 2, 3, 15, 16, 17, 100, 255, 256};
  std::mt19937 rng(1812);
  for (int round = 0; round < 3; ++round) {
    for (int columns : sides) {
      for (int rows : sides) {
        const TACave c = RandomCave(rng, columns, rows);
        const std::string size = std::to_string(columns) + " x " + std::to_string(rows);
        std::array<bool, kTileCount> wanted{};
        for (bool& w : wanted) w = rng() % 2 == 0;
        ASSERT_EQ(PlacesOfTiles(c, wanted), PlainPlaces(c, wanted)) << size;
        for (TileCode tile : {TileCode{2}, TileCode{1}, TileCode{255}}) {
          ASSERT_EQ(RingCellsWithout(c, tile), PlainRing(c, tile)) << size << " tile " << +tile;
        }
        const NoTileCells fast = FindNoTileCells(c);
        const NoTileCells plain = PlainNoTile(c);
        ASSERT_EQ(fast.count, plain.count) << size;
        ASSERT_EQ(fast.first_x, plain.first_x) << size;
        ASSERT_EQ(fast.first_y, plain.first_y) << size;
      }
    }
  }
}

}  // namespace
}  // namespace cave
