// Shotgun Shell and Phased on the fighter tests' battlefield, with the game's shotgun turtle
// and wherewolf.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/traits.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/damage.h"
#include "tests/battle/attack_sources.h"
#include "tests/combat/combat_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class ShellTraits : public skirmada::testing::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    dude_type("sturdy", struct_create({{"hpmax", 100}}));
    skirmada::testing::attack_sources_make();
  }
  static Value var(const o_combatant& f, const char* name) {
    return variable_instance_get(f.id.value(), name);
  }
  // Counts the hits of the type booked under the trait.
  void count_hits(const std::string& type, const char* trait_id) {
    subscribe("on_deal_damage_" + type, function_value([this, trait_id](const Value&, Args a) {
                if (a[0]["scoreboard_source_info"]["id"] == Value(trait_id)) ++hits;
                return Value();
              }));
  }
  int hits = 0;
};

TEST_F(ShellTraits, AReadyShellBlastsBothFlanksOnTheNextAttack) {
  enemies_register_trait_callbacks(array_of({"shotgun_turtle"}));
  count_hits("shotgun_turtle", "t_shotgun_shell");
  o_combatant& turtle = spawn_enemy("shotgun_turtle", 0, 0);
  const double first = real(var(turtle, "shotgun_shell_timer"));
  EXPECT_GE(first, 1);
  EXPECT_LT(first, 6);
  // The target straight to the right: the blasts go off above and below the turtle.
  o_combatant& target = spawn_dude("sturdy", turtle.radius + 2000, 0);
  // Under the turtle's body: within 400 of both blast points.
  o_combatant& above = spawn_dude("sturdy", -10, 0);
  o_combatant& far = spawn_dude("sturdy", -3000, -3000);
  turtle.current_target = target.id.value();
  // Knocked back: no blast, and the shell stays ready.
  variable_instance_set(turtle.id.value(), "shotgun_shell_timer", -0.5);
  turtle.knock_speed = 100;
  gameplay_callback_emit("on_attack_shotgun_turtle", turtle.id.value());
  EXPECT_EQ(hits, 0);
  turtle.knock_speed = 0;
  gameplay_callback_emit("on_attack_shotgun_turtle", turtle.id.value());
  // Thrown and hit once by each blast.
  EXPECT_EQ(hits, 2);
  EXPECT_GT(above.knock_speed, 0);
  EXPECT_EQ(far.knock_speed, 0);
  EXPECT_EQ(target.knock_speed, 0);
  // The cooldown is added to the overdue timer.
  const double next = real(var(turtle, "shotgun_shell_timer"));
  EXPECT_GE(next, -0.5 + 5 * 0.9 - 1e-9);
  EXPECT_LE(next, -0.5 + 5 * 1.1 + 1e-9);
  gameplay_callback_emit("on_attack_shotgun_turtle", turtle.id.value());
  EXPECT_EQ(hits, 2);
}

// A wherewolf whose every attack hit rolls a teleport.
class Phased : public ShellTraits {
 protected:
  void SetUp() override {
    ShellTraits::SetUp();
    struct_set(trait_get("t_phased")["effects"]["variables"], "chance", 1);
    enemies_register_trait_callbacks(array_of({"wherewolf"}));
    wolf = &spawn_enemy("wherewolf", 0, 0);
  }
  void TearDown() override {
    struct_set(trait_get("t_phased")["effects"]["variables"], "chance", 0.2);
    ShellTraits::TearDown();
  }
  o_combatant* wolf = nullptr;
};

TEST_F(Phased, AnAttackHitTeleportsItBehindADudeWhichItAttacksOnce) {
  EXPECT_EQ(var(*wolf, "phased_timestamp"), Value(-1000));
  o_combatant& dude = spawn_dude("sturdy", 1500, 0);
  int attacks = 0;
  subscribe("on_attack_wherewolf", function_value([&](const Value&, Args) {
              ++attacks;
              return Value();
            }));
  MATCH_TIMER_SLOMO = 12;
  deal_attack_damage(*wolf, dude.id.value());
  // Behind the dude, seen from where it stood, touching it and facing it.
  EXPECT_NEAR(wolf->x, dude.x + dude.radius + wolf->radius, 1e-6);
  EXPECT_NEAR(wolf->y, 0, 1e-6);
  EXPECT_EQ(wolf->xscale, -1);
  EXPECT_EQ(var(*wolf, "phased_timestamp"), Value(12));
  // The forced attack's hit does not chain into a second teleport.
  EXPECT_EQ(attacks, 1);
}

TEST_F(Phased, NoTeleportOnNonAttackHitsOrWhileStunned) {
  o_combatant& dude = spawn_dude("sturdy", 1500, 0);
  deal_damage(dude.id.value(), wolf->id.value(), 1);
  EXPECT_EQ(wolf->x, 0);
  wolf->stun_timer = 1;
  deal_attack_damage(*wolf, dude.id.value());
  EXPECT_EQ(wolf->x, 0);
}

}  // namespace
