// The warlock dude: his set-up (the Void Amethyst's longer store), the Pact filling and paying
// out a hit, the expulsion on a direct hit (an empty store, a target killed by the hit, a dude
// target), the Uncanny Ledger's stacks, the Dark Wand without enemies and its own beam, and the
// Evil Quill's redirection of other dudes' hits in the order of the dude interceptors.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/instance.h"
#include "src/combat/buffs.h"
#include "src/combat/content_scoreboard_sources.h"
#include "src/combat/damage.h"
#include "src/combat/damage_interceptors.h"
#include "src/combat/effects/eff_static_beam.h"
#include "src/core/time/ql_delta_time.h"
#include "src/zuvov/warlock.h"
#include "tests/zuvov/fantasy_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

// Hits on the warlock go through `take_damage`, which fills his Pact. His own hits are imitated by
// calling his bound `on_deal_damage` with a small struct, so a target's health changes only
// through what the Pact expels. Time passes only where `ticks_over` steps him.
class Warlock : public skirmada::testing::FantasyTest {
 protected:
  static o_combatant& warlock(double x = 0, double y = 0) { return fighter("warlock", x, y); }
  static o_combatant& dude(double x, double y = 0) { return fighter("thrower", x, y); }
  static double hp(const o_combatant& f) { return real(f.combatant_struct["hp"]); }
  // The warlock's expulsion hook after a hit he dealt.
  static void dealt(o_combatant& w, const o_combatant& target, bool direct = true) {
    // The struct carries only whether the hit was direct and whom it struck. No damage is dealt
    // for it, so whatever the target loses afterwards is the expulsion.
    const Value info = struct_create({{"direct_attack", direct}, {"target", target.id.value()}});
    w.on_deal_damage(info);
  }
  static void always_expel(const o_combatant& w) {
    // Overrides the chance on this one fighter, so call it once he has been set up.
    variable_instance_set(w.id.value(), "pact_expel_chance", 1);
  }
  // The Pact ticks dealt on the warlock over the seconds, half a second a step.
  std::vector<double> ticks_over(o_combatant& w, double seconds) {
    hits.clear();
    SLOMO_SECONDS = 0.5;
    // Takes two steps per second. The small margin keeps rounding from adding a step. Callers pass
    // more seconds than the Pact lasts, so ticks that failed to stop would be counted too.
    for (double t = 0; t < seconds - 1e-9; t += 0.5) w.on_step();
    std::vector<double> out;
    for (const Hit& h : hits_on(w)) {
      // Every hit on the warlock in this span must be a Pact tick; a hit from another source would
      // fail here instead of passing as a tick.
      EXPECT_TRUE(scoreboard_source_is(h.source_info, PACT_SCOREBOARD_SOURCE));
      out.push_back(h.damage);
    }
    return out;
  }
};

TEST_F(Warlock, SetUpStartsAnEmptyStoreOfFourSecondsOrSixWithTheAmethyst) {
  const o_combatant& w = warlock();
  EXPECT_DOUBLE_EQ(var(w, "pact_percentage"), 0.9);
  EXPECT_EQ(var(w, "pact_duration"), 4);
  EXPECT_DOUBLE_EQ(var(w, "pact_expel_chance"), 0.25);
  EXPECT_DOUBLE_EQ(var(w, "pact_expel_percent"), 0.2);
  EXPECT_EQ(var(w, "taunt_duration"), 3);
  EXPECT_EQ(var(w, "pact_expelled"), 0);
  // Two ticks a second over 4 seconds give 8; the 6 seconds with the Amethyst give 12.
  EXPECT_EQ(pact(w).num_ticks, Value(8));
  EXPECT_EQ(pact(w).damage, Value(0));
  EXPECT_EQ(pact(w).instance, w.id.value());
  own("r_void_amethyst");
  // A second warlock is created after the relic is owned, because the duration is decided at
  // set-up.
  o_combatant& w6 = warlock(0, 1000);
  EXPECT_EQ(var(w6, "pact_duration"), 6);
  EXPECT_EQ(pact(w6).num_ticks, Value(12));
  // 90 of a 100 hit as twelve ticks of 7.5.
  take_damage(w6.id.value(), foe(600, 1000).id.value(), 100);
  // Eight seconds are sixteen steps, yet only twelve ticks of 90 / 12 = 7.5 may fall.
  const std::vector<double> ticks = ticks_over(w6, 8);
  ASSERT_EQ(ticks.size(), 12u);
  for (double t : ticks) EXPECT_NEAR(t, 7.5, 1e-9);
}

