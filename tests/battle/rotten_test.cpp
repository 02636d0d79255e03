// Rotten creatures' Rot Clouds: the per-creature cooldown on the battle clock, the ground ellipse
// that catches the living dudes, through the hooks the battle binds on the bus.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/battle/arena.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/traits.h"
#include "src/combat/buffs.h"
#include "src/graphics/o_ql_particle_master.h"
#include "tests/combat/combat_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

// Drives the t_rotten trait through the callback bus without running frames: an attack event
// reaches the hook bound for the enemy type, which can put a buff on dudes around the attacker's
// current target. Each test sets the battle clock and the target by hand, then reads the
// creature's rotten_timestamp and the dudes' buffs, so the cooldown and the cloud's reach are
// checked apart.
class Rotten : public skirmada::testing::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    instance_create_depth(0, 0, 0, o_ql_particle_master_object());
    dude_type("sturdy", struct_create({{"hpmax", 100}}));
    enemy_type("rot_rat", struct_create({{"traits", array_of({"t_rotten"})}}));
    // The empty table has to come before the registration, since replacing it afterwards would
    // drop the hooks just bound; the round start is emitted once they are in place.
    GAMEPLAY_CALLBACKS = struct_create();
    enemies_register_trait_callbacks(array_of({"rot_rat"}));
    gameplay_callback_emit("on_round_start");
    struct_set(trait_get("t_rotten")["effects"]["variables"], "chance", 1);
    ARENA_RATIO = 0.5;
  }
  void TearDown() override {
    ARENA_RATIO = 1;
    MATCH_TIMER_SLOMO = 0;
    CombatTest::TearDown();
  }
  // The event name contains the enemy type, so this helper serves rot_rat only. The clock is set
  // first because the hook stamps it as the cloud's time.
  static void attack(o_combatant& owner, double clock) {
    MATCH_TIMER_SLOMO = clock;
    gameplay_callback_emit("on_attack_rot_rat", owner.id.value());
  }
  static bool rotting(const o_combatant& d) { return entity_has_buff(d.combatant_id, "t_rotten"); }
};

TEST_F(Rotten, TheBuffAndTheCloudClockAtSetUp) {
  o_combatant& rat = spawn_enemy("rot_rat", 0, 0);
  // So far back that even an attack at clock 0 comes 1000 seconds later, well past the cooldown of
  // 1.5.
  EXPECT_EQ(variable_instance_get(rat.id.value(), "rotten_timestamp"), Value(-1000));
  EXPECT_EQ(variable_instance_get(rat.id.value(), "rotten_cooldown"), Value(1.5));
  const Value buff = trait_get("t_rotten")["effects"]["variables"]["buff_struct"];
  EXPECT_EQ(buff["id"], Value("t_rotten"));
  EXPECT_EQ(buff["color"], Value(11861940));
  EXPECT_EQ(buff["duration"], Value(3));
  EXPECT_EQ(buff["stack_max"], Value(1));
  EXPECT_EQ(buff["stats"]["healing_surge"], Value(-0.25));
  EXPECT_EQ(buff["name"], Value(trait_get_name("t_rotten")));
}

TEST_F(Rotten, OneCloudPerCreatureEveryOneAndAHalfBattleSeconds) {
  o_combatant& rat = spawn_enemy("rot_rat", 0, 0);
  o_combatant& other = spawn_enemy("rot_rat", 50, 0);
  o_combatant& dude = spawn_dude("sturdy", 1000, 1000);
  rat.current_target = dude.id.value();
  other.current_target = dude.id.value();
  const Value stamp_of = rat.id.value();
  attack(rat, 10);
  EXPECT_EQ(variable_instance_get(stamp_of, "rotten_timestamp"), Value(10));
  EXPECT_TRUE(rotting(dude));
  // 1.49 seconds after the stamp of 10 is too early; at 11.5 the gap is exactly 1.5, which is
  // enough.
  attack(rat, 11.49);
  EXPECT_EQ(variable_instance_get(stamp_of, "rotten_timestamp"), Value(10));
  attack(other, 11.49);  // the cooldown is each creature's own
  EXPECT_EQ(variable_instance_get(other.id.value(), "rotten_timestamp"), Value(11.49));
  attack(rat, 11.5);
  EXPECT_EQ(variable_instance_get(stamp_of, "rotten_timestamp"), Value(11.5));
  // A target that is gone makes no cloud and starts no cooldown.
  rat.current_target = noone;
  // 8.5 seconds after the last stamp the cooldown is over, so only the missing target can hold the
  // cloud back.
  attack(rat, 20);
  EXPECT_EQ(variable_instance_get(stamp_of, "rotten_timestamp"), Value(11.5));
}

TEST_F(Rotten, TheCloudCatchesLivingDudesInsideItsGroundEllipse) {
  o_combatant& rat = spawn_enemy("rot_rat", 0, 0);
  o_combatant& target = spawn_dude("sturdy", 1000, 1000);
  // Offsets from the target, where the cloud is centred: half width 400, half height 400 * 0.5 =
  // 200, the edge itself counting as inside.
  struct Spot {
    const char* name;
    double dx, dy;
    bool caught;
  } spots[] = {
      {"on the side edge", 400, 0, true},  {"a pixel outside", 401, 0, false},
      {"on the lower edge", 0, 200, true}, {"below the edge", 0, 201, false},
      {"300 to the side", -300, 0, true},  {"300 above", 0, -300, false},
  };
  std::vector<o_combatant*> dudes;
  for (const Spot& s : spots) dudes.push_back(&spawn_dude("sturdy", 1000 + s.dx, 1000 + s.dy));
  o_combatant& down = spawn_dude("sturdy", 1010, 1000);
  down.alive = false;
  rat.current_target = target.id.value();
  rat.x = 1020;
  rat.y = 1000;  // standing in its own cloud
  attack(rat, 5);
  EXPECT_TRUE(rotting(target));
  for (size_t i = 0; i < dudes.size(); ++i) {
    EXPECT_EQ(rotting(*dudes[i]), spots[i].caught) << spots[i].name;
  }
  EXPECT_FALSE(rotting(down));
  EXPECT_FALSE(rotting(rat));
  // With a taller arena the dude 300 above is inside.
  ARENA_RATIO = 0.75;
  // The half height is now 400 * 0.75 = 300, which puts the offset of -300 right on the edge.
  // Clock 10 is 5 seconds after the last cloud, so the cooldown allows another.
  attack(rat, 10);
  EXPECT_TRUE(rotting(*dudes[5]));
}

}  // namespace
