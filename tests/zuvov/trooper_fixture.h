#pragma once
// A battle of the game's own start-up for the trooper and Floofball tests: the roster given, a
// number of sturdy test enemies, the relics owned before the battle object is made; one frame in
// the battle room, in its combat state. Helpers place fighters and read their state.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/ds.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/animal.h"
#include "src/battle/animal_type.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/o_enemy.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/instance_parsing.h"
#include "src/combat/o_combatant.h"
#include "src/items/relics.h"
#include "src/startup/o_persistent_controller.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/stat_template.h"
#include "tests/battle/round_one_battle.h"

namespace skirmada::testing {

class TrooperBattle : public ::testing::Test {
 protected:
  void TearDown() override {
    engine::date_set_clock({});
    engine::engine_reset();
  }
  // The enemies have the given maximum hit points as a multiple of the baseline dude's.
  static void start(const std::vector<const char*>& roster, const std::vector<const char*>& relics,
                    int num_enemies = 10, double seed = 3, double enemy_hp = 8) {
    using namespace engine;
    round_one_launch(seed);
    zuvov_clear();
    for (const char* type : roster) dude_generate(type);
    const Value type = Value("sturdy_target_" + std::to_string(static_cast<int>(enemy_hp)));
    if (!animal_type_get(type).is_struct_value()) {
      // The registry of a launch before this one may still hold the type's template.
      struct_remove(STAT_TEMPLATES, engine::string(type));
      struct_new<AnimalType>(type, Value("Target"),
                             struct_create({{"hpmax", enemy_hp}, {"dps", 0.05}}));
    }
    animals_clear();
    for (int i = 0; i < num_enemies; ++i) animal_generate(type);
    for (const char* relic : relics) relic_acquire(relic);
    room_goto(room_battle());
    game_frames(1);
    GAMEPLAY_STATE = Value::int64(1);
  }
  static o_combatant& fighter(const char* type, int n = 0) {
    const engine::Value ids = dude_type_get_dude_ids(type);
    o_combatant* f = combatant_instance(combatant_get_instance(ids.at(n)));
    EXPECT_NE(f, nullptr) << type;
    return *f;
  }
  static std::vector<o_combatant*> enemies() {
    std::vector<o_combatant*> all;
    engine::with<o_combatant>(o_enemy_object(), [&](o_combatant& e) { all.push_back(&e); });
    return all;
  }
  // Every enemy far out of the way, out of every blast.
  static void park_enemies() {
    double k = 0;
    for (o_combatant* e : enemies()) {
      e->x = -100000 - 3000 * k++;
      e->y = -100000;
    }
  }
  static double hp(const o_combatant& f) { return engine::real(f.record()->hp); }
  static void set_hp(o_combatant& f, double fraction) {
    Combatant& r = *f.record();
    r.hp = fraction * engine::real(r.stats["hpmax"]);
    r.hp_percent = fraction;
  }
  static double stacks(const o_combatant& f, const char* id) {
    return engine::real(entity_get_buff_stacks(f.combatant_id, id));
  }
  static double var(const o_combatant& f, const char* name) { return engine::real(f.get(name)); }
  // Only this enemy left in the list of living enemies: the strike's pick.
  static void only_pick(const o_combatant& e) {
    engine::ds_list_clear(LIVING_ENEMY_INSTANCES);
    engine::ds_list_add(LIVING_ENEMY_INSTANCES, e.id.value());
  }
  static void own(const char* relic) { engine::struct_set(RELICS_OWNED, relic, true); }
};

}  // namespace skirmada::testing
