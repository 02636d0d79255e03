// The paladin dude: his set-up with and without his relics, the Blessing cast (tiers, repeated
// picks, several paladins, dudes not alive, the Battle Hymn's stats), the damage interception of
// a blessed dude, and the release of the collected damage on the paladin himself.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/combat/applied_buff.h"
#include "src/combat/buffs.h"
#include "src/combat/combat_event_records.h"
#include "src/combat/content_scoreboard_sources.h"
#include "src/combat/damage.h"
#include "src/combat/damage_interceptors.h"
#include "src/combat/effects/eff_bless.h"
#include "src/combat/entity_buffs.h"
#include "src/core/time/ql_delta_time.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/paladin.h"
#include "tests/zuvov/fantasy_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

// The tests place dudes through the fixture's helpers and bless them by the real cast, or by
// writing blessing_source alone where only the damage side matters. A blessed dude's hit is
// reduced, and part of the remainder is moved into the bless_damage of the paladin named as the
// source. That paladin's on_step counts bless_damage_timer down and deals the collected sum to
// himself as one hit. Relics have to be owned before the paladin is created where his set-up
// values should reflect them.
class Paladin : public skirmada::testing::FantasyTest {
 protected:
  static o_combatant& paladin(double x = 0, double y = 0) { return fighter("paladin", x, y); }
  static o_combatant& dude(double x, double y = 0) { return fighter("thrower", x, y); }
  // The cast acts for the instance in scope, so it runs inside with() on the paladin. Leaving
  // count out passes undefined, which blesses one dude.
  static void cast(const o_combatant& p, const Value& count = undefined) {
    with(p.id.value(), [&] { paladin_cast_bless(count); });
  }
  static bool blessed(const o_combatant& f) { return entity_has_buff(f.combatant_id, "bless"); }
  static Value source_of(const o_combatant& f) {
    return variable_instance_get(f.id.value(), "blessing_source");
  }
  // Writes the source without giving the buff. Interception works from this variable, so the
  // damage tests need neither a cast nor its random picks.
  static void bless_by(o_combatant& f, const o_combatant& p) {
    variable_instance_set(f.id.value(), "blessing_source", p.id.value());
  }
  static int count_blessed(const std::vector<o_combatant*>& fs) {
    int n = 0;
    for (const o_combatant* f : fs) n += blessed(*f);
    return n;
  }
};

TEST_F(Paladin, SetUpReadsHisAbilityAndTheRelicsOwnedThen) {
  const o_combatant& plain = paladin();
  EXPECT_EQ(var(plain, "num_bless_targets"), 2);
  EXPECT_DOUBLE_EQ(var(plain, "bless_damage_reduction"), 0.1);
  EXPECT_DOUBLE_EQ(var(plain, "bless_damage_transfer"), 0.2);
  EXPECT_EQ(var(plain, "bless_damage"), 0);
  EXPECT_DOUBLE_EQ(var(plain, "bless_damage_cooldown"), 0.1);
  // The timer starts at a phase that is not fixed, so the test can only check the range from 0 up
  // to, but not including, the cooldown.
  EXPECT_GE(var(plain, "bless_damage_timer"), 0);
  EXPECT_LT(var(plain, "bless_damage_timer"), 0.1);
  own("r_golden_shield");
  own("r_oversized_pauldrons");
  const o_combatant& relics = paladin(300);
  EXPECT_EQ(var(relics, "num_bless_targets"), 4);
  EXPECT_DOUBLE_EQ(var(relics, "bless_damage_reduction"), 0.2);
  EXPECT_DOUBLE_EQ(var(relics, "bless_damage_transfer"), 0.3);
}

