// The enemy table through the real start-up: every type registered, sorted by difficulty with
// its id list and power figures, sounds chosen once by the sound registry; and the first round's
// battle, one regular dude against ten toddlers set up by the battle object, to its victory.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/json.h"
#include "engine/core/random.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/audio/sonavel/sonavel_sound.h"
#include "src/battle/animal.h"
#include "src/battle/animal_type.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/o_enemy.h"
#include "src/battle/traits.h"
#include "src/combat/global_buffs.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_init.h"
#include "src/startup/o_persistent_controller.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/roster.h"
#include "tests/startup/fresh_launch.h"

using namespace engine;
using namespace skirmada;

namespace {

class EnemyTable : public ::testing::Test {
 protected:
  void SetUp() override {
    date_set_clock([] { return 1740830400.0; });
    skirmada::testing::fresh_launch();
    ASSERT_TRUE(skirmada::testing::user_transition_entered());
  }
  void TearDown() override {
    date_set_clock({});
    engine_reset();
  }
};

TEST_F(EnemyTable, TheStartUpRegistersEveryTypeSortedWithItsPowers) {
  // The base table, the larger table, the big cats, the gorillas, the G.O.A.T., the
  // Vevizodaz's head and segment, and the Vozezer.
  constexpr int kTypes = 36 + 19 + 7 + 3 + 1 + 2 + 1;
  ASSERT_EQ(array_length(ANIMAL_TYPES_ARRAY), kTypes);
  ASSERT_EQ(array_length(ANIMAL_TYPE_IDS), kTypes);
  EXPECT_EQ(struct_names_count(ANIMAL_TYPES), kTypes);
  double last = -1;
  for (int i = 0; i < kTypes; ++i) {
    const Value t = ANIMAL_TYPES_ARRAY.at(i);
    EXPECT_EQ(ANIMAL_TYPE_IDS.at(i), t["id"]);
    EXPECT_TRUE(animal_type_get(t["id"]).same(t));
    EXPECT_GE(real(t["difficulty_index"]), last) << engine::string(t["id"]);
    last = real(t["difficulty_index"]);
    EXPECT_GT(real(t["offensive_power"]), 0) << engine::string(t["id"]);
    EXPECT_GT(real(t["defensive_power"]), 0) << engine::string(t["id"]);
    EXPECT_NEAR(real(t["offense_defense_ratio"]),
                real(t["offensive_power"]) / real(t["defensive_power"]), 1e-12);
  }
  // The toddler is the easiest of all; its record: 18 hit points, 1.3 attacks a second.
  EXPECT_EQ(ANIMAL_TYPE_IDS.at(0), Value("toddler"));
  const Value toddler = animal_type_get("toddler");
  EXPECT_NEAR(real(toddler["offensive_power"]), 0.06 / 0.65 * 10 * 1.3, 1e-9);
  EXPECT_NEAR(real(toddler["defensive_power"]), 18, 1e-9);
  EXPECT_EQ(toddler["radius"], Value(40));
  // The temporary records of the rating are gone.
  EXPECT_EQ(struct_names_count(ANIMALS), 0);
  EXPECT_EQ(struct_names_count(ANIMAL_IDS_BY_TYPE), 0);
  // The traits of this table are registered before the types.
  for (const char* id : {"trait_plagued", "trait_stable", "t_knife", "trait_charger"}) {
    EXPECT_TRUE(trait_get(id).is_struct_value()) << id;
  }
}

TEST_F(EnemyTable, SoundsAreChosenByWhatTheSoundRegistryHolds) {
  const auto chosen = [](const char* id) {
    return json_stringify(animal_type_get(id)["hit_sounds"]);
  };
  EXPECT_EQ(chosen("crocodile"), sonavel_sound_exists("sfx_combat_bite_large")
                                     ? "[\"sfx_combat_bite_large\"]"
                                     : "[\"sfx_swing_neutral\",\"sfx_impact_club\"]");
  EXPECT_EQ(chosen("toddler"), sonavel_sound_exists("sfx_combat_slap_small")
                                   ? "[\"sfx_combat_slap_small\"]"
                                   : "[\"sfx_collect_rise\",\"sfx_impact_slap\"]");
  EXPECT_EQ(chosen("raven"), sonavel_sound_exists("sfx_combat_raven_peck")
                                 ? "[\"sfx_combat_raven_peck\"]"
                                 : "[\"sfx_combat_bite_small\"]");
  EXPECT_EQ(chosen("duck_sized_horse"), "[\"sfx_impact_club\"]");
  EXPECT_EQ(chosen("kangaroo"), "[\"sfx_combat_punch\"]");
  EXPECT_EQ(
      animal_type_get("cassowary")["get_thrown_sound"],
      Value(sonavel_sound_exists("sfx_animal_cassowary_thrown") ? "sfx_animal_cassowary_thrown"
                                                                : "sfx_animal_bigcat_thrown"));
  // Definitions without traits leave the list empty.
  for (const char* id : {"toddler", "rat", "goose", "panda_bear"}) {
    EXPECT_EQ(array_length(animal_type_get(id)["traits"]), 0) << id;
  }
}

TEST_F(EnemyTable, OneRegularDudeAgainstTenToddlersFightsToAnEnd) {
  random_set_seed(3);
  WEEK = 1;
  zuvov_clear();
  dude_generate("basic");
  animals_clear();
  for (int i = 0; i < 10; ++i) animal_generate("toddler");
  // The battle object's set-up binds the trait hooks and puts every dude and enemy on the field.
  room_goto(room_battle());
  game_frames(1);
  ASSERT_EQ(room(), room_battle());
  EXPECT_EQ(NUM_ENEMIES_ACTIVE, Value(10));
  const auto toddlers_standing = [] {
    int n = 0;
    for (const std::string& id : struct_get_names_list(ANIMALS)) {
      n += real(struct_get(ANIMALS, id)["hp"]) > 0;
    }
    return n;
  };
  EXPECT_EQ(toddlers_standing(), 10);
  // To the victory (3) or loss (5) pause.
  ASSERT_TRUE(game_run_until(
      [] { return GAMEPLAY_STATE == Value(3) || GAMEPLAY_STATE == Value(5); }, 60 * 300));
  // One regular dude has the better of ten toddlers.
  EXPECT_EQ(GAMEPLAY_STATE, Value(3));
  EXPECT_EQ(toddlers_standing(), 0);
  EXPECT_GT(real(dude_get(DUDE_IDS.at(0))["hp"]), 0);
}

TEST_F(EnemyTable, ARhinoSetUpByTheBattleObjectCharges) {
  random_set_seed(5);
  WEEK = 1;
  zuvov_clear();
  for (int i = 0; i < 5; ++i) dude_generate("basic");
  animals_clear();
  animal_generate("rhino");
  room_goto(room_battle());
  game_frames(1);
  const Value rhino = instance_find(o_enemy_object(), 0);
  ASSERT_TRUE(instance_exists(rhino));
  // Its set-up hook ran: the hooks were bound before the fighters were spawned.
  ASSERT_TRUE(variable_instance_exists(rhino, "charge_cooldown_timer"));
  // The dudes cannot be hurt, so that the fight lasts until the charge.
  global_buff_apply(
      struct_create({{"id", "shield"}, {"global_type", "dude"}, {"invulnerable", true}}));
  // The first charge starts 2 to 10 seconds into the fight, after the intro.
  ASSERT_TRUE(game_run_until(
      [&] { return static_cast<bool>(variable_instance_get(rhino, "charging")); }, 60 * 15));
  EXPECT_EQ(GAMEPLAY_STATE, Value(1));
}

}  // namespace
