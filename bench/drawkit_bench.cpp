// The drawing toolkit's costs, each beside a plain baseline timed in the same iterations:
// set_depth_to_top over 2,000 instances against the same minimum and re-stacking over a plain
// array; 1,000 layer sprites added and deleted against the engine's layer calls on one layer;
// 10,000 skewed quads offscreen against the same quads handed straight to SDL_RenderGeometry;
// the worst text fit (50 measurements) against the same 50 measurements made directly.
// "ratio" is the toolkit's time over the baseline's.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "bench/bench_clock.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/layer.h"
#include "engine/graphics/render.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/surface.h"
#include "engine/graphics/text.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/graphics/draw_text_functions.h"
#include "src/graphics/layer_sprites.h"
#include "src/graphics/set_depth_to_top.h"
#include "src/graphics/surface_utilities.h"

using namespace engine;
using namespace skirmada;

namespace {

using bench::Clock;
using bench::report;
using bench::seconds;

// Adds nothing to Instance: the benchmark needs only the id and depth that instances already have.
class o_bench_window : public Instance {};

// The function-local static registers the object on the first call only; later calls, including
// those after an engine_reset, return the same handle.
Value window_object() {
  static const Value v = object_register<o_bench_window>("o_bench_window");
  return v;
}

// A caller in front of 2,000 instances, three windows listed.
void BM_SetDepthToTop(benchmark::State& state) {
  engine_reset();
  window_object();
  room_register("rm_bench_depths", 1920, 1080);
  game_start();
  const int n = 2000;
  std::vector<Instance*> all;
  for (int k = 0; k < n; ++k) {
    // 7919 shares no factor with 5000, so the 2,000 depths are distinct and unsorted: k = 0, 1, 2,
    // 3 give 0, 2919, 838, 3757.
    all.push_back(instance_get(
        instance_create_depth(0, 0, static_cast<double>((k * 7919) % 5000), window_object())));
  }
  ALWAYS_ON_TOP = ds_list_create();
  for (int k = 0; k < 3; ++k) ds_list_add(ALWAYS_ON_TOP, all[static_cast<size_t>(k)]->id.value());
  // The last instance is not among the three listed ones. Its depth starts at 81 (1999 * 7919 %
  // 5000), behind some of the others, so the first call has to move it.
  Instance* caller = all.back();
  // The plain form: the same depths and the listed flags in arrays.
  std::vector<double> depths(n);
  std::vector<char> listed(n, 0);
  for (int k = 0; k < n; ++k) depths[static_cast<size_t>(k)] = all[static_cast<size_t>(k)]->depth;
  for (int k = 0; k < 3; ++k) listed[static_cast<size_t>(k)] = 1;
  const std::vector<int> order = {2, 1, 0};
  double ours = 0, base = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    // set_depth_to_top takes no arguments, so the instance it acts for has to come from run_as.
    engine::detail::run_as(caller, [] { set_depth_to_top(); });
    const auto t1 = Clock::now();
    // The caller's own entry is unlisted and takes part in the minimum, so its depth falls on
    // every pass. The lowest other unlisted depth is 2 (k = 358): the first pass takes the caller
    // from 81 to 1, the second to 0.
    double d = depths[n - 1];
    for (int k = 0; k < n; ++k) {
      if (!listed[static_cast<size_t>(k)]) d = std::min(d, depths[static_cast<size_t>(k)] - 1);
    }
    depths[n - 1] = d;
    d -= 10000;
    // Pre-decrement gives each listed entry its own depth, index 0 the lowest. After the first
    // pass, d is 1 - 10000 = -9999, so entries 2, 1, 0 get -10000, -10001, -10002.
    for (int k : order) depths[static_cast<size_t>(k)] = --d;
    benchmark::DoNotOptimize(depths.data());
    const auto t2 = Clock::now();
    ours += seconds(t0, t1);
    base += seconds(t1, t2);
  }
  // The library's timer runs over both halves of the loop, so items per second reflects their
  // summed time; only ours and base keep them apart.
  state.SetItemsProcessed(state.iterations() * n);
  report(state, ours, base);
  engine_reset();
}

// 1,000 bodies laid at depths that make several hundred layers, then all deleted.
void BM_LayerSpritesAddAndDelete(benchmark::State& state) {
  engine::detail::layers_reset();
  layersprites_init();
  const Value body = sprite_register("sp_bench_body", 24, 32, 12, 32, 4);
  const int n = 1000;
  double ours = 0, base = 0;
  // Allocated before the loop so that the baseline's time holds no vector growth.
  std::vector<double> elements(n);
  for (auto _ : state) {
    const auto t0 = Clock::now();
    for (int k = 0; k < n; ++k) {
      // The depth is the negated y, stepping by 0.37 from -300 to -669.63, so about three
      // neighbours share a whole unit of depth. The last argument alternates between 1 and -1, as
      // the baseline's xscale does.
      layersprite_add(body, 0, k % 1000, 300 + k * 0.37, -(300 + k * 0.37), 1, k % 2 ? 1 : -1);
    }
    layersprite_delete_all();
    const auto t1 = Clock::now();
    const double layer = layer_create(-300);
    for (int k = 0; k < n; ++k) {
      const double e = layer_sprite_create(layer, k % 1000, 300 + k * 0.37, body);
      layer_sprite_xscale(e, k % 2 ? 1 : -1);
      layer_sprite_yscale(e, 1);
      layer_sprite_index(e, 0);
      layer_sprite_speed(e, 0);
      elements[static_cast<size_t>(k)] = e;
    }
    for (double e : elements) layer_sprite_destroy(e);
    layer_destroy(layer);
    const auto t2 = Clock::now();
    ours += seconds(t0, t1);
    base += seconds(t1, t2);
  }
  state.SetItemsProcessed(state.iterations() * n);
  report(state, ours, base);
}

