// Stepping and drawing a particle system of 100,000 live particles: one step must fit well
// inside a frame of 1/60 s (16.7 ms).

#include <benchmark/benchmark.h>

#include "engine/graphics/particles.h"
#include "engine/world/game.h"

using namespace engine;

namespace {

constexpr double live = 100000;

// A system full of long-lived particles of the game's usual kind: moving, slowing, turning,
// growing, with a colour and alpha ramp; the second type falls under gravity and wiggles its
// speed and direction (the costliest motion there is).
double full_system() {
  engine_reset();
  double ps = part_system_create();
  double smoke = part_type_create();
  part_type_shape(smoke, pt_shape_smoke);
  part_type_life(smoke, 1e9, 1e9);
  part_type_speed(smoke, 0.5, 3, -0.001, 0);
  part_type_direction(smoke, 0, 360, 0.5, 0);
  part_type_orientation(smoke, 0, 360, 1, 0, false);
  part_type_size(smoke, 0.5, 1, 0.0001, 0);
  part_type_colour3(smoke, 1208840, 2409843, 5356990);
  part_type_alpha2(smoke, 0.5, 0);
  double sparks = part_type_create();
  part_type_shape(sparks, pt_shape_flare);
  part_type_life(sparks, 1e9, 1e9);
  part_type_speed(sparks, 1, 2, 0, 0.5);
  part_type_direction(sparks, 0, 360, 0, 10);
  part_type_gravity(sparks, 0.05, 270);
  part_type_blend(sparks, true);
  part_particles_create(ps, 500, 500, smoke, live / 2);
  part_particles_create(ps, 500, 500, sparks, live / 2);
  return ps;
}

void BM_ParticlesStep100k(benchmark::State& state) {
  double ps = full_system();
  for (auto _ : state) {
    part_system_update(ps);
    benchmark::ClobberMemory();
  }
  state.counters["particles"] = part_particles_count(ps);
  engine_reset();
}
BENCHMARK(BM_ParticlesStep100k)->Unit(benchmark::kMillisecond);

void BM_ParticlesStepAndDraw100k(benchmark::State& state) {
  double ps = full_system();
  double sink = 0;
  particles_set_draw_hook([&](std::span<const ParticleDrawItem> items) {
    for (const ParticleDrawItem& p : items) sink += p.x + p.alpha;
  });
  for (auto _ : state) {
    part_system_update(ps);
    part_system_drawit(ps);
  }
  benchmark::DoNotOptimize(sink);
  particles_set_draw_hook({});
  engine_reset();
}
BENCHMARK(BM_ParticlesStepAndDraw100k)->Unit(benchmark::kMillisecond);

}  // namespace
