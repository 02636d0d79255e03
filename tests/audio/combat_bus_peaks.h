#pragma once
// The loudness of the mix as the combat bus is silenced and turned up again, for the tests that
// check which voices go through it.

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/audio.h"
#include "src/audio/skd_audio.h"

namespace sonavel_test {

// The loudest sample of the next 1,024 frames of the mix (which advances the voices by as much).
inline float mix_peak() {
  std::vector<float> out(2 * 1024);
  engine::audio_mix(out.data(), 1024);
  float peak = 0;
  for (float v : out) peak = std::max(peak, std::abs(v));
  return peak;
}

struct CombatBusPeaks {
  float on = 0, off = 0, on_again = 0;
};

// The mix's peak as it is, with the combat bus at gain 0, and with it back at 1. The mixer ramps
// to a new gain within a block, so the block after the silencing is left out.
inline CombatBusPeaks combat_bus_peaks() {
  CombatBusPeaks p;
  p.on = mix_peak();
  skirmada::COMPRESSOR_BUS.set("gain", 0);
  engine::audio_update(0);
  mix_peak();
  p.off = mix_peak();
  skirmada::COMPRESSOR_BUS.set("gain", 1);
  engine::audio_update(0);
  p.on_again = mix_peak();
  return p;
}

}  // namespace sonavel_test
