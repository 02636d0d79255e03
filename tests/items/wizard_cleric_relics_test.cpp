// The wizard's and the cleric's class relics on a still battlefield: the Spell Book's casts per
// distance walked, the Enchanted Girdle's teleport and cooldown, the round-start buff records,
// and the Divine Pulse with each cleric relic (Holy Water, Thoughts and Prayers, Incense Holder,
// Divining Rod, Protective Cloak, Clerical Error, Holy Symbol) and its scoreboard split.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/o_enemy.h"
#include "src/combat/effects/eff_healing.h"
#include "src/combat/o_all_zuvov.h"
#include "src/combat/projectiles/o_fireball.h"
#include "src/combat/temporary_hp.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_sets.h"
#include "src/zuvov/fantasy_zuvov.h"
#include "tests/zuvov/undead_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class WizardClericRelics : public skirmada::testing::UndeadTest {
 protected:
  void SetUp() override {
    UndeadTest::SetUp();
    init_wizard_relics();
    init_cleric_relics();
    sized_type("big", 1000);
    GAMEPLAY_FRAME_FLASHES = array_create(0);
    GAMEPLAY_FRAME_COUNTERS = struct_create();
  }
  static Value hook(const char* relic, const char* name) {
    return relic_get(relic)["effects"][name];
  }
  static int flashes(const char* relic) {
    int n = 0;
    for (const Value& id : array_items(GAMEPLAY_FRAME_FLASHES)) n += id == Value(relic);
    return n;
  }
  // Destroys every fighter of the object but the one kept.
  static void remove_all_but(const Value& object, const o_combatant* kept) {
    std::vector<Value> gone;
    with<o_combatant>(object, [&](o_combatant& f) {
      if (&f != kept) gone.push_back(f.id.value());
    });
    for (const Value& id : gone) instance_destroy(id);
  }
  static double fireballs() { return instance_number(o_fireball_object()); }
  // A cleric at the origin whose pulse heals 100 in all.
  o_combatant& cleric() {
    o_combatant& c = fighter("cleric", 0, 0);
    c.dps_realtime = 100;
    return c;
  }
  static void pulse(const o_combatant& c, bool boosted = false) {
    with(c.id.value(), [&] { cleric_cast_divine_pulse(boosted); });
  }
  // A dude of 1000 hit points at (x, 0) holding hp of them.
  static o_combatant& patient(double x, double hp) {
    o_combatant& d = fighter("big", x, 0);
    set_hp(d, hp);
    return d;
  }
};

TEST_F(WizardClericRelics, TheSpellBookCastsPerFifteenHundredPixelsWalkedUnstunned) {
  own("r_spell_book");
  o_combatant& w = fighter("wizard", 0, 0);
  w.stun_timer = 0;
  hook("r_spell_book", "on_setup_wizard")(w.id.value());
  EXPECT_EQ(var(w, "spell_book_travel_distance_required"), 1500);
  // One step of 3,100 pixels: two casts (no foe, so no fireball, but a flash each), 100 kept.
  w.x = 3100;
  hook("r_spell_book", "on_step_wizard")(w.id.value());
  EXPECT_EQ(flashes("r_spell_book"), 2);
  EXPECT_EQ(fireballs(), 0);
  EXPECT_DOUBLE_EQ(var(w, "spell_book_distance_traveled"), 100);
  // Thrown or knocked: the way is not counted, and the next step starts from where he landed.
  w.stun_timer = 1;
  w.x = 6100;
  hook("r_spell_book", "on_step_wizard")(w.id.value());
  EXPECT_DOUBLE_EQ(var(w, "spell_book_distance_traveled"), 100);
  EXPECT_EQ(var(w, "spell_book_x_previous"), 6100);
  // 1,400 more with a foe about: one fireball, nothing kept.
  w.stun_timer = 0;
  foe(9000, 0);
  w.x = 7500;
  hook("r_spell_book", "on_step_wizard")(w.id.value());
  EXPECT_EQ(fireballs(), 1);
  EXPECT_EQ(flashes("r_spell_book"), 3);
  EXPECT_NEAR(var(w, "spell_book_distance_traveled"), 0, 1e-9);
  // A book tuned to no distance at all casts nothing (rather than never ending).
  tune("r_spell_book", "distance", 0);
  hook("r_spell_book", "on_setup_wizard")(w.id.value());
  w.x = 9000;
  hook("r_spell_book", "on_step_wizard")(w.id.value());
  EXPECT_EQ(fireballs(), 1);
}

