// What the effects that follow buffed and burning fighters cost a frame, against a plain C++ loop
// doing the same work over plain records in the same run: 1,000 fighters, each with the bless
// glow, the bard's song and a body backing, through their End Steps and Draws (each draws its
// sprite or song picture once, as the plain loop does).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "bench/ratio_reporter.h"
#include "engine/audio/audio.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/surface.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "src/assets/sprites.h"
#include "src/audio/skd_audio.h"
#include "src/combat/effects/eff_bard_song.h"
#include "src/combat/effects/eff_bless.h"
#include "src/combat/effects/eff_body_backing.h"
#include "src/combat/o_buff_effect.h"
#include "src/combat/o_combatant.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/blend_modes.h"
#include "src/graphics/depths.h"
#include "src/graphics/easing_sf.h"
#include "src/ui/core/trellane_frames.h"
#include "src/zuvov/bard.h"

using namespace engine;
using namespace skirmada;

namespace {

constexpr int kFighters = 1000;

// Plain pointers to instances that the engine owns, usable until the next engine_reset. Each
// fighter adds three in a row: glow, song, backing.
struct Effects {
  std::vector<Instance*> all;
};

// Builds the scene for both benchmarks. The resets come first, so instances from an earlier run do
// not add to the fighter and effect counts.
Effects set_up() {
  // A static initialiser runs once per process, while set_up runs again for each benchmark run, so
  // the objects and sprites are registered a single time.
  static const bool registered = [] {
    assets_register_sprites();
    o_combatant_register();
    eff_bless_register();
    eff_bard_song_register();
    eff_body_backing_register();
    return true;
  }();
  (void)registered;
  engine_reset();
  audio_reset();
  COMPRESSOR_BUS = audio_bus_create();  // the fighters' emitters go through it
  trellaneframes_unit_start();
  init_depths();
  BARD_SURFACES = struct_create();
  // The same time step as dt in the baseline, so both sides advance their timers equally.
  SLOMO_SECONDS = 1.0 / 60;
  Effects e;
  for (int i = 0; i < kFighters; ++i) {
    // A grid of 40 columns, 30 units apart, using integer division: fighter 85 is in column 5, row
    // 2, at (150, 60) with depth -85.
    const Value f = instance_create_depth(i % 40 * 30, i / 40 * 30, -i, o_combatant_object());
    auto* c = instance_get<o_combatant>(f);
    // These two values are repeated by hand in the baseline's records; change them together.
    c->y_offset = 40;
    c->radius = 75;
    for (const Value& object : {eff_bless_object(), eff_bard_song_object()}) {
      const Value fx = instance_create_depth(0, 0, 0, object);
      variable_instance_set(fx, "instance_target", f);
      e.all.push_back(instance_get(fx));
    }
    const Value backing = instance_create_depth(0, 0, 0, eff_body_backing_object());
    auto* b = instance_get<eff_body_backing>(backing);
    b->instance_target = f;
    b->sprite_index = asset_get_index("sp_block");
    // Long enough that no backing reaches its end during the run.
    b->lifetime = 1e9;
    e.all.push_back(b);
  }
  return e;
}

void BM_BuffAndBackingEffects(benchmark::State& state) {
  Effects e = set_up();
  for (auto _ : state) {
    // All End Steps run before the first Draw, as in a game frame, and the events are called
    // directly, so the engine's own dispatch is not measured.
    for (Instance* i : e.all) i->on_end_step();
    for (Instance* i : e.all) i->on_draw();
  }
  // A glow that ended early would make the loop cheaper than the baseline, so the run is reported
  // as an error if the count has changed.
  if (instance_number(eff_bless_object()) != kFighters) state.SkipWithError("glows ended");
  // The rate is fighters per second over all iterations, and kInvert turns it into time per
  // fighter: 2 ms an iteration gives 2 microseconds.
  state.counters["per_fighter_us"] = benchmark::Counter(
      kFighters, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BuffAndBackingEffects)->Unit(benchmark::kMicrosecond);

// The same three effects as plain records: positions copied from the fighter, the same scales
// and the same three draws.
struct PlainFighter {
  double x, y, z, y_offset, vsm, radius, scale, depth;
};
struct PlainEffects {
  double bless_x, bless_y, bless_depth, bless_timer, song_timer, backing_timer, backing_xscale,
      backing_depth;
};

void BM_BuffAndBackingEffects_Baseline(benchmark::State& state) {
  // Called for the sprites, song picture and globals it prepares. Its instances exist here too but
  // are never stepped or drawn by this loop.
  set_up();
  const Value bless = asset_get_index("sp_bless"), block = asset_get_index("sp_block");
  const double song = bard_get_surface(0);
  std::vector<PlainFighter> fighters;
  std::vector<PlainEffects> fx(kFighters);
  for (int i = 0; i < kFighters; ++i) {
    // The same grid and sizes as set_up gives the real fighters, with both scales at 1 and z at 0.
    fighters.push_back({i % 40 * 30.0, i / 40 * 30.0, 0, 40, 1, 75, 1, -static_cast<double>(i)});
  }
  const double dt = 1.0 / 60;
  for (auto _ : state) {
    for (int i = 0; i < kFighters; ++i) {
      const PlainFighter& f = fighters[i];
      PlainEffects& p = fx[i];
      p.bless_x = f.x;
      // Lifts the glow from the feet to the body: fighter 85 has y 60 and offset 40, which gives
      // 20.
      p.bless_y = f.y - f.z - f.y_offset * f.vsm;
      // A lower depth is drawn in front, so the glow goes one step before its fighter and the
      // backing one step behind.
      p.bless_depth = f.depth - 1;
      p.backing_depth = f.depth + 1;
    }
    for (int i = 0; i < kFighters; ++i) {
      const PlainFighter& f = fighters[i];
      PlainEffects& p = fx[i];
      p.bless_timer += dt;
      // A radius of 75 is the unit size, so these fighters pass a factor of exactly 1.
      const BlessScales b = eff_bless_scales(p.bless_timer, f.vsm * f.radius / 75);
      blend_additive();
      draw_sprite_ext(bless, 0, p.bless_x, p.bless_y, b.x, b.y, 0, BLESS_COLOR, 1);
      // The blend mode is global state; without this, the draws that follow would be additive as
      // well.
      blend_normal();
      p.song_timer += dt;
      const BardSongScales s = eff_bard_song_scales(p.song_timer);
      // A surface is placed by its top left corner, so half the scaled size is subtracted to
      // centre it. A picture 100 wide at scale 1.2 covers 120 and starts 60 left of the fighter.
      const double w = surface_get_width(song) * s.x, h = surface_get_height(song) * s.y;
      blend_additive();
      draw_surface_ext(song, f.x - w / 2, f.y - h / 2, s.x, s.y, 0, c_white, 1);
      blend_normal();
      p.backing_timer += dt;
      // The divisor matches the lifetime set in set_up. After 60 iterations the timer is 1 second
      // and progress only 1e-9, so the backing stays practically at its starting scale.
      const BodyBackingScales k = eff_body_backing_scales(std::min(1.0, p.backing_timer / 1e9), 1);
      const double vs = f.scale * f.vsm;
      draw_sprite_ext(block, 0, f.x, f.y - f.z - f.y_offset * f.vsm, k.x * vs, k.y * vs, 0, c_white,
                      1);
    }
    // Keeps the compiler from dropping writes that nothing reads back, such as the depths.
    benchmark::DoNotOptimize(fx.data());
  }
}
BENCHMARK(BM_BuffAndBackingEffects_Baseline)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::run_with_ratios(argc, argv, false, "plain C++"); }
