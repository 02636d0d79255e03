// The service's per-frame drawings, each beside a plain baseline timed in the same iterations:
// the pulsing logo (three ghosts and the logo, as the busy indicator draws it every frame)
// against the same four sprite draws with their numbers worked out inline; the drawn service
// button with a gamepad glyph against its three rounded rectangles, one text and one sprite
// drawn directly. "ratio" is the service drawing's time over the baseline's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "bench/bench_clock.h"
#include "engine/core/date.h"
#include "engine/core/ds.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/text.h"
#include "engine/world/game.h"
#include "src/assets/assets.h"
#include "src/input/gamepad/gamepads.h"
#include "src/online/tandry_draw_button.h"
#include "src/online/tandry_draw_logo.h"
#include "src/text/ql_fonts.h"

using namespace engine;
using namespace skirmada;

namespace {

using bench::Clock;
using bench::report;
using bench::seconds;

void set_up() {
  engine_reset();
  assets_register_all();
  render_open_offscreen(640, 360);
  init_qlory_fonts();
  ql_fonts_refresh();
}

void BM_AnimatedLogo(benchmark::State& state) {
  set_up();
  const Value sprite = asset_get_index("sp_tandry_logo");
  double ours = 0, base = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    for (int k = 0; k < 50; ++k) tandry_draw_logo(320, 180, 200, 1, true);
    const auto t1 = Clock::now();
    for (int k = 0; k < 50; ++k) {
      const double t = std::fmod(get_timer() / 1000000, 2);
      const double ghost = 1.4 * 200 / 256;
      for (int j = 0; j < 3; ++j) {
        const double p = std::fmod(2 * t + j, 2) / 2;
        draw_sprite_ext(sprite, 0, 320, 180, ghost * (0.7 + 0.3 * p), ghost * (0.75 + 0.25 * p),
                        std::pow(1 + p, 7), c_white, (1 - std::abs(0.5 - p) / 0.5) * 0.5);
      }
      draw_sprite_ext(sprite, 0, 320, 180, 200.0 / 256, 200.0 / 256, 0, c_white, 1);
    }
    const auto t2 = Clock::now();
    ours += seconds(t0, t1);
    base += seconds(t1, t2);
  }
  report(state, ours, base);
  render_close();
}
BENCHMARK(BM_AnimatedLogo)->Unit(benchmark::kMicrosecond);

void BM_DrawnButton(benchmark::State& state) {
  set_up();
  const Value glyph = asset_get_index("sp_tandry_link");
  GAMEPAD_SPRITES = ds_map_create();
  ds_map_add(GAMEPAD_SPRITES, 32769, glyph);
  GAMEPAD_ACTIVE = true;
  const char* text = "Open my browser!";
  double ours = 0, base = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    for (int k = 0; k < 50; ++k) tandry_draw_button(320, 180, 480, 120, text, 1, 1, -1, 32769);
    const auto t1 = Clock::now();
    for (int k = 0; k < 50; ++k) {
      draw_roundrect_colour_ext(80, 120, 560, 240, 30, 30, 2167042, 2167042, false);
      draw_roundrect_colour_ext(80, 120, 560, 240, 30, 30, 9069824, 9069824, true);
      font_set(FONT_REGULAR, 0, 1);
      const double w = string_width(text);
      const double s = std::min(1.0, (420 - 108) / std::max(1.0, w));
      draw_text_transformed_colour(320 - (w * s + 108) / 2, 180, text, s, s, 0, 16776960, 16776960,
                                   16776960, 16776960, 1);
      draw_sprite_ext(glyph, 0, 320 + (w * s) / 2, 180, 0.84, 0.84, 0, c_white, 1);
    }
    const auto t2 = Clock::now();
    ours += seconds(t0, t1);
    base += seconds(t1, t2);
  }
  report(state, ours, base);
  GAMEPAD_ACTIVE = false;
  ds_map_destroy(GAMEPAD_SPRITES);
  GAMEPAD_SPRITES = -1;
  render_close();
}
BENCHMARK(BM_DrawnButton)->Unit(benchmark::kMicrosecond);

}  // namespace