// The quadrant picture that the effects' surfaces stand for.
double effect_surface() {
  // The caller owns the returned surface and must free it. The target is reset before returning,
  // or later drawing would still land in this surface.
  const double s = surface_create(64, 32);
  surface_set_target(s);
  draw_clear_alpha(c_white, 1);
  draw_rectangle_colour(0, 0, 31, 15, c_red, c_red, c_red, c_red, false);
  surface_reset_target();
  return s;
}

void BM_SkewedQuadsOffscreen(benchmark::State& state) {
  render_open_offscreen(1280, 720);
  const double s = effect_surface();
  // Borrowed from the surface, so it is used only until surface_free below.
  SDL_Texture* raw = engine::detail::surface_texture(s)->sdl();
  SDL_Renderer* r = render_sdl();
  const int n = 10000;
  // Both halves take their positions from here, so they draw identical quads: k = 100 gives x
  // 1140, y 260, angle 340.
  auto where = [](int k, double& x, double& y, double& angle) {
    x = (k * 37) % 1280;
    y = (k * 53) % 720;
    angle = (k * 7) % 360;
  };
  double ours = 0, base = 0;
  for (auto _ : state) {
    draw_clear(c_black);
    const auto t0 = Clock::now();
    for (int k = 0; k < n; ++k) {
      double x, y, angle;
      where(k, x, y, angle);
      surface_draw_skewed_centered(s, x, y, angle, 0.5, 1);
    }
    // Reading a pixel back makes the renderer finish its queued drawing, so the quads' cost falls
    // before t1.
    benchmark::DoNotOptimize(render_read_pixel(0, 0));
    const auto t1 = Clock::now();
    // Pausing affects only the library's timer; ours and base leave this gap out because it lies
    // between t1 and t2.
    state.PauseTiming();
    draw_clear(c_black);
    benchmark::DoNotOptimize(render_read_pixel(0, 0));
    state.ResumeTiming();
    const auto t2 = Clock::now();
    SDL_SetTextureBlendMode(raw, SDL_BLENDMODE_BLEND);
    // Two triangles sharing the diagonal between corners 1 and 2, with corners ordered top left,
    // top right, bottom left, bottom right.
    static const int idx[6] = {0, 1, 2, 1, 2, 3};
    for (int k = 0; k < n; ++k) {
      double x, y, angle;
      where(k, x, y, angle);
      const double a = angle * M_PI / 180, c = std::cos(a), sn = std::sin(a);
      const double corners[4][2] = {{-32, -16}, {32, -16}, {-32, 16}, {32, 16}};
      SDL_Vertex v[4];
      for (int j = 0; j < 4; ++j) {
        const double dx = corners[j][0], dy = corners[j][1];
        // Rotates the corner counterclockwise on a y-down screen, then halves the vertical offset,
        // which makes the skew. At 90 degrees corner (32, -16) lands at x - 16, y - 16.
        v[j].position = {static_cast<float>(x + dx * c + dy * sn),
                         static_cast<float>(y + 0.5 * (dy * c - dx * sn))};
        v[j].color = {255, 255, 255, 255};
        // Integer division and remainder turn j into the texture corner: 0 to 3 give (0,0), (1,0),
        // (0,1), (1,1).
        v[j].tex_coord = {static_cast<float>(j % 2), static_cast<float>(j / 2)};
      }
      SDL_RenderGeometry(r, raw, v, 4, idx, 6);
    }
    benchmark::DoNotOptimize(render_read_pixel(0, 0));
    const auto t3 = Clock::now();
    ours += seconds(t0, t1);
    base += seconds(t2, t3);
  }
  state.SetItemsProcessed(state.iterations() * n);
  report(state, ours, base);
  surface_free(s);
  render_close();
}

// A text that fits nowhere, from 1 down to 0 in steps of 0.02: 50 measurements.
void BM_WorstTextFit(benchmark::State& state) {
  const Value font = font_add("Fonts/PTSansNarrow-Bold.ttf", 24, false, false, 32, 128);
  const char* text =
      "Each fighter in the arena carries a relic, a trinket and a grudge; the text of this "
      "tooltip runs long on purpose, so that no box of the game would ever hold it at any scale";
  double ours = 0, base = 0, result = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    result = get_text_scale(text, 300, 0, font, 0);
    const auto t1 = Clock::now();
    draw_set_font(font);
    const double sep = string_height("M");
    double h = 0;
    // Text at scale s wraps in 300 as unscaled text does in 300 / s, so the box widens instead:
    // 300 at k = 0, 600 at k = 25, 15000 at k = 49. Stopping at 49 keeps the divisor above zero.
    for (int k = 0; k < 50; ++k) h += string_height_ext(text, sep, 300 / (1 - k * 0.02));
    benchmark::DoNotOptimize(h);
    const auto t2 = Clock::now();
    ours += seconds(t0, t1);
    base += seconds(t1, t2);
  }
  benchmark::DoNotOptimize(result);
  report(state, ours, base);
  font_delete(font);
}

}  // namespace

BENCHMARK(BM_SetDepthToTop)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayerSpritesAddAndDelete)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SkewedQuadsOffscreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorstTextFit)->Unit(benchmark::kMicrosecond);
