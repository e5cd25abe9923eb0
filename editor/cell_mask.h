// A set of cells of the 256 x 256 grid, one bit a cell, kept column by column as the cave
// keeps its cells, so that the cells of a rectangle are visited in time that grows with its
// columns and the cells set in it, not with the cells of the whole grid.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "core/cave.h"
#include "core/ports.h"

namespace cave {

class CellMask {
 public:
  void Clear() { words_.fill(0); }
  // A cell outside the grid is never set.
  void Set(int x, int y) {
    if (x < 0 || y < 0 || x >= kGridSide || y >= kGridSide) return;
    words_[Word(x, y)] |= std::uint64_t{1} << (y % kWordBits);
  }
  bool Test(int x, int y) const {
    if (x < 0 || y < 0 || x >= kGridSide || y >= kGridSide) return false;
    return (words_[Word(x, y)] >> (y % kWordBits)) & 1;
  }
  int Count() const {
    int count = 0;
    for (std::uint64_t word : words_) count += std::popcount(word);
    return count;
  }

  // Calls visit(x, y) for each cell set in the region (clipped to the grid), column by
  // column, and in a column from the top row down.
  template <class Visit>
  void ForEachIn(const CellRegion& region, Visit&& visit) const {
    const int left = std::max(region.left, 0), right = std::min(region.right, kGridSide);
    const int top = std::max(region.top, 0), bottom = std::min(region.bottom, kGridSide);
    if (left >= right || top >= bottom) return;
    for (int x = left; x < right; ++x) {
      for (int w = top / kWordBits; w <= (bottom - 1) / kWordBits; ++w) {
        // The bits of this word that lie in [top, bottom).
        const int first = std::max(top - w * kWordBits, 0);
        const int last = std::min(bottom - w * kWordBits, kWordBits);  // one past
        std::uint64_t bits = words_[Word(x, w * kWordBits)] >> first;
        if (last - first < kWordBits) bits &= (std::uint64_t{1} << (last - first)) - 1;
        while (bits != 0) {
          visit(x, w * kWordBits + first + std::countr_zero(bits));
          bits &= bits - 1;
        }
      }
    }
  }

  friend bool operator==(const CellMask&, const CellMask&) = default;

 private:
  static constexpr int kWordBits = 64;
  static constexpr int kColumnWords = kGridSide / kWordBits;
  static std::size_t Word(int x, int y) {
    return static_cast<std::size_t>(x * kColumnWords + y / kWordBits);
  }

  std::array<std::uint64_t, kGridCells / kWordBits> words_{};
};

}  // namespace cave
