// What grid keys cost: packing and unpacking one cell, and the border of a 100 x 100 region.
#include <benchmark/benchmark.h>

#include "engine/core/array.h"
#include "src/core/geometry/grid_coord.h"

using namespace engine;
using namespace skirmada;

namespace {

void BM_GridKeyPack(benchmark::State& state) {
  double x = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(grid_coord_s16_to_base64(x, -x));
    x = x < 1000 ? x + 1 : 0;
  }
}
BENCHMARK(BM_GridKeyPack);

void BM_GridKeyUnpack(benchmark::State& state) {
  const Value key = grid_coord_s16_to_base64(123, -456);
  for (auto _ : state) benchmark::DoNotOptimize(base64_to_grid_coord_s16(key));
}
BENCHMARK(BM_GridKeyUnpack);

Value square_region(double side) {
  Value cells = array_create(0);
  for (double y = 0; y < side; ++y) {
    for (double x = 0; x < side; ++x) array_push(cells, grid_coord_s16_to_base64(x, y));
  }
  return cells;
}

// inner: the region's own edge cells (arg 1) or the ring around it (arg 0).
void BM_GridBorder100x100(benchmark::State& state) {
  const Value cells = square_region(100);
  const bool inner = state.range(0) != 0;
  for (auto _ : state) benchmark::DoNotOptimize(coords_array_get_border(cells, inner));
}
BENCHMARK(BM_GridBorder100x100)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
