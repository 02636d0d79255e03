/*
 * Row kernels for 32-bit ARGB pixels: two trim the ends of a span, two stretch rows by weighted
 * averages, and two blend a source row onto a destination row. Stretching takes two passes:
 * stretch_down mixes two rows into 16-bit channels, which stretch_across then mixes sideways and
 * brings back to 8 bits. Where SSE2 is present the quick versions take four pixels at a time and
 * leave the remainder to the scalar code, which does the whole row elsewhere. Both paths must
 * therefore round alike, or a pixel would depend on its place in the row. No state is kept between
 * calls.
 */
#include "engine/graphics/render_rows.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::detail {

namespace {

inline uint32_t texel(const uint32_t* src, int i, bool reversed) {
  return reversed ? src[-i] : src[i];
}

inline void plain_one(uint32_t* dst, uint32_t s, uint32_t alpha_factor) {
  const uint32_t a = s >> 24;
  // Both early returns change the result, since shifting by 8 divides by 256 and not 255: a clear
  // texel would turn a pixel channel of 100 into 100 * 255 >> 8 = 99, and an opaque one would lose
  // a level likewise.
  if (a == 0) return;
  if (a == 255) {
    *dst = s;
    return;
  }
  // With a = 128, a channel of 200 over 100 gives (200 * 128 >> 8) + (100 * 127 >> 8) = 100 + 49 =
  // 149. The two parts never sum above 255, so no channel carries into its neighbour.
  const uint32_t d = *dst, na = 255 - a;
  auto ch = [&](int shift) {
    return ((((s >> shift) & 255u) * a) >> 8) + ((((d >> shift) & 255u) * na) >> 8);
  };
  *dst = ((((a * alpha_factor) >> 8) + (((d >> 24) * na) >> 8)) << 24) | (ch(16) << 16) |
         (ch(8) << 8) | ch(0);
}

// Expects r, g, b and a in 0..255. A channel of 200 with tint 128, in an opaque texel faded by
// 128, becomes 100, then 50 once multiplied by sa = 128; over a pixel of 100 it adds 100 * 127 /
// 255 = 49 and gives 99. Each division truncates on its own, so merging steps would change
// results.
inline void tinted_one(uint32_t* dst, uint32_t s, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  if ((s >> 24) == 0) return;  // leaves the pixel as it is
  const uint32_t sa = (s >> 24) * a / 255;
  uint32_t sr = ((s >> 16) & 255u) * r / 255, sg = ((s >> 8) & 255u) * g / 255,
           sb = (s & 255u) * b / 255;
  // Only a shortcut: multiplying by 255 and dividing by 255 would leave the colour as it is.
  if (sa < 255) {
    sr = sr * sa / 255;
    sg = sg * sa / 255;
    sb = sb * sa / 255;
  }
  const uint32_t d = *dst, na = 255 - sa;
  const uint32_t dr = sr + na * ((d >> 16) & 255u) / 255, dg = sg + na * ((d >> 8) & 255u) / 255,
                 db = sb + na * (d & 255u) / 255, da = sa + na * (d >> 24) / 255;
  *dst = (da << 24) | (dr << 16) | (dg << 8) | db;
}

#if defined(__SSE2__)
// Four texels from texel i on (i + 3 the last), in order.
inline __m128i four(const uint32_t* src, int i, bool reversed) {
  if (!reversed) return _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
  // Reversed, texels i to i + 3 lie at falling addresses, so the load starts at the last of them
  // (for i = 4, src[-7] to src[-4]) and the shuffle turns the four round.
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src - i - 3));
  return _mm_shuffle_epi32(v, _MM_SHUFFLE(0, 1, 2, 3));
}

// Each pixel's alpha (the fourth of its four 16-bit lanes) in all four.
inline __m128i alpha_lanes(__m128i v) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, _MM_SHUFFLE(3, 3, 3, 3)),
                             _MM_SHUFFLE(3, 3, 3, 3));
}

// x / 255 in 16-bit lanes, for x up to 255 * 255: exact there.
inline __m128i div255(__m128i x) {
  // 0x8081 / 2^23 is just above 1/255; the high half of the product gives 16 of those shifts and
  // the last step the other 7. 25600 gives 12850, then 100. The multiply has to be unsigned, as x
  // can pass 32767.
  return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}
#endif

}  // namespace

// Narrows [l, r) past pixels of zero alpha at both ends, whatever their colour; clear pixels in
// between stay. Steps of four come first, then single ones, and neither reads outside the span. If
// all are clear, l reaches r and the span is empty.
void inked_span(const uint32_t* row, int& l, int& r) {
  auto four_clear = [](const uint32_t* px) {
#if defined(__SSE2__)
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px));
    return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(v, 24), _mm_setzero_si128())) == 0xFFFF;
#else
    return ((px[0] | px[1] | px[2] | px[3]) >> 24) == 0;
