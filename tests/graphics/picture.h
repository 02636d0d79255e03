#pragma once
// Pictures of the offscreen back buffer, for comparing what two drawings put on screen and
// for finding where a drawing lit pixels.

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"

namespace skirmada::testing {

// The back buffer's pixels, 0xAARRGGBB, row by row.
inline std::vector<uint32_t> backbuffer_pixels() {
  SDL_Surface* s = engine::render_read_backbuffer();
  std::vector<uint32_t> out(static_cast<size_t>(s->w * s->h));
  for (int y = 0; y < s->h; ++y) {
    std::memcpy(&out[static_cast<size_t>(y * s->w)],
                static_cast<uint8_t*>(s->pixels) + y * s->pitch, static_cast<size_t>(s->w) * 4);
  }
  SDL_FreeSurface(s);
  return out;
}

// What the drawing puts on a back buffer cleared to black.
inline std::vector<uint32_t> picture(const std::function<void()>& draw) {
  engine::draw_clear(engine::c_black);
  draw();
  return backbuffer_pixels();
}

// The rectangle [left, right) x [top, bottom) of the pixels that are not black.
struct LitBox {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
  bool operator==(const LitBox&) const = default;
};
inline LitBox lit_box(const std::vector<uint32_t>& pixels) {
  const int w = engine::render_backbuffer_width();
  LitBox b;
  for (size_t i = 0; i < pixels.size(); ++i) {
    if ((pixels[i] & 0xFFFFFF) == 0) continue;
    const int x = static_cast<int>(i) % w, y = static_cast<int>(i) / w;
    b.left = std::min(b.left, x);
    b.top = std::min(b.top, y);
    b.right = std::max(b.right, x + 1);
    b.bottom = std::max(b.bottom, y + 1);
  }
  return b;
}

}  // namespace skirmada::testing
