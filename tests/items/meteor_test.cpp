// The Meteor in a round 1 battle from the real start-up, headless: activated in combat it opens
// its aiming, which freezes the battle; confirmed, its strike falls for one second, hits every
// living enemy in the circle once with the round's damage, throws and stuns the survivors, and
// goes after 128 battle steps; the battle ends the same for a seed. Also the formulas and the
// aiming's counts.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/date.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/animal.h"
#include "src/battle/animal_type.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/o_enemy.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/o_combatant.h"
#include "src/core/time/ql_delta_time.h"
#include "src/items/consumables/active_consumable.h"
#include "src/items/consumables/consumable_activate.h"
#include "src/items/consumables/consumable_meteor.h"
#include "src/items/consumables/consumable_targeting.h"
#include "src/items/consumables/consumables.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/startup/game_globals.h"
#include "src/tools/auto_screenshotter.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/stat_template.h"
#include "tests/battle/round_one_battle.h"

namespace skirmada::testing {
namespace {

using engine::Value;

// The middle of the living enemies.
std::pair<double, double> enemy_centre() {
  double x = 0, y = 0, n = 0;
  engine::with<o_combatant>(o_combatant_object(), [&](o_combatant& f) {
    if (f.team != 1) return;
    x += f.x;
    y += f.y;
    n += 1;
  });
  return {x / n, y / n};
}

class Meteor : public ::testing::Test {
 protected:
  void TearDown() override {
    relics_clear();
    consumables_clear();
    // A strike still aiming (the screenshot test's) would slow the next launch's battles.
    active_consumable_clear();
    AUTO_SCREENSHOTTING = false;
    engine::date_set_clock({});
    engine::engine_reset();
  }