TEST_F(Paladin, BlessesTwoOfThreeDudesWithTheBuffAndHimselfAsSource) {
  std::set<int> chosen_sets;
  for (int round = 0; round < 12; ++round) {
    const o_combatant& p = paladin(0, round * 1000);
    std::vector<o_combatant*> dudes = {&dude(100, round * 1000), &dude(200, round * 1000),
                                       &dude(300, round * 1000)};
    cast(p, 2);
    EXPECT_EQ(count_blessed(dudes), 2);
    EXPECT_FALSE(blessed(p));
    // Bit i stands for dude i, so each pair has its own number: dudes 0 and 2 give 1 + 4 = 5, and
    // the three possible pairs are 3, 5 and 6.
    int mask = 0;
    for (size_t i = 0; i < dudes.size(); ++i) {
      if (blessed(*dudes[i])) {
        mask |= 1 << i;
        EXPECT_EQ(source_of(*dudes[i]), p.id.value());
      } else {
        // A dude who was not picked still has the variable, and it holds -4 rather than undefined.
        EXPECT_EQ(source_of(*dudes[i]), Value(-4));
      }
    }
    chosen_sets.insert(mask);
    // Later rounds' paladins find these dudes blessed already: take them off the field.
    for (o_combatant* d : dudes) instance_destroy(d->id.value());
    instance_destroy(p.id.value());
  }
  // If the three pairs are equally likely, twelve rounds all giving the same pair has a chance of
  // 1 in 3^11, about 1 in 177,000.
  EXPECT_GE(chosen_sets.size(), 2u);  // the picks are random

  const o_combatant& p = paladin(0, 20000);
  const o_combatant& d = dude(100, 20000);
  // With a single dude in reach of the pick, the result is certain and his buff can be looked up
  // directly.
  cast(p, 1);
  const EntityBuffs* r = entity_buffs_of(entity_get_buffs(d.combatant_id));
  ASSERT_NE(r, nullptr);
  const AppliedBuff& b = *applied_buff_of(struct_get(r->buffs_lookup, "bless").at(0));
  EXPECT_EQ(b.duration, Value(0));
  EXPECT_EQ(b.stack_max, Value(1));
  EXPECT_EQ(b.effect_object, eff_bless_object());
  EXPECT_EQ(b.source_combatant_id, p.combatant_id);
  EXPECT_EQ(b.name, Value("#Blessed"));
  // The buff system placed the glow on the blessed dude.
  int glows = 0;
  // Glows of the earlier rounds may still exist, so only those that target this dude are counted.
  with(eff_bless_object(), [&] {
    if (variable_instance_get(self_value(), "instance_target") == d.id.value()) ++glows;
  });
  EXPECT_EQ(glows, 1);
}

TEST_F(Paladin, PicksBeyondTheCandidatesBlessTheLastChosenAgain) {
  // Golden Shield's four picks over three dudes: all three, the fourth a repeat.
  own("r_golden_shield");
  const o_combatant& p = paladin();
  std::vector<o_combatant*> three = {&dude(100), &dude(200), &dude(300)};
  cast(p, var(p, "num_bless_targets"));
  EXPECT_EQ(count_blessed(three), 3);
  for (o_combatant* d : three) {
    EXPECT_EQ(entity_get_buff_stacks(d->combatant_id, "bless"), Value(1));
  }
  // One dude, two picks: the same dude twice, still one stack.
  const o_combatant& p2 = paladin(0, 1000);
  const o_combatant& only = dude(100, 1000);
  for (o_combatant* d : three) instance_destroy(d->id.value());
  cast(p2, 2);
  EXPECT_TRUE(blessed(only));
  EXPECT_EQ(entity_get_buff_stacks(only.combatant_id, "bless"), Value(1));
  EXPECT_FALSE(blessed(p2));
  // No candidates at all, a count of 0 or below: nobody.
  instance_destroy(only.id.value());
  const o_combatant& alone = paladin(0, 2000);
  // The other paladins have to go as well: a paladin is himself a candidate once no other
  // unblessed dude is left, as the next test shows.
  instance_destroy(p.id.value());
  instance_destroy(p2.id.value());
  cast(alone, 3);
  cast(alone, 0);
  cast(alone, -2);
  EXPECT_FALSE(blessed(alone));
}

TEST_F(Paladin, TwoPaladinsBlessTheOthersFirstThenEachOther) {
  const o_combatant& first = paladin(0);
  const o_combatant& second = paladin(100);
  const o_combatant& a = dude(200);
  const o_combatant& b = dude(300);
  cast(first, 2);
  EXPECT_TRUE(blessed(a) && blessed(b));
  EXPECT_FALSE(blessed(second));
  // Both regular dudes are blessed already, which leaves the first paladin as the only candidate.
  // The second pick repeats him, hence the single stack below, and the source of a dude blessed
  // earlier stays the first paladin.
  cast(second, 2);
  EXPECT_TRUE(blessed(first));
  EXPECT_EQ(source_of(first), second.id.value());
  EXPECT_EQ(entity_get_buff_stacks(first.combatant_id, "bless"), Value(1));
  EXPECT_EQ(source_of(a), first.id.value());
}

TEST_F(Paladin, ADudeNotAliveAndNoCountAreHandled) {
  const o_combatant& p = paladin();
  o_combatant& fallen = dude(100);
  // Clearing the flag leaves the instance on the field, so the cast itself has to pass him over.
  // Both picks then fall on the standing dude.
  fallen.alive = false;
  const o_combatant& standing = dude(200);
  cast(p, 2);
  EXPECT_FALSE(blessed(fallen));
  EXPECT_TRUE(blessed(standing));
  // count left out is one pick.
  const o_combatant& p2 = paladin(0, 1000);
  const o_combatant& x = dude(100, 1000);
  const o_combatant& y = dude(200, 1000);
  instance_destroy(standing.id.value());
  cast(p2);
  // Either dude may be picked, so the sum of the two flags is checked instead of a particular one.
  EXPECT_EQ(blessed(x) + blessed(y), 1);
}

