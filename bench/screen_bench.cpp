// The screen's and the floor's costs, each beside a plain baseline timed in the same iterations:
// the battle camera's End Step over 500 fighters against the same bounding box over a plain
// array; the shadow layer's draw with 500 casters offscreen against the 500 shadow sprites drawn
// straight into one surface and composited once; the particle master's step over 200 systems
// against 200 direct system updates; 1,000 decal stamps against the same 1,000 sprites drawn
// into one surface. "ratio" is ours over the baseline's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "bench/bench_clock.h"
#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/graphics/display.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/particles.h"
#include "engine/graphics/render.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/surface.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/assets/sprites.h"
#include "src/audio/skd_audio.h"
#include "src/battle/arena.h"
#include "src/combat/o_combatant.h"
#include "src/core/instances/instance_create.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/decals.h"
#include "src/graphics/depths.h"
#include "src/graphics/o_gameplay_camera.h"
#include "src/graphics/o_ql_particle_master.h"
#include "src/graphics/o_shadows.h"
#include "src/graphics/ql_particle_tracker.h"
#include "src/graphics/resolution.h"
#include "src/graphics/skd_depths.h"
#include "src/graphics/view.h"
#include "src/run/acts.h"
#include "src/startup/registration_table.h"
#include "src/startup/view_globals.h"
#include "src/ui/core/trellane_frames.h"

using namespace engine;
using namespace skirmada;

namespace {

using bench::Clock;
using bench::report;
using bench::seconds;

// Copies the view size of camera 0 and the application surface's size into the cached globals,
// then derives the ratios from them. The shadow benchmark reads these globals directly, so it
// calls this after moving the view.
void refresh_view_cache() {
  const double c = view_camera[0];
  VIEW_W = camera_get_view_width(c);
  VIEW_H = camera_get_view_height(c);
  _view_update_pos_variables();
  APPLICATION_SURFACE_WIDTH = surface_get_width(application_surface);
  APPLICATION_SURFACE_HEIGHT = surface_get_height(application_surface);
  // The two ratios are reciprocals, so a surface 960 wide under a view 1920 wide gives 0.5 and 2.
  // Both widths are divisors and must be nonzero.
  APPLICATION_SURFACE_VIEW_RATIO = APPLICATION_SURFACE_WIDTH / VIEW_W;
  VIEW_APPLICATION_SURFACE_RATIO = VIEW_W / APPLICATION_SURFACE_WIDTH;
}

// The game's objects in a room of its own, the screen sized for a 1080p display.
void start(bool offscreen) {
  engine_reset();
  // A benchmark that passes true must call render_close itself before its last engine_reset.
  if (offscreen) render_open_offscreen(960, 540);
  registration_table_run();
  game_start(room_register("rm_bench_screen", 6000, 6000));
  COMPRESSOR_BUS = audio_bus_create();  // the fighters' sounds go through it
  init_depths();
  init_skd_depths();
  init_acts();
  trellaneframes_unit_start();
  TRELLANEFRAMES->seconds_delta = 1.0 / 60;
  RESOLUTION_MODE = 2;
  resolution_set(1920, 1080);
  ARENA_CENTER_X = 2000;
  ARENA_CENTER_Y = 1500;
  arena_update_dimensions(1);
  // Every start reseeds, so repeated runs of a benchmark scatter their fighters or decals from the
  // same random sequence.
  random_set_seed(7);
}

// The few fighter fields the plain bounding box reads, copied once and not updated afterwards.
struct Body {
  double x, y, radius, height;
  bool alive;
};

// 500 fighters (250 a side) spread over the arena.
std::vector<Body> fighters() {
  std::vector<Body> out;
  for (int k = 0; k < 500; ++k) {
    // Odd k makes an enemy and even k a roster dude. The ranges are centred on the arena centre
    // set in start, 2000 by 1500.
    const Value f = instance_create_depth(random_range(500, 3500), random_range(500, 2500), 0,
                                          object_get_index(k % 2 ? "o_enemy" : "o_roster_dude"));
    auto* c = instance_get<o_combatant>(f);
    c->alive = true;
    c->foot_x = c->x;
    c->foot_y = c->y;
    out.push_back({c->x, c->y, c->radius, c->height, true});
  }
  return out;
}

// Three clock readings split each iteration: t0 to t1 is the camera, t1 to t2 the plain loop. The
// framework's own time covers both halves, so the comparison comes from the two sums given to
// report.
void BM_CameraEndStep500(benchmark::State& state) {
  start(false);
  const std::vector<Body> plain = fighters();
  auto* camera = instance_get<o_gameplay_camera>(instance_create(o_gameplay_camera_object()));
  double ours = 0, base = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    camera->on_end_step();
    const auto t1 = Clock::now();
    // The bounds start inverted, so the first living body replaces all four.
    double left = 1e6, right = -1e6, top = 1e6, bottom = -1e6;
    for (const Body& b : plain) {
      if (!b.alive) continue;
      left = std::min(left, b.x - b.radius);
      right = std::max(right, b.x + b.radius);
      // The box reaches a full height above y but only a radius below it: y 1500, height 80 and
      // radius 20 span 1420 to 1520.
      top = std::min(top, b.y - b.height);
      bottom = std::max(bottom, b.y + b.radius);
    }
    // Using the result keeps the compiler from dropping the loop.
    benchmark::DoNotOptimize(left + right + top + bottom);
    const auto t2 = Clock::now();
    ours += seconds(t0, t1);
    base += seconds(t1, t2);
  }
  state.SetItemsProcessed(state.iterations() * 500);
  report(state, ours, base);
  engine_reset();
}
BENCHMARK(BM_CameraEndStep500);

