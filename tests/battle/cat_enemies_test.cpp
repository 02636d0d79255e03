// The big cats: their seven records, and Pack Mentality, Proud and Pounce on the fighter tests'
// battlefield with the game's cats.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/json.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/battle/animal_type.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/traits.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/damage.h"
#include "src/text/loctext.h"
#include "tests/combat/combat_fixture.h"
#include "tests/core/log/debug_capture.h"
#include "tests/support/seed_search.h"

using namespace engine;
using namespace skirmada;

namespace {

// Checks the big cats' type records against a table, then plays out their traits on a small staged
// battlefield. A trait test registers the trait callbacks for its types, spawns cats and dudes,
// and then causes a hit, a death or a step whose results it reads from hit points, buffs and
// instance variables. Registration comes before the spawns, and state that spawning sets up, such
// as the Pounce countdown, is overwritten only afterwards. Traits that draw random numbers are
// tested by repetition, by ranges or with a searched seed.
class BigCats : public skirmada::testing::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    // Two victims that differ in throw_resistance alone, so a pounce that fails on the second one
    // fails because of it.
    dude_type("sturdy", struct_create({{"hpmax", 100}}));
    dude_type("rooted", struct_create({{"hpmax", 100}, {"throw_resistance", 0.5}}));
  }
  static Value var(const o_combatant& f, const char* name) {
    return variable_instance_get(f.id.value(), name);
  }
  static double hp(const o_combatant& f) { return f.record_hp(); }
  // Frames of combat with the buff timers running, as the battle object runs them.
  static void run_with_buff_timers(int frames) {
    for (int i = 0; i < frames; ++i) {
      game_frames(1);
      buffs_process();
    }
  }
};

TEST_F(BigCats, SevenTypesWithTheirOwnNumbersAndTheFamilyLayout) {
  struct Row {
    const char* id;
    double hpmax, dps, cleave, throw_chance, visual_scale;
    const char* traits;
  };
  const Row rows[] = {
      {"bigcat_cougar", 20, 3, 1, 0, 0.45, "[\"t_sharp_claws\"]"},
      {"bigcat_leopard", 34, 7, 1.5, 0, 0.55, "[\"t_sharp_claws\"]"},
      {"bigcat_panther", 70, 13, 2, 0, 0.7, "[\"t_sharp_claws\"]"},
      {"bigcat_lioness", 80, 14, 1.5, 0, 0.65, "[\"t_pack\",\"t_sharp_claws\"]"},
      {"bigcat_lion", 120, 17, 2, 0, 0.9, "[\"t_proud\",\"t_sharp_claws\"]"},
      {"bigcat_tiger", 160, 20, 2, 0, 0.95, "[\"t_pounce\",\"t_sharp_claws\"]"},
      {"bigcat_sabertooth", 350, 25, 4, 0.2, 1.1, "[\"t_pounce\",\"t_sharp_claws\"]"},
  };
  for (const Row& r : rows) {
    const Value t = animal_type_get(r.id);
    ASSERT_TRUE(t.is_struct_value()) << r.id;
    // Compared as JSON text, so the order of the traits counts as well as their names.
    EXPECT_EQ(json_stringify(t["traits"]), r.traits) << r.id;
    EXPECT_EQ(t["visual_scale"], Value(r.visual_scale)) << r.id;
    EXPECT_EQ(t["height_modifier"], Value(0.65)) << r.id;
    EXPECT_EQ(t["foot_position"]["x"], Value(653)) << r.id;
    EXPECT_EQ(t["radius"], Value(653 - 190)) << r.id;
    EXPECT_EQ(t["stats"]["throw_chance"], Value(r.throw_chance)) << r.id;
    const Value stats = t["stats"];
    EXPECT_EQ(stats["cleave"], Value(r.cleave)) << r.id;
    // Sharp Claws' piercing is folded into every cat.
    EXPECT_NEAR(real(stats["piercing"]), 0.25, 1e-12) << r.id;
  }
  EXPECT_EQ(loctext(animal_type_get("bigcat_lioness")["name_plural"]), "Lionesses");
  EXPECT_EQ(animal_type_get("bigcat_tiger")["starting_week"], Value(60));
  // The Leopard takes the record's stun resistance and the Cougar its cleave reduction.
  const Value default_type = enemy_type("plain_beast");
  EXPECT_EQ(animal_type_get("bigcat_leopard")["stats"]["stun_resistance"],
            default_type["stats"]["stun_resistance"]);
  EXPECT_EQ(animal_type_get("bigcat_cougar")["stats"]["cleave_reduction"],
            default_type["stats"]["cleave_reduction"]);
  // Written out as a number because the Panther sets its own value, while the expectations around
  // it are read from the plain type and follow it if it changes.
  EXPECT_EQ(animal_type_get("bigcat_panther")["stats"]["cleave_reduction"], Value(0.3));
  EXPECT_EQ(animal_type_get("bigcat_cougar")["starting_week"], default_type["starting_week"]);
  // The seven share one smear sprite.
  EXPECT_EQ(animal_type_get("bigcat_cougar")["smear_sprite"],
            animal_type_get("bigcat_sabertooth")["smear_sprite"]);
}

