#pragma once
// The battlefield of the pirate, assassin and cowboy tests: the thrown-projectile tests' still
// fighters and hit log, empty buff registries and pools, and the relics that act inside the
// three classes' code registered as data with their tuning values (no hooks), not owned until a
// test owns them.

#include <initializer_list>
#include <string_view>
#include <utility>

#include "engine/core/ds.h"
#include "engine/core/struct.h"
#include "src/combat/buffs.h"
#include "src/combat/effects/battle_effects.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_info.h"
#include "tests/combat/projectiles/thrown_fixture.h"

namespace skirmada::testing {

inline void action_starter_relic(
    const char* id, std::initializer_list<std::pair<std::string_view, engine::Value>> variables) {
  const engine::Value effects =
      engine::struct_create({{"variables", engine::struct_create(variables)}});
  engine::struct_new<RelicInfo>(engine::Value(id), engine::Value(id),
                                engine::Value("Does a thing."),
                                engine::struct_create({{"effects", effects}}));
}

inline void action_starter_relics_register() {
  using engine::struct_create;
  action_starter_relic("r_cutlass", {{"crit_chance", 0.1},
                                     {"num_enemies", 2},
                                     {"duration", 3},
                                     {"crit_damage", 0.05},
                                     {"buff_struct", struct_create()}});
  action_starter_relic(
      "r_hair_of_the_dog",
      {{"interval", 2},
       {"duration", 3},
       {"evasion", 0.2},
       {"crit_chance", 0.1},
       {"buff_struct",
        struct_create({{"id", "r_hair_of_the_dog"},
                       {"duration", 3},
                       {"stack_max", 1},
                       {"stats", struct_create({{"evasion", 0.2}, {"crit_chance", 0.1}})}})}});
  action_starter_relic("r_alchemy_table", {{"num_stacks", 1}});
  action_starter_relic("r_cobra_juice", {{"miss_chance", 0.03}});
  action_starter_relic("r_scorpion_stinger", {{"damage", 0.3}, {"vulnerability", 0.05}});
  action_starter_relic("r_nebulizer", {{"damage", 1}});
  action_starter_relic("r_frog_bottle", {{"interval", 5}, {"num_enemies", 5}});
  action_starter_relic("r_saddle_horn", {{"chance", 0.25},
                                         {"damage", 0.1},
                                         {"damage_taken", 0.2},
                                         {"duration", 3},
                                         {"buff_struct", struct_create()}});
  action_starter_relic("r_cowbell", {{"chance", 0.3}, {"toughness", 0.15}});
}

class ActionStarterTest : public ThrownTest {
 protected:
  void SetUp() override {
    ThrownTest::SetUp();
    clear_buffs();
    action_starter_relics_register();
  }
  void TearDown() override {
    clear_buffs();
    ThrownTest::TearDown();
  }
  static void clear_buffs() {
    buffs_clear();
    engine::ds_list_clear(BUFF_EXPIRATION_QUEUE);
    engine::ds_list_clear(APPLIED_BUFFS_POOL);
    engine::ds_list_clear(APPLIED_BUFFS_TO_POOL);
    ENTITIES_NEEDING_BUFF_VALUE_REFRESH = engine::struct_create();
    // Kept from battle to battle, so it may still name markers of an earlier test's fighters.
    INSTANCE_TOXIN_SPRITES = engine::struct_create();
  }
  // Owns the relic in this run.
  static void own(const char* id) { engine::struct_set(RELICS_OWNED, id, true); }
  static double var(const o_combatant& f, const char* name) {
    return engine::real(engine::variable_instance_get(f.id.value(), name));
  }
};

}  // namespace skirmada::testing
