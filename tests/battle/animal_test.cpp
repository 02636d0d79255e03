// Enemy records: construction from the type, the registries, deletion and clearing.

#include <gtest/gtest.h>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/battle/animal.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/instance_parsing.h"
#include "src/core/log/tracelet.h"
#include "src/startup/game_globals.h"
#include "tests/combat/combat_fixture.h"

namespace skirmada::testing {
namespace {

using engine::Value;

class AnimalRecords : public CombatTest {
 protected:
  // The base fixture is set up first, then logging, and the registries are emptied last, so each
  // test counts from zero records.
  void SetUp() override {
    CombatTest::SetUp();
    tracelet_init();  // a refused record is logged
    animals_clear();
  }
  static double remaining(const char* type) {
    return engine::struct_get(NUM_ANIMALS_REMAINING_BY_TYPE, type).number();
  }
};

TEST_F(AnimalRecords, RecordsTakeTheirTypeAndJoinTheRegistries) {
  enemy_type("boar", engine::struct_create({{"visual_scale", 1.5}, {"hpmax", 2}}));
  // The radius is put on the type before any record is made, because generation reads it from
  // there: 20 times the visual scale of 1.5 gives the 30 expected below.
  engine::struct_set(animal_type_get("boar"), "radius", 20);
  NUM_ENEMIES_ACTIVE = 0;
  // The colour is chosen from this flag while the record is being made and then kept, so a and b
  // differ although both are read after the flag is off again.
  DARK_UI_MODE = true;
  const Value a = animal_generate("boar");
  DARK_UI_MODE = false;
  const Value b = animal_generate("boar");
  EXPECT_EQ(NUM_ENEMIES_ACTIVE, Value(0));  // not in the battle room
  EXPECT_EQ(a["combatant_type"], Value(1));
  EXPECT_EQ(a["color"], Value(4276545));
  EXPECT_EQ(b["color"], Value(2883781));
  EXPECT_EQ(a["radius"], Value(30));
  EXPECT_EQ(a["hp"], a["stats"]["hpmax"]);
  EXPECT_EQ(a["hp_percent"], Value(1));
  // Identity is tested here, not equality: the registry hands back the very record that was
  // generated.
  EXPECT_TRUE(animal_get(a["id"]).same(a));
  const Value ids = engine::struct_get(ANIMAL_IDS_BY_TYPE, "boar");
  ASSERT_EQ(engine::array_length(ids), 2);
  EXPECT_EQ(ids.at(0), a["id"]);
  EXPECT_EQ(ids.at(1), b["id"]);
  EXPECT_EQ(remaining("boar"), 2);
  EXPECT_TRUE(engine::struct_exists(ANIMALS_CONSCIOUS, a["id"].str()));
  // An unregistered type is refused.
  EXPECT_TRUE(animal_generate("nobody").is_undefined());
  EXPECT_EQ(engine::struct_names_count(ANIMALS), 2);
}

TEST_F(AnimalRecords, DeletingLowersTheCountOnceAndClearingKeepsTheActiveCount) {
  enemy_type("boar");
  const Value a = animal_generate("boar");
  const Value b = animal_generate("boar");
  // b was knocked out already, as the damage pipeline does it.
  engine::struct_remove(ANIMALS_CONSCIOUS, b["id"].str());
  // Taking b off the conscious list and lowering the count from 2 to 1 go together. Deleting b
  // must then leave the 1 alone, while a, still conscious, takes it to 0.
  engine::struct_set(NUM_ANIMALS_REMAINING_BY_TYPE, "boar", 1);
  animal_delete(b["id"]);
  EXPECT_EQ(remaining("boar"), 1);
  animal_delete(a["id"]);
  EXPECT_EQ(remaining("boar"), 0);  // the key stays at 0
  EXPECT_TRUE(engine::struct_exists(NUM_ANIMALS_REMAINING_BY_TYPE, "boar"));
  // Unlike the count, the list of ids disappears with its last entry.
  EXPECT_FALSE(engine::struct_exists(ANIMAL_IDS_BY_TYPE, "boar"));
  EXPECT_EQ(engine::struct_names_count(ANIMALS), 0);
  animal_delete("unknown");  // nothing
  animal_generate("boar");
  // With one record alive, 7 matches no real count, so a reset or recount during clearing would
  // show.
  NUM_ENEMIES_ACTIVE = 7;
  animals_clear();
  EXPECT_EQ(NUM_ENEMIES_ACTIVE, Value(7));
  EXPECT_EQ(engine::struct_names_count(ANIMALS), 0);
  EXPECT_EQ(engine::struct_names_count(ANIMALS_CONSCIOUS), 0);
}

TEST_F(AnimalRecords, ADestroyedEnemyLeavesTheLivingLists) {
  enemy_type("boar");
  o_combatant& a = spawn_enemy("boar", 0, 0);
  o_combatant& b = spawn_enemy("boar", 300, 0);
  // Both ids are copied out first, so the references are not needed once their instances are
  // destroyed.
  const Value a_id = a.id.value(), b_id = b.id.value();
  ASSERT_EQ(engine::array_length(engine::struct_get(LIVING_ENEMY_INSTANCES_BY_TYPE, "boar")), 2);
  engine::instance_destroy(a_id);
  EXPECT_EQ(engine::array_length(engine::struct_get(LIVING_ENEMY_INSTANCES_BY_TYPE, "boar")), 1);
  EXPECT_EQ(engine::ds_list_size(LIVING_ENEMY_INSTANCES), 1);
  engine::instance_destroy(b_id);
  // The per-type key goes with its last instance, whereas the overall list remains and is merely
  // empty.
  EXPECT_FALSE(engine::struct_exists(LIVING_ENEMY_INSTANCES_BY_TYPE, "boar"));
  EXPECT_EQ(engine::ds_list_size(LIVING_ENEMY_INSTANCES), 0);
}

}  // namespace
}  // namespace skirmada::testing