TEST_F(WizardClericRelics, TheGirdleTeleportsAFallenWizardOnceEveryTenSeconds) {
  own("r_enchanted_girdle");
  own("r_spell_book");
  o_combatant& w = fighter("wizard", 0, 0);
  hook("r_spell_book", "on_setup_wizard")(w.id.value());
  hook("r_enchanted_girdle", "on_setup_wizard")(w.id.value());
  const Value kill = struct_create({{"target", w.id.value()}});
  w.z = 40;
  w.stun_timer = 2;
  w.attack_timer = 0.1;
  set_hp(w, 0);
  MATCH_TIMER_SLOMO = 3;
  hook("r_enchanted_girdle", "on_killed_wizard")(kill);
  EXPECT_DOUBLE_EQ(hp(w), 1);
  EXPECT_TRUE(w.alive);
  EXPECT_NEAR(combatant_get_temp_hp_value(w.combatant_id), hpmax(w), 1e-9);
  EXPECT_NEAR(point_distance(0, 0, w.x, w.y), 3000, 1e-6);
  EXPECT_LE(std::abs(w.y), 3000 * std::sin(M_PI / 4) + 1e-6);  // within 45 degrees of level
  EXPECT_EQ(w.z, 0);
  EXPECT_EQ(w.stun_timer, 0);
  EXPECT_EQ(w.attack_timer, w.attack_maxtime);
  EXPECT_EQ(w.swing_timer, w.swing_maxtime);
  EXPECT_EQ(GAMEPLAY_FRAME_COUNTERS["r_enchanted_girdle"], Value(1));
  EXPECT_EQ(booked("wizard", "saves", "r_enchanted_girdle"), 1);
  // The jump is no Spell Book travel.
  EXPECT_EQ(var(w, "spell_book_x_previous"), w.x);
  EXPECT_EQ(var(w, "spell_book_distance_traveled"), 0);
  // Struck down again 9.99 seconds later: no save, the timestamp kept; at 10 seconds, saved.
  set_hp(w, 0);
  MATCH_TIMER_SLOMO = 12.99;
  hook("r_enchanted_girdle", "on_killed_wizard")(kill);
  EXPECT_EQ(hp(w), 0);
  EXPECT_EQ(var(w, "enchanted_girdle_timestamp"), 3);
  MATCH_TIMER_SLOMO = 13;
  hook("r_enchanted_girdle", "on_killed_wizard")(kill);
  EXPECT_DOUBLE_EQ(hp(w), 1);
  // One already back on his feet (another relic saved him) is left alone.
  MATCH_TIMER_SLOMO = 100;
  const double x = w.x;
  hook("r_enchanted_girdle", "on_killed_wizard")(kill);
  EXPECT_EQ(w.x, x);
  EXPECT_EQ(var(w, "enchanted_girdle_timestamp"), 13);
}

TEST_F(WizardClericRelics, WithEverySpotGuardedTheGirdleUsesTheFifthTry) {
  own("r_enchanted_girdle");
  o_combatant& w = fighter("wizard", 0, 0);
  hook("r_enchanted_girdle", "on_setup_wizard")(w.id.value());
  o_combatant& guard = foe(0, 0);
  guard.attack_range = 5000;  // every spot 3,000 pixels away lies within his reach
  set_hp(w, 0);
  random_set_seed(77);
  hook("r_enchanted_girdle", "on_killed_wizard")(struct_create({{"target", w.id.value()}}));
  // The same draws again: five directions, the last one taken.
  random_set_seed(77);
  double direction = 0;
  for (int i = 0; i < 5; ++i) direction = random_range(-45, 45) + real(choose({0, 180}));
  EXPECT_NEAR(w.x, lengthdir_x(3000, direction), 1e-6);
  EXPECT_NEAR(w.y, lengthdir_y(3000, direction), 1e-6);
}

