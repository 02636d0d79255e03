#pragma once
// Rows of pixels for the software renderer, made as SDL makes them: its linear stretch and its
// two blenders. Each quick one works on several pixels at once and gives the same pixels as a
// one-at-a-time one, which stands as its reference.
//
// The two blenders of ARGB8888 texels onto ARGB8888 pixels, with SDL's
// arithmetic (render.cpp says when each is used):
// - plain: an unscaled copy neither tinted nor faded. Each channel is the texel's times its
//   alpha a shifted by 8 plus the pixel's times 255 - a shifted by 8; the alpha is a times
//   `alpha_factor` (255 or 256) shifted by 8 plus the pixel's times 255 - a shifted by 8. A
//   clear texel leaves the pixel, an opaque one replaces it.
// - tinted: any other. The texel's channels are multiplied by the tint (r, g, b) and its alpha
//   by the fade a, each divided by 255; the colour then by that alpha, divided by 255; the pixel
//   times 255 - alpha, divided by 255, added.
// Each blends n texels onto dst[0..n): texel i is src[i], or src[-i] when `reversed` (a row read
// from its right end, as a mirrored copy reads it).

#include <cstdint>

namespace engine::detail {

// Where SDL's stretch samples the texels for one pixel: nearest takes texel `lo` whole; linear
// mixes `lo` and `hi` with weights (128 - frac) and frac out of 128.
struct StretchTap {
  int lo, hi, frac;
};

// One row of SDL's linear stretch, in two steps. Down: each of n texels of the row `top` mixed
// with the one under it in `bottom`, weighed 128 - fy and fy, each channel kept whole in 16 bits
// (blue lowest). Across: pixel x mixes the mixed texels at taps[x].lo and taps[x].hi (counted
// from `mixed`) by the tap's weights, each channel rounded down once.
void stretch_down(const uint32_t* top, const uint32_t* bottom, int n, uint32_t fy, uint64_t* mixed);
void stretch_across(const uint64_t* mixed, const StretchTap* taps, int n, uint32_t* out);
void stretch_down_one_by_one(const uint32_t* top, const uint32_t* bottom, int n, uint32_t fy,
                             uint64_t* mixed);
void stretch_across_one_by_one(const uint64_t* mixed, const StretchTap* taps, int n, uint32_t* out);

// Cuts [l, r) to the span from row's first texel in it that is not clear to past its last
// (l == r when all are clear).
void inked_span(const uint32_t* row, int& l, int& r);
// The same for texels that are not zero in all four channels (transparent black): a stretch
// mixes only zeros outside it, which gives zero.
void filled_span(const uint32_t* row, int& l, int& r);

void blend_row_plain(uint32_t* dst, const uint32_t* src, int n, uint32_t alpha_factor,
                     bool reversed);
void blend_row_tinted(uint32_t* dst, const uint32_t* src, int n, uint32_t r, uint32_t g, uint32_t b,
                      uint32_t a, bool reversed);

// One pixel at a time.
void blend_row_plain_one_by_one(uint32_t* dst, const uint32_t* src, int n, uint32_t alpha_factor,
                                bool reversed);
void blend_row_tinted_one_by_one(uint32_t* dst, const uint32_t* src, int n, uint32_t r, uint32_t g,
                                 uint32_t b, uint32_t a, bool reversed);

}  // namespace engine::detail
