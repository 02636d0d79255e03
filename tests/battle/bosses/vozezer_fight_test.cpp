// The Vozezer's whole fight in its boss round from the real start-up, seeded and headless: it
// waits dormant, emerges when the dudes reach it, calls in its waves at half health behind its
// shield, turns its first death into the transition to the cosmic form, and its second death
// ends the battle. Two moments are saved as pictures.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/graphics/display.h"
#include "engine/io/file.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/animal.h"
#include "src/battle/arena.h"
#include "src/battle/bosses.h"
#include "src/battle/bosses/the_vozezer.h"
#include "src/battle/bosses/vozezer_effects.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/matchup.h"
#include "src/battle/o_enemy.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/damage.h"
#include "src/combat/o_combatant.h"
#include "src/core/patterns/state_manager.h"
#include "src/graphics/o_shadows.h"
#include "src/run/tiers.h"
#include "src/startup/game_globals.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/roster.h"
#include "tests/battle/offscreen_battle_picture.h"
#include "tests/battle/round_one_battle.h"

using namespace engine;
using namespace skirmada;
namespace fs = std::filesystem;

namespace {

o_combatant* vozezer() {
  o_combatant* found = nullptr;
  with<o_combatant>(o_enemy_object(), [&](o_combatant& e) {
    if (e.type == Value("vozezer")) found = &e;
  });
  return found;
}

int state_of(const o_combatant& v) {
  return static_cast<int>(real(struct_cast<StateManager>(v.get("states"))->state));
}

// The dudes are kept at full health: the test watches the boss, not who outlasts whom.
void keep_dudes_well() {
  with<o_combatant>(o_dude_object(), [](o_combatant& d) {
    if (Combatant* r = d.record()) {
      r->hp = r->stats["hpmax"];
      r->hp_percent = 1;
    }
  });
}

bool run_until(const std::function<bool()>& done, int max_frames) {
  for (int i = 0; i < max_frames; ++i) {
    if (done()) return true;
    game_frames(1);
    keep_dudes_well();
  }
  return done();
}

// Strikes the Vozezer in small blows from a dude until its state moves on.
int strike_until_state_changes(o_combatant& v) {
  const int from = state_of(v);
  const Value dude = instance_find(o_dude_object(), 0);
  // A fortieth of its hit points a blow: the round's scaling lifts them far above the type's.
  const double blow = real(v.record()->stats["hpmax"]) / 40;
  for (int i = 0; i < 400 && state_of(v) == from && real(v.record()->hp) > 0; ++i) {
    take_damage(v.id.value(), dude, blow);
  }
  return state_of(v);
}

// Every enemy of the current wave is cut down.
void cut_down_the_wave(o_combatant& v) {
  const Value ids = v.get("wave_enemy_ids");
  const int n = array_length(ids);
  for (int i = 0; i < n; ++i) {
    const Value instance = combatant_get_instance(ids[i]);
    if (instance_exists(instance)) take_damage(instance, noone, 1e9);
  }
}

int shields() { return instance_number(eff_vozezer_weak_invuln_object()); }

class VozezerFight : public skirmada::testing::OffscreenBattlePicture {
 protected:
  void picture(const char* name) {
    drawing(true, 1280, 720);
    game_frames(1);
    const fs::path dir = fs::temp_directory_path() / "skirmada_vozezer_fight";
    fs::create_directories(dir);
    file_set_save_area(dir.string());
    EXPECT_TRUE(screen_save(name));
    file_set_save_area("");
    EXPECT_TRUE(fs::exists(dir / name));
    drawing(false);
  }
};

TEST_F(VozezerFight, ItsBossRoundRunsFromDormantToTheFinalDeath) {
  skirmada::testing::round_one_launch(11, [this] { drawing(true, 1280, 720); });
  drawing(false);
  EXPECT_TRUE(VOZEZER_STATE.is_undefined());
  zuvov_clear();
  for (int i = 0; i < 4; ++i) dude_generate("basic");
  TIER = 3;
  WEEK = 115;
  boss_fights_refresh();
  matchups_generate_for_week(WEEK);
  ASSERT_GE(array_length(MATCHUPS), 1);
  const Value matchup = MATCHUPS.at(0);
  ASSERT_EQ(matchup["enemies"]["vozezer"], Value(1));
  matchup_begin(matchup);
  ASSERT_TRUE(run_until([] { return vozezer() != nullptr; }, 10));
  o_combatant& v = *vozezer();
  EXPECT_EQ(VOZEZER_STATE, Value(0));
  ASSERT_TRUE(run_until([] { return GAMEPLAY_STATE == Value(1); }, 600));

  // Dormant until the dudes have stood at it long enough; the battle slows as they come.
  double slowest = 1;
  ASSERT_TRUE(run_until(
      [&] {
        if (GAME_SPEED_OVERRIDE.is_numeric())
          slowest = std::min(slowest, real(GAME_SPEED_OVERRIDE));
        return state_of(v) != 0;
      },
      60 * 60));
  EXPECT_EQ(state_of(v), 1);
  EXPECT_LT(slowest, 0.5);
  EXPECT_TRUE(GAME_SPEED_OVERRIDE.is_undefined());
  EXPECT_DOUBLE_EQ(v.radius, 280);
  EXPECT_EQ(v.sprite, vozezer_emerged_sprite());
  ASSERT_TRUE(run_until([&] { return state_of(v) == 2; }, 60 * 10));
  game_frames(1);
  EXPECT_TRUE(v.flying);
  EXPECT_GT(v.z, 50);
  EXPECT_FALSE(entity_has_buff(v.combatant_id, "vozezer_tough"));

  // Four waves in the first phase, each at half health, each behind the shield.
  const std::vector<std::pair<const char*, int>> first = {
      {"toddler", 500}, {"gorilla_diamondback", 15}, {"mega_croc", 30}, {"rhino", 10}};
  for (size_t w = 0; w < first.size(); ++w) {
    SCOPED_TRACE(first[w].first);
    ASSERT_EQ(strike_until_state_changes(v), 3);
    EXPECT_LE(real(v.record()->hp_percent), 0.71);
    EXPECT_EQ(array_length(v.get("wave_enemy_ids")), first[w].second);
    EXPECT_EQ(v.x, real(ARENA_CENTER_X));
    EXPECT_TRUE(v.invulnerable);
    game_frames(2);
    keep_dudes_well();
    EXPECT_EQ(shields(), 1);
    EXPECT_EQ(VOZEZER_STATE, Value(3));
    if (w == 0) picture("vozezer_first_wave.png");
    cut_down_the_wave(v);
    ASSERT_TRUE(run_until([&] { return state_of(v) == 2; }, 60 * 5));
    game_frames(2);
    EXPECT_EQ(shields(), 0);
    EXPECT_FALSE(v.invulnerable);
  }
  // The first death is turned into the transition.
  EXPECT_EQ(array_length(v.get("p1_waves_to_summon")), 0);
  take_damage(v.id.value(), noone, 1e9);
  ASSERT_TRUE(run_until([&] { return state_of(v) == 4; }, 60 * 5));
  EXPECT_TRUE(instance_exists(v.id.value()));
  EXPECT_DOUBLE_EQ(real(v.record()->hp_percent), 1);
  EXPECT_TRUE(entity_has_buff(v.combatant_id, "vozezer_tough"));
  ASSERT_TRUE(run_until([&] { return state_of(v) == 5; }, 60 * 12));
  EXPECT_EQ(v.sprite, vozezer_cosmic_sprite());
  EXPECT_DOUBLE_EQ(v.radius, 1300);
  EXPECT_DOUBLE_EQ(v.height_modifier, 1.8);
  EXPECT_TRUE(v.get("ground_crack_sprite_id").is_undefined());
  with<o_shadows>(o_shadows_object(),
                  [](o_shadows& s) { EXPECT_TRUE(static_cast<bool>(s.cosmic_mode)); });

  // The cosmic phase's waves, then the final death.
  for (const char* type : {"giga_wasp", "hippo", "zombie_bear", "mammoth"}) {
    SCOPED_TRACE(type);
    game_frames(2);
    keep_dudes_well();
    ASSERT_EQ(strike_until_state_changes(v), 6);
    if (std::string(type) == "hippo") {
      game_frames(2);
      picture("vozezer_cosmic_wave.png");
    }
    cut_down_the_wave(v);
    ASSERT_TRUE(run_until([&] { return state_of(v) == 5; }, 60 * 5));
  }
  const Value vozezer_id = v.id.value();
  take_damage(vozezer_id, noone, 1e9);
  ASSERT_TRUE(run_until([&] { return !instance_exists(vozezer_id); }, 60 * 5));
  EXPECT_TRUE(run_until([] { return GAMEPLAY_STATE == Value(2); }, 60 * 10));
  EXPECT_TRUE(VOZEZER_STATE.is_undefined());
}

}  // namespace