TEST_F(BigCats, PackMatesTakeShareOfAHitButNeverDropBelowOne) {
  enemies_register_trait_callbacks(array_of({"bigcat_lioness"}));
  o_combatant& hit = spawn_enemy("bigcat_lioness", 0, 0);
  // The mate stands 2000 away and is still expected to take a share, so nearness is not a
  // condition.
  o_combatant& mate = spawn_enemy("bigcat_lioness", 0, 2000);
  o_combatant& lion = spawn_enemy("bigcat_lion", 0, -2000);
  o_combatant& dude = spawn_dude("sturdy", 3000, 0);
  const double lion_hp = hp(lion);
  // Many hits of 10: each pick of the mate moves 1.5 from it back to the hit cat.
  double moved = 0;
  for (int i = 0; i < 20; ++i) {
    const double before_hit = hp(hit), before_mate = hp(mate);
    deal_damage(hit.id.value(), dude.id.value(), 10, undefined, undefined, undefined, undefined,
                undefined, false);
    const double taken = before_mate - hp(mate);
    moved += taken;
    // One pick moves 15% of the hit, 1.5 of 10, and a hit can move none, one or two such shares.
    // The hit cat loses exactly the rest, 10, 8.5 or 7, so no damage is lost or added.
    EXPECT_TRUE(real_eq(taken, 0) || real_eq(taken, 1.5) || real_eq(taken, 3)) << taken;
    EXPECT_NEAR(before_hit - hp(hit), 10 - taken, 1e-9);
  }
  // The picks are random and a share of 0 is accepted above; without this check the loop would
  // also pass if nothing were ever shared.
  EXPECT_GT(moved, 0);
  EXPECT_EQ(hp(lion), lion_hp);  // a Lion is no Lioness's mate
  // A mate at 2 hit points gives only 1, and one at 1 gives nothing.
  combatant_hp_set(mate.combatant_struct, 2);
  for (int i = 0; i < 20; ++i) {
    deal_damage(hit.id.value(), dude.id.value(), 10, undefined, undefined, undefined, undefined,
                undefined, false);
    // Refilled after each blow so that none of the twenty becomes a killing blow, which is not
    // shared and would prove nothing here.
    combatant_hp_set_percent(hit.combatant_struct, 1);
  }
  EXPECT_EQ(hp(mate), 1);
  // A killing blow is never shared.
  combatant_hp_set(mate.combatant_struct, 50);
  deal_damage(hit.id.value(), dude.id.value(), 1e9);
  EXPECT_EQ(hp(mate), 50);
}

TEST_F(BigCats, ALonePackCatKeepsItsWholeHit) {
  enemies_register_trait_callbacks(array_of({"bigcat_lioness"}));
  o_combatant& cat = spawn_enemy("bigcat_lioness", 0, 0);
  o_combatant& dude = spawn_dude("sturdy", 3000, 0);
  const double before = hp(cat);
  deal_damage(cat.id.value(), dude.id.value(), 10, undefined, undefined, undefined, undefined,
              undefined, false);
  EXPECT_NEAR(before - hp(cat), 10, 1e-9);
}

