#include "core/cell_transpose.h"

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

void TransposeBlock(const TileCode* in, TileCode* out) {
  __m128i a[16];
  __m128i b[16];
#pragma GCC unroll 16
  for (int i = 0; i < 16; ++i)
    a[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i * kSide));
  Interleave(a, b);
  Interleave(b, a);
  Interleave(a, b);
  Interleave(b, a);
#pragma GCC unroll 16
  for (int i = 0; i < 16; ++i) _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i * kSide), a[i]);
}

#else

void TransposeBlock(const TileCode* in, TileCode* out) {
  for (int a = 0; a < 16; ++a) {
    for (int b = 0; b < 16; ++b) out[a * kSide + b] = in[b * kSide + a];
  }
}

#endif

}  // namespace

void TransposeCells(const CellBlock& in, CellBlock& out) {
  for (int a = 0; a < kSide; a += 16) {
    for (int b = 0; b < kSide; b += 16) {
      TransposeBlock(in.data() + b * kSide + a, out.data() + a * kSide + b);
    }
  }
}

}  // namespace cave