TEST_F(Warlock, AHitOfAHundredTakesTenThenEightTicksOfElevenAQuarter) {
  o_combatant& w = warlock();
  const o_combatant& enemy = foe(600, 0);
  const double before = hp(w);
  take_damage(w.id.value(), enemy.id.value(), 100);
  EXPECT_NEAR(before - hp(w), 10, 1e-9);
  EXPECT_NEAR(real(pact(w).damage), 90, 1e-9);
  // Pact ticks are indirect: they never enter the Pact again.
  const std::vector<double> ticks = ticks_over(w, 6);
  ASSERT_EQ(ticks.size(), 8u);
  for (double t : ticks) EXPECT_NEAR(t, 11.25, 1e-9);
  // The Pact delays damage and does not reduce it: 10 at once and 8 ticks of 11.25 add up to the
  // full 100.
  EXPECT_NEAR(before - hp(w), 100, 1e-9);
  EXPECT_NEAR(real(pact(w).damage), 0, 1e-9);
  // Only the 90 paid through ticks is booked under the Pact, not the 10 that landed at once.
  EXPECT_NEAR(booked("warlock", "damage_taken", "pact"), 90, 1e-9);
}

TEST_F(Warlock, ADirectHitExpelsAFifthOfTheStoreOntoItsTargetAndTauntsIt) {
  o_combatant& w = warlock();
  always_expel(w);
  o_combatant& enemy = foe(600, 0);
  take_damage(w.id.value(), enemy.id.value(), 100);  // 90 stored
  hits.clear();
  const double enemy_hp = hp(enemy);
  dealt(w, enemy);
  // A fifth of 90 is 18, which leaves 72. The same 18 must turn up as the enemy's loss, the
  // prevented damage and the expelled total checked below.
  EXPECT_NEAR(real(pact(w).damage), 72, 1e-9);
  EXPECT_NEAR(enemy_hp - hp(enemy), 18, 1e-9);
  const auto on_enemy = hits_on(enemy);
  ASSERT_EQ(on_enemy.size(), 1u);
  EXPECT_TRUE(scoreboard_source_is(on_enemy[0].source_info, PACT_EXPULSION_SCOREBOARD_SOURCE));
  EXPECT_EQ(enemy.fixed_target, w.id.value());
  EXPECT_NEAR(booked("warlock", "damage_prevented", "pact"), 18, 1e-9);
  EXPECT_NEAR(var(w, "pact_expelled"), 18, 1e-9);
  // Not a direct hit: nothing.
  dealt(w, enemy, false);
  EXPECT_NEAR(real(pact(w).damage), 72, 1e-9);
}

TEST_F(Warlock, NoExpulsionFromAnEmptyStoreADeadTargetOrADude) {
  o_combatant& w = warlock();
  // With the chance at 1 a lost roll cannot explain a missing expulsion, so each refusal below
  // comes from the condition being tested.
  always_expel(w);
  o_combatant& enemy = foe(600, 0);
  dealt(w, enemy);  // an empty store
  EXPECT_TRUE(hits_on(enemy).empty());
  // An empty store does not taunt either: the taunt comes with the expulsion, not with the hit.
  EXPECT_FALSE(instance_exists(enemy.fixed_target));
  EXPECT_FALSE(was_booked("warlock", "damage_prevented", "pact"));
  take_damage(w.id.value(), enemy.id.value(), 100);
  struct_set(enemy.combatant_struct, "hp", 0);  // killed by the hit
  dealt(w, enemy);
  o_combatant& friend_dude = dude(300);
  dealt(w, friend_dude);
  // Checked once for both attempts: neither the dead target nor the dude drew anything from the
  // 90.
  EXPECT_NEAR(real(pact(w).damage), 90, 1e-9);
  EXPECT_EQ(var(w, "pact_expelled"), 0);
}

