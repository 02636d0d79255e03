#pragma once
// The fighter tests' battlefield for a benchmark: the engine reset with the game's objects and
// the stand-in battle object, a room entered, the battlefield reset, the generator seeded, one
// dude type and one enemy type with the given hit points, and the battle object placed.

#include <string>

#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "engine/world/room.h"
#include "src/battle/animal_type.h"
#include "src/startup/registration_table.h"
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

}  // namespace bench
