// Bite Instinct, Tail Whip, Evasive and Hunter on the fighter tests' battlefield, with the
// game's crocodile, Kung Roo, bee and alpha wolf.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/self_scope.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/traits.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/damage.h"
#include "tests/battle/attack_sources.h"
#include "tests/combat/combat_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class TargetTraits : public skirmada::testing::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    dude_type("sturdy", struct_create({{"hpmax", 100}}));
    dude_type("anchored", struct_create({{"hpmax", 100}, {"throw_resistance", 1}}));
    dude_type("heavy", struct_create({{"hpmax", 100}, {"throw_resistance", 0.9}}));
    skirmada::testing::attack_sources_make();
  }
  static Value var(const o_combatant& f, const char* name) {
    return variable_instance_get(f.id.value(), name);
  }
  // Counts the attacks that the type's fighters start, by the attack event.
  void count_attacks(const std::string& type) {
    subscribe("on_attack_" + type, function_value([this](const Value&, Args) {
                ++attacks;
                return Value();
              }));
  }
  int attacks = 0;
};

TEST_F(TargetTraits, ALandingDudeIsBittenByAnAbleCrocodileWithinReach) {
  enemies_register_trait_callbacks(array_of({"crocodile"}));
  count_attacks("crocodile");
  count_attacks("hyena");
  struct Case {
    const char* what;
    double gap;
    bool stunned, flying, down;
    int attacks;
  };
  // Reach is measured between the bodies' edges.
  const Case cases[] = {{"within reach", 99, false, false, false, 1},
                        {"out of reach", 100.01, false, false, false, 0},
                        {"stunned", 50, true, false, false, 0},
                        {"knocked back", 50, false, true, false, 0},
                        {"a dude landing down", 50, false, false, true, 0}};
  double y = 0;
  for (const Case& c : cases) {
    attacks = 0;
    // Each case far from the others.
    y += 1500;
    o_combatant& dude = spawn_dude("sturdy", 0, y);
    o_combatant& croc = spawn_enemy("crocodile", 0, y);
    croc.x = croc.radius + dude.radius + c.gap;
    // A hyena beside the dude never reacts: it lacks the trait.
    o_combatant& hyena = spawn_enemy("hyena", -10, y);
    if (c.stunned) croc.stun_timer = 1;
    if (c.flying) croc.knock_speed = 100;
    if (c.down) combatant_hp_set(dude.combatant_struct, 0);
    gameplay_callback_emit("on_thrown_end_dude", dude.id.value());
    EXPECT_EQ(attacks, c.attacks) << c.what;
    for (o_combatant* f : {&dude, &croc, &hyena}) instance_destroy(f->id.value());
  }
}

TEST_F(TargetTraits, TheBitingEndsWithTheDudesLastHitPoint) {
  enemies_register_trait_callbacks(array_of({"crocodile"}));
  count_attacks("crocodile");
  o_combatant& dude = spawn_dude("sturdy", 0, 0);
  for (int i = 0; i < 3; ++i) spawn_enemy("crocodile", 50.0 * i, 0);
  // The first bite knocks the dude out; the other two do not attack.
  subscribe("on_attack_crocodile", function_value([&](const Value&, Args) {
              combatant_hp_set(dude.combatant_struct, 0);
              return Value();
            }));
  gameplay_callback_emit("on_thrown_end_dude", dude.id.value());
  EXPECT_EQ(attacks, 1);
}

// A Kung Roo whose every attack hit rolls a Tail Whip.
class TailWhip : public TargetTraits {
 protected:
  void SetUp() override {
    TargetTraits::SetUp();
    struct_set(trait_get("t_tail_whip")["effects"]["variables"], "chance", 1);
    enemies_register_trait_callbacks(array_of({"Kung Roo"}));
    roo = &spawn_enemy("Kung Roo", 0, 0);
  }
  void TearDown() override {
    struct_set(trait_get("t_tail_whip")["effects"]["variables"], "chance", 0.2);
    TargetTraits::TearDown();
  }
  // The dude at full health where the roo reaches him, standing and free to be thrown again.
  static void ready(o_combatant& dude) {
    combatant_hp_set_percent(dude.combatant_struct, 1);
    dude.x = 400;
    dude.y = 0;
    dude.z = 0;
    dude.knock_speed = 0;
    dude.knock_cooldown = 0;
    dude.stun_timer = 0;
  }
  o_combatant* roo = nullptr;
};