TEST_F(WizardClericRelics, TheRoundStartBuildsTheStaffMonocleAndPrayerBuffs) {
  for (const char* relic : {"r_ember_staff", "r_arcane_monocle", "r_thoughts_and_prayers"}) {
    hook(relic, "on_round_start")();
  }
  const Value staff = relic_get_variables("r_ember_staff")["buff_struct"];
  EXPECT_EQ(staff["duration"], Value(5));
  EXPECT_EQ(staff["independent"], Value(true));
  EXPECT_EQ(staff["merge_seconds"], Value(1));
  EXPECT_EQ(staff["stack_max"], Value(0));
  EXPECT_EQ(staff["stats"]["crit_chance"], Value(0.05));
  const Value monocle = relic_get_variables("r_arcane_monocle")["buff_struct"];
  EXPECT_EQ(monocle["stack_max"], Value(5));
  EXPECT_EQ(monocle["stats"]["damage"], Value(0.05));
  EXPECT_TRUE(struct_get(monocle, "independent").is_undefined());
  const Value prayers = relic_get_variables("r_thoughts_and_prayers")["buff_struct"];
  EXPECT_EQ(prayers["stack_max"], Value(10));
  EXPECT_EQ(prayers["stats"]["evasion"], Value(0.01));
  // A changed variable reaches the next round's record.
  tune("r_ember_staff", "crit", 0.2);
  hook("r_ember_staff", "on_round_start")();
  EXPECT_EQ(relic_get_variables("r_ember_staff")["buff_struct"]["stats"]["crit_chance"],
            Value(0.2));
}

TEST_F(WizardClericRelics, HolyWaterHealsByTheMissingShareAndTheRelicIsCreditedItsPart) {
  own("r_holy_water");
  own("r_clerical_error");
  o_combatant& c = cleric();
  hook("r_clerical_error", "on_setup_cleric")(c.id.value());
  o_combatant& d = patient(300, 300);  // 30 %: the only injured dude, so the only target
  pulse(c);
  EXPECT_NEAR(hp(d), 300 + 170, 1e-9);
  EXPECT_NEAR(booked("cleric", "healing_done", "cleric_pulse"), 100, 1e-9);
  EXPECT_NEAR(booked("cleric", "healing_done", "r_holy_water"), 70, 1e-9);
  // Raw healing, half of it stored as Holy Destruction.
  EXPECT_NEAR(var(c, "clerical_error_damage"), 85, 1e-9);
  // Nobody injured: everybody in range is healed by the plain share (times 1).
  set_hp(d, 1000);
  pulse(c);
  EXPECT_NEAR(var(c, "clerical_error_damage"), 85 + 0.5 * 100, 1e-9);
}

TEST_F(WizardClericRelics, PrayersReadTheirStacksBeforeAddingOne) {
  own("r_thoughts_and_prayers");
  hook("r_thoughts_and_prayers", "on_round_start")();
  o_combatant& c = cleric();
  o_combatant& d = patient(300, 100);
  std::vector<double> heals;
  for (int i = 0; i < 3; ++i) {
    const double before = hp(d);
    pulse(c);
    heals.push_back(hp(d) - before);
  }
  EXPECT_NEAR(heals[0], 100, 1e-9);
  EXPECT_NEAR(heals[1], 110, 1e-9);
  EXPECT_NEAR(heals[2], 120, 1e-9);
  EXPECT_EQ(stacks(d, "r_thoughts_and_prayers"), 3);
  EXPECT_NEAR(booked("cleric", "healing_done", "r_thoughts_and_prayers"), 10 + 20, 1e-9);
}

