#include "core/cell_transpose.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace cave {

namespace {

constexpr int kSide = kGridSide;

#if defined(__SSE2__)

// Four rounds of interleaving each line with the line eight below it turn the lines of a
// 16 x 16 block into its columns.
inline void Interleave(const __m128i (&in)[16], __m128i (&out)[16]) {
#pragma GCC unroll 8
  for (int i = 0; i < 8; ++i) {
    out[2 * i] = _mm_unpacklo_epi8(in[i], in[i + 8]);
    out[2 * i + 1] = _mm_unpackhi_epi8(in[i], in[i + 8]);
  }
}

// in and out step by their strides from one line of the block to the next.
void TransposeBlock(const TileCode* in, int in_stride, TileCode* out, int out_stride) {
  __m128i a[16];
  __m128i b[16];
#pragma GCC unroll 16
  for (int i = 0; i < 16; ++i)
    a[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i * in_stride));
  Interleave(a, b);
  Interleave(b, a);
  Interleave(a, b);
  Interleave(b, a);
#pragma GCC unroll 16
  for (int i = 0; i < 16; ++i) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i * out_stride), a[i]);
  }
}

#else

void TransposeBlock(const TileCode* in, int in_stride, TileCode* out, int out_stride) {
  for (int a = 0; a < 16; ++a) {
    for (int b = 0; b < 16; ++b) out[a * out_stride + b] = in[b * in_stride + a];
  }
}

#endif

// The part of the block at (a, b) that lies in [a0, a1) x [b0, b1): the whole block is turned
// into a buffer (it lies inside the 256 x 256 cells whatever the ranges), and only the part
// is copied out, a line at a time.
void TransposeBlockPart(const TileCode* in, TileCode* out, int a, int b, int a0, int a1, int b0,
                        int b1) {
  alignas(16) TileCode block[16 * 16];
  TransposeBlock(in + b * kSide + a, kSide, block, 16);
  for (int i = a0; i < a1; ++i) {
    std::memcpy(out + i * kSide + b0, block + (i - a) * 16 + (b0 - b),
                static_cast<std::size_t>(b1 - b0));
  }
}

}  // namespace

void TransposeCells(const CellBlock& in, CellBlock& out) {
  for (int a = 0; a < kSide; a += 16) {
    for (int b = 0; b < kSide; b += 16) {
      TransposeBlock(in.data() + b * kSide + a, kSide, out.data() + a * kSide + b, kSide);
    }
  }
}

void TransposeCellRect(const CellBlock& in, CellBlock& out, int a_begin, int a_end, int b_begin,
                       int b_end) {
  // Whole blocks inside the ranges go straight to out; of blocks cut by an edge, only the
  // part inside the ranges is written.
  for (int a = a_begin & ~15; a < a_end; a += 16) {
    const int a0 = std::max(a, a_begin);
    const int a1 = std::min(a + 16, a_end);
    for (int b = b_begin & ~15; b < b_end; b += 16) {
      const int b0 = std::max(b, b_begin);
      const int b1 = std::min(b + 16, b_end);
      if (a1 - a0 == 16 && b1 - b0 == 16) {
        TransposeBlock(in.data() + b * kSide + a, kSide, out.data() + a * kSide + b, kSide);
      } else {
        TransposeBlockPart(in.data(), out.data(), a, b, a0, a1, b0, b1);
      }
    }
  }
}

}  // namespace cave