TEST_F(Warlock, TheLedgerTurnsEveryHundredExpelledIntoAStack) {
  own("r_uncanny_ledger");
  o_combatant& w = warlock();
  const Value ledger = relic_get_variables("r_uncanny_ledger")["buff_struct"];
  // The round-start hook is not run in this test, and the stacks are read under `uncanny_ledger`.
  // The relic tests run that hook first and read them under `r_uncanny_ledger`.
  auto stacks = [&] { return real(entity_get_buff_stacks(w.combatant_id, "uncanny_ledger")); };
  warlock_dude_change_pact(w, 500);
  warlock_dude_change_pact(w, 0);
  EXPECT_EQ(var(w, "pact_expelled"), 0);  // adding never counts
  warlock_dude_change_pact(w, -70);
  EXPECT_NEAR(var(w, "pact_expelled"), 70, 1e-9);
  EXPECT_EQ(stacks(), 0);
  // 70 and 60 make 130: one stack is paid for and 30 is carried over.
  warlock_dude_change_pact(w, -60);
  EXPECT_NEAR(var(w, "pact_expelled"), 30, 1e-9);
  EXPECT_EQ(stacks(), 1);
  // The carried 30 and 250 make 280, so two stacks are added and 80 remains.
  warlock_dude_change_pact(w, -250);
  EXPECT_EQ(ledger["stacks"], Value(2));  // one apply of two stacks
  EXPECT_EQ(stacks(), 3);
  EXPECT_NEAR(var(w, "pact_expelled"), 80, 1e-9);
  // The store itself only loses what was taken: 500 - 70 - 60 - 250 = 120.
  EXPECT_NEAR(real(pact(w).damage), 120, 1e-9);
}

TEST_F(Warlock, TheDarkWandDoesNothingWithoutEnemiesAndStrikesUnderItsOwnBeam) {
  own("r_dark_wand");
  tune("r_dark_wand", "chance", 1);
  o_combatant& w = warlock();
  warlock_dude_change_pact(w, 100);
  hits.clear();
  // The wand rolls when the store is lowered, and with a chance of 1 only the lack of an enemy can
  // stop it.
  warlock_dude_change_pact(w, -20);
  EXPECT_TRUE(hits.empty());
  // With an enemy it strikes him directly for the warlock's damage.
  w.damage_realtime = 7;
  const o_combatant& enemy = foe(600, 0);
  warlock_dude_change_pact(w, -20);
  ASSERT_EQ(hits_on(enemy).size(), 1u);
  EXPECT_NEAR(hits_on(enemy)[0].damage, 7, 1e-9);
  EXPECT_EQ(hits_on(enemy)[0].relic_id, Value("r_dark_wand"));
  // Its beam, from him to the enemy, is the wand's own, not the static beam the others share.
  int beams = 0;
  with<eff_static_beam>(eff_static_beam_object(), [&](eff_static_beam& b) {
    // Beams from other sources are skipped, so the count covers this warlock's alone.
    if (!(b.instance_source == w.id.value())) return;
    ++beams;
    EXPECT_EQ(b.instance_target, enemy.id.value());
    EXPECT_EQ(b.sprite, asset_get_index("sp_dark_wand_beam"));
    EXPECT_NE(b.sprite, asset_get_index("sp_static_beam"));
  });
  EXPECT_EQ(beams, 1);
}

// `left` is the damage still to be taken by the target out of 100, and `stored` is what the
// warlock's Pact received. A case that is not redirected leaves 100 and stores 0.
struct QuillCase {
  const char* name;
  bool temporary, target_is_warlock, warlocks_conscious;
  double left, stored;
};

