#pragma once
// The game's own sounds, the sound library and the game's audio set-up over them, as start-up
// builds them, with every clip stopped at the end of a test.

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/world/game.h"
#include "src/assets/rooms.h"
#include "src/assets/sounds.h"
#include "src/assets/sprites.h"
#include "src/audio/skd_audio.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/audio/sonavel/o_sonavel.h"
#include "src/audio/sonavel/sonavel_init.h"
#include "src/core/instances/asset_lookup.h"
#include "src/run/acts.h"
#include "src/ui/core/trellane_frames.h"
#include "tests/audio/sonavel_fixture.h"

namespace sonavel_test {

class GameAudioTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    skirmada::assets_register_sprites();
    skirmada::assets_register_sounds();
    skirmada::o_sonavel_register();
  }
  void SetUp() override {
    engine::engine_reset();
    engine::audio_reset();
    engine::random_set_seed(5);
    skirmada::assets_register_rooms();
    skirmada::asset_lookup_init();
    skirmada::trellaneframes_unit_start();
    skirmada::sonavel_init();
    skirmada::init_skd_audio();
    skirmada::init_skd_music_synced_tracks();
    skirmada::init_acts();
    every_sound_started_long_ago();
  }
  void TearDown() override { end_test(); }
  static skirmada::SonavelSound& sound(const char* id) {
    return *skirmada::_sonavel_sound_find(id);
  }
};

}  // namespace sonavel_test