TEST_F(TailWhip, TheDudeFliesForSevenTenthsOfASecondOntoAnotherOfTheType) {
  o_combatant& mate = spawn_enemy("Kung Roo", 0, 1200);
  spawn_enemy("hyena", -1200, 0);
  o_combatant& dude = spawn_dude("heavy", 300, 0);
  const double mate_x = mate.x, mate_y = mate.y;
  // Throws land on the attacker itself or on its mate, never on the hyena.
  int on_mate = 0;
  for (int i = 0; i < 40; ++i) {
    dude.x = 300;
    dude.y = 0;
    dude.z = 0;
    dude.knock_speed = 0;
    roo->fixed_target_set(dude.id.value(), 3);
    deal_attack_damage(*roo, dude.id.value());
    ASSERT_GT(dude.knock_speed, 0);
    const double to_mate = point_direction(300, 0, mate_x, mate_y);
    const bool mate_throw = real_lt(std::abs(angle_difference(dude.knock_direction, to_mate)), 1);
    const double aim = mate_throw ? point_distance(300, 0, mate_x, mate_y) : 300;
    if (mate_throw) ++on_mate;
    EXPECT_NEAR(dude.knock_speed * 0.7, aim, 1) << i;
    EXPECT_FALSE(roo->fixed_target.same(dude.id.value()));
  }
  EXPECT_GT(on_mate, 5);
  EXPECT_LT(on_mate, 35);
}

TEST_F(TailWhip, NoThrowOnCleavesNonAttackHitsKillsOrAnUnthrowableDude) {
  o_combatant& cleaved = spawn_dude("sturdy", 300, 0);
  deal_attack_damage(*roo, cleaved.id.value(), true);
  EXPECT_EQ(cleaved.knock_speed, 0);
  deal_damage(cleaved.id.value(), roo->id.value(), 1);
  EXPECT_EQ(cleaved.knock_speed, 0);
  o_combatant& anchored = spawn_dude("anchored", -300, 0);
  roo->fixed_target_set(anchored.id.value(), 3);
  deal_attack_damage(*roo, anchored.id.value());
  EXPECT_EQ(anchored.knock_speed, 0);
  EXPECT_TRUE(roo->fixed_target.same(anchored.id.value()));
}

// The whip is part of a whole attack, whose own throw roll comes after the hit: a throw of the
// whipped dude within the frame keeps the whip's aim, a throw in a later frame has its own.
TEST_F(TailWhip, TheWholeAttackKeepsTheWhipsAimAndALaterThrowItsOwn) {
  o_combatant& dude = spawn_dude("sturdy", 400, 0);
  for (int i = 0; i < 40; ++i) {
    ready(dude);
    roo->attack_target(dude.id.value());
    ASSERT_GT(dude.knock_speed, 0) << i;
    // The roo is the only one of its type: the dude is sent back onto it.
    EXPECT_NEAR(dude.knock_direction, point_direction(400, 0, roo->x, roo->y), 1e-9) << i;
    EXPECT_NEAR(dude.knock_speed * 0.7, 400, 1) << i;
  }
  // A whip on its own, with nothing after it in its frame.
  dude.knock_speed = 0;
  deal_attack_damage(*roo, dude.id.value());
  ASSERT_GT(dude.knock_speed, 0);
  roo->attack_timer = 100;
  game_frames(1);
  dude.get_thrown(45, 1500);
  EXPECT_EQ(dude.knock_direction, 45);
  EXPECT_EQ(dude.knock_speed, 1500);
}

// Within the whip's frame, a throw that does not come from the whipping creature keeps its own
// aim: another creature's blow, or an effect that runs as nobody.
TEST_F(TailWhip, AnotherThrowerInTheWhipsFrameKeepsItsOwnAim) {
  o_combatant& dude = spawn_dude("sturdy", 400, 0);
  o_combatant& hyena = spawn_enemy("hyena", 800, 0);
  roo->attack_timer = 100;
  hyena.attack_timer = 100;
  struct Case {
    const char* what;
    o_combatant* thrower;
    double direction, speed;
  };
  for (const Case& c :
       {Case{"another creature", &hyena, 90, 2250}, Case{"no one", nullptr, 45, 1500}}) {
    SCOPED_TRACE(c.what);
    ready(dude);
    game_frames(1);
    deal_attack_damage(*roo, dude.id.value());
    ASSERT_GT(dude.knock_speed, 0);
    ASSERT_NEAR(dude.knock_speed * 0.7, 400, 1);
    if (c.thrower) {
      const engine::SelfScope as_thrower(*c.thrower);
      dude.get_thrown(c.direction, c.speed);
    } else {
      dude.get_thrown(c.direction, c.speed);
    }
    EXPECT_EQ(dude.knock_direction, c.direction);
    EXPECT_EQ(dude.knock_speed, c.speed);
  }
}

