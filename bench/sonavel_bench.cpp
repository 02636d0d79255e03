// What the sound library costs, each against a plain C++ loop doing the same work in the same
// run: the driver's Step over 1,000 queued clips (waiting out their delays, or sounding on
// emitters, when each pushes its pitch and gain to its voice), a babbler pass over 2,000
// instances, and the discovery of 3,000 sound assets.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/bench_clock.h"
#include "engine/audio/audio.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "src/audio/sonavel/o_sonavel.h"
#include "src/audio/sonavel/sonavel_babbler.h"
#include "src/audio/sonavel/sonavel_discovery.h"
#include "src/audio/sonavel/sonavel_globals.h"
#include "src/audio/sonavel/sonavel_group.h"
#include "src/audio/sonavel/sonavel_init.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/audio/sonavel/sonavel_sound.h"
#include "src/core/instances/asset_lookup.h"
#include "src/ui/core/trellane_frames.h"

using namespace engine;
using namespace skirmada;

namespace {

using bench::Clock;
using bench::seconds_since;

class o_bench_thing : public Instance {};

// A library over the benchmark's own sounds, with its driver.
void set_up_library() {
  static const bool registered = [] {
    audio_asset_register("sfx_bench_clip");
    audio_asset_register("amb_bench_loop");
    o_sonavel_register();
    object_register<o_bench_thing>("o_bench_thing");
    return true;
  }();
  (void)registered;
  engine_reset();
  audio_reset();
  asset_lookup_init();
  trellaneframes_unit_start();
  sonavel_init();
}

// The plain form of a clip: the numbers its update reads.
struct PlainClip {
  double status = 0, timestamp = 0, wait = 0, gain = 1, pitch = 1, starting_pitch = 1;
  double voice = -1;
  bool fading = false, has_host = false;
};

// The driver's two passes over plain clips: newest first, each waiting out its delay or pushing
// its pitch and gain to its voice, then dropping the stopped ones.
[[gnu::noinline]] void plain_step(std::vector<PlainClip>& clips, double now, double group_gain) {
  for (size_t i = clips.size(); i-- > 0;) {
    PlainClip& c = clips[i];
    if (c.status == 0) {
      if (c.wait > 0 && now - c.timestamp < c.wait) continue;
    } else if (c.status == 1) {
      if (c.voice == -1 || !audio_is_playing(c.voice)) {
        c.status = 2;
      } else {
        audio_sound_pitch(c.voice, c.starting_pitch * c.pitch);
        audio_sound_gain(c.voice, group_gain * c.gain, 0);
      }
    }
  }
  std::erase_if(clips, [](const PlainClip& c) { return c.status == 2; });
}

void report(benchmark::State& state, double lib, double plain, double items, const char* unit) {
  const double runs = static_cast<double>(state.iterations());
  state.counters[std::string("ns_per_") + unit] = lib / runs / items * 1e9;
  state.counters[std::string("plain_ns_per_") + unit] = plain / runs / items * 1e9;
  state.counters["ratio"] = lib / plain;
}

void driver_step(benchmark::State& state, bool sounding) {
  set_up_library();
  constexpr int kClips = 1000;
  audio_channel_num(kClips);
  const double emitter = audio_emitter_create();
  std::vector<PlainClip> plain(kClips);
  for (int i = 0; i < kClips; ++i) {
    if (sounding) {
      _sonavel_sound_find("amb_bench_loop")->time_last_played = -1000;
      const Value c =
          sonavel_play("amb_bench_loop", 1, 1, 0, 0, undefined, undefined, true, emitter);
      plain[static_cast<size_t>(i)].status = 1;
      plain[static_cast<size_t>(i)].voice = real(c["playing_sound_id"]);
    } else {
      sonavel_play("sfx_bench_clip", 1, 1, 1e9);
      plain[static_cast<size_t>(i)].wait = 1e9;
    }
  }
  o_sonavel& driver = *sonavel_driver();
  double lib = 0, base = 0;
  for (auto _ : state) {
    Clock::time_point t = Clock::now();
    driver.on_step();
    lib += seconds_since(t);
    t = Clock::now();
    plain_step(plain, sonavel_current_timestamp(), 0.25);
    base += seconds_since(t);
  }
  if (ds_list_size(driver.queued_clips) != kClips) state.SkipWithError("clips were dropped");
  report(state, lib, base, kClips, "clip");
  audio_stop_all();
  audio_reset();
}

void BM_DriverStep1000WaitingClips(benchmark::State& state) { driver_step(state, false); }
BENCHMARK(BM_DriverStep1000WaitingClips);

void BM_DriverStep1000SoundingClips(benchmark::State& state) { driver_step(state, true); }
BENCHMARK(BM_DriverStep1000SoundingClips);

// One babbler shared by 2,000 instances scattered over the arena: each pass finds the nearest
// and sets the gain.
void BM_BabblerPass2000Instances(benchmark::State& state) {
  set_up_library();
  constexpr int kThings = 2000;
  std::vector<Instance*> things;
  for (int i = 0; i < kThings; ++i) {
    const Value t = instance_create_depth(
        std::fmod(i * 7919.0, 4000), std::fmod(i * 104729.0, 3000), 0, object_of<o_bench_thing>());
    sonavel_babbler_play(t, "amb_bench_loop", 100, 6000);
    things.push_back(instance_get(t));
  }
  o_sonavel& driver = *sonavel_driver();
  double lib = 0, base = 0, gain = 0;
  for (auto _ : state) {
    driver.listener.set("x", std::fmod(static_cast<double>(state.iterations()), 4000));
    Clock::time_point t = Clock::now();
    _sonavel_update_babblers(driver);
    lib += seconds_since(t);
    t = Clock::now();
    const double lx = real(driver.listener["x"]), ly = real(driver.listener["y"]);
    double closest = 5000;
    for (const Instance* i : things) {
      if (i->alive()) closest = std::min(closest, point_distance(lx, ly, i->x, i->y));
    }
    gain = std::clamp(1 - (closest - 100) / 5900, 0.0, 1.0);
    benchmark::DoNotOptimize(gain);
    base += seconds_since(t);
  }
  if (!struct_exists(driver.babblers, "amb_bench_loop")) state.SkipWithError("babbler ended");
  report(state, lib, base, kThings, "instance");
  audio_reset();
}
BENCHMARK(BM_BabblerPass2000Instances);

// The same discovery in plain C++: names to indices, then each name's sound id by its last part
// and the variants by the numbered names.
[[gnu::noinline]] size_t plain_discovery(const std::vector<std::string>& names) {
  std::unordered_map<std::string, int> lookup;
  for (size_t i = 0; i < names.size(); ++i) lookup.emplace(names[i], static_cast<int>(i));
  std::unordered_map<std::string, std::vector<int>> sounds;
  for (const std::string& name : names) {
    if (sounds.count(name)) continue;
    std::string id = name;
    const size_t cut = name.rfind('_');
    if (cut != std::string::npos && cut + 1 < name.size() && std::isdigit(name[cut + 1])) {
      id = name.substr(0, cut);
    }
    if (sounds.count(id)) continue;
    std::vector<int>& v = sounds[id];
    if (auto it = lookup.find(id); it != lookup.end()) v.push_back(it->second);
    for (int n = 0, misses = 0;; ++n, ++misses) {
      if (auto it = lookup.find(id + "_" + std::to_string(n)); it != lookup.end()) {
        misses = 0;
        v.push_back(it->second);
      } else if (misses > 10) {
        break;
      }
    }
  }
  return sounds.size();
}

void BM_Discovery3000Assets(benchmark::State& state) {
  static const bool registered = [] {
    for (int i = 0; i < 1000; ++i) {
      for (int k = 0; k < 3; ++k) {
        audio_asset_register("sfx_disc_" + std::to_string(i) + "_" + std::to_string(k));
      }
    }
    return true;
  }();
  (void)registered;
  set_up_library();
  std::vector<std::string> names;
  for (double i = 0; audio_exists_safe(i); ++i) names.push_back(audio_get_name(i));
  double lib = 0, base = 0;
  for (auto _ : state) {
    state.PauseTiming();
    SONAVEL_GMS_SOUND_LOOKUP = struct_create();
    SONAVEL_SOUNDS = struct_create();
    state.ResumeTiming();
    Clock::time_point t = Clock::now();
    _sonavel_scrape_project_sounds();
    lib += seconds_since(t);
    t = Clock::now();
    benchmark::DoNotOptimize(plain_discovery(names));
    base += seconds_since(t);
  }
  state.counters["assets"] = static_cast<double>(names.size());
  state.counters["sounds"] = struct_names_count(SONAVEL_SOUNDS);
  report(state, lib, base, static_cast<double>(names.size()), "asset");
}
BENCHMARK(BM_Discovery3000Assets)->Unit(benchmark::kMillisecond);

}  // namespace
