#pragma once
// A battlefield for the fighter tests: the engine reset with the game's objects and a test room,
// the battlefield of combat_battlefield_reset, helpers that make combatant types and spawn
// fighters, the particle master, and a fixed seed for the engine's generator.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/animal.h"
#include "src/battle/animal_type.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/combat/o_combatant.h"
#include "src/graphics/o_ql_particle_master.h"
#include "src/startup/registration_table.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/stat_template.h"
#include "tests/combat/combat_battlefield.h"

namespace skirmada::testing {

class CombatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::engine_reset();
    registration_table_run();
    register_objects();
    engine::game_start(engine::room_register("rm_combat_test", 4000, 4000));
    // The start-up's particle master, which every burst of blood and smoke registers with.
    engine::instance_create_depth(0, 0, 0, o_ql_particle_master_object());
    combat_battlefield_reset();
    engine::random_set_seed(1234);
  }
  void TearDown() override {
    engine::engine_reset();
    release_types();
  }

  // Objects of a test, registered after the game's and before the first room.
  virtual void register_objects() {}

  // A type and its stat template name each other, a cycle that only the collector frees: the
  // types of a test go with its registries.
  static void release_types() {
    STAT_TEMPLATES = engine::struct_create();
    DUDE_TYPES = engine::struct_create();
    ANIMAL_TYPES = engine::struct_create();
    engine::gc_collect();
  }

  // A dude type, or an enemy type, with the definition's members (the baseline dude otherwise).
  static engine::Value dude_type(const std::string& id,
                                 const engine::Value& definition = engine::struct_create()) {
    return engine::Value(
        engine::struct_new<DudeType>(engine::Value(id), engine::Value(id), definition));
  }
  // An enemy type measures its radius from the left edge of its body to its feet (at x 0 here):
  // the left edge is the definition's `radius` when it states one, else 1, a fresh type's.
  static engine::Value enemy_type(const std::string& id,
                                  const engine::Value& definition = engine::struct_create()) {
    if (!engine::struct_exists(definition, "left")) {
      const engine::Value radius = engine::struct_get(definition, "radius");
      engine::struct_set(definition, "left", radius.is_undefined() ? engine::Value(1) : radius);
    }
    return engine::Value(
        engine::struct_new<AnimalType>(engine::Value(id), engine::Value(id), definition));
  }
  // A roster dude of the type, active, spawned at (x, y); its fighter.
  static o_combatant& spawn_dude(const std::string& type, double x, double y) {
    const engine::Value record = engine::Value(engine::struct_new<Dude>(engine::Value(type)));
    dude_set_active(record["id"]);
    NUM_COMBATANTS += 1;
    return *combatant_instance(dude_spawn(record["id"], x, y));
  }
  // An enemy of the type spawned at (x, y); its fighter.
  static o_combatant& spawn_enemy(const std::string& type, double x, double y) {
    const engine::Value record = engine::Value(engine::struct_new<Animal>(engine::Value(type)));
    NUM_ENEMIES_ACTIVE += 1;
    NUM_COMBATANTS += 1;
    return *combatant_instance(enemy_spawn(record["id"], x, y));
  }
  // Appends a callback to the bus's list of the event.
  static void subscribe(const std::string& name, const engine::Value& callback) {
    engine::Value list = engine::struct_get(GAMEPLAY_CALLBACKS, name);
    if (!list.is_array()) {
      list = engine::array_create(0);
      engine::struct_set(GAMEPLAY_CALLBACKS, name, list);
    }
    engine::array_push(list, callback);
  }
  // Subscribes a callback that records the event's name in `events`.
  void listen(const std::string& name) {
    subscribe(name, engine::function_value([this, name](const engine::Value&, engine::Args) {
                events.push_back(name);
                return engine::Value();
              }));
  }

  std::vector<std::string> events;
};

}  // namespace skirmada::testing
