#pragma once
// A sound library set up over a small test project of sound assets, with its driver instance.
// Every test starts from a fresh library and engine; clips still queued are stopped at the end,
// so that no sound and clip keep each other alive.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/error.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/audio/sonavel/o_sonavel.h"
#include "src/audio/sonavel/sonavel_clip.h"
#include "src/audio/sonavel/sonavel_globals.h"
#include "src/audio/sonavel/sonavel_init.h"
#include "src/audio/sonavel/sonavel_sound.h"
#include "src/core/instances/asset_lookup.h"
#include "src/ui/core/trellane_frames.h"

namespace sonavel_test {

// The test project: a sound with three variants, one with two, one plain, a music track with two
// variants and one without, an ambience loop, and the sounds the developer's test plays.
inline const std::vector<std::string>& test_assets() {
  static const std::vector<std::string> names = {
      "sfx_hit_0",   "sfx_hit_1",  "sfx_hit_2",  "sfx_duo_0",     "sfx_duo_1", "sfx_quad_0",
      "sfx_quad_1",  "sfx_quad_2", "sfx_quad_3", "sfx_plain",     "sfx_other", "mus_track_1",
      "mus_track_2", "mus_long",   "amb_wind",   "sfx_menuclick", "sfx_type",
  };
  return names;
}

inline void register_test_assets() {
  for (const std::string& n : test_assets()) {
    engine::AudioAssetOptions o;
    if (n == "mus_long") {
      o.music = true;  // a loop of four seconds
      o.bpm = 60;
      o.beats = 4;
    }
    engine::audio_asset_register(n, o);
  }
}

// A plain instance to be a voice host or a babbling thing.
class o_sonavel_test_thing : public engine::Instance {};
inline engine::Value make_thing(double x, double y) {
  return engine::instance_create_depth(x, y, 0, engine::object_of<o_sonavel_test_thing>());
}

// Stops every clip of every sound and empties the queue.
inline void stop_every_clip() {
  using namespace engine;
  using namespace skirmada;
  if (!SONAVEL_SOUNDS.is_struct_value()) return;
  for (const std::string& id : struct_get_names_list(SONAVEL_SOUNDS)) {
    SonavelSound* s = _sonavel_sound_find(id);
    if (!s || !s->clips.is_array()) continue;
    for (double n = array_length(s->clips); n > 0; --n) {
      sonavel_clip_stop(array_get(s->clips, n - 1));
    }
    array_resize(s->clips, 0);
  }
}

// Gives every sound a start of long ago, so that the first requests are not refused by a
// cooldown counted from the start of the test program.
inline void every_sound_started_long_ago() {
  for (const std::string& id : engine::struct_get_names_list(skirmada::SONAVEL_SOUNDS)) {
    skirmada::_sonavel_sound_find(id)->time_last_played = -1000;
  }
}

// Stops every clip, then puts the engine and its audio back to their start.
inline void end_test() {
  stop_every_clip();
  engine::engine_reset();
  engine::audio_reset();
}

// The text a call throws: "fatal: " and the message of an engine error, else the thrown value's
// text; "" when nothing is thrown.
template <class F>
std::string thrown(F&& f) {
  try {
    f();
  } catch (const engine::EngineError& e) {
    return "fatal: " + e.message();
  } catch (const engine::EngineThrow& e) {
    return engine::string(e.value());
  }
  return "";
}

class SonavelTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    register_test_assets();
    skirmada::o_sonavel_register();
    engine::object_register<o_sonavel_test_thing>("o_sonavel_test_thing");
  }
  void SetUp() override {
    engine::engine_reset();
    engine::audio_reset();
    engine::random_set_seed(7);
    skirmada::asset_lookup_init();
    skirmada::trellaneframes_unit_start();
    skirmada::sonavel_init();
    every_sound_started_long_ago();
  }
  void TearDown() override {
    end_test();
    skirmada::SONAVEL_SOUNDS = engine::undefined;
  }
  static skirmada::o_sonavel& driver() { return *skirmada::sonavel_driver(); }
  static skirmada::SonavelSound& sound(const char* id) {
    return *skirmada::_sonavel_sound_find(id);
  }
  static skirmada::SonavelClip* clip(const engine::Value& v) {
    return skirmada::sonavel_clip_cast(v);
  }
  static double queued() { return engine::ds_list_size(driver().queued_clips); }
  // Runs the driver's Step as the frame does.
  static void step() { driver().on_step(); }
};

}  // namespace sonavel_test
