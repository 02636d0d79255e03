#pragma once
// A battlefield for the fighter tests: the engine reset with the game's objects and a test room,
// the stat table and empty registries, two test combatant types (a dude type and an enemy type
// with the baseline dude's stats), the battle in its combat state, the view and arena centred on
// 0 and a fixed seed for the engine's generator.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/io/debug.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/audio/skd_audio.h"
#include "src/battle/animal.h"
#include "src/battle/animal_type.h"
#include "src/battle/arena.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/traits.h"
#include "src/combat/battlefield_grid.h"
#include "src/combat/buffs.h"
#include "src/combat/combat_hud.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/instance_parsing.h"
#include "src/combat/o_combatant.h"
#include "src/combat/stats.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/layer_sprites.h"
#include "src/items/relics.h"
#include "src/meta/collectibles.h"
#include "src/startup/game_globals.h"
#include "src/startup/registration_table.h"
#include "src/startup/view_globals.h"
#include "src/tools/custom_matchup.h"
#include "src/ui/core/trellane_frames.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_tags.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/stat_template.h"

namespace skirmada::testing {

class CombatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::engine_reset();
    registration_table_run();
    engine::game_start(engine::room_register("rm_combat_test", 4000, 4000));
    COMPRESSOR_BUS = engine::audio_bus_create();
    STAT_TEMPLATES = engine::struct_create();
    stats_init();
    init_combatant_traits();
    init_animal_types();
    init_dude_families();
    init_dude_types();
    init_relics();
    layersprites_init();
    ZUVOV = engine::struct_create();
    DUDE_IDS_BY_TYPE = engine::struct_create();
    ANIMALS = engine::struct_create();
    ZUVOV_ACTIVE = engine::struct_create();
    NUM_ZUVOV_ACTIVE = 0;
    NUM_ZUVOV_REMAINING_BY_TYPE = engine::struct_create();
    UNCONSCIOUS_ZUVOV_BY_ID = engine::struct_create();
    NUM_UNCONSCIOUS_ZUVOV = 0;
    NUM_REVIVABLE_ZUVOV = 0;
    GAMEPLAY_CALLBACKS = engine::struct_create();
    ENTITIES_NEEDING_BUFF_VALUE_REFRESH = engine::struct_create();
    COMBATANT_TYPE_HP_CHANGED = engine::struct_create();
    engine::ds_list_clear(LIVING_ENEMY_INSTANCES);
    LIVING_ENEMY_INSTANCES_BY_TYPE = engine::struct_create();
    grid_clear();
    GAMEPLAY_STATE = engine::Value::int64(1);
    KILL_SHOT = false;
    NUM_COMBATANTS = 0;
    NUM_ENEMIES_ACTIVE = 0;
    FLOOFBALL_HEALING = -1;
    WEEK = 2;
    CUSTOM_MATCHUP_MODE = false;
    VIEW_CENTER_X = 0;
    ARENA_CENTER_X = 0;
    ARENA_CENTER_Y = 0;
    arena_update_dimensions(2);
    SLOMO_SECONDS = 1.0 / 60;
    SPD = 1;
    GRAVITY = 15000;
    trellaneframes_unit_start();
    engine::random_set_seed(1234);
  }
  void TearDown() override {
    engine::engine_reset();
    release_types();
  }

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
  static engine::Value enemy_type(const std::string& id,
                                  const engine::Value& definition = engine::struct_create()) {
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
