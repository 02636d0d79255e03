// The cost of the game's assets at start-up: registering every sprite, sound, music track,
// shader, font file and room (per asset, and as a ratio to a loop over the same tables that
// registers nothing), and the memory the placeholder pictures take once every sprite has been
// drawn once (against the memory they would take painted at full size).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_clock.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/graphics/sprite.h"
#include "engine/world/game.h"
#include "src/assets/assets.h"
#include "src/assets/rooms.h"
#include "src/assets/sounds.h"
#include "src/assets/sprites.h"

using namespace engine;
using namespace skirmada;

namespace {

using bench::Clock;
using bench::seconds_since;

// What a registration that registers nothing does: it is handed each asset's name and facts.
[[gnu::noinline]] void register_nothing(const std::string& name, double facts) {
  benchmark::DoNotOptimize(name.data());
  benchmark::DoNotOptimize(facts);
}

// The same walk over every table as the real registration, registering nothing; returns the
// number of assets.
int64_t empty_registration() {
  int64_t n = 0;
  for (const SpriteDef& d : assets_sprite_defs()) {
    register_nothing(d.name, d.width + d.xoffset + d.frames);
    ++n;
  }
  for (const SoundAsset& s : assets_sounds()) {
    for (const std::string& a : assets_sound_asset_names(s)) {
      register_nothing(a, s.variants);
      ++n;
    }
  }
  for (const MusicTrack& m : assets_music()) {
    register_nothing(std::string(m.id), m.bpm);
    ++n;
  }
  for (const RoomAsset& r : assets_rooms()) {
    register_nothing(std::string(r.name), r.width);
    ++n;
  }
  return n;
}

void report(benchmark::State& state, double registering, double empty, int64_t assets,
            int64_t rounds) {
  const double per = registering / static_cast<double>(assets * rounds) * 1e9;
  const double base = empty / static_cast<double>(assets * rounds) * 1e9;
  state.counters["assets"] = static_cast<double>(assets);
  state.counters["ns_per_asset"] = per;
  state.counters["empty_ns_per_asset"] = base;
  state.counters["ratio"] = per / base;
}

// The registration at start-up: the first one of the process (the tables are built, every name
// enters the registry). Runs once.
void BM_AssetsRegisterFirst(benchmark::State& state) {
  double registering = 0, empty = 0;
  int64_t assets = 0;
  for (auto _ : state) {
    engine_reset();
    Clock::time_point t = Clock::now();
    assets_register_all();
    registering = seconds_since(t);
    t = Clock::now();
    assets = empty_registration();
    empty = seconds_since(t);
    state.SetIterationTime(registering);
  }
  report(state, registering, empty, assets, 1);
}
BENCHMARK(BM_AssetsRegisterFirst)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Registering everything again (each asset keeps its index and takes its facts anew; the rooms,
// forgotten by engine_reset, are registered afresh).
void BM_AssetsRegisterAgain(benchmark::State& state) {
  double registering = 0, empty = 0;
  int64_t assets = 0, rounds = 0;
  for (auto _ : state) {
    engine_reset();
    Clock::time_point t = Clock::now();
    assets_register_all();
    double r = seconds_since(t);
    t = Clock::now();
    assets = empty_registration();
    empty += seconds_since(t);
    registering += r;
    ++rounds;
    state.SetIterationTime(r);
  }
  report(state, registering, empty, assets, rounds);
}
BENCHMARK(BM_AssetsRegisterAgain)->UseManualTime()->Unit(benchmark::kMillisecond);

double resident_bytes() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// Every sprite drawn once (its first frame), offscreen: each placeholder is painted on that
// first draw. Reports the resident memory it added, the pixels of the textures made, and what
// those pixels would be at the sprites' full sizes. Runs once: a texture is made only once.
void BM_PlaceholdersDrawnOnce(benchmark::State& state) {
  assets_register_all();
  render_open_offscreen(256, 256);
  const auto& defs = assets_sprite_defs();
  double before = 0, after = 0, texture_bytes = 0, full_bytes = 0;
  for (auto _ : state) {
    before = resident_bytes();
    for (const SpriteDef& d : defs) {
      Value s = asset_get_index(d.name);
      draw_sprite(s, 0, 128, 128);
      benchmark::DoNotOptimize(render_read_pixel(0, 0));
    }
    after = resident_bytes();
  }
  for (const SpriteDef& d : defs) {
    Value tex = sprite_get_texture(asset_get_index(d.name), 0);
    double w = 1 / texture_get_texel_width(tex), h = 1 / texture_get_texel_height(tex);
    texture_bytes += w * h * 4;
    full_bytes += d.width * d.height * 4;
  }
  render_close();
  state.counters["sprites"] = static_cast<double>(defs.size());
  state.counters["resident_MB"] = (after - before) / 1e6;
  state.counters["texture_MB"] = texture_bytes / 1e6;
  state.counters["full_size_MB"] = full_bytes / 1e6;
  state.counters["ratio_to_full_size"] = texture_bytes / full_bytes;
  state.counters["KB_per_sprite"] = texture_bytes / 1e3 / static_cast<double>(defs.size());
}
BENCHMARK(BM_PlaceholdersDrawnOnce)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