TEST_F(BigCats, ALionOrLionessDeathGivesEverySurvivingLionItsOwnProudBuff) {
  enemies_register_trait_callbacks(array_of({"bigcat_lion", "bigcat_lioness"}));
  o_combatant& lion = spawn_enemy("bigcat_lion", 0, 0);
  o_combatant& lioness = spawn_enemy("bigcat_lioness", 0, 1500);
  o_combatant& second_lioness = spawn_enemy("bigcat_lioness", 1500, 1500);
  o_combatant& dead_lion = spawn_enemy("bigcat_lion", -1500, 0);
  o_combatant& dude = spawn_dude("sturdy", 3000, 3000);
  // Emitted by hand once all the cats stand and before the first death.
  gameplay_callback_emit("on_round_start");
  const Value def = trait_get("t_proud")["effects"]["variables"]["buff_struct"];
  EXPECT_EQ(def["independent"], Value(true));
  EXPECT_EQ(def["duration"], Value(10));
  deal_damage(lioness.id.value(), dude.id.value(), 1e9);
  EXPECT_EQ(entity_get_buff_stacks(lion.combatant_id, "t_proud"), Value(1));
  EXPECT_EQ(entity_get_buff_stacks(dead_lion.combatant_id, "t_proud"), Value(1));
  // A surviving Lioness gets nothing: her kind's deaths trigger the buff, but only Lions receive
  // it.
  EXPECT_FALSE(entity_has_buff(second_lioness.combatant_id, "t_proud"));
  run_with_buff_timers(60);  // a second later, the second death
  deal_damage(dead_lion.id.value(), dude.id.value(), 1e9);
  EXPECT_EQ(entity_get_buff_stacks(lion.combatant_id, "t_proud"), Value(2));
  // Each application on its own timer: the first ends a second before the second.
  run_with_buff_timers(9 * 60 + 5);
  EXPECT_EQ(entity_get_buff_stacks(lion.combatant_id, "t_proud"), Value(1));
  run_with_buff_timers(60);
  EXPECT_FALSE(entity_has_buff(lion.combatant_id, "t_proud"));
}

TEST_F(BigCats, ALionDyingAloneBuffsNobody) {
  enemies_register_trait_callbacks(array_of({"bigcat_lion"}));
  o_combatant& lion = spawn_enemy("bigcat_lion", 0, 0);
  o_combatant& dude = spawn_dude("sturdy", 3000, 3000);
  gameplay_callback_emit("on_round_start");
  // Started right before the blow, so messages from the spawns and the round start are not
  // counted.
  skirmada::testing::DebugCapture capture;
  deal_damage(lion.id.value(), dude.id.value(), 1e9);
  EXPECT_FALSE(entity_has_buff(lion.combatant_id, "t_proud"));
  // The callback still reports that it ran, once for the one death.
  EXPECT_EQ(skirmada::testing::echo_messages_starting(capture.lines, "Proud callback"),
            std::vector<std::string>{"Proud callback triggered "});
}

// A tiger set up with Pounce; its countdown run out on the next frame.
class Pounce : public BigCats {
 protected:
  o_combatant& tiger_ready() {
    enemies_register_trait_callbacks(array_of({"bigcat_tiger"}));
    o_combatant& tiger = spawn_enemy("bigcat_tiger", 0, 0);
    // Spawning draws a random first countdown, so the zero has to be written after it; the next
    // step then finds the countdown run out.
    variable_instance_set(tiger.id.value(), "pounce_cooldown", 0);
    return tiger;
  }
  // A dude whose body is `gap` beyond touching the tiger.
  o_combatant& dude_beside(o_combatant& tiger, const std::string& type, double gap) {
    o_combatant& d = spawn_dude(type, 0, 0);
    // Both bodies lie on the same horizontal line, so the distance between centres is the two
    // radii plus the gap. The radii are known only after the spawn, hence the move.
    d.x = tiger.radius + d.radius + gap;
    return d;
  }
};

TEST_F(Pounce, SetUpDrawsTheFirstAttemptBetweenHalfASecondAndEightAndAHalf) {
  enemies_register_trait_callbacks(array_of({"bigcat_tiger"}));
  for (int i = 0; i < 20; ++i) {
    o_combatant& tiger = spawn_enemy("bigcat_tiger", 200.0 * i, 0);
    EXPECT_EQ(var(tiger, "pounce_cooldown_duration"), Value(8));
    const double first = real(var(tiger, "pounce_cooldown"));
    // The draw is half a second plus a random part of the 8 s duration, with the upper end left
    // out. Twenty tigers are drawn because a single one could land in range by chance.
    EXPECT_GE(first, 0.5);
    EXPECT_LT(first, 8.5);
  }
}

TEST_F(Pounce, TheTigerThrowsStunsAndDashesAtANearbyDude) {
  o_combatant& tiger = tiger_ready();
  // 190 is within reach, while the 210 of the too-far case in the next test is not; together they
  // bracket the limit.
  o_combatant& dude = dude_beside(tiger, "sturdy", 190);
  game_frames(1);
  EXPECT_NEAR(dude.knock_speed, 3000, 1e-6);
  // The stun is 1.5 s, but the frame that deals it may already have counted 1/60 s off.
  EXPECT_GE(dude.stun_timer, 1.5 - 1.0 / 60 - 1e-9);
  EXPECT_TRUE(tiger.fixed_target.same(dude.id.value()));
  EXPECT_TRUE(entity_has_buff(tiger.combatant_id, "taunt_resist_pounce"));
  // The countdown restarts at the full 8 s, without the 1/60 s of this frame taken off.
  EXPECT_NEAR(real(var(tiger, "pounce_cooldown")), 8, 1e-9);
}