TEST_F(Paladin, TheBattleHymnPutsItsStatsOnTheBlessing) {
  // The round without the relic has to come first, because the relic stays owned for the rest of
  // the loop.
  for (bool hymn : {false, true}) {
    if (hymn) own("r_battle_hymn");
    const o_combatant& p = paladin(0, hymn * 1000);
    const o_combatant& d = dude(100, hymn * 1000);
    cast(p, 1);
    const EntityBuffs* r = entity_buffs_of(entity_get_buffs(d.combatant_id));
    ASSERT_NE(r, nullptr);
    const Value stats = applied_buff_of(struct_get(r->buffs_lookup, "bless").at(0))->stats;
    if (hymn) {
      EXPECT_EQ(stats["damage"], Value(0.2));
      EXPECT_EQ(stats["speed"], Value(0.3));
    } else {
      EXPECT_TRUE(struct_get_names_list(stats).empty());
    }
    instance_destroy(d.id.value());
  }
}

// One hit on a dude and where it goes: taken, collected and prevented add up to the hit, as in 72
// + 18 + 10 = 100.
struct BlessCase {
  const char* name;
  double hit;
  bool pauldrons;
  // The state of the source when the hit lands: alive, never set, set but no longer alive, or set
  // and then destroyed.
  enum { kLiving, kNone, kDead, kGone } paladin;
  double taken, collected, prevented;
};

// The reduction comes first and the transfer is a share of what remains. For 100 at base values,
// 10 is prevented, 0.2 of the remaining 90 moves 18, and 72 is left. With the pauldrons it is 20
// prevented, 0.3 of 80 = 24 moved, and 56 left.
TEST_F(Paladin, TheBlessingReducesThenMovesTheRestOfAHit) {
  const BlessCase cases[] = {
      {"base values", 100, false, BlessCase::kLiving, 72, 18, 10},
      {"oversized pauldrons", 100, true, BlessCase::kLiving, 56, 24, 20},
      {"a hit of 0", 0, false, BlessCase::kLiving, 0, 0, 0},
      {"never blessed", 100, false, BlessCase::kNone, 100, 0, 0},
      {"paladin dead", 100, false, BlessCase::kDead, 100, 0, 0},
      {"paladin gone", 100, false, BlessCase::kGone, 100, 0, 0},
  };
  for (const BlessCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The scoreboard and the owned relics outlive a case, so both are emptied; otherwise prevented
    // damage would add up and the pauldrons would carry over.
    scoreboard_data_reset();
    RELICS_OWNED = struct_create();
    if (c.pauldrons) own("r_oversized_pauldrons");
    o_combatant& p = paladin();
    o_combatant& d = dude(100);
    // The source is written while the paladin is still there, so in the dead and gone cases the
    // dude holds a stale one and must take the full hit.
    if (c.paladin != BlessCase::kNone) bless_by(d, p);
    if (c.paladin == BlessCase::kDead) p.alive = false;
    if (c.paladin == BlessCase::kGone) instance_destroy(p.id.value());
    const double left = bless_intercept_damage(d, c.hit, noone);
    EXPECT_NEAR(left, c.taken, 1e-9);
    // A destroyed paladin has no variable left to read.
    if (c.paladin != BlessCase::kGone) {
      EXPECT_NEAR(var(p, "bless_damage"), c.collected, 1e-9);
    }
    EXPECT_NEAR(booked("paladin", "damage_prevented", "bless"), c.prevented, 1e-9);
    // Every hit with a living paladin is credited, 0 as well; none without one.
    EXPECT_EQ(was_booked("paladin", "damage_prevented", "bless"), c.paladin == BlessCase::kLiving);
    instance_destroy(d.id.value());
    if (instance_exists(p.id.value())) instance_destroy(p.id.value());
  }
}