void BM_ShadowDraw500(benchmark::State& state) {
  start(true);
  fighters();
  view_set_pos(0, 0);
  // Must precede the surface creation and the ratio below, which read the refreshed globals.
  refresh_view_cache();
  auto* layer = instance_get<o_shadows>(instance_create(o_shadows_object()));
  const Value shadow = assets_sprite_find("sp_shadow");
  std::vector<std::pair<double, double>> spots;
  // Positions are gathered before timing, so the baseline doesn't pay for walking the instances.
  with<o_combatant>(o_combatant_object(), [&](o_combatant& f) { spots.emplace_back(f.x, f.y); });
  const double plain =
      surface_create(real(APPLICATION_SURFACE_WIDTH), real(APPLICATION_SURFACE_HEIGHT));
  const double r = real(APPLICATION_SURFACE_VIEW_RATIO);
  double ours = 0, base = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    layer->on_draw();
    const auto t1 = Clock::now();
    // Drawn before the target switch, so the tiles don't land in the plain surface.
    draw_sprite_tiled(layer->terrain_sprite, 0, 0, 0);
    surface_set_target(plain);
    // Without this clear, shadows from earlier iterations would pile up in the reused surface.
    draw_clear_alpha(16777215, 0);
    for (const auto& [x, y] : spots) {
      // Scales the sprite to 240 room units across, in surface pixels. With r at 0.5 and a sprite
      // 64 wide, s is 1.875 and the shadow covers 120 pixels.
      const double s = 2 * 120 * r / sprite_get_width(shadow);
      draw_sprite_ext(shadow, 0, (x - real(VIEW_LEFT)) * r, (y - real(VIEW_TOP)) * r, s, s, 0,
                      16777215, 1);
    }
    surface_reset_target();
    // Scales the surface back to room units at the view's corner. The 0.4 alpha applies once to
    // the whole surface, so it doesn't add up where sprites overlap.
    draw_surface_ext(plain, real(VIEW_LEFT), real(VIEW_TOP), real(VIEW_APPLICATION_SURFACE_RATIO),
                     real(VIEW_APPLICATION_SURFACE_RATIO), 0, 1858, 0.4);
    const auto t2 = Clock::now();
    ours += seconds(t0, t1);
    base += seconds(t1, t2);
  }
  state.SetItemsProcessed(state.iterations() * 500);
  report(state, ours, base);
  render_close();
  engine_reset();
}
BENCHMARK(BM_ShadowDraw500)->Unit(benchmark::kMillisecond);

void BM_ParticleMasterStep200(benchmark::State& state) {
  start(false);
  auto* master = instance_get<o_ql_particle_master>(instance_create(o_ql_particle_master_object()));
  std::vector<Value> own, plain;
  for (int k = 0; k < 200; ++k) {
    const Value ps = qlpt_create_system();
    const Value pt = qlpt_create_type(ps, 1e6);
    part_particles_create(ps, 100, 100, pt, 20);
    own.push_back(ps);
    const Value other = part_system_create();
    // With automatic updates off, these systems advance by the explicit part_system_update calls
    // in the timed loop.
    part_system_automatic_update(other, false);
    part_particles_create(other, 100, 100, pt, 20);
    plain.push_back(other);
  }
  // Set by hand to a fixed 60th of a second, since the loop calls on_step directly.
  SECONDS_SINCE_UPDATE = 1.0 / 60;
  double ours = 0, base = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    master->on_step();
    const auto t1 = Clock::now();
    for (const Value& ps : plain) part_system_update(ps);
    const auto t2 = Clock::now();
    ours += seconds(t0, t1);
    base += seconds(t1, t2);
  }
  state.SetItemsProcessed(state.iterations() * 200);
  report(state, ours, base);
  engine_reset();
}
BENCHMARK(BM_ParticleMasterStep200);

void BM_DecalStamps1000(benchmark::State& state) {
  start(true);
  const Value blood = assets_sprite_find("sp_blood_splatter");
  std::vector<std::pair<double, double>> spots;
  for (int k = 0; k < 1000; ++k) spots.emplace_back(random_range(0, 3000), random_range(0, 2000));
  // One surface stands for every 1024 by 1024 cell the spots fall in.
  const double plain = surface_create(1024, 1024);
  double ours = 0, base = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    for (const auto& [x, y] : spots) decal_draw(blood, 0, x, y, 1, 1);
    const auto t1 = Clock::now();
    for (const auto& [x, y] : spots) {
      // The target is switched for each sprite, so the baseline pays for 1,000 switches per
      // iteration.
      surface_set_target(plain);
      // Wraps the position into its cell: x 2500 lies in cell 2 and lands at 452.
      draw_sprite_ext(blood, 0, x - 1024 * std::floor(x / 1024), y - 1024 * std::floor(y / 1024), 1,
                      1, 0, 16777215, 1);
      surface_reset_target();
    }
    const auto t2 = Clock::now();
    ours += seconds(t0, t1);
    base += seconds(t1, t2);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
  report(state, ours, base);
  // The decals are cleaned up while the renderer is still open.
  decals_cleanup();
  render_close();
  engine_reset();
}
BENCHMARK(BM_DecalStamps1000)->Unit(benchmark::kMillisecond);

}  // namespace