// A listener heard before the whip's (as the battle binds its relics before the creatures' traits)
// that cancels one of the throws of an attack, as a throw may be cancelled as it begins: a
// cancelled whip leaves the attack's own throw its own aim, and a cancelled later throw is not
// set going again on the whip's aim.
TEST_F(TailWhip, AThrowCancelledAsItBeginsIsNeitherKeptNorRevived) {
  o_combatant& dude = spawn_dude("sturdy", 400, 0);
  int throws = 0, cancel = 0;
  Value list = struct_get(GAMEPLAY_CALLBACKS, "on_thrown_dude");
  ASSERT_TRUE(list.is_array());
  array_insert(list, 0, function_value([&](const Value&, Args) {
                 if (++throws == cancel) dude.knock_speed = 0;
                 return Value();
               }));
  for (const int which : {1, 2}) {
    SCOPED_TRACE(which);
    int seen = 0;
    for (int i = 0; i < 40; ++i) {
      ready(dude);
      throws = 0;
      cancel = which;
      roo->attack_target(dude.id.value());
      // Only attacks that also threw on their own.
      if (throws < 2) continue;
      ++seen;
      if (which == 1) {
        // The ordinary throw's own speed, not the whip's 400 units in 0.7 seconds.
        EXPECT_EQ(dude.knock_speed, 1500) << i;
      } else {
        EXPECT_EQ(dude.knock_speed, 0) << i;
      }
    }
    EXPECT_GT(seen, 3);
  }
}

TEST_F(TargetTraits, CleavesPassOverEvasiveCreaturesButNotTheirMainTarget) {
  enemies_register_trait_callbacks(array_of({"bee"}));
  o_combatant& bee = spawn_enemy("bee", 0, 0);
  o_combatant& hyena = spawn_enemy("hyena", 0, 0);
  EXPECT_FALSE(bee.cleavable);
  EXPECT_TRUE(hyena.cleavable);
}

// An alpha wolf with its cooldown run out.
class Hunter : public TargetTraits {
 protected:
  o_combatant& wolf_ready() {
    enemies_register_trait_callbacks(array_of({"wolf_alpha"}));
    gameplay_callback_emit("on_round_start");
    o_combatant& wolf = spawn_enemy("wolf_alpha", 0, 0);
    variable_instance_set(wolf.id.value(), "hunter_cooldown", 0);
    wolf.attack_timer = 0;
    return wolf;
  }
};

TEST_F(Hunter, SetUpSpreadsTheFirstHunt) {
  enemies_register_trait_callbacks(array_of({"wolf_alpha"}));
  for (int i = 0; i < 20; ++i) {
    o_combatant& wolf = spawn_enemy("wolf_alpha", 150.0 * i, 0);
    EXPECT_EQ(var(wolf, "hunter_cooldown_duration"), Value(8));
    EXPECT_GE(real(var(wolf, "hunter_cooldown")), 0.5);
    EXPECT_LT(real(var(wolf, "hunter_cooldown")), 8.5);
  }
}

TEST_F(Hunter, TheWolfDashesToTheMostInjuredDudeAndShrugsOffTaunts) {
  o_combatant& wolf = wolf_ready();
  o_combatant& hurt = spawn_dude("sturdy", 2500, 0);
  spawn_dude("sturdy", -2500, 0);
  combatant_hp_set_percent(hurt.combatant_struct, 0.4);
  game_frames(1);
  EXPECT_TRUE(wolf.dash_target.same(hurt.id.value()));
  EXPECT_TRUE(wolf.fixed_target.same(hurt.id.value()));
  EXPECT_NEAR(wolf.fixed_target_timer, 2, 1.0 / 30);
  EXPECT_TRUE(entity_has_buff(wolf.combatant_id, "taunt_immune_hunter"));
  EXPECT_NEAR(real(var(wolf, "hunter_cooldown")), 8, 1e-9);
}

TEST_F(Hunter, ABusyWolfHuntsOnItsFirstFreeFrame) {
  o_combatant& wolf = wolf_ready();
  o_combatant& dude = spawn_dude("sturdy", 2500, 0);
  wolf.attack_timer = 0.5;
  game_frames(3);
  EXPECT_FALSE(wolf.dash_target.same(dude.id.value()));
  EXPECT_LT(real(var(wolf, "hunter_cooldown")), 0);
  // The hunt starts in the step in which the attack timer runs out.
  ASSERT_TRUE(game_run_until([&] { return real_le(wolf.attack_timer, 0); }, 120));
  EXPECT_TRUE(wolf.dash_target.same(dude.id.value()));
}

}  // namespace
