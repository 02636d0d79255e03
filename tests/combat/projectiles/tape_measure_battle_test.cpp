// The tape measure in a round 1 battle from the real start-up, headless: a construction dude
// joins the basic dude against the pups, the Tape Measure relic owned with every roll
// succeeding; his hits toss tape measures that fly to the basic dude and give him the buff.

#include <gtest/gtest.h>

#include "engine/core/date.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/buffs.h"
#include "src/combat/o_combatant.h"
#include "src/combat/projectiles/o_tape_measure.h"
#include "src/items/relics.h"
#include "src/startup/o_persistent_controller.h"
#include "src/zuvov/dude.h"
#include "tests/battle/round_one_battle.h"

using namespace engine;
using namespace skirmada;

namespace {

TEST(TapeMeasureBattle, TheConstructionDudesHitsTossTheBuffToTheOtherDude) {
  skirmada::testing::round_one_launch(5);
  const Value basic = DUDE_IDS.at(0);
  dude_generate("construction");
  relic_acquire("r_tape_measure");
  struct_set(relic_get_variables("r_tape_measure"), "chance", 1);
  room_goto(room_battle());
  game_frames(1);
  ASSERT_EQ(room(), room_battle());
  EXPECT_TRUE(
      game_run_until([] { return instance_number(o_tape_measure_object()) > 0; }, 60 * 120));
  const Value target =
      instance_get<o_tape_measure>(instance_find(o_tape_measure_object(), 0))->instance_target;
  EXPECT_EQ(combatant_instance(target)->combatant_id, basic);
  EXPECT_TRUE(game_run_until([&] { return entity_has_buff(basic, "r_tape_measure"); }, 60 * 5));
  ASSERT_TRUE(game_run_until(
      [] { return GAMEPLAY_STATE == Value(3) || GAMEPLAY_STATE == Value(5); }, 60 * 300));
  EXPECT_EQ(instance_number(o_tape_measure_object()), 0);
  date_set_clock({});
  engine_reset();
}

}  // namespace
