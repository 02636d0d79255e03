// The manager in a round 1 battle from the real start-up: with the basic dude as his intern, a
// marker hangs over his chosen pup, follows it, turns green when it falls and goes back to its
// pool, and his stored share of the intern's hits is expelled onto his target. A picture of the
// marker is saved as a PNG file for a look. The intern shows on the basic dude's back and shows
// its done frame for a moment when the pup falls.

#include <gtest/gtest.h>

#include <set>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/ds.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/buffs.h"
#include "src/combat/effects/eff_intern.h"
#include "src/combat/entity_buffs.h"
#include "src/combat/o_combatant.h"
#include "src/combat/projectiles/o_micromanage.h"
#include "src/startup/o_persistent_controller.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type_registry.h"
#include "tests/battle/round_one_battle.h"
#include "tests/combat/offscreen_battle.h"

using namespace engine;
using namespace skirmada;

namespace {

class MicromanageBattle : public skirmada::testing::OffscreenBattleTest {
 protected:
  bool save(const std::string& name) { return screen_.save("skirmada_micromanage", name); }
};

TEST_F(MicromanageBattle, TheMarkerShowsTheChosenPupAndGoesGreenWhenItFalls) {
  skirmada::testing::round_one_launch(3, [this] { screen_.drawing(true); });
  screen_.drawing(false);
  const Value basic = DUDE_IDS.at(0);
  dude_generate("manager");
  room_goto(room_battle());
  game_frames(1);
  ASSERT_EQ(room(), room_battle());
  int expels = 0;
  const Value counter = function_value([&](const Value&, Args a) {
    if (arg(a, 0)["scoreboard_source_info"] == MICROMANAGE_SCOREBOARD_SOURCE) ++expels;
    return Value();
  });
  ASSERT_TRUE(game_run_until([] { return GAMEPLAY_STATE == Value(1); }, 60 * 30));
  skirmada::testing::bus_listen("on_take_damage", counter);

  ASSERT_TRUE(game_run_until([] { return instance_number(o_micromanage_object()) > 0; }, 60 * 10));
  EXPECT_TRUE(entity_has_buff(basic, "b_intern"));
  // The intern shows on the basic dude's back.
  const Value shown =
      struct_get(entity_buffs_of(entity_get_buffs(basic))->buff_effect_instances, "b_intern");
  ASSERT_TRUE(instance_exists(shown));
  auto* interns = instance_get<eff_intern>(shown);
  ASSERT_NE(interns, nullptr);
  auto* m = instance_get<o_micromanage>(instance_find(o_micromanage_object(), 0));
  const Value marker = m->id.value();
  game_frames(10);
  ASSERT_TRUE(instance_exists(m->target));
  const o_combatant* pup = combatant_instance(m->target);
  EXPECT_EQ(m->x, pup->x);
  EXPECT_TRUE(save("micromanage_marker.png"));
  // It falls: green, then pooled.
  ASSERT_TRUE(game_run_until([&] { return m->success; }, 60 * 60));
  EXPECT_TRUE(m->despawning);
  // The manager's interns show their done frame for a moment.
  const std::string manager = engine::string(ds_list_find_value(m->managers, 0));
  ASSERT_TRUE(instance_exists(shown));
  EXPECT_TRUE(struct_exists(interns->completion_timers, manager));
  EXPECT_TRUE(save("micromanage_intern_done.png"));
  // It runs on drawn frames only: 0.4 s of the slowed clock.
  screen_.drawing(true);
  EXPECT_TRUE(
      game_run_until([&] { return !struct_exists(interns->completion_timers, manager); }, 60 * 2));
  screen_.drawing(false);
  ASSERT_TRUE(game_run_until([&] { return !instance_exists(marker); }, 60 * 2));
  ASSERT_TRUE(game_run_until(
      [] { return GAMEPLAY_STATE == Value(3) || GAMEPLAY_STATE == Value(5); }, 60 * 300));
  EXPECT_GT(expels, 0);
}

}  // namespace
