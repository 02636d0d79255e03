#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "src/audio/sonavel/sonavel_play.h"
#include "src/audio/sonavel/sonavel_rules.h"
#include "src/audio/sonavel/sonavel_sound.h"
#include "tests/audio/sonavel_fixture.h"

using namespace engine;
using namespace skirmada;
using sonavel_test::SonavelTest;

namespace {

class SonavelRules : public SonavelTest {
 protected:
  // The asset names of n plain starts of the sound, with its cooldown off.
  static std::vector<std::string> starts(const char* id, int n, const Value& forced = undefined) {
    sonavel_sound_set_cooldown(id, 0);
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) {
      const Value c = sonavel_play(id, undefined, undefined, undefined, undefined, forced);
      out.push_back(audio_get_name(clip(c)->gms_sound_id));
    }
    return out;
  }
  // Sets the time of the sound's last start to `ago` seconds before now.
  static void last_start(SonavelSound& s, double ago) {
    s.time_last_played = sonavel_current_timestamp() - ago;
  }
};

}  // namespace

TEST_F(SonavelRules, TwoVariantsAlternate) {
  const std::vector<std::string> got = starts("sfx_duo", 8);
  for (size_t i = 1; i < got.size(); ++i) EXPECT_NE(got[i], got[i - 1]) << i;
}

TEST_F(SonavelRules, FourVariantsAvoidingThreeRepeatAFixedCycle) {
  sonavel_sound_set_property("sfx_quad", "non_repeating_number", 3);
  const std::vector<std::string> got = starts("sfx_quad", 15);
  // The first four are all different, and from then on the sequence has period 4.
  EXPECT_EQ(std::set<std::string>(got.begin(), got.begin() + 4).size(), 4u);
  for (size_t i = 4; i < got.size(); ++i) EXPECT_EQ(got[i], got[i - 4]) << i;
  EXPECT_EQ(array_length(sound("sfx_quad").last_played_gms_ids), 3);
}

TEST_F(SonavelRules, RecentMemoryKeepsTheNewestFirst) {
  sonavel_sound_set_property("sfx_quad", "non_repeating_number", 2);
  const std::vector<std::string> got = starts("sfx_quad", 3);
  const Value memory = sound("sfx_quad").last_played_gms_ids;
  ASSERT_EQ(array_length(memory), 2);
  EXPECT_EQ(audio_get_name(array_get(memory, 0)), got[2]);
  EXPECT_EQ(audio_get_name(array_get(memory, 1)), got[1]);
  // With 0 the memory is left as it was.
  sonavel_sound_set_property("sfx_quad", "non_repeating_number", 0);
  starts("sfx_quad", 3);
  EXPECT_EQ(audio_get_name(array_get(memory, 0)), got[2]);
  EXPECT_EQ(array_length(memory), 2);
}

TEST_F(SonavelRules, ForcedVariants) {
  // Variant 1 every time, though it is in the memory; it enters the memory too.
  EXPECT_EQ(starts("sfx_hit", 3, 1),
            (std::vector<std::string>{"sfx_hit_1", "sfx_hit_1", "sfx_hit_1"}));
  EXPECT_EQ(audio_get_name(array_get(sound("sfx_hit").last_played_gms_ids, 0)), "sfx_hit_1");
  EXPECT_EQ(starts("sfx_hit", 1, 0)[0], "sfx_hit_0");
  // No such asset, or an asset of another sound: the normal choice, which avoids the memory.
  EXPECT_NE(starts("sfx_hit", 1, 7)[0], "sfx_hit_0");
  SonavelSound& s = sound("sfx_hit");
  for (int i = 0; i < 20; ++i) {
    const Value v = _sonavel_get_next_gms_sound(s, "x");
    EXPECT_TRUE(array_contains(s.gms_sound_ids, v));
  }
  // One variant: always it.
  EXPECT_EQ(starts("sfx_plain", 3),
            (std::vector<std::string>{"sfx_plain", "sfx_plain", "sfx_plain"}));
}

TEST_F(SonavelRules, RisingPitchTable) {
  SonavelSound& s = sound("sfx_plain");
  sonavel_sound_set_pitch_increment("sfx_plain", 0.1, 1, 1.5, 2);
  struct Start {
    double pause;  // since the previous start
    double pitch;
  };
  const Start table[] = {{3, 1},     {0.5, 1.1}, {0.5, 1.2}, {0.5, 1.3}, {0.5, 1.4},
                         {0.5, 1.5}, {0.5, 1.5}, {2.5, 1},   {2, 1.1},   {0.1, 1.2}};
  for (const Start& st : table) {
    last_start(s, st.pause);
    EXPECT_NEAR(real(_sonavel_sound_get_pitch(s)), st.pitch, 1e-9) << st.pause;
  }
  // Above the minimum: 1 after a pause, then clamped up.
  sonavel_sound_set_pitch_increment("sfx_plain", 0.1, 1.3, 2, 2);
  last_start(s, 5);
  EXPECT_DOUBLE_EQ(real(_sonavel_sound_get_pitch(s)), 1);
  last_start(s, 0.1);
  EXPECT_DOUBLE_EQ(real(_sonavel_sound_get_pitch(s)), 1.3);
  // Falling.
  sonavel_sound_set_pitch_increment("sfx_plain", -0.2, 0.5, 2, 2);
  for (double expected : {1.1, 0.9, 0.7, 0.5, 0.5}) {
    last_start(s, 0.1);
    EXPECT_NEAR(real(_sonavel_sound_get_pitch(s)), expected, 1e-9);
  }
  // Off: always 1, plus the spread.
  sonavel_sound_set_pitch_increment("sfx_plain", 0, 1, 2, 2);
  sonavel_sound_set_pitch_variability("sfx_plain", 0.1);
  for (int i = 0; i < 50; ++i) {
    const double p = real(_sonavel_sound_get_pitch(s));
    EXPECT_GE(p, 0.9);
    EXPECT_LT(p, 1.1);
    EXPECT_EQ(s.pitch_current, Value(1));
  }
}

TEST_F(SonavelRules, SpreadConsumesOneDrawEvenAtZero) {
  SonavelSound& s = sound("sfx_plain");
  random_set_seed(3);
  _sonavel_sound_get_pitch(s);
  const double after_one = random(1);
  random_set_seed(3);
  random(1);
  EXPECT_EQ(random(1), after_one);
}

TEST_F(SonavelRules, CooldownTable) {
  SonavelSound& s = sound("sfx_plain");
  struct Case {
    double cooldown, since;
    bool refused;
  };
  const Case table[] = {
      {0.05, 0.04, true}, {0.05, 0.05, false}, {0.05, 0.2, false}, {0, 0, false}, {0.5, 0.3, true}};
  for (const Case& c : table) {
    s.seconds_cooldown = c.cooldown;
    last_start(s, c.since);
    EXPECT_EQ(_sonavel_sound_is_on_cooldown("sfx_plain"), c.refused)
        << c.cooldown << " " << c.since;
    EXPECT_EQ(_sonavel_sound_is_on_cooldown("ignored", &s), c.refused);
  }
  EXPECT_FALSE(_sonavel_sound_is_on_cooldown("sfx_never"));
}