TEST_F(WizardClericRelics, IncenseCountsEveryDudeInRangeAndTheRodShortensTheNextPulse) {
  own("r_incense_holder");
  own("r_divining_rod");
  o_combatant& c = cleric();
  // The cleric and five dudes in range, two of them injured; one far out of range.
  o_combatant& a = patient(100, 100);
  o_combatant& b = patient(-100, 100);
  for (double x : {200.0, -200.0, 300.0}) patient(x, 1000);
  o_combatant& far = patient(5000, 200);
  pulse(c);
  EXPECT_NEAR(hp(a), 100 + 65, 1e-9);
  EXPECT_NEAR(hp(b), 100 + 65, 1e-9);
  EXPECT_EQ(hp(far), 200);
  EXPECT_NEAR(booked("cleric", "healing_done", "r_incense_holder"), 2 * 15, 1e-9);
  // Two healed: the next interval is 10 % shorter.
  EXPECT_NEAR(var(c, "cleric_heal_interval"), 1.8, 1e-9);
  struct Case {
    int injured;
    double interval;
  };
  for (const Case k : {Case{4, 1.6}, Case{12, 1.0}}) {
    SCOPED_TRACE(k.injured);
    remove_all_but(o_all_zuvov_object(), &c);
    for (int i = 0; i < k.injured; ++i) patient(10 * i, 100);
    pulse(c);
    EXPECT_NEAR(var(c, "cleric_heal_interval"), k.interval, 1e-9);
  }
}

TEST_F(WizardClericRelics, TheCloakShieldsFiveDistinctNonTemporaryDudes) {
  own("r_protective_cloak");
  o_combatant& c = cleric();
  std::vector<o_combatant*> dudes = {&c};
  for (int i = 0; i < 7; ++i) dudes.push_back(&patient(40.0 * i, 1000));
  o_combatant& summoned = patient(20, 1000);
  summoned.temporary = true;
  pulse(c);
  int shielded = 0;
  for (const o_combatant* d : dudes) shielded += stacks(*d, "r_protective_cloak") > 0;
  EXPECT_EQ(shielded, 5);
  EXPECT_EQ(stacks(summoned, "r_protective_cloak"), 0);
}

TEST_F(WizardClericRelics, ClericalErrorStrikesTheBestFitAndForgetsItsStore) {
  own("r_clerical_error");
  o_combatant& c = cleric();
  hook("r_clerical_error", "on_setup_cleric")(c.id.value());
  EXPECT_EQ(var(c, "clerical_error_interval"), 2);
  EXPECT_GE(var(c, "clerical_error_timer"), 2);
  EXPECT_LT(var(c, "clerical_error_timer"), 2.1);
  o_combatant& small = foe(600, 0);
  o_combatant& large = foe(700, 0);
  set_hp(small, 100);
  set_hp(large, 150);
  small.evasion_realtime = large.evasion_realtime = 0;
  variable_instance_set(c.id.value(), "clerical_error_damage", 120);
  variable_instance_set(c.id.value(), "clerical_error_timer", 0.01);
  SLOMO_SECONDS = 0.05;
  hook("r_clerical_error", "on_step_cleric")(c.id.value());
  EXPECT_LT(hp(small), 100);
  EXPECT_EQ(hp(large), 150);
  EXPECT_EQ(var(c, "clerical_error_damage"), 0);
  EXPECT_NEAR(var(c, "clerical_error_timer"), 1.96, 1e-9);
  // With no foe standing the store is lost at release.
  remove_all_but(o_enemy_object(), nullptr);
  variable_instance_set(c.id.value(), "clerical_error_damage", 50);
  variable_instance_set(c.id.value(), "clerical_error_timer", 0);
  hook("r_clerical_error", "on_step_cleric")(c.id.value());
  EXPECT_EQ(var(c, "clerical_error_damage"), 0);
}

TEST_F(WizardClericRelics, HolySymbolRevivesOnceWithAFourfoldElevenfoldPulse) {
  own("r_holy_symbol");
  o_combatant& c = cleric();
  hook("r_holy_symbol", "on_setup_cleric")(c.id.value());
  // The most injured dude, beyond the plain 550 but within the boosted 2,200 of the cleric,
  // and one within 2,200 of him but not of the cleric: the boosted pulse starts at the cleric.
  sized_type("giant", 5000);
  o_combatant& d = fighter("giant", 1500, 0);
  set_hp(d, 100);
  o_combatant& e = patient(2400, 500);
  const Value kill = struct_create({{"target", c.id.value()}});
  set_hp(c, 0);
  hook("r_holy_symbol", "on_post_killed_cleric")(kill);
  EXPECT_NEAR(hp(c), hpmax(c), 1e-9);
  EXPECT_NEAR(hp(d), 100 + 11 * 100, 1e-9);  // the only injured dude in range
  EXPECT_EQ(hp(e), 500);
  EXPECT_EQ(booked("cleric", "saves", "r_holy_symbol"), 1);
  EXPECT_EQ(GAMEPLAY_FRAME_COUNTERS["r_holy_symbol"], Value(1));
  // The power boost stays with the pulse's own credit.
  EXPECT_NEAR(booked("cleric", "healing_done", "cleric_pulse"), 1100, 1e-9);
  set_hp(c, 0);
  hook("r_holy_symbol", "on_post_killed_cleric")(kill);
  EXPECT_EQ(hp(c), 0);
}