TEST_F(Warlock, TheEvilQuillMovesNineTenthsOfAnotherDudesHitIntoAWarlocksPact) {
  const QuillCase cases[] = {
      {"regular dude", false, false, true, 10, 90},
      {"temporary summon", true, false, true, 100, 0},
      {"a warlock hit", false, true, true, 100, 0},
      {"no conscious warlock", false, false, false, 100, 0},
  };
  for (const QuillCase& c : cases) {
    SCOPED_TRACE(c.name);
    RELICS_OWNED = struct_create();
    own("r_evil_quill");
    tune("r_evil_quill", "chance", 1);
    o_combatant& w = warlock();
    if (!c.warlocks_conscious) struct_set(w.combatant_struct, "hp", 0);  // knocked out
    // When the target is a warlock he is a second one, so the first is conscious and could have
    // taken the share. The hit still stays whole.
    o_combatant& target = c.target_is_warlock ? warlock(0, 500) : dude(300);
    target.temporary = c.temporary;
    EXPECT_NEAR(evil_quill_intercept_damage(target, 100), c.left, 1e-9);
    EXPECT_NEAR(real(pact(w).damage), c.stored, 1e-9);
    // Both fighters are removed so that the next case has no leftover warlock who could receive
    // the share instead.
    instance_destroy(w.id.value());
    instance_destroy(target.id.value());
  }
  // Not owned, or a lost roll: unchanged.
  RELICS_OWNED = struct_create();
  o_combatant& w = warlock();
  o_combatant& d = dude(300);
  EXPECT_EQ(evil_quill_intercept_damage(d, 100), 100);
  own("r_evil_quill");
  // The relic is owned but its roll can never succeed, which tests the chance apart from
  // ownership.
  tune("r_evil_quill", "chance", 0);
  EXPECT_EQ(evil_quill_intercept_damage(d, 100), 100);
  EXPECT_EQ(real(pact(w).damage), 0);
}

TEST_F(Warlock, TwoWarlocksEachTakeWholeSharesAtRandom) {
  own("r_evil_quill");
  tune("r_evil_quill", "chance", 1);
  o_combatant& a = warlock(0);
  o_combatant& b = warlock(0, 500);
  o_combatant& d = dude(300);
  for (int i = 0; i < 20; ++i) evil_quill_intercept_damage(d, 10);
  const double sa = real(pact(a).damage), sb = real(pact(b).damage);
  // Twenty hits of 10 move 9 each, 180 in all, however they fall between the two.
  EXPECT_NEAR(sa + sb, 180, 1e-9);
  EXPECT_GT(sa, 0);
  EXPECT_GT(sb, 0);
  EXPECT_NEAR(std::fmod(sa, 9), 0, 1e-9);  // never a split share
}

TEST_F(Warlock, AQuilledHitOnABlessedDudeGoesQuillThenBlessing) {
  own("r_evil_quill");
  tune("r_evil_quill", "chance", 1);
  o_combatant& w = warlock();
  o_combatant& p = fighter("paladin", 0, 300);
  o_combatant& d = dude(300);
  // The blessing is placed by naming the paladin as its source, without having him cast it.
  variable_instance_set(d.id.value(), "blessing_source", p.id.value());
  const double before = hp(d);
  take_damage(d.id.value(), foe(900, 0).id.value(), 100);
  // The Quill sees the full 100 and stores 90. Had the blessing come first, less would have
  // reached the Quill and the store would fall short of 90.
  EXPECT_NEAR(real(pact(w).damage), 90, 1e-9);
  EXPECT_NEAR(var(p, "bless_damage"), 1.8, 1e-9);
  // The 10 left by the Quill divides into 1.8 for the paladin, 1 prevented and 7.2 taken by the
  // dude.
  EXPECT_NEAR(before - hp(d), 7.2, 1e-9);
  EXPECT_NEAR(booked("paladin", "damage_prevented", "bless"), 1, 1e-9);
}

}  // namespace
