// What the buff counter costs a frame when a buff that names it is on many fighters, against a
// plain C++ loop doing the same work in the same run: 500 fighters of a battle from the real
// start-up, each carrying three stacks of one buff whose effect object is the counter, through
// the counters' End Steps and Draws (each draws its stack count once, as the plain loop does),
// and 50 explosion rings drawn, kept alive, beside them.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_battlefield.h"
#include "bench/ratio_reporter.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/combat/buffs.h"
#include "src/combat/entity_buffs.h"
#include "src/combat/o_combatant.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/draw_text_functions.h"
#include "src/text/ql_fonts.h"
#include "src/tools/eff_buff_debug_counter.h"
#include "src/tools/o_debug_explosion_ring.h"

using namespace engine;
using namespace skirmada;

namespace {

constexpr int kFighters = 500;
constexpr int kRings = 50;

struct Scene {
  std::vector<o_combatant*> fighters;
  std::vector<Instance*> counters;
  std::vector<o_debug_explosion_ring*> rings;
};

Scene set_up() {
  render_open_offscreen(960, 540);
  bench::started_empty_battle();
  Scene s;
  const Value def = struct_create({{"id", "b_bench_counted"},
                                   {"effect_object", eff_buff_debug_counter_object()},
                                   {"duration", 0},
                                   {"stack_max", 5}});
  for (int i = 0; i < kFighters; ++i) {
    o_combatant& f = bench::spawn_dude("basic", 100 + i % 25 * 60, 100 + i / 25 * 60);
    for (int k = 0; k < 3; ++k) buff_apply(f.combatant_id, variable_clone(def));
    s.fighters.push_back(&f);
    const Value shown =
        struct_get(entity_buffs_of(entity_get_buffs(f.combatant_id))->buff_effect_instances,
                   "b_bench_counted");
    s.counters.push_back(instance_get(shown));
  }
  for (int i = 0; i < kRings; ++i) {
    debug_spawn_ringplosion(200 + i * 20, 300, 80, 255);
  }
  with<o_debug_explosion_ring>(o_debug_explosion_ring_object(),
                               [&](o_debug_explosion_ring& r) { s.rings.push_back(&r); });
  SLOMO_SECONDS = 0;  // the rings stand still and stay
  return s;
}

void BM_BuffCountersAndRings(benchmark::State& state) {
  Scene s = set_up();
  for (auto _ : state) {
    for (Instance* c : s.counters) c->on_end_step();
    for (Instance* c : s.counters) c->on_draw();
    for (o_debug_explosion_ring* r : s.rings) r->on_draw();
  }
  if (instance_number(eff_buff_debug_counter_object()) != kFighters) {
    state.SkipWithError("counters ended");
  }
  state.counters["per_fighter_us"] = benchmark::Counter(
      kFighters, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BuffCountersAndRings)->Unit(benchmark::kMicrosecond);

// The same as plain records: the counter's position from its fighter, the stack total read from
// a plain array and written as text, and the rings' two circles.
struct PlainFighter {
  double x, y, z, y_offset, vsm, depth;
  int stacks;
};
struct PlainCounter {
  double x, y, depth;
};

void BM_BuffCountersAndRings_Baseline(benchmark::State& state) {
  Scene s = set_up();
  std::vector<PlainFighter> fighters;
  for (o_combatant* f : s.fighters) {
    fighters.push_back({f->x, f->y, f->z, f->y_offset, f->visual_scale_modifier, f->depth, 3});
  }
  std::vector<PlainCounter> counters(fighters.size());
  for (auto _ : state) {
    for (size_t i = 0; i < fighters.size(); ++i) {
      const PlainFighter& f = fighters[i];
      counters[i] = {f.x, f.y - f.z - f.y_offset * f.vsm, f.depth - 1};
    }
    for (size_t i = 0; i < fighters.size(); ++i) {
      font_set(FONT_OUTLINE, 1, 1);
      drawtext(counters[i].x, counters[i].y, std::to_string(fighters[i].stacks), 1, 0, 16777215, 1);
    }
    for (int i = 0; i < kRings; ++i) {
      draw_set_alpha(0.05);
      draw_circle_colour(200 + i * 20, 300, 80, 255, 255, false);
      draw_set_alpha(1);
      draw_circle_colour(200 + i * 20, 300, 80, 255, 255, true);
    }
    benchmark::DoNotOptimize(counters.data());
  }
}
BENCHMARK(BM_BuffCountersAndRings_Baseline)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::run_with_ratios(argc, argv, false, "plain C++"); }
