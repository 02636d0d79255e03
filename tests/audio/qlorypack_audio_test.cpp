// The utility library's direct playback of an engine sound asset: the volume setting, the
// reduction of a re-trigger, the restart of a playing copy and the loop flag.

#include "src/audio/qlorypack_audio.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/audio.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/game.h"
#include "src/audio/sonavel/sonavel_globals.h"
#include "src/online/tandry_sounds.h"
#include "src/settings/setting_values.h"
#include "src/settings/settings_interpret.h"
#include "src/startup/registration_table.h"
#include "tests/audio/combat_bus_peaks.h"
#include "tests/startup/fresh_launch.h"

using namespace engine;
using namespace skirmada;

namespace {

class AudPlaySound : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_reset();
    audio_reset();
    SONAVEL_GROUPS = struct_create();  // no sound library: the volume setting alone
    registration_table_run();
    click_ = asset_get_index("snd_button_click");
    back_ = asset_get_index("snd_button_back");
    ASSERT_TRUE(audio_exists(click_));
  }
  void TearDown() override {
    audio_stop_all();
    SOUND_SETTING_VOLUME = 1;
    engine_reset();
  }
  Value click_, back_;
};

// On a sound that is silent or already playing.
TEST_F(AudPlaySound, RestartsLowersOrLeavesAPlayingCopy) {
  struct Case {
    const char* name;
    bool playing;
    double reduce;
    bool stop_existing;
    bool plays;
    double gain;
    bool old_plays_on;
  } const cases[] = {
      {"plain, silent", false, 0, true, true, 1, false},
      {"plain, playing", true, 0, true, true, 1, false},
      {"reduce 0.5, playing", true, 0.5, true, true, 0.5, false},
      {"reduce 0.5, silent", false, 0.5, true, true, 1, false},
      {"reduce 1, playing", true, 1, true, false, 0, true},
      {"reduce 1, silent", false, 1, true, true, 1, false},
      {"reduce 1.5, playing", true, 1.5, true, false, 0, true},
      {"no stop, playing", true, 0, false, true, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    audio_stop_all();
    SOUND_SETTING_VOLUME = 1;
    const double old = c.playing ? audio_play_sound(click_, 0, false) : -1;
    const double voice = aud_play_sound(click_, false, c.reduce, c.stop_existing);
    EXPECT_EQ(voice >= 0, c.plays);
    if (c.plays) {
      EXPECT_DOUBLE_EQ(audio_sound_get_gain(Value(voice)), c.gain);
      EXPECT_TRUE(audio_is_playing(Value(voice)));
    }
    if (c.playing) {
      EXPECT_EQ(audio_is_playing(Value(old)), c.old_plays_on);
    }
  }
  // A looped sound, at the volume setting.
  audio_stop_all();
  SOUND_SETTING_VOLUME = 0.25;
  const double looped = aud_play_sound(back_, true);
  EXPECT_DOUBLE_EQ(audio_sound_get_gain(Value(looped)), 0.25);
}

// From the real start-up: the player's master and sound-effects volumes reach the interface
// clicks that these helpers play (the online service's click, a key of the on-screen keyboard),
// as they reach every other sound effect; a muted master silences them.
class UtilitySoundVolume : public ::testing::Test {
 protected:
  void SetUp() override {
    skirmada::testing::fresh_launch();
    ASSERT_TRUE(skirmada::testing::user_transition_entered());
  }
  void TearDown() override {
    audio_stop_all();
    engine_reset();
  }
  // The loudest sample of the mix as the sound starts, with these volumes applied.
  static float heard(double master, bool master_on, double sounds,
                     const std::function<void()>& play) {
    audio_stop_all();
    setting_set_value("st_mastervolume", master);
    setting_set_enabled("st_mastervolume", master_on);
    setting_set_value("s", sounds);
    settings_interpret();
    play();
    return sonavel_test::mix_peak();
  }
};

TEST_F(UtilitySoundVolume, TheVolumeSettingsReachTheHelpersSounds) {
  const Value click = asset_get_index("snd_button_click");
  const std::function<void()> service = [] { tandry_play_sound("click"); };
  const std::function<void()> key = [click] { play_sound_gv(click, 10, false); };
  for (const auto& play : {service, key}) {
    const float full = heard(1, true, 1, play);
    ASSERT_GT(full, 0);
    EXPECT_NEAR(heard(0.5, true, 1, play), full * 0.5, full * 0.02);
    EXPECT_NEAR(heard(1, true, 0.4, play), full * 0.4, full * 0.02);
    EXPECT_EQ(heard(1, false, 1, play), 0);  // the master muted
    EXPECT_EQ(heard(1, true, 0, play), 0);
  }
}

}  // namespace