  // Enters the battle and runs until combat has begun.
  static void enter_combat() {
    engine::room_goto(room_battle());
    engine::game_frames(1);
    ASSERT_TRUE(engine::game_run_until([] { return GAMEPLAY_STATE == Value(1); }, 600));
  }
};

TEST_F(Meteor, DamageAndRadiusFormulas) {
  round_one_launch(1);
  const struct { double week, damage; } rounds[] = {{1, 102}, {10, 120}, {50, 200}};
  for (const auto& r : rounds) {
    WEEK = r.week;
    EXPECT_EQ(consumable_meteor_get_damage(), r.damage);
  }
  EXPECT_EQ(consumable_meteor_get_radius(), 1000);
  relic_acquire("r_cosmic_geode");
  EXPECT_EQ(consumable_meteor_get_radius(), 2000);
  EXPECT_EQ(consumable_get_num_owned("meteor"), 2);
}

TEST_F(Meteor, OutsideCombatItIsRefusedWithItsToast) {
  round_one_launch(1);
  consumable_acquire("meteor");
  EXPECT_EQ(_consumable_activate("meteor"), Value(false));
  EXPECT_FALSE(consumable_targeting_active());
  EXPECT_EQ(consumable_get_num_owned("meteor"), 1);
}

// One strike with the Geode owned, aimed at the middle of the enemies; gives the hit points of
// every record afterwards.
std::string strike_battle(double seed) {
  round_one_launch(seed);
  relics_clear();
  consumables_clear();
  // Three enemies tough enough to live through the strike.
  if (!animal_type_get("meteor_brute").is_struct_value()) {
    engine::struct_remove(STAT_TEMPLATES, "meteor_brute");
    engine::struct_new<AnimalType>(Value("meteor_brute"), Value("Brute"),
                                   engine::struct_create({{"hpmax", 10}, {"dps", 0.1}}));
  }
  for (int i = 0; i < 3; ++i) animal_generate("meteor_brute");
  relic_acquire("r_cosmic_geode");
  EXPECT_EQ(consumable_get_num_owned("meteor"), 2);
  engine::room_goto(room_battle());
  engine::game_frames(1);
  EXPECT_TRUE(engine::game_run_until([] { return GAMEPLAY_STATE == Value(1); }, 600));

  _consumable_activate("meteor");
  EXPECT_EQ(CONSUMABLE_TARGETING_MODE, Value("meteor"));
  EXPECT_TRUE(tl_exists("consumable_targeting_frame"));
  engine::game_frames(2);
  EXPECT_EQ(SPD, Value(0));  // the battle waits while the player aims

  const auto [cx, cy] = enemy_centre();
  consumable_targeting_set_pos(cx, cy);
  consumable_get("meteor")["targeting_draw_ground"]();
  // The counts cover every fighter in the 2000 circle, by type.
  const Value counts = consumable_get("meteor")["targeting_variables"]["num_enemies_captured"];
  EXPECT_GT(engine::struct_get(counts, "test_pup"), Value(0));
  consumable_get("meteor")["use_function"]();
  EXPECT_FALSE(consumable_targeting_active());
  EXPECT_FALSE(tl_exists("consumable_targeting_frame"));
  EXPECT_EQ(consumable_get_num_owned("meteor"), 1);
  EXPECT_EQ(engine::array_length(CONSUMABLES_ACTIVE), 1u);
  const Value strike = CONSUMABLES_ACTIVE.at(0);
  const Value vars = strike["variables"];
  EXPECT_EQ(vars["damage"], Value(102));
  EXPECT_EQ(vars["radius"], Value(2000));
  EXPECT_EQ(active_consumables_get_speed_override(), Value(0.02));

  struct Struck {
    Value instance, combatant_id;
    double hp;
  };
  std::map<double, double> dude_hp;
  std::vector<Struck> struck;
  for (int update = 1; update <= 128; ++update) {
    if (update == 79) {
      // The enemies the strike will hit: alive and in the circle just before the damage step.
      engine::with<o_combatant>(o_combatant_object(), [&](o_combatant& f) {
        if (f.team == 0) dude_hp[f.id.value().number()] = f.record_hp();
        if (f.team == 1 && f.alive &&
            (f.x - cx) * (f.x - cx) / 4e6 + (f.y - cy) * (f.y - cy) / 1.44e6 <= 1) {
          struck.push_back(
              {f.id.value(), f.combatant_id, combatant_get_struct(f.combatant_id)["hp"].number()});
        }
      });
    }
    engine::game_frames(1);
    const double state = vars["state"].number();
    if (update < 60) {
      EXPECT_EQ(state, 0) << update;
    }
    if (update == 60) {
      EXPECT_EQ(state, 1);
      EXPECT_TRUE(engine::instance_exists(vars["meteor_strike_instance"]));
      EXPECT_EQ(vars["spd"], Value(0));
    }
    if (update == 61) {
      EXPECT_FALSE(engine::instance_exists(vars["shadow_instance"]));
    }
    if (update == 78) {
      EXPECT_EQ(state, 2);
    }
    if (update == 79) {
      EXPECT_EQ(state, 3);
      EXPECT_FALSE(engine::instance_exists(vars["meteor_strike_instance"]));
      EXPECT_GE(struck.size(), 2u);
      int survivors = 0;
      for (const Struck& s : struck) {
        const Value record = combatant_get_struct(s.combatant_id);
        EXPECT_NEAR(s.hp - record["hp"].number(), std::min(102.0, s.hp), 1e-6);
        EXPECT_EQ(engine::struct_get(JUGGLER_ENEMIES_STRUCK, engine::string(s.combatant_id)),
                  Value(1));
        auto* f = engine::instance_get<o_combatant>(s.instance);
        if (!f || !engine::instance_exists(s.instance) || !f->alive) continue;
        ++survivors;
        EXPECT_TRUE(entity_has_buff(s.combatant_id, "r_cosmic_geode"));
        EXPECT_NEAR(f->knock_speed, f->get_knock_speed() * 1.15, 1e-6);
        EXPECT_GE(f->stun_timer, 2 - 1e-9);
      }
      EXPECT_GT(survivors, 0);
      // Dudes are never harmed.
      engine::with<o_combatant>(o_combatant_object(), [&](o_combatant& f) {
        if (f.team == 0) {
          EXPECT_EQ(f.record_hp(), dude_hp[f.id.value().number()]);
        }
      });
    }
    if (update == 80) {
      EXPECT_EQ(vars["spd"], Value(1));
    }
    if (update < 128) {
      EXPECT_EQ(engine::array_length(CONSUMABLES_ACTIVE), 1u) << update;
    }
  }
  // The brutes live through it: the battle is still in combat, and the strike is gone.
  EXPECT_EQ(GAMEPLAY_STATE, Value(1));
  EXPECT_EQ(engine::array_length(CONSUMABLES_ACTIVE), 0u);
  EXPECT_TRUE(active_consumables_get_speed_override().is_undefined());
  engine::game_run_until([] { return GAMEPLAY_STATE == Value(3) || GAMEPLAY_STATE == Value(5); },
                         60 * 300);
  const std::string outcome =
      std::to_string(GAMEPLAY_STATE.number()) + "|" + round_one_hit_points();
  // Leave the battle room, as the round-end screens do: its room end and clean-up run.
  engine::room_goto(room_user_transition());
  engine::game_frames(1);
  EXPECT_EQ(engine::array_length(CONSUMABLES_ACTIVE), 0u);
  return outcome;
}

TEST_F(Meteor, StrikesTheEnemiesInTheCircleTheSameForASeed) {
  const std::string first = strike_battle(7);
  const std::string again = strike_battle(7);
  EXPECT_EQ(first, again);
}

TEST_F(Meteor, AimingCountsEveryFighterInTheCircleAndHighlightsLivingEnemies) {
  round_one_launch(3);
  consumable_acquire("meteor");
  enter_combat();
  _consumable_activate("meteor");
  ASSERT_TRUE(consumable_targeting_active());
  const auto [cx, cy] = enemy_centre();
  consumable_targeting_set_pos(cx, cy);
  const Value meteor = consumable_get("meteor");
  meteor["targeting_draw_ground"]();
  double in_circle = 0, highlighted = 0;
  engine::with<o_combatant>(o_combatant_object(), [&](o_combatant& f) {
    const bool inside = (f.x - cx) * (f.x - cx) / 1e6 + (f.y - cy) * (f.y - cy) / 0.36e6 <= 1;
    if (inside && f.team == 1) in_circle += 1;
    if (!f.shader_override.is_undefined()) highlighted += 1;
  });
  EXPECT_GT(in_circle, 0);
  EXPECT_EQ(highlighted, in_circle);
  EXPECT_EQ(engine::struct_get(meteor["targeting_variables"]["num_enemies_captured"], "test_pup"),
            Value(in_circle));
  // The overlay's frame of the type shows from the next UI step on.
  EXPECT_FALSE(tl_is_active("targeting_frame_enemy_test_pup"));
  tl_event_emit("step");
  EXPECT_TRUE(tl_is_active("targeting_frame_enemy_test_pup"));
  consumable_targeting_set_pos(cx + 100000, cy);
  meteor["targeting_draw_ground"]();
  tl_event_emit("step");
  EXPECT_FALSE(tl_is_active("targeting_frame_enemy_test_pup"));
  // A second press of the aimed consumable ends the aiming.
  consumable_button_press(engine::struct_create(
      {{"properties",
        engine::struct_create(
            {{"variables", engine::struct_create({{"consumable_id", "meteor"}})}})}}));
  EXPECT_FALSE(consumable_targeting_active());
  EXPECT_FALSE(tl_exists("targeting_frame_enemy_test_pup"));
  EXPECT_EQ(engine::struct_names_count(meteor["targeting_variables"]), 0);
}

TEST_F(Meteor, WithScreenshotsRunningTheStrikeWaitsInItsShadow) {
  round_one_launch(5);
  consumable_acquire("meteor");
  enter_combat();
  AUTO_SCREENSHOTTING = true;
  consumable_targeting_set("meteor");
  consumable_get("meteor")["use_function"]();
  const Value vars = CONSUMABLES_ACTIVE.at(0)["variables"];
  engine::game_frames(120);
  EXPECT_EQ(vars["state"], Value(0));
  EXPECT_EQ(vars["state_timer"], Value(0));
}

}  // namespace
}  // namespace skirmada::testing
