// The further trinkets: the registry after start-up holds the twelve base trinkets then the
// twenty further ones, and Weighted Vest to Airhorn act on fighters of the wielding type through
// the callback bus and the damage paths that fire it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "src/battle/scoreboard.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/damage.h"
#include "src/combat/deflection.h"
#include "src/combat/global_buffs.h"
#include "src/combat/temporary_hp.h"
#include "src/items/trinkets/full_game_trinkets.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/zuvov/dude.h"
#include "tests/items/trinkets/base_trinkets_fixture.h"

namespace skirmada::testing {
namespace {

using engine::real;

// Trinket hooks are driven by hand here: a test binds trinkets to dude types, spawns fighters,
// emits events on the callback bus and reads back HP, buffs, fighter fields or trinket variables.
// Events about a fighter carry its dude type as a suffix, so an emit has to name the type the
// trinket was acquired for. Time moves through emitted gameplay steps for trinkets that count
// steps, and through MATCH_TIMER_SLOMO for the one that compares timestamps. Where a trinket
// prepares itself at the start of a round, on_round_start is emitted before the fighters are
// spawned. Chances are set to 0 or 1 where a test needs a certain outcome.
class FullGameTrinkets : public BaseTrinketsTest {
 protected:
  void SetUp() override {
    BaseTrinketsTest::SetUp();
    // The large hpmax keeps a foe alive through ordinary hits; a test that needs a small or dead
    // enemy lowers its HP itself.
    enemy_type("foe", engine::struct_create({{"hpmax", 100000}}));
    // Each source is created just when the global holds no struct, so one that already exists is
    // kept and hit records refer to that same value.
    if (!ATTACK_DAMAGE_SCOREBOARD_SOURCE.is_struct_value()) {
      ATTACK_DAMAGE_SCOREBOARD_SOURCE = engine::struct_create({{"id", "attack_damage"}});
    }
    if (!DEFLECTION_SCOREBOARD_SOURCE.is_struct_value()) {
      DEFLECTION_SCOREBOARD_SOURCE = engine::struct_create({{"id", "deflection"}});
    }
  }
  // Reads the template of the dude type, not a fighter, so a trinket's effect on stats shows
  // without spawning anyone.
  static double stat(const char* type, const char* id) {
    return real(struct_get(STAT_TEMPLATES, type)["stats"][id]);
  }
  // An attack hit record by the source on the target, the target at prior before it.
  static Value attack(o_combatant* source, o_combatant* target, double amount, double prior = 1) {
    // A record from hit() alone counts as damage that is no attack, which tests use as the
    // negative case. The prior is a fraction of max HP: 0.25 means the target was at a quarter
    // before the hit.
    const Value d = hit(source, target, amount);
    d.set("scoreboard_source_info", ATTACK_DAMAGE_SCOREBOARD_SOURCE);
    d.set("prior_hp_percent", prior);
    return d;
  }
  // One emission is one gameplay step, and sixty of them make a second for the trinkets that count
  // steps.
  static void frames(int n, const char* event = "on_gameplay_step") {
    for (int i = 0; i < n; ++i) gameplay_callback_emit(event);
  }
};

TEST_F(FullGameTrinkets, TheRegistryHoldsThirtyTwoTrinketsInTheirOrder) {
  const std::vector<std::string> ids = strings(TRINKET_IDS);
  // This has to stop the test on failure: with fewer than twelve ids, the range starting at
  // begin() + 12 below would lie outside the vector.
  ASSERT_EQ(ids.size(), 32u);
  EXPECT_EQ(ids.front(), "tr_medical_license");
  EXPECT_EQ(std::vector<std::string>(ids.begin() + 12, ids.end()),
            (std::vector<std::string>{"tr_twisted_statue", "tr_overcharged_battery",
                                      "tr_folding_chair",  "tr_pet_rock",
                                      "tr_peace_pipe",     "tr_smoke_cloak",
                                      "tr_grudge_bangle",  "tr_wrist_blade",
                                      "tr_scrubs",         "tr_tank_treads",
                                      "tr_shock_boots",    "tr_vampiric_tattoo",
                                      "tr_rage_alarm",     "tr_fedora",
                                      "tr_bongos",         "r_team_jersey",
                                      "tr_rizz",           "tr_laser_pointer",
                                      "tr_glass_cannon",   "tr_bad_credit"}));
  // The struct is keyed by id, so an id registered twice would leave it smaller than the list of
  // 32.
  EXPECT_EQ(engine::struct_names_count(TRINKETS), 32);
  EXPECT_EQ(loctext("trinket_tr_overcharged_battery_desc"),
            "The Diss Track copies {variables|damage|percent} of damage dealt by all of its "
            "[c:g]Wielders[/c] and [c:g]Stores[/c] it. Every second, the [c:g]Stored[/c] damage "
            "is [c:g]Expelled[/c] onto the [c:g]Best Fit[/c] enemy.");
  EXPECT_NE(loctext("trinket_tr_fedora_desc")
                .find("most prevalent [c:v]Dude Type[/c] on the [c:g]Roster[/c] and the "
                      "[c:g]Wielder's[/c] [c:v]Dude Type[/c]."),
            std::string::npos);
  EXPECT_NE(loctext("trinket_tr_vampiric_tattoo_desc")
                .find("all [c:g]Deflected Damage[/c] now gets redirected to him. When he takes "
                      "[c:g]Deflected Damage[/c]"),
            std::string::npos);
  EXPECT_EQ(loctext("trinket_r_team_jersey_name"), "Team Jersey");
  // The jersey is registered under an id that starts with r_, so a look-up with the usual tr_
  // prefix finds nothing.
  EXPECT_TRUE(trinket_get_info("tr_team_jersey").is_undefined());
  for (const char* id : {"tr_rizz", "tr_laser_pointer"}) {
    EXPECT_EQ(trinket_get_info(Value(id))["positional"], Value(true)) << id;
  }
  EXPECT_EQ(trinket_get_info("tr_fedora")["positional"], Value(false));
  const Value fedora_events = trinket_get_info("tr_fedora")["frame_callbacks"]["events"];
  ASSERT_EQ(engine::array_length(fedora_events), 2);
  EXPECT_EQ(fedora_events.at(0), Value("dude_roster_change"));
  EXPECT_EQ(fedora_events.at(1), Value("dude_tally_change"));
  EXPECT_TRUE(trinket_get_info("tr_bongos")["frame_callbacks"].is_undefined());
  EXPECT_EQ(vars("tr_bad_credit")["damage"], BAD_CREDIT_DAMAGE_REDUCTION);
  // With true as second argument the text comes back plain: the colour tags are gone and the
  // variables are filled in, such as 50% and 4 seconds.
  EXPECT_EQ(trinket_get_description("tr_bad_credit", true),
            Value("50% of the Wielder's incoming damage gets Stored and spread out over 4 "
                  "seconds. Every second, he has a 50% chance to Expel 50% of the Stored Damage "
                  "onto the Best Fit enemy as Direct Damage."));
  EXPECT_EQ(strings(trinket_get_glossary_terms("tr_wrist_blade")),
            (std::vector<std::string>{"gt_wielder", "gt_attack_damage", "gt_direct_damage",
                                      "gt_hp_percentage", "damage"}));
  // The Rizz and the Team Jersey fall back on one icon.
  EXPECT_TRUE(trinket_get_icon("tr_rizz").is_ref());
  EXPECT_TRUE(trinket_get_icon("tr_bad_credit").is_ref());
}

// Multiplicative stats are checked to the exact factor, while additive ones need only rise, so
// their amounts can be tuned without touching this table.
TEST_F(FullGameTrinkets, StatTrinketsChangeTheirStatsInTheStatsOwnStyle) {
  generate("wielder", 1);
  struct Case {
    const char* trinket;
    const char* stat;
    double factor;  // of the stat before, for a multiplicative stat; else 0
  } cases[] = {{"tr_twisted_statue", "speed", 0.5},   {"tr_twisted_statue", "damage", 1.3},
               {"tr_smoke_cloak", "damage", 1.15},    {"tr_pet_rock", "block_chance", 0},
               {"tr_scrubs", "deflection", 0},        {"tr_vampiric_tattoo", "deflection", 0},
               {"tr_twisted_statue", "toughness", 0}, {"tr_smoke_cloak", "crit_chance", 0}};
  for (const Case& c : cases) {
    trinkets_clear();
    // An acquisition recomputes the stat templates. Binding a trinket to another type after the
    // clearing therefore gives a "before" value that no longer contains the trinket of the
    // previous row.
    trinket_acquire("tr_medical_license", "other");
    const double before = stat("wielder", c.stat);
    trinket_acquire(c.trinket, "wielder");
    if (c.factor > 0) {
      EXPECT_NEAR(stat("wielder", c.stat), before * c.factor, 1e-9) << c.trinket << c.stat;
    } else {
      EXPECT_GT(stat("wielder", c.stat), before) << c.trinket << c.stat;
    }
  }
}

// Follows one store through its whole cycle: filled by two wielders, held for a second, released
// on one enemy, partly refilled by that release, and kept when nobody can be hit.
TEST_F(FullGameTrinkets, DissTrackStoresEveryWieldersDamageAndExpelsItOnTheBestFit) {
  trinket_acquire("tr_overcharged_battery", "wielder");
  gameplay_callback_emit("on_round_start");
  o_combatant& first = spawn_dude("wielder", 0, 0);
  o_combatant& second = spawn_dude("wielder", 100, 0);
  o_combatant& near_fit = spawn_enemy("foe", 500, 0);
  o_combatant& big = spawn_enemy("foe", 600, 0);
  // The store will hold 90, which is close to 80 and far from 1000, so this enemy is the best fit
  // although the other has more HP to lose.
  set_hp(near_fit, 80);
  set_hp(big, 1000);
  gameplay_callback_emit("on_deal_damage_wielder", hit(&first, &big, 100));
  gameplay_callback_emit("on_deal_damage_wielder", hit(&second, &big, 200));
  // Self-inflicted damage must not be stored. If it were, this hit would add 0.3 * 500 = 150 to
  // the expected 0.3 * (100 + 200) = 90.
  const Value self_hit = hit(&first, &first, 500);
  self_hit.set("self_inflicted", true);
  gameplay_callback_emit("on_deal_damage_wielder", self_hit);
  EXPECT_DOUBLE_EQ(real(vars("tr_overcharged_battery")["damage_stored"]), 90);
  // The first dude down: the next living one expels, once the second is up.
  set_hp(first, 0);
  frames(59);
  EXPECT_DOUBLE_EQ(hp(near_fit), 80) << "not yet a second";
  frames(1);
  EXPECT_LE(hp(near_fit), 0);
  EXPECT_DOUBLE_EQ(hp(big), 1000);
  // The release is itself damage of a wielder: 0.3 of it is stored again.
  EXPECT_NEAR(real(vars("tr_overcharged_battery")["damage_stored"]), 27, 1e-9);
  EXPECT_EQ(strings(GAMEPLAY_FRAME_FLASHES), std::vector<std::string>{"tr_overcharged_battery"});
  // With no living enemy the store stays.
  vars("tr_overcharged_battery").set("damage_stored", 40);
  set_hp(big, 0);
  frames(60);
  EXPECT_DOUBLE_EQ(real(vars("tr_overcharged_battery")["damage_stored"]), 40);
}

TEST_F(FullGameTrinkets, FoldingChairAndShivStrikeAgainOnlyOnQualifyingHits) {
  trinket_acquire("tr_folding_chair", "wielder");
  o_combatant& f = spawn_dude("wielder", 0, 0);
  o_combatant& foe = spawn_enemy("foe", 100, 0);
  // Without critical hits the extra strike has one exact size, which the table can state.
  f.crit_chance_realtime = 0;
  const double max = real(f.stats["hpmax"]);
  // The trinket normally strikes by chance; at 1 a missing strike can come only from the
  // conditions in the table.
  vars("tr_folding_chair").set("chance", 1);
  // The chair adds 0.3 of the wielder's max HP to an attack that leaves the target alive. A
  // killing blow adds nothing, and neither does damage without the attack source.
  struct Case {
    bool attack, killing;
    double extra;
  } chair[] = {{true, false, max * 0.3}, {true, true, 0}, {false, false, 0}};
  for (const Case& c : chair) {
    set_hp(foe, 10000);
    const Value d = c.attack ? attack(&f, &foe, 5) : hit(&f, &foe, 5);
    d.set("killing_blow", c.killing);
    gameplay_callback_emit("on_deal_damage_wielder", d);
    // Emitting the event takes no HP for the 5 damage in the record, so the whole loss measured
    // here is the extra strike.
    EXPECT_NEAR(10000 - hp(foe), c.extra, 1e-6) << c.attack << c.killing;
  }
  trinkets_clear();
  trinket_acquire("tr_wrist_blade", "wielder");
  f.damage_realtime = 50;
  // The chance is one minus the HP fraction before the hit: a prior of 1 never strikes and a prior
  // of 0 always does. A strike deals 0.6 of the realtime damage, here 0.6 * 50 = 30.
  struct ShivCase {
    double prior;
    bool strikes;
  } shiv[] = {{1, false}, {0, true}};
  for (const ShivCase& c : shiv) {
    set_hp(foe, 10000);
    gameplay_callback_emit("on_deal_damage_wielder", attack(&f, &foe, 5, c.prior));
    EXPECT_NEAR(10000 - hp(foe), c.strikes ? 30 : 0, 1e-6) << c.prior;
  }
  // At 25% HP before the hit the chance is 0.75.
  int strikes = 0;
  for (int i = 0; i < 400; ++i) {
    // HP is restored for each trial, so a strike shows as a drop below 10000 and the foe cannot
    // run out of HP during the 400 trials.
    set_hp(foe, 10000);
    gameplay_callback_emit("on_deal_damage_wielder", attack(&f, &foe, 5, 0.25));
    if (hp(foe) < 10000) ++strikes;
  }
  // With 400 trials at 0.75 the standard deviation is about 0.022, so the tolerance of 0.08 is
  // more than three and a half of them.
  EXPECT_NEAR(strikes / 400.0, 0.75, 0.08);
}

TEST_F(FullGameTrinkets, PetRockAndScrubsGiveOneStackOfTheirShortBuff) {
  trinket_acquire("tr_pet_rock", "wielder");
  trinket_acquire("tr_scrubs", "other");
  gameplay_callback_emit("on_round_start");
  o_combatant& rock = spawn_dude("wielder", 0, 0);
  o_combatant& scrubs = spawn_dude("other", 100, 0);
  gameplay_callback_emit("on_block_wielder", rock.id.value());
  // The second block must not add a stack: the buff is held to one, however often its cause
  // repeats.
  gameplay_callback_emit("on_block_wielder", rock.id.value());
  EXPECT_EQ(entity_get_buff_stacks(rock.combatant_id, "tr_pet_rock"), Value(1));
  EXPECT_EQ(vars("tr_pet_rock")["buff_struct"]["stats"]["crit_damage"], Value(0.2));
  // A deflection event passes a struct with the target in it, where the block event above passes
  // the bare fighter id.
  const Value deflection = engine::struct_create({{"target", scrubs.id.value()}});
  vars("tr_scrubs").set("chance", 0);
  gameplay_callback_emit("on_deflect_other", deflection);
  EXPECT_FALSE(entity_has_buff(scrubs.combatant_id, "tr_scrubs"));
  vars("tr_scrubs").set("chance", 1);
  gameplay_callback_emit("on_deflect_other", deflection);
  gameplay_callback_emit("on_deflect_other", deflection);
  EXPECT_EQ(entity_get_buff_stacks(scrubs.combatant_id, "tr_scrubs"), Value(1));
  // Both successful deflections flash, although the second leaves the stack count at one. The
  // attempt with chance 0 and the two blocks add no flash.
  EXPECT_EQ(strings(GAMEPLAY_FRAME_FLASHES), (std::vector<std::string>{"tr_scrubs", "tr_scrubs"}));
}

// Checks when a grant falls due, how large it is and whom it picks, first with one injured dude
// and then with none.
TEST_F(FullGameTrinkets, SocialismGrantsAShareOfTheWieldersMaxHpToAnInjuredDude) {
  dude_type("big", engine::struct_create({{"hpmax", 400}}));
  trinket_acquire("tr_peace_pipe", "big");
  o_combatant& w = spawn_dude("big", 0, 0);
  o_combatant& hurt = spawn_dude("other", 100, 0);
  o_combatant& fine = spawn_dude("other", 200, 0);
  (void)fine;
  // A fighter spawns with a timestamp in the last two seconds before match time 0, so its first
  // grant is due within two seconds of the start.
  const double stamp = real(field(w, "peace_pipe_timestamp"));
  EXPECT_LE(stamp, 0);
  EXPECT_GT(stamp, -2);
  set_hp(hurt, 1);
  // A tenth of a second short of the two-second interval, so the step must grant nothing.
  MATCH_TIMER_SLOMO = stamp + 1.9;
  gameplay_callback_emit("on_step_big", w.id.value());
  EXPECT_FALSE(entity_has_buff(hurt.combatant_id, "tr_peace_pipe"));
  MATCH_TIMER_SLOMO = stamp + 2;
  gameplay_callback_emit("on_step_big", w.id.value());
  // The share comes from the max HP of the wielder, not of the receiver: for a max HP of 400 it
  // would be 100 temporary HP.
  EXPECT_DOUBLE_EQ(combatant_get_temp_hp_value(hurt.combatant_id), 0.25 * real(w.stats["hpmax"]));
  // Everyone at full HP: any living roster dude, the wielder included, is granted.
  set_hp(hurt, real(record(hurt).stats["hpmax"]));
  // The earlier grant has to go, or it would be counted together with the new one below.
  buff_remove_all_with_id(hurt.combatant_id, "tr_peace_pipe");
  // The last grant was at stamp + 2, so the next is due two seconds later.
  MATCH_TIMER_SLOMO = stamp + 4;
  gameplay_callback_emit("on_step_big", w.id.value());
  int granted = 0;
  for (o_combatant* f : {&w, &hurt, &fine}) {
    granted += entity_has_buff(f->combatant_id, "tr_peace_pipe") ? 1 : 0;
  }
  EXPECT_EQ(granted, 1);
}

// Covers two trinkets that protect their wielder: one turns a lethal hit into full HP once per
// round, the other sets a flag when the fighter is spawned.
TEST_F(FullGameTrinkets, EarGaugesSavesEachWielderOnceAndGhillieSuitLeavesCleaves) {
  trinket_acquire("tr_grudge_bangle", "wielder");
  trinket_acquire("tr_smoke_cloak", "other");
  gameplay_callback_emit("on_round_start");
  o_combatant& w = spawn_dude("wielder", 0, 0);
  o_combatant& ghillie = spawn_dude("other", 300, 0);
  o_combatant& foe = spawn_enemy("foe", 100, 0);
  EXPECT_FALSE(ghillie.cleavable);
  EXPECT_TRUE(w.cleavable);
  // At 5 HP the hit of 50 would kill, so it sets off the save and the fighter ends at full HP.
  set_hp(w, 5);
  take_damage(w.id.value(), foe.id.value(), 50);
  EXPECT_DOUBLE_EQ(hp(w), real(w.stats["hpmax"]));
  EXPECT_TRUE(w.alive);
  EXPECT_TRUE(entity_has_buff(w.combatant_id, "tr_grudge_bangle"));
  EXPECT_EQ(struct_get(GAMEPLAY_FRAME_COUNTERS, "tr_grudge_bangle"), Value(1));
  // The save is spent by now, so a second lethal hit in the same round kills.
  take_damage(w.id.value(), foe.id.value(), 100000);
  EXPECT_FALSE(w.alive);
  // The next battle's round start gives the dude his save again, on his new fighter.
  gameplay_callback_emit("on_round_start");
  // Spawning with the same combatant_id gives the same dude a new fighter, and the save has to
  // work for that one.
  o_combatant& next = *combatant_instance(dude_spawn(w.combatant_id, 0, 0));
  set_hp(next, 5);
  take_damage(next.id.value(), foe.id.value(), 50);
  EXPECT_TRUE(next.alive);
}

// Both trinkets add up the distance moved between steps, pay out once per full stretch and keep
// the remainder for later.
TEST_F(FullGameTrinkets, CutoffJortsAndTaserRewardDistanceWithTheRestCarried) {
  trinket_acquire("tr_tank_treads", "wielder");
  trinket_acquire("tr_shock_boots", "other");
  gameplay_callback_emit("on_round_start");
  o_combatant& jorts = spawn_dude("wielder", 0, 0);
  o_combatant& taser = spawn_dude("other", 0, 500);
  o_combatant& foe = spawn_enemy("foe", 3000, 500);
  EXPECT_EQ(field(jorts, "tank_treads_distance_required"), Value(375));
  EXPECT_EQ(field(taser, "taser_distance_required"), Value(750));
  for (int i = 0; i < 10; ++i) {
    // Ten moves of 100 make 1000, which is 375 twice with 250 left over: two stacks, and 250 still
    // counted as travelled.
    jorts.x += 100;
    gameplay_callback_emit("on_step_wielder", jorts.id.value());
  }
  EXPECT_EQ(entity_get_buff_stacks(jorts.combatant_id, "tr_tank_treads"), Value(2));
  EXPECT_DOUBLE_EQ(real(field(jorts, "tank_treads_distance_traveled")), 250);
  taser.dps_realtime = 40;
  taser.crit_chance_realtime = 0;
  set_hp(foe, 1000);
  // One step can pay out more than once: 1600 is 750 twice with 100 left, so two shocks of half
  // the dps of 40 land, 40 damage in all.
  taser.x += 1600;  // one long throw
  gameplay_callback_emit("on_step_other", taser.id.value());
  EXPECT_DOUBLE_EQ(1000 - hp(foe), 2 * 20);
  EXPECT_DOUBLE_EQ(real(field(taser, "taser_distance_traveled")), 100);
  // Standing still earns nothing; with no living enemy the shock is lost but the distance spent.
  gameplay_callback_emit("on_step_other", taser.id.value());
  EXPECT_DOUBLE_EQ(1000 - hp(foe), 40);
  set_hp(foe, 0);
  // Moving left counts as well. The 100 carried over plus 700 makes 800, so one stretch of 750 is
  // spent and 50 remains.
  taser.x -= 700;
  gameplay_callback_emit("on_step_other", taser.id.value());
  EXPECT_DOUBLE_EQ(real(field(taser, "taser_distance_traveled")), 50);
}

TEST_F(FullGameTrinkets, FaceTattooTurnsDeflectedHitsIntoToughnessAtTheNextStep) {
  trinket_acquire("tr_vampiric_tattoo", "wielder");
  gameplay_callback_emit("on_round_start");
  o_combatant& w = spawn_dude("wielder", 0, 0);
  // Hits are merely counted as they arrive, and the step that follows turns the count into stacks.
  // The helper therefore sends all n hits before its single step.
  const auto deflected = [&](int n, bool from_deflection) {
    for (int i = 0; i < n; ++i) {
      const Value d = hit(nullptr, &w, 1);
      if (from_deflection) d.set("scoreboard_source_info", DEFLECTION_SCOREBOARD_SOURCE);
      gameplay_callback_emit("on_take_damage_wielder", d);
    }
    gameplay_callback_emit("on_step_wielder", w.id.value());
  };
  // Hits without the deflection source must not be counted, even though the fighter takes them.
  deflected(4, false);
  EXPECT_FALSE(entity_has_buff(w.combatant_id, "tr_vampiric_tattoo"));
  deflected(3, true);
  EXPECT_EQ(entity_get_buff_stacks(w.combatant_id, "tr_vampiric_tattoo"), Value(3));
  // The step has to reset the count, or the same three hits would be turned into stacks again at
  // the next one.
  EXPECT_EQ(field(w, "face_tattoo_events"), Value(0));
  buff_remove_all_with_id(w.combatant_id, "tr_vampiric_tattoo");
  // Seven hits in one step give five stacks, the most the buff holds.
  deflected(7, true);
  EXPECT_EQ(entity_get_buff_stacks(w.combatant_id, "tr_vampiric_tattoo"), Value(5));
  // Hits counted for a fighter down by its step are dropped.
  buff_remove_all_with_id(w.combatant_id, "tr_vampiric_tattoo");
  set_hp(w, 0);
  deflected(2, true);
  EXPECT_FALSE(entity_has_buff(w.combatant_id, "tr_vampiric_tattoo"));
  EXPECT_EQ(field(w, "face_tattoo_events"), Value(0));
}

TEST_F(FullGameTrinkets, FaceTattooWieldersReceiveTheDeflectedHitsOfOtherDudes) {
  trinket_acquire("tr_vampiric_tattoo", "wielder");
  gameplay_callback_emit("on_round_start");
  // Deflected hits are redirected to fighters of the type named here. The test sets it directly
  // and unsets it near the end.
  FACE_TATTOO_TARGET = "wielder";
  o_combatant& deflector = spawn_dude("other", 0, 0);
  o_combatant& bystander = spawn_dude("other", 100, 0);
  // The wielder is placed far from the foe and the bystander close to it, so a hit that reaches
  // the wielder is due to the redirection and not to distance.
  o_combatant& tattooed = spawn_dude("wielder", 2000, 0);
  o_combatant& foe = spawn_enemy("foe", 50, 0);
  // With these at 0, a redirected hit cannot be evaded, blocked or deflected onward, so its effect
  // on HP is certain.
  for (o_combatant* f : {&deflector, &bystander, &tattooed}) {
    f->toughness_realtime = 0;
    f->evasion_realtime = 0;
    f->block_realtime = 0;
    f->deflection_realtime = 0;
  }
  const double full = hp(tattooed), bystander_hp = hp(bystander);
  // A deflection chance of 1 makes each of the three checks below succeed.
  deflector.deflection_realtime = 1;
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(check_deflection(deflector, foe.id.value(), 10));
  EXPECT_LT(hp(tattooed), full);
  EXPECT_DOUBLE_EQ(hp(bystander), bystander_hp);
  EXPECT_EQ(field(tattooed, "face_tattoo_events"), Value(3));
  gameplay_callback_emit("on_step_wielder", tattooed.id.value());
  EXPECT_EQ(entity_get_buff_stacks(tattooed.combatant_id, "tr_vampiric_tattoo"), Value(3));
  // Unbound, deflection goes to the usual candidates.
  FACE_TATTOO_TARGET = engine::undefined;
  const double tattooed_hp = hp(tattooed);
  // The wielder still wears the trinket here; without a target type its HP must stay as it was.
  EXPECT_TRUE(check_deflection(deflector, foe.id.value(), 10));
  EXPECT_DOUBLE_EQ(hp(tattooed), tattooed_hp);
}

TEST_F(FullGameTrinkets, AirhornStacksOncePerSecondUpToTen) {
  trinket_acquire("tr_rage_alarm", "wielder");
  gameplay_callback_emit("on_round_start");
  const Value buff = vars("tr_rage_alarm")["buff_struct"];
  EXPECT_EQ(buff["global_type"], Value("wielder"));
  // The buff belongs to the dude type as a whole, so its stacks are read by type and no fighter is
  // spawned in this test.
  EXPECT_EQ(buff["duration"], Value(0));
  EXPECT_EQ(buff["stats"]["visual_scale_modifier"], Value(0.01));
  frames(59);
  EXPECT_DOUBLE_EQ(global_buff_get_stacks("wielder", "tr_rage_alarm"), 0);
  frames(1);
  EXPECT_DOUBLE_EQ(global_buff_get_stacks("wielder", "tr_rage_alarm"), 1);
  frames(60 * 4);
  EXPECT_DOUBLE_EQ(global_buff_get_stacks("wielder", "tr_rage_alarm"), 5);
  // Thirty seconds have now passed in all, which would make thirty stacks without the limit of
  // ten.
  frames(60 * 25);
  EXPECT_DOUBLE_EQ(global_buff_get_stacks("wielder", "tr_rage_alarm"), 10);
  EXPECT_EQ(vars("tr_rage_alarm")["stacks"], Value(10));
  EXPECT_EQ(struct_get(GAMEPLAY_FRAME_COUNTERS, "tr_rage_alarm"), Value(10));
  // The next battle starts again from none.
  gameplay_callback_emit("on_round_start");
  // Round start has to reset both the stacks and the timer, so that a new battle waits a full
  // second for its first stack.
  EXPECT_EQ(vars("tr_rage_alarm")["stacks"], Value(0));
  EXPECT_EQ(vars("tr_rage_alarm")["timer"], Value(1));
}

}  // namespace
}  // namespace skirmada::testing
