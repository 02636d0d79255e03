// The dude model through the real start-up: the registry it builds, and a harness that clears
// the roster, generates dudes, recalculates their stats and runs a battle with buffs in the
// battle room, the same for the same seed.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/core/array.h"
#include "engine/core/random.h"
#include "engine/graphics/draw.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/animal.h"
#include "src/battle/animal_type.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/o_gameplay.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/global_buffs.h"
#include "src/combat/o_combatant.h"
#include "src/graphics/color_functions.h"
#include "src/startup/o_init.h"
#include "src/startup/o_persistent_controller.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_roles.h"
#include "src/zuvov/dude_tags.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/dude_type_registry.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/zuvov_recalculate_stats.h"
#include "tests/zuvov/started_game.h"

using namespace engine;
using namespace skirmada;

namespace {

class Harness : public skirmada::testing::StartedGameTest {
 protected:
  // The battle: five regular dudes and three enemies in the battle room, held in place by an
  // untimed global buff of each type, a stat buff and a damage-over-time buff on fighters, a
  // timed global buff on every dude; the trace of every fighter's hit points and live values,
  // frame by frame.
  static std::string battle(double seed) {
    random_set_seed(seed);
    zuvov_clear();
    for (int i = 0; i < 5; ++i) dude_generate("basic");
    // The start-up empties the enemy types; the templates of an earlier launch stay.
    if (!animal_type_get("rat").is_struct_value()) {
      struct_remove(STAT_TEMPLATES, "rat");
      struct_new<AnimalType>(Value("rat"), Value("Rat"), struct_create({{"hpmax", 0.5}}));
    }
    ANIMALS = struct_create();
    ANIMAL_IDS_BY_TYPE = struct_create();
    for (int i = 0; i < 3; ++i) struct_new<Animal>(Value("rat"));
    // The battle object's set-up recalculates the stats and puts every dude and enemy on the
    // field.
    room_goto(room_battle());
    game_frames(1);
    GAMEPLAY_STATE = Value::int64(1);
    const Value first_dude = DUDE_IDS.at(0);
    buff_apply(first_dude, struct_create({{"id", "guard"},
                                          {"duration", 1.5},
                                          {"stats", struct_create({{"evasion", 0.25}})},
                                          {"alpha", 0.6}}));
    for (const std::string& id : struct_get_names_list(ANIMALS)) {
      buff_apply(Value(id), struct_create({{"id", "poison"},
                                           {"damage_over_time", 12},
                                           {"duration", 2},
                                           {"independent", true}}));
    }
    // Both sides held in place for the whole battle, by type, so that no blow lands and every
    // change of hit points comes from the buffs.
    for (const char* type : {"basic", "rat"}) {
      global_buff_apply(
          struct_create({{"id", "hold"}, {"global_type", type}, {"incapacitated", true}}));
    }
    global_buff_apply(struct_create({{"id", "rally"},
                                     {"global_type", "dude"},
                                     {"duration", 1},
                                     {"stats", struct_create({{"speed", 0.5}})}}));
    std::ostringstream trace;
    for (int frame = 0; frame < 150; ++frame) {
      game_frames(1);
      if (frame % 10 != 0) continue;
      with<o_combatant>(o_combatant_object(), [&](o_combatant& f) {
        trace << engine::string(f.combatant_id) << ' ' << f.record_hp() << ' ' << f.buff_alpha
              << ' ' << f.evasion_realtime << ' ' << f.run_speed_realtime << ';';
      });
      trace << '\n';
    }
    return trace.str();
  }
};

TEST_F(Harness, TheStartUpRegistersTheRegularDudeLastWithItsTemplate) {
  ASSERT_GE(array_length(DUDE_TYPE_IDS), 1);
  EXPECT_EQ(array_last(DUDE_TYPE_IDS), Value("basic"));
  const Value basic = dude_type_get("basic");
  EXPECT_EQ(array_length(basic["tags"]), 0);
  for (const Value& family : array_items(DUDE_TAG_IDS)) {
    EXPECT_FALSE(array_contains(dude_tag_get_dude_types(family), Value("basic")));
  }
  EXPECT_EQ(array_length(DUDE_TAG_IDS), 6);
  EXPECT_EQ(struct_names_count(DUDE_ROLES), 5);
  EXPECT_TRUE(basic["stat_template"].same(stat_template_get("basic")));
  // No regular dude on the roster yet: Mob Mentality counts one less than none, -2 percent.
  EXPECT_EQ(stat_template_get("basic")["stats"]["hpmax"], Value(98));
  EXPECT_EQ(basic["synergies"].at(0)["variables"]["bonus"], Value(0.02));
  // The hacker and the dentist replace the placeholders the registry sets before the classes.
  EXPECT_EQ(EXPLOIT_SCOREBOARD_SOURCE["id"], Value("exploit"));
  EXPECT_EQ(NOVOCAINE_SCOREBOARD_SOURCE["icon"], dude_type_get_icon("dentist"));
  EXPECT_EQ(NOVOCAINE_HEALTHBAR_COLOR, Value(3103755));
}

TEST_F(Harness, ABattleWithBuffsRunsTheSameForTheSameSeed) {
  const std::string first = battle(42);
  // Mob Mentality: four additional regular dudes.
  EXPECT_EQ(stat_template_get("basic")["stats"]["hpmax"], Value(108));
  // Every enemy took its 12 damage over time and nothing else; no dude was hurt; the timed
  // buffs have ended, the held ones hold.
  for (const std::string& id : struct_get_names_list(ANIMALS)) {
    const Value rat = struct_get(ANIMALS, id);
    EXPECT_NEAR(rat["hp"].number(), rat["stats"]["hpmax"].number() - 12, 1e-9);
    EXPECT_FALSE(entity_has_buff(Value(id), "poison"));
  }
  for (const Value& id : array_items(DUDE_IDS)) {
    const Value dude = dude_get(id);
    EXPECT_EQ(dude["hp"], dude["stats"]["hpmax"]);
  }
  EXPECT_EQ(global_buff_get_stacks("basic", "hold"), 1);
  EXPECT_EQ(global_buff_get_stacks("rat", "hold"), 1);
  EXPECT_TRUE(global_buffs_get("dude").is_undefined());
  EXPECT_TRUE(entity_get_buffs(DUDE_IDS.at(0)).is_undefined());
  EXPECT_NE(first.find(" 0.6 0.25 "), std::string::npos);  // the guard while it lasted
  launch();
  EXPECT_EQ(battle(42), first);
  launch();
  EXPECT_NE(battle(7), first);  // other ids
}

}  // namespace
