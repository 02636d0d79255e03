// The utility library's direct playback of an engine sound asset: the volume setting, the
// reduction of a re-trigger, the restart of a playing copy and the loop flag.

#include "src/audio/qlorypack_audio.h"

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/graphics/asset.h"
#include "engine/world/game.h"
#include "src/startup/registration_table.h"

using namespace engine;
using namespace skirmada;

namespace {

class AudPlaySound : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_reset();
    audio_reset();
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

}  // namespace
