// The kill shot and a fighter put back on his feet by a knock-out listener, in a real battle: the
// revived last dude ends the kill shot his fall began (the camera lets go of him, the hotbar
// comes back, the game may pause again) and his next fall begins a kill shot of its own; a
// revival that did not begin the kill shot leaves it running.

#include <gtest/gtest.h>

#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/combat/combat_ui.h"
#include "src/graphics/o_gameplay_camera.h"
#include "src/ui/interface/tl_lookup.h"
#include "tests/items/small_battle.h"

namespace skirmada::testing {
namespace {

using engine::Value;

class KillShotRevival : public SmallBattle {
 protected:
  static o_gameplay_camera& camera() {
    o_gameplay_camera* out = nullptr;
    engine::with<o_gameplay_camera>(o_gameplay_camera_object(),
                                    [&](o_gameplay_camera& c) { out = &c; });
    EXPECT_NE(out, nullptr);
    return *out;
  }
  static bool salts_used(int times) {
    return engine::game_run_until(
        [&] { return GAMEPLAY_FRAME_COUNTERS["smelling_salts"] == Value(times); }, 600);
  }
};

TEST_F(KillShotRevival, TheRevivedLastDudeEndsHisKillShotAndHisNextFallBeginsAnother) {
  battle(1, 3, {"smelling_salts"}, [] { tune("smelling_salts", "recovery_chance", 1); });
  o_combatant& d = *dudes().front();
  const Value dude = d.id.value();
  const Value enemy = enemies().front()->id.value();
  ASSERT_TRUE(tl_exists("combat_hotbar"));

  hit(d, 2);
  ASSERT_TRUE(static_cast<bool>(KILL_SHOT));
  EXPECT_EQ(camera().death_blow_instance, dude);
  EXPECT_FALSE(tl_exists("combat_hotbar"));

  ASSERT_TRUE(salts_used(1));
  ASSERT_TRUE(d.alive);
  EXPECT_FALSE(static_cast<bool>(KILL_SHOT));
  EXPECT_EQ(camera().death_blow_instance, Value(-4));
  EXPECT_EQ(camera().killer_instance, Value(-4));
  EXPECT_TRUE(tl_exists("combat_hotbar"));
  EXPECT_TRUE(tl_exists("combat_healthbars"));
  // The camera no longer holds the fight on the fallen dude, resuming it every frame.
  pause_game();
  engine::game_frames(2);
  EXPECT_TRUE(static_cast<bool>(PAUSED));
  unpause_game();

  // Down for good this time: the final blow is struck anew.
  tune("smelling_salts", "recovery_chance", 0);
  hit(d, 2);
  EXPECT_TRUE(static_cast<bool>(KILL_SHOT));
  EXPECT_EQ(camera().death_blow_instance, dude);
  EXPECT_EQ(camera().killer_instance, enemy);
  EXPECT_FALSE(tl_exists("combat_hotbar"));
  ASSERT_TRUE(engine::game_run_until([] { return GAMEPLAY_STATE == Value(4); }, 600));
  EXPECT_EQ(GAMEPLAY_FRAME_COUNTERS["smelling_salts"], Value(1));
}

TEST_F(KillShotRevival, ARevivedDudeLeavesTheKillShotOfAnotherFall) {
  battle(2, 1, {"smelling_salts"}, [] { tune("smelling_salts", "recovery_chance", 1); });
  o_combatant& d = *dudes().front();
  o_combatant& other = *dudes().back();
  o_combatant& last_enemy = *enemies().front();
  const Value enemy = last_enemy.id.value();
  hit(d, 2);  // not the last dude: no kill shot
  ASSERT_FALSE(static_cast<bool>(KILL_SHOT));
  // The last enemy falls while he is still in the air.
  take_damage(enemy, other.id.value(), 2 * hpmax(last_enemy), false, "r_laughing_gas");
  ASSERT_TRUE(static_cast<bool>(KILL_SHOT));
  ASSERT_TRUE(salts_used(1));
  EXPECT_TRUE(static_cast<bool>(KILL_SHOT));
  EXPECT_EQ(camera().death_blow_instance, enemy);
  EXPECT_EQ(camera().killer_instance, other.id.value());
}

}  // namespace
}  // namespace skirmada::testing
