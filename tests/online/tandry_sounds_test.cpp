// The service's sounds by id: the two defaults, the fixed click fallback, replacements, and
// playback through the utility helper (one voice at a time, nothing at volume 0).

#include "src/online/tandry_sounds.h"

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/graphics/asset.h"
#include "engine/world/game.h"
#include "src/audio/qlorypack_audio.h"
#include "src/startup/registration_table.h"

using namespace engine;
using namespace skirmada;

namespace {

class TandrySounds : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_reset();
    audio_reset();
    registration_table_run();
    SOUND_SETTING_VOLUME = 1;
    tandry_init_sounds();
    click_ = asset_get_index("snd_button_click");
    back_ = asset_get_index("snd_button_back");
    other_ = asset_get_index("snd_relic_pick");
    ASSERT_TRUE(audio_exists(click_));
    ASSERT_TRUE(audio_exists(back_));
    ASSERT_TRUE(audio_exists(other_));
  }
  void TearDown() override {
    audio_stop_all();
    SOUND_SETTING_VOLUME = 1;
    engine_reset();
  }
  Value click_, back_, other_;
};

TEST_F(TandrySounds, TheDefaultsAndTheFixedClickFallback) {
  EXPECT_NE(click_, back_);
  EXPECT_EQ(tandry_get_sound("click"), click_);
  EXPECT_EQ(tandry_get_sound("back"), back_);
  EXPECT_EQ(tandry_get_sound("missing"), click_);
  // A replaced click does not move the fallback.
  tandry_set_sound("click", other_);
  EXPECT_EQ(tandry_get_sound("click"), other_);
  EXPECT_EQ(tandry_get_sound("missing"), click_);
  // An entry holding undefined falls back too; a new start-up drops the replacements.
  tandry_set_sound("gone", undefined);
  EXPECT_EQ(tandry_get_sound("gone"), click_);
  tandry_init_sounds();
  EXPECT_EQ(tandry_get_sound("click"), click_);
}

TEST_F(TandrySounds, ANewIdPlaysItsSoundAndARepeatLeavesOneVoice) {
  tandry_set_sound("pick", other_);
  tandry_play_sound("pick");
  EXPECT_TRUE(audio_is_playing(other_));
  EXPECT_FALSE(audio_is_playing(click_));
  tandry_play_sound("click");
  const double first = aud_play_sound(click_);  // what the second press does
  tandry_play_sound("click");
  EXPECT_FALSE(audio_is_playing(Value(first)));  // stopped for the new one
  EXPECT_TRUE(audio_is_playing(click_));
  EXPECT_TRUE(audio_is_playing(other_));  // another sound plays on
}

TEST_F(TandrySounds, AtVolumeZeroNothingPlays) {
  SOUND_SETTING_VOLUME = 0;
  tandry_play_sound("back");
  tandry_play_sound("missing");
  EXPECT_FALSE(audio_is_playing(back_));
  EXPECT_FALSE(audio_is_playing(click_));
}

}  // namespace
