// What the mixer costs: one second of 48 kHz stereo from 128 sounding voices, pulled in the
// device's block size. Plain voices, and voices on moving emitters with falloff and panning.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/graphics/asset.h"

using namespace engine;

namespace {

// Counted in stereo frames, so a block fills twice as many floats.
constexpr size_t kBlock = 1024;

std::vector<Value> sounds() {
  std::vector<Value> out;
  for (int i = 0; i < 16; ++i) {
    out.push_back(
        Value::ref(RefType::Sound, audio_asset_register("sfx_bench_" + std::to_string(i))));
    audio_sound_length(out.back());  // synthesise it before timing
  }
  return out;
}

void mix_one_second(benchmark::State& state) {
  std::vector<float> out(2 * kBlock);
  for (auto _ : state) {
    // Mixes whole blocks only: at 48,000 Hz that is 47 blocks, or 48,128 frames, slightly over a
    // second.
    for (size_t done = 0; done < static_cast<size_t>(audio_sample_rate); done += kBlock) {
      audio_mix(out.data(), kBlock);
    }
    benchmark::DoNotOptimize(out.data());
  }
  // One item is one voice's frame; the 128 must match the number of voices the callers start.
  state.SetItemsProcessed(state.iterations() * audio_sample_rate * 128);
}

void BM_Mix128PlainVoices(benchmark::State& state) {
  audio_reset();
  auto s = sounds();
  for (int i = 0; i < 128; ++i) {
    // Looping keeps all the voices sounding throughout. Eight voices share each sound, at pitches
    // from 0.75 to 1.385.
    audio_play_sound(s[static_cast<size_t>(i) % s.size()], 0, true, 0.1, 0, 0.75 + 0.005 * i);
  }
  mix_one_second(state);
  // Looping voices never end by themselves, so they are cleared before another benchmark runs.
  audio_reset();
}
BENCHMARK(BM_Mix128PlainVoices)->Unit(benchmark::kMillisecond);

void BM_Mix128VoicesOnEmitters(benchmark::State& state) {
  audio_reset();
  auto s = sounds();
  audio_falloff_set_model(audio_falloff_linear_distance_clamped);
  audio_listener_orientation(0, 1, 0, 0, 0, 1);
  audio_listener_position(960, 540, -500);
  for (int i = 0; i < 128; ++i) {
    double e = audio_emitter_create();
    // The emitters lie at most about 1,210 units from the listener, inside the 3,000 reference
    // distance. The clamped model therefore leaves them at full gain, and distance silences no
    // voice.
    audio_emitter_falloff(e, 3000, 10000, 1);
    audio_emitter_position(e, 15.0 * i, 8.0 * i, 0);
    audio_play_sound_on(e, s[static_cast<size_t>(i) % s.size()], true, 0, 0.1, 0, 0.75 + 0.005 * i);
  }
  mix_one_second(state);
  audio_reset();
}
BENCHMARK(BM_Mix128VoicesOnEmitters)->Unit(benchmark::kMillisecond);

}  // namespace
