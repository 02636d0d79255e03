// The ritual dagger in a round 1 battle from the real start-up, headless: with the relic owned
// (every roll succeeding), the dude's regeneration heals throw daggers that fly to the pups and
// strike them as the relic's hits, and every dagger goes back to its pool.

#include <gtest/gtest.h>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/projectiles/o_ritual_dagger.h"
#include "src/items/relics.h"
#include "src/startup/o_persistent_controller.h"
#include "tests/battle/round_one_battle.h"

using namespace engine;
using namespace skirmada;

namespace {

TEST(RitualDaggerBattle, RegenerationHealsThrowDaggersThatStrikeThePups) {
  skirmada::testing::round_one_launch(7);
  relic_acquire("ritual_dagger");
  struct_set(relic_get_variables("ritual_dagger"), "chance", 1);
  room_goto(room_battle());
  game_frames(1);
  ASSERT_EQ(room(), room_battle());
  int dagger_hits = 0;
  Value list = struct_get(GAMEPLAY_CALLBACKS, "on_enemy_take_damage");
  if (!list.is_array()) {
    list = array_create(0);
    struct_set(GAMEPLAY_CALLBACKS, "on_enemy_take_damage", list);
  }
  array_push(list, function_value([&](const Value&, Args a) {
               if (arg(a, 0)["relic_id"] == Value("ritual_dagger")) ++dagger_hits;
               return Value();
             }));
  EXPECT_TRUE(
      game_run_until([] { return instance_number(o_ritual_dagger_object()) > 0; }, 60 * 120));
  EXPECT_TRUE(game_run_until([&] { return dagger_hits > 0; }, 60 * 10));
  ASSERT_TRUE(game_run_until(
      [] { return GAMEPLAY_STATE == Value(3) || GAMEPLAY_STATE == Value(5); }, 60 * 300));
  EXPECT_EQ(instance_number(o_ritual_dagger_object()), 0);
  date_set_clock({});
  engine_reset();
}

}  // namespace
