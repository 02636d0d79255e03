#pragma once
// The battlefield of the pirate, assassin and cowboy tests: the thrown-projectile tests' still
// fighters and hit log, empty buff registries and pools, and the game's relics, not owned until
// a test owns one (which puts its hooks on the stand-in bus).

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/method.h"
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

class ActionStarterTest : public ThrownTest {
 protected:
  void SetUp() override {
    ThrownTest::SetUp();
    clear_buffs();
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
  // Owns the relic in this run: its hooks join the bus (after what the test subscribed) and its
  // round-start hook, when it has one, builds its buff definition as a battle's start would.
  static void own(const char* id) {
    engine::struct_set(RELICS_OWNED, id, true);
    const engine::Value relic = engine::struct_get(RELICS, id);
    if (!relic.is_struct_value()) return;
    const engine::Value effects = relic["effects"];
    for (const engine::Value& name : engine::array_items(relic["callback_ids"])) {
      const std::string hook = engine::string(name);
      subscribe(hook, effects[hook]);
      if (hook == "on_round_start") engine::method_call_with(effects[hook], effects, {});
    }
  }
  static double var(const o_combatant& f, const char* name) {
    return engine::real(engine::variable_instance_get(f.id.value(), name));
  }
};

}  // namespace skirmada::testing