TEST_F(Paladin, TwoHitsAddUpAndTheReleaseTakesThemOnceWithinATenth) {
  o_combatant& p = paladin();
  p.evasion_realtime = 1;  // the release is never evaded
  p.block_realtime = 1;
  o_combatant& a = dude(100);
  o_combatant& b = dude(200);
  bless_by(a, p);
  bless_by(b, p);
  const o_combatant& enemy = foe(600, 0);
  take_damage(a.id.value(), enemy.id.value(), 100);
  take_damage(b.id.value(), enemy.id.value(), 50);
  // The second hit of 50 loses 5, and 0.2 of the remaining 45 moves 9 on top of the 18 from the
  // first.
  EXPECT_NEAR(var(p, "bless_damage"), 18 + 9, 1e-9);
  const double hp_before = real(p.combatant_struct["hp"]);
  // Drops the two enemy hits, so that what is recorded from here on comes from the release.
  hits.clear();
  double elapsed = 0;
  SLOMO_SECONDS = 1.0 / 60;
  // The limit of one second ends the loop should the release not come, and the check below then
  // fails instead of the test hanging.
  while (var(p, "bless_damage") > 0 && elapsed < 1) {
    p.on_step();
    elapsed += 1.0 / 60;
  }
  // The timer starts below 0.1, which is six frames of a 60th, so the release comes by the sixth
  // step. The small margin covers rounding in the summed frames.
  EXPECT_LE(elapsed, 0.1 + 1e-9);
  const auto on_paladin = hits_on(p);
  ASSERT_EQ(on_paladin.size(), 1u);
  EXPECT_NEAR(on_paladin[0].damage, 27, 1e-9);
  EXPECT_TRUE(scoreboard_source_is(on_paladin[0].source_info, BLESS_SCOREBOARD_SOURCE));
  EXPECT_NEAR(real(p.combatant_struct["hp"]), hp_before - 27, 1e-6);
  // Nothing collected: the timer keeps its phase and no hit is made.
  const double timer = var(p, "bless_damage_timer");
  for (int i = 0; i < 12; ++i) p.on_step();
  EXPECT_TRUE(hits_on(p).size() == 1u);
  // Twelve frames take 0.2 off the timer and two cooldowns of 0.1 are added back, so it ends where
  // it began.
  EXPECT_NEAR(var(p, "bless_damage_timer"), timer - 12.0 / 60 + 0.2, 1e-9);
}

// The release is a hit like others to the blessing: of 100, 10 is prevented, 18 goes to the other
// paladin and 72 is taken. Each pass keeps only 0.9 * 0.2 = 0.18, so damage going back and forth
// dies out; the 18 would return as 3.24.
TEST_F(Paladin, TwoPaladinsBlessingEachOtherPassOnEighteenHundredths) {
  o_combatant& p = paladin(0);
  o_combatant& q = paladin(100);
  bless_by(p, q);
  bless_by(q, p);
  variable_instance_set(p.id.value(), "bless_damage", 100);
  // Less than the step of 0.01 below, so the release happens in that single step. Only this
  // paladin is stepped, which leaves the other's share collected and readable.
  variable_instance_set(p.id.value(), "bless_damage_timer", 0.001);
  SLOMO_SECONDS = 0.01;
  p.on_step();
  EXPECT_EQ(var(p, "bless_damage"), 0);
  EXPECT_NEAR(var(q, "bless_damage"), 18, 1e-9);
  ASSERT_EQ(hits_on(p).size(), 1u);
  EXPECT_NEAR(hits_on(p)[0].damage, 72, 1e-9);
}

TEST_F(Paladin, TheReleaseKeepsItsDamageThroughModifiersAndInterceptorsButTheBlessing) {
  // The paladin takes half again and sheds a fifth of a hit, and the Evil Quill always moves
  // nine tenths of a dude's hit into the warlock's pact: none of it touches a release.
  own("r_evil_quill");
  // A chance of 1 makes the relic certain to act on a hit it applies to, so an empty pact cannot
  // be luck.
  tune("r_evil_quill", "chance", 1);
  const o_combatant& w = fighter("warlock", 0, 500);
  struct Case {
    const char* name;
    bool blessed_by_another;
    double taken, passed_on;
  } cases[] = {{"blessed by nobody", false, 100, 0}, {"blessed by another", true, 72, 18}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scoreboard_data_reset();
    hits.clear();
    o_combatant& p = paladin();
    // He is present in both cases, so the first one also shows that an unrelated paladin collects
    // nothing.
    o_combatant& q = paladin(100);
    if (c.blessed_by_another) bless_by(p, q);
    p.vulnerability_realtime = 0.5;
    p.toughness_realtime = 0.2;
    variable_instance_set(p.id.value(), "bless_damage", 100);
    variable_instance_set(p.id.value(), "bless_damage_timer", 0.001);
    const double hp_before = real(p.combatant_struct["hp"]);
    SLOMO_SECONDS = 0.01;
    p.on_step();
    ASSERT_EQ(hits_on(p).size(), 1u);
    EXPECT_NEAR(hits_on(p)[0].damage, c.taken, 1e-9);
    EXPECT_NEAR(real(p.combatant_struct["hp"]), hp_before - c.taken, 1e-6);
    EXPECT_NEAR(var(q, "bless_damage"), c.passed_on, 1e-9);
    // The warlock is created once before the loop, so this also covers what the earlier case could
    // have put into his pact.
    EXPECT_EQ(real(pact(w).damage), 0);
    EXPECT_FALSE(was_booked("paladin", "damage_prevented", "toughness"));
    instance_destroy(p.id.value());
    instance_destroy(q.id.value());
  }
}

}  // namespace