#endif
  };
  while (l + 4 <= r && four_clear(row + l)) l += 4;
  while (l < r && (row[l] >> 24) == 0) ++l;
  while (r - 4 >= l && four_clear(row + r - 4)) r -= 4;
  while (r > l && (row[r - 1] >> 24) == 0) --r;
}

// As inked_span, but a pixel is dropped only when all its 32 bits are zero, so one with zero alpha
// and some colour left still counts as filled.
void filled_span(const uint32_t* row, int& l, int& r) {
  auto four_zero = [](const uint32_t* px) {
#if defined(__SSE2__)
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px));
    return _mm_movemask_epi8(_mm_cmpeq_epi32(v, _mm_setzero_si128())) == 0xFFFF;
#else
    return (px[0] | px[1] | px[2] | px[3]) == 0;
#endif
  };
  while (l + 4 <= r && four_zero(row + l)) l += 4;
  while (l < r && row[l] == 0) ++l;
  while (r - 4 >= l && four_zero(row + r - 4)) r -= 4;
  while (r > l && row[r - 1] == 0) --r;
}

// Weights are in 128ths, so fy must lie in 0..128: 0 gives the top row alone, 128 the bottom. Sums
// are left undivided, at most 255 * 128 = 32640. With fy = 32, 100 over 200 gives 100 * 96 + 200 *
// 32 = 16000.
void stretch_down_one_by_one(const uint32_t* top, const uint32_t* bottom, int n, uint32_t fy,
                             uint64_t* mixed) {
  const uint32_t fy0 = 128 - fy;
  for (int i = 0; i < n; ++i) {
    uint64_t m = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      const uint64_t c = ((top[i] >> shift) & 255u) * fy0 + ((bottom[i] >> shift) & 255u) * fy;
      // Doubling the shift spreads the four 8-bit channels into 16-bit lanes, in the same order.
      m |= c << (2 * shift);
    }
    mixed[i] = m;
  }
}

// The lo and hi of each tap index mixed directly, so both must fall within what stretch_down
// filled.
void stretch_across_one_by_one(const uint64_t* mixed, const StretchTap* taps, int n,
                               uint32_t* out) {
  for (int x = 0; x < n; ++x) {
    const uint64_t l = mixed[taps[x].lo], r = mixed[taps[x].hi];
    const auto fx = static_cast<uint64_t>(taps[x].frac), fx0 = 128 - fx;
    uint32_t px = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      const uint64_t c = ((l >> (2 * shift)) & 0xFFFFu) * fx0 + ((r >> (2 * shift)) & 0xFFFFu) * fx;
      // Both passes together have scaled by 128 * 128 = 2^14, which is removed here in one
      // truncation. 16000 on both sides gives 16000 * 128 >> 14 = 125.
      px |= static_cast<uint32_t>(c >> 14) << shift;
    }
    out[x] = px;
  }
}

void stretch_down(const uint32_t* top, const uint32_t* bottom, int n, uint32_t fy,
                  uint64_t* mixed) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i w0 = _mm_set1_epi16(static_cast<short>(128 - fy)),
                w1 = _mm_set1_epi16(static_cast<short>(fy));
  for (; i + 4 <= n; i += 4) {
    const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + i));
    // The low 16 bits of each product suffice, since the weighted sum stays within 32640. The low
    // half holds pixels i and i + 1, the high half the next two, in the lane layout the scalar
    // pass writes.
    const __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(t, zero), w0),
                                     _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), w1));
    const __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(t, zero), w0),
                                     _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), w1));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(mixed + i), lo);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(mixed + i + 2), hi);
  }
#endif
  stretch_down_one_by_one(top + i, bottom + i, n - i, fy, mixed + i);
}

void stretch_across(const uint64_t* mixed, const StretchTap* taps, int n, uint32_t* out) {
  int x = 0;
#if defined(__SSE2__)
  // Each pixel's four channels, 32 bits each: the left texel's and the right one's 16-bit
  // channels side by side, multiplied by their weights and summed in one step.
  auto one = [&](int k) {
    const StretchTap& t = taps[k];
    const __m128i l = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(mixed + t.lo));
    const __m128i r = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(mixed + t.hi));
    // The left weight sits in the low half because the unpacking puts the left channel first. The
    // multiply is signed, which works because mixed channels stay below 32768.
    const __m128i w = _mm_set1_epi32((128 - t.frac) | (t.frac << 16));
    return _mm_srli_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(l, r), w), 14);
  };
  for (; x + 4 <= n; x += 4) {
    const __m128i a = _mm_packs_epi32(one(x), one(x + 1)),
                  b = _mm_packs_epi32(one(x + 2), one(x + 3));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(a, b));
  }
#endif
  // Only taps and out move on; mixed stays at its start because the taps hold indices from there.
  stretch_across_one_by_one(mixed, taps + x, n - x, out + x);
}

void blend_row_plain_one_by_one(uint32_t* dst, const uint32_t* src, int n, uint32_t alpha_factor,
                                bool reversed) {
  for (int i = 0; i < n; ++i) plain_one(dst + i, texel(src, i, reversed), alpha_factor);
}