TEST_F(WizardClericRelics, ThePulseCentresOnTheMostInjuredRosterDudeAndSplitsItsHeal) {
  o_combatant& c = cleric();
  c.dps_realtime = 30;
  o_combatant& a = patient(2000, 300);            // 0.3, alone far out
  o_combatant& b = patient(4000, 250);            // 0.25: always the centre
  o_combatant& nb = patient(4200, 900);           // 0.9, next to the centre
  o_combatant& s = fighter("skeleton", 4100, 0);  // a summon below both, never the centre
  ASSERT_TRUE(s.temporary);
  set_hp(s, 0.1 * hpmax(s));
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    set_hp(a, 300);
    set_hp(b, 250);
    set_hp(nb, 900);
    set_hp(s, 0.1 * hpmax(s));
    pulse(c);
    // The three injured dudes around the centre share the 30 evenly; the far one gets nothing.
    EXPECT_EQ(hp(a), 300);
    EXPECT_NEAR(hp(b), 260, 1e-9);
    EXPECT_NEAR(hp(nb), 910, 1e-9);
    EXPECT_NEAR(hp(s), 0.1 * hpmax(s) + 10, 1e-9);
  }
  EXPECT_NEAR(booked("cleric", "healing_done", "cleric_pulse"), 8 * 30, 1e-9);
}

TEST_F(WizardClericRelics, TiedDudesShareTheCentreAndAKnockedOutOneIsNoCandidate) {
  o_combatant& c = cleric();
  c.dps_realtime = 10;
  o_combatant& a = patient(-3000, 500);
  o_combatant& b = patient(3000, 500);
  o_combatant& out = patient(0, 100);  // lower still, but knocked out
  out.alive = false;
  int at_a = 0, at_b = 0;
  for (int i = 0; i < 200; ++i) {
    set_hp(a, 500);
    set_hp(b, 500);
    pulse(c);
    at_a += hp(a) > 500;
    at_b += hp(b) > 500;
  }
  EXPECT_EQ(at_a + at_b, 200);
  EXPECT_GT(at_a, 70);
  EXPECT_GT(at_b, 70);
  EXPECT_EQ(hp(out), 100);  // within range of neither centre, and not alive
  // Nobody alive but the cleric at full health: he is the centre and goes through the heal.
  for (o_combatant* d : {&a, &b}) d->alive = false;
  pulse(c);
  EXPECT_NEAR(booked("cleric", "healing_done", "cleric_pulse"), 200 * 10, 1e-9);
}

TEST_F(WizardClericRelics, TheCloakGivesTheCentresDpsShareAndThePulseSparklesGold) {
  own("r_protective_cloak");
  o_combatant& c = cleric();  // DPS 100
  o_combatant& d = patient(3000, 400);
  d.dps_realtime = 40;
  pulse(c);
  // The DPS of the dude at the centre, not the cleric's: 40 x 0.2.
  EXPECT_NEAR(combatant_get_temp_hp_value(d.combatant_id), 8, 1e-9);
  EXPECT_NEAR(combatant_get_temp_hp_value(c.combatant_id), 0, 1e-9);
  int gold = 0;
  with<eff_healing>(eff_healing_object(), [&](eff_healing& e) {
    gold += e.instance_target == d.id.value() && e.color == Value(2203876);
  });
  EXPECT_EQ(gold, 1);
  // Cast by the Holy Symbol the pulse centres on the cleric: his own DPS then.
  own("r_holy_symbol");
  set_hp(c, 0.5 * hpmax(c));
  pulse(c, true);
  EXPECT_NEAR(combatant_get_temp_hp_value(c.combatant_id), 20, 1e-9);
}

}  // namespace