TEST_F(Pounce, NoVictimWithinReachOrUnableToResistCostsTheFullCooldown) {
  struct Case {
    const char* what;
    const char* type;
    double gap;
    bool invisible, dashing;
  };
  // Apart from the first case the gap is only 10, well within reach, so the one property named is
  // what prevents the pounce.
  const Case cases[] = {{"too far", "sturdy", 210, false, false},
                        {"resists throws", "rooted", 10, false, false},
                        {"invisible", "sturdy", 10, true, false},
                        {"dashing", "sturdy", 10, false, true}};
  for (const Case& c : cases) {
    o_combatant& tiger = tiger_ready();
    o_combatant& dude = dude_beside(tiger, c.type, c.gap);
    dude.invisible = c.invisible;
    dude.dashing = c.dashing;
    game_frames(1);
    EXPECT_EQ(dude.knock_speed, 0) << c.what;
    EXPECT_FALSE(tiger.fixed_target.same(dude.id.value())) << c.what;
    // The same 8 s as after a successful pounce: a failed attempt is not repeated on the next
    // frame.
    EXPECT_NEAR(real(var(tiger, "pounce_cooldown")), 8, 1e-9) << c.what;
    // Both are removed so that the next case has one tiger and one possible victim; a dude left
    // over could be pounced on instead.
    instance_destroy(tiger.id.value());
    instance_destroy(dude.id.value());
  }
}

// The second draw of a pounce decides where the victim flies: up to 0.6 within the tolerance
// towards the arena's centre (here straight up the screen, 90 give or take 20), beyond it along
// the first draw's direction, which these seeds keep away from the centre's.
TEST_F(Pounce, ADrawWithinTheToleranceOfSixTenthsThrowsTowardsTheCentre) {
  ARENA_CENTER_X = 0;
  // So far away that the dude's sideways offset hardly tilts the direction to the centre from 90.
  ARENA_CENTER_Y = -100000;
  struct Case {
    double lo, hi;
    bool towards_the_centre;
  };
  // The windows lie on either side of 0.60001: a draw up to 0.0000095 above 0.6 still counts as
  // within it, one 0.0000105 above no longer does.
  for (const Case& c : {Case{0.6, 0.6000095, true}, Case{0.6000105, 0.60002, false}}) {
    o_combatant& tiger = tiger_ready();
    o_combatant& dude = dude_beside(tiger, "sturdy", 10);
    // Seeded after the spawns, because setting up a tiger draws a number itself. The first draw
    // times 360 is the free direction; keeping it more than 40 degrees from 90 leaves it clear of
    // the 20-degree spread around the centre, so the two outcomes cannot be confused.
    skirmada::testing::seed_whose_draws(2, [&](const std::vector<double>& d) {
      return std::fabs(angle_difference(d[0] * 360, 90)) > 40 && d[1] > c.lo && d[1] <= c.hi;
    });
    SLOMO_SECONDS = 1.0 / 60;
    // The tiger's step is called directly instead of running a frame, so no other object's draws
    // come before the pounce's two. That is also why SLOMO_SECONDS is set by hand.
    gameplay_callback_emit("on_step_bigcat_tiger", tiger.id.value());
    ASSERT_GT(dude.knock_speed, 0) << c.lo;
    EXPECT_EQ(std::fabs(angle_difference(dude.knock_direction, 90)) <= 20, c.towards_the_centre)
        << c.lo;
    instance_destroy(tiger.id.value());
    instance_destroy(dude.id.value());
  }
}

TEST_F(Pounce, AStunnedTigerPouncesOnItsFirstFreeFrame) {
  o_combatant& tiger = tiger_ready();
  o_combatant& dude = dude_beside(tiger, "sturdy", 10);
  tiger.stun_timer = 0.1;
  // Three frames are 0.05 s, half of the 0.1 s stun, so the tiger is still held.
  game_frames(3);
  EXPECT_EQ(dude.knock_speed, 0);
  // The countdown goes on below zero during the stun and is not reset to 8, so waiting out a stun
  // does not count as a failed attempt and the pounce is due as soon as the tiger is free.
  EXPECT_LT(real(var(tiger, "pounce_cooldown")), 0);
  ASSERT_TRUE(game_run_until([&] { return real_le(tiger.stun_timer, 0); }, 60));
  game_frames(1);
  EXPECT_GT(dude.knock_speed, 0);
}

}  // namespace
