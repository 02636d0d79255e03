#pragma once
// The software renderer's two blenders of ARGB8888 texels onto ARGB8888 pixels, with SDL's
// arithmetic (render.cpp says when each is used):
// - plain: an unscaled copy neither tinted nor faded. Each channel is the texel's times its
//   alpha a shifted by 8 plus the pixel's times 255 - a shifted by 8; the alpha is a times
//   `alpha_factor` (255 or 256) shifted by 8 plus the pixel's times 255 - a shifted by 8. A
//   clear texel leaves the pixel, an opaque one replaces it.
// - tinted: any other. The texel's channels are multiplied by the tint (r, g, b) and its alpha
//   by the fade a, each divided by 255; the colour then by that alpha, divided by 255; the pixel
//   times 255 - alpha, divided by 255, added.
// Each blends n texels onto dst[0..n): texel i is src[i], or src[-i] when `reversed` (a row read
// from its right end, as a mirrored copy reads it). The quick ones work on several pixels at
// once and give the same pixels as the one-at-a-time ones, which stand as their reference.

#include <cstdint>

namespace engine::detail {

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