void blend_row_tinted_one_by_one(uint32_t* dst, const uint32_t* src, int n, uint32_t r, uint32_t g,
                                 uint32_t b, uint32_t a, bool reversed) {
  for (int i = 0; i < n; ++i) tinted_one(dst + i, texel(src, i, reversed), r, g, b, a);
}

void blend_row_plain(uint32_t* dst, const uint32_t* src, int n, uint32_t alpha_factor,
                     bool reversed) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi32(255);
  const __m128i c255 = _mm_set1_epi16(255);
  // Colour lanes take the texel's alpha, the alpha lane the alpha factor.
  const __m128i colour = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
  // Zero in the colour lanes, so that OR-ing it with the masked alpha gives each lane its own
  // multiplier. Even 255 * 256 = 65280 fits an unsigned 16-bit lane.
  const __m128i factor = _mm_set_epi16(static_cast<short>(alpha_factor), 0, 0, 0,
                                       static_cast<short>(alpha_factor), 0, 0, 0);
  for (; i + 4 <= n; i += 4) {
    const __m128i s = four(src, i, reversed);
    const __m128i a32 = _mm_srli_epi32(s, 24);
    const __m128i clear = _mm_cmpeq_epi32(a32, zero), opaque = _mm_cmpeq_epi32(a32, full);
    const int clear_bits = _mm_movemask_epi8(clear);
    // Four clear texels leave dst neither read nor written.
    if (clear_bits == 0xFFFF) continue;
    auto* out = reinterpret_cast<__m128i*>(dst + i);
    if (_mm_movemask_epi8(opaque) == 0xFFFF) {
      _mm_storeu_si128(out, s);
      continue;
    }
    const __m128i d = _mm_loadu_si128(out);
    auto half = [&](__m128i s16, __m128i d16) {
      const __m128i a = alpha_lanes(s16);
      const __m128i by = _mm_or_si128(_mm_and_si128(a, colour), factor);
      return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s16, by), 8),
                           _mm_srli_epi16(_mm_mullo_epi16(d16, _mm_sub_epi16(c255, a)), 8));
    };
    const __m128i mixed =
        _mm_packus_epi16(half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                         half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
    // In a mixed group the arithmetic is wrong for clear and opaque texels, by the same rounding
    // plain_one returns early to avoid, so those pixels are picked from d or s instead.
    const __m128i keep = _mm_or_si128(clear, opaque);
    const __m128i out_px =
        _mm_or_si128(_mm_andnot_si128(keep, mixed),
                     _mm_or_si128(_mm_and_si128(clear, d), _mm_and_si128(opaque, s)));
    _mm_storeu_si128(out, out_px);
  }
#endif
  // src is not advanced for the tail: texel i is counted from the row's start in either direction.
  for (; i < n; ++i) plain_one(dst + i, texel(src, i, reversed), alpha_factor);
}

void blend_row_tinted(uint32_t* dst, const uint32_t* src, int n, uint32_t r, uint32_t g, uint32_t b,
                      uint32_t a, bool reversed) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), c255 = _mm_set1_epi16(255);
  const auto sr = static_cast<short>(r), sg = static_cast<short>(g), sb = static_cast<short>(b),
             sa = static_cast<short>(a);
  // Lanes run blue, green, red, alpha from the lowest, as an ARGB pixel unpacks, so the fade
  // multiplies the alpha in the same step as the tint.
  const __m128i tint = _mm_set_epi16(sa, sr, sg, sb, sa, sr, sg, sb);
  const __m128i colour = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
  const __m128i alpha255 = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  for (; i + 4 <= n; i += 4) {
    const __m128i s = four(src, i, reversed);
    // A clear texel leaves the pixel as it is (so would the arithmetic below).
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(s, 24), zero)) == 0xFFFF) continue;
    auto* out = reinterpret_cast<__m128i*>(dst + i);
    const __m128i d = _mm_loadu_si128(out);
    auto half = [&](__m128i s16, __m128i d16) {
      const __m128i t = div255(_mm_mullo_epi16(s16, tint));  // tinted, and the alpha faded
      const __m128i al = alpha_lanes(t);
      // The colour times the alpha (the alpha itself times 255, which leaves it); an opaque
      // alpha leaves the colour too.
      const __m128i by = _mm_or_si128(_mm_and_si128(al, colour), alpha255);
      const __m128i pre = div255(_mm_mullo_epi16(t, by));
      return _mm_add_epi16(pre, div255(_mm_mullo_epi16(d16, _mm_sub_epi16(c255, al))));
    };
    // No selection of clear or opaque texels is needed here, unlike in blend_row_plain: dividing
    // by 255 exactly makes a weight of 255 return the value unchanged.
    _mm_storeu_si128(
        out, _mm_packus_epi16(half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                              half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero))));
  }
#endif
  for (; i < n; ++i) tinted_one(dst + i, texel(src, i, reversed), r, g, b, a);
}

}  // namespace engine::detail
