#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/date.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "src/audio/sonavel/sonavel_globals.h"
#include "src/audio/sonavel/sonavel_group.h"
#include "src/audio/sonavel/sonavel_sound.h"
#include "tests/audio/asset_sounds_table.h"
#include "tests/battle/round_one_battle.h"

using namespace engine;
using namespace skirmada;

namespace {

class GameSoundSetUp : public ::testing::Test {
 protected:
  void SetUp() override { skirmada::testing::round_one_launch(4); }
  void TearDown() override {
    date_set_clock({});
    engine_reset();
  }
};

// What a sound without a tuning of its own keeps from its group.
struct GroupDefaults {
  double variability, cooldown, priority;
};

}  // namespace

// After the real start-up every sound of the asset list is a registered sound with variants, in
// its group, with the gain, spread, cooldown, priority and rising pitch the set-up leaves.
TEST_F(GameSoundSetUp, EverySoundOfTheGameIsRegisteredGroupedAndTuned) {
  const std::map<std::string, GroupDefaults> groups = {
      {"sonavel_sounds", {0, 0.05, 0}}, {"combat", {0.2, 0.05, 0}},     {"zuvov", {0.15, 0.05, 0}},
      {"animals", {0.3, 0.05, 0}},      {"sonavel_music", {0, 0, 100}},
  };
  using asset_sounds::kNone;
  int checked = 0;
  for (const asset_sounds::Row& r : asset_sounds::kRows) {
    SCOPED_TRACE(r.id);
    ASSERT_TRUE(sonavel_sound_exists(r.id));
    const SonavelSound& s = *_sonavel_sound_find(r.id);
    EXPECT_GE(array_length(s.gms_sound_ids), 1);
    EXPECT_EQ(s.group, Value(r.group));
    const GroupDefaults& g = groups.at(r.group);
    EXPECT_NEAR(real(s.gain), r.gain, 1e-12);
    const double spread = r.pitch_variability != kNone ? r.pitch_variability
                          : r.rising_pitch             ? 0
                                                       : g.variability;
    EXPECT_NEAR(real(s.variability), spread, 1e-12);
    EXPECT_NEAR(real(s.seconds_cooldown), r.cooldown != kNone ? r.cooldown : g.cooldown, 1e-12);
    EXPECT_NEAR(real(s.priority), r.priority != kNone ? r.priority : g.priority, 1e-12);
    if (r.rising_pitch) {
      EXPECT_NEAR(real(s.pitchup_per_event), 0.01, 1e-12);
      EXPECT_NEAR(real(s.pitchup_min), 1, 1e-12);
      EXPECT_NEAR(real(s.pitchup_max), 2, 1e-12);
      EXPECT_NEAR(real(s.pitchup_reset_seconds), 0.3, 1e-12);
    } else {
      EXPECT_EQ(s.pitchup_per_event, Value(0));
    }
    ++checked;
  }
  EXPECT_EQ(checked, 341);
  // The set-up raises the music's base gain from the library's 0.25 and halves the combat group.
  EXPECT_NEAR(real(sonavel_group_get_gain_base("sonavel_music")), 0.5, 1e-12);
  EXPECT_NEAR(real(sonavel_group_get_gain_base("combat")), 0.5, 1e-12);
  EXPECT_NEAR(real(sonavel_group_get_gain_base("zuvov")), 1, 1e-12);
}
