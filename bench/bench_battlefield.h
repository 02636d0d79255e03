#pragma once
// The fighter tests' battlefield for a benchmark: the engine reset with the game's objects and
// the stand-in battle object, a room entered, the battlefield reset, the generator seeded, one
// dude type and one enemy type with the given hit points, and the battle object placed.

#include <string>

#include "engine/core/date.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "engine/world/room.h"
#include "src/battle/animal.h"
#include "src/battle/animal_type.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/o_combatant.h"
#include "src/startup/o_init.h"
#include "src/startup/o_persistent_controller.h"
#include "src/startup/registration_table.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "tests/combat/combat_battlefield.h"
#include "tests/startup/fresh_launch.h"

namespace bench {

inline void fresh_battlefield(const std::string& room_name, double hpmax,
                              const std::string& dude_type, const std::string& enemy_type) {
  using namespace engine;
  skirmada::testing::fresh_launch();
  object_register<skirmada::testing::o_test_battle>("o_test_battle");
  game_start(room_register(room_name, 4000, 4000));
  skirmada::testing::combat_battlefield_reset();
  random_set_seed(42);
  const Value sturdy = struct_create({{"hpmax", hpmax}});
  struct_new<skirmada::DudeType>(Value(dude_type), Value(dude_type), sturdy);
  struct_new<skirmada::AnimalType>(Value(enemy_type), Value(enemy_type), sturdy);
  instance_create_depth(0, 0, 0, object_of<skirmada::testing::o_test_battle>());
}

// The real start-up, then the battle room with an empty roster and no buffs. The engine reset
// ends no room and keeps the roster, so the roster is emptied before the room is entered, and the
// buffs and the stat push hooks of an earlier run (the same fighter ids: the seed is fixed) are
// cleared here as the end of a battle would clear them; otherwise a run would process every earlier
// run's buffs as well.
inline void started_empty_battle() {
  using namespace engine;
  using namespace skirmada;
  date_set_clock([] { return 1740830400.0; });
  skirmada::testing::fresh_launch();
  game_run_until([] { return room() == room_user_transition(); }, 10);
  // The roster is the game's, not the engine's: an earlier run's dudes would be spawned by the
  // battle room's set-up.
  zuvov_clear();
  room_goto(room_battle());
  game_frames(1);
  zuvov_clear();
  buffs_clear();
  struct_remove(GAMEPLAY_CALLBACKS, "on_stat_push");
  GAMEPLAY_STATE = Value::int64(1);
}

// A roster dude of the type spawned on the battlefield, active and counted.
inline skirmada::o_combatant& spawn_dude(const char* type, double x, double y) {
  using namespace engine;
  using namespace skirmada;
  const Value record = Value(struct_new<Dude>(Value(type)));
  dude_set_active(record["id"]);
  NUM_COMBATANTS += 1;
  return *combatant_instance(dude_spawn(record["id"], x, y));
}

// An enemy of the type spawned on the battlefield, counted.
inline skirmada::o_combatant& spawn_enemy(const char* type, double x, double y) {
  using namespace engine;
  using namespace skirmada;
  const Value record = Value(struct_new<Animal>(Value(type)));
  NUM_ENEMIES_ACTIVE += 1;
  NUM_COMBATANTS += 1;
  return *combatant_instance(enemy_spawn(record["id"], x, y));
}

}  // namespace bench
