// Fedora, Bongos, Team Jersey, Rizz, Laser Pointer, Glass Cannon and Bad Credit acting on the
// wielding type through the callback bus, the stat recalculation and the damage pipeline.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/damage.h"
#include "src/combat/damage_over_time.h"
#include "src/combat/global_buffs.h"
#include "src/combat/instance_parsing.h"
#include "src/meta/achievements.h"
#include "src/ranch/gameplay_right_sidebar.h"
#include "src/settings/skd_settings.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_bonuses.h"
#include "src/zuvov/zuvov_recalculate_stats.h"
#include "tests/items/trinkets/base_trinkets_fixture.h"

namespace skirmada::testing {
namespace {

using engine::real;

// Checks trinkets that depend on the roster, on neighbours or on damage already taken, through the
// bus, the stat templates and the damage path. The base set-up prepares the trinkets and two dude
// types; this class adds a sturdy enemy and a third type. Roster tests generate dudes, recalculate
// and read the templates, while fighter tests spawn, set fields by hand and emit an event.
// Trinkets timed by the frame are moved on with frames(), which depends on the shared
// SLOMO_SECONDS, so a test that changes it puts it back.
class LastTrinkets : public BaseTrinketsTest {
 protected:
  void SetUp() override {
    BaseTrinketsTest::SetUp();
    // The maximum of 1000 leaves room for the HP values that the tests set by hand, up to 500.
    enemy_type("foe", engine::struct_create({{"hpmax", 1000}}));
    // With a third type the wielders can stand between two neighbours in the roster, and a trinket
    // can be given to a type that has no dudes.
    dude_type("third");
  }
  // Reads the type's template and not a spawned fighter, so a change in the roster shows only
  // after the stats have been recalculated.
  static double stat(const char* type, const char* id) {
    return real(struct_get(STAT_TEMPLATES, type)["stats"][id]);
  }
  // The match clock is not advanced, so only timers that add up the frame length move on.
  static void frames(int n) {
    for (int i = 0; i < n; ++i) gameplay_callback_emit("on_gameplay_step");
  }
};

TEST_F(LastTrinkets, FedoraStacksAreTheGapToTheMostNumerousType) {
  generate("other", 5);
  generate("wielder", 2);
  EXPECT_DOUBLE_EQ(fedora_get_stacks(), 0) << "not worn";
  // The dudes were generated just now, so the baseline is brought up to date before it is read.
  zuvov_recalculate_stats();
  const double damage = stat("wielder", "damage"), hpmax = stat("wielder", "hpmax");
  const double other_damage = stat("other", "damage");
  trinket_acquire("tr_fedora", "wielder");
  // Five of the most numerous type less two wielders. The three stacks are worth 3% damage and 1%
  // max HP each, which gives the factors 1.09 and 1.03 below.
  EXPECT_DOUBLE_EQ(fedora_get_stacks(), 3);
  EXPECT_NEAR(stat("wielder", "damage"), damage * 1.09, 1e-9);
  EXPECT_NEAR(stat("wielder", "hpmax"), hpmax * 1.03, 1e-6);
  EXPECT_DOUBLE_EQ(stat("other", "damage"), other_damage);
  const Value callback = trinket_get_info("tr_fedora")["frame_callbacks"]["callback"];
  // The callback takes no arguments: it works out the stacks itself and writes them to the frame's
  // counter.
  engine::method_call(callback, {});
  EXPECT_EQ(struct_get(GAMEPLAY_FRAME_COUNTERS, "tr_fedora"), Value(3));
  // Its sidebar icon takes the callback over; another trinket's icon has none.
  const Value frame = trinket_gameplay_frame("tr_fedora");
  ASSERT_TRUE(frame["callbacks"].is_array());
  const Value events = frame["callbacks"].at(0)["events"];
  ASSERT_EQ(engine::array_length(events), 2);
  EXPECT_EQ(events.at(0), Value("dude_roster_change"));
  EXPECT_EQ(events.at(1), Value("dude_tally_change"));
  EXPECT_EQ(frame["callbacks"].at(0)["refresh"], Value(true));
  EXPECT_FALSE(struct_exists(trinket_gameplay_frame("tr_bongos"), "callbacks"));
  // On the most numerous type: none.
  trinket_acquire("tr_fedora", "other");
  // Acquiring the trinket for another type moves it there: the gap is now 5 - 5.
  EXPECT_DOUBLE_EQ(fedora_get_stacks(), 0);
  // On a type without dudes: the count of the most numerous.
  trinket_acquire("tr_fedora", "third");
  // The gap is 5 - 0. A type without dudes counts as zero and not as an error.
  EXPECT_DOUBLE_EQ(fedora_get_stacks(), 5);
}

TEST_F(LastTrinkets, BongosAlternateEvasionFirstThenDeflectionEverySecond) {
  trinket_acquire("tr_bongos", "wielder");
  gameplay_callback_emit("on_round_start");
  const Value evasion = vars("tr_bongos")["evasion_buff"];
  EXPECT_EQ(evasion["trinket_id"], Value("tr_bongos"));
  EXPECT_EQ(evasion["name"], Value("Bongos"));
  EXPECT_EQ(evasion["global_type"], Value("wielder"));
  EXPECT_EQ(vars("tr_bongos")["deflection_buff"]["stats"]["deflection"], Value(0.2));
  // Frame by frame, with both buffs taken away before each: which one the frame applied.
  std::vector<std::pair<int, std::string>> applied;
  // 182 frames are just over 3 s: enough for the applications near frames 0, 60, 120 and 180, with
  // a frame to spare for rounding, and too few for a fifth.
  for (int frame = 0; frame < 60 * 3 + 2; ++frame) {
    global_buff_expire_id("wielder", "bongos_evasion");
    global_buff_expire_id("wielder", "bongos_deflection");
    frames(1);
    if (global_buff_get_stacks("wielder", "bongos_evasion") > 0) applied.push_back({frame, "E"});
    if (global_buff_get_stacks("wielder", "bongos_deflection") > 0) applied.push_back({frame, "D"});
  }
  ASSERT_EQ(applied.size(), 4u);
  EXPECT_EQ(applied[0], (std::pair<int, std::string>{0, "E"})) << "on the first frame";
  for (size_t i = 1; i < applied.size(); ++i) {
    EXPECT_EQ(applied[i].second, i % 2 ? "D" : "E") << i;
    // Sixty additions of 1/60 may end a hair under or over 1, so an application can slip by a
    // frame.
    EXPECT_NEAR(applied[i].first - applied[i - 1].first, 60, 1) << i;
  }
}

TEST_F(LastTrinkets, TeamJerseyCountsNearbyLivingFightersOfItsType) {
  trinket_acquire("r_team_jersey", "wielder");
  gameplay_callback_emit("on_round_start");
  std::vector<o_combatant*> team;
  for (int i = 0; i < 6; ++i) team.push_back(&spawn_dude("wielder", 0, 0));
  o_combatant& apart = spawn_dude("wielder", 0, 0);
  // All the fighters here are of one type, so this radius also serves for the distances between
  // the team members below.
  const double r = apart.radius;
  apart.x = 5000;
  // Forces a recount: a timer of 0.001 runs out within the one step that is emitted, so the stacks
  // returned are current.
  const auto count = [&](o_combatant& f) {
    set(f, "jersey_timer", 0.001);
    gameplay_callback_emit("on_step_wielder", f.id.value());
    return entity_get_buff_stacks(f.combatant_id, "r_team_jersey");
  };
  // A timer that starts at or below zero lets the first step count at once.
  EXPECT_LE(field(*team[0], "jersey_timer"), Value(0));
  // The fighter does not count himself: six stand on one spot, which makes five neighbours, and
  // the cap cuts them to four.
  EXPECT_EQ(count(*team[0]), Value(4)) << "five near, capped at four";
  EXPECT_FALSE(entity_has_buff(apart.combatant_id, "r_team_jersey")) << "not yet counted";
  EXPECT_EQ(count(apart), Value(0));
  EXPECT_FALSE(entity_has_buff(apart.combatant_id, "r_team_jersey"));
  // At exactly 600 + 2r they count each other; farther, not; the fallen are not counted.
  for (size_t i = 2; i < team.size(); ++i) set_hp(*team[i], 0);
  team[1]->x = 600 + 2 * r;
  // The limit is inclusive and leaves 600 between the two edges: with a radius of 20, a distance
  // of 640 counts and 641 does not.
  EXPECT_EQ(count(*team[0]), Value(1));
  team[1]->x = 600 + 2 * r + 1;
  EXPECT_EQ(count(*team[0]), Value(0));
  EXPECT_EQ(vars("r_team_jersey")["buff_struct"]["stats"]["visual_scale_modifier"], Value(0.05));
}

TEST_F(LastTrinkets, RizzGivesItsNeighboursAStepPerTwoWielders) {
  generate("other", 1);
  generate("wielder", 1);
  generate("third", 1);
  // The trinket acts on the types next to the wielders, so the test holds only if they stand in
  // the middle. The order follows that of the generate calls above.
  ASSERT_EQ(strings(ROSTER_ORDER), (std::vector<std::string>{"other", "wielder", "third"}));
  zuvov_recalculate_stats();
  const double other = stat("other", "crit_chance"), third = stat("third", "evasion");
  const double own = stat("wielder", "crit_chance");
  trinket_acquire("tr_rizz", "wielder");
  struct Case {
    int wielders;
    double amount;
  } cases[] = {{1, 0}, {2, 0.01}, {3, 0.01}, {5, 0.02}, {20, 0.1}, {25, 0.1}};
  int have = 1;
  for (const Case& c : cases) {
    // generate adds dudes to those already there, so only the difference is asked for; in the
    // first case that is none.
    generate("wielder", c.wielders - have);
    have = c.wielders;
    zuvov_recalculate_stats();
    // The bonus applies to what is left up to 1 and is not simply added: 0.05 with a bonus of 0.02
    // gives 1 - 0.95 x 0.98 = 0.069.
    EXPECT_NEAR(stat("other", "crit_chance"), 1 - (1 - other) * (1 - c.amount), 1e-9) << c.wielders;
    EXPECT_NEAR(stat("third", "evasion"), 1 - (1 - third) * (1 - c.amount), 1e-9) << c.wielders;
    EXPECT_DOUBLE_EQ(stat("wielder", "crit_chance"), own);
    // A roster-card entry on each neighbour, with its side.
    for (const auto& [type, direction] : {std::pair{"other", -1}, std::pair{"third", 1}}) {
      const Value entries = struct_get(DUDE_TYPE_BONUSES, type);
      EXPECT_EQ(entries.is_array() && engine::array_length(entries) > 0, c.amount > 0) << type;
      if (c.amount > 0 && entries.is_array()) {
        EXPECT_EQ(entries.at(0)["id"], Value("tr_rizz"));
        // The side is given as seen from the wielders: -1 for the type before them in the roster
        // and 1 for the type after them.
        EXPECT_EQ(entries.at(0)["direction"], Value(direction));
      }
    }
  }
}

TEST_F(LastTrinkets, LaserPointerTeleportsADudeOfTheTypeBelowToTheFarthestDraw) {
  generate("wielder", 1);
  generate("other", 1);
  ASSERT_EQ(strings(ROSTER_ORDER), (std::vector<std::string>{"wielder", "other"}));
  trinket_acquire("tr_laser_pointer", "wielder");
  gameplay_callback_emit("on_round_start");
  const Value wielder_id = dude_type_get_dude_ids("wielder").at(0);
  const Value other_id = dude_type_get_dude_ids("other").at(0);
  // The fighters come from the roster's own dudes, since the trinket finds its target through the
  // type below the wielders in the roster.
  o_combatant& w = *combatant_instance(dude_spawn(wielder_id, 0, 0));
  o_combatant& below = *combatant_instance(dude_spawn(other_id, 100, 0));
  o_combatant& foe = spawn_enemy("foe", 2000, 700);
  // The list is emptied first so that foe is the only enemy that can be drawn.
  ds_list_clear(LIVING_ENEMY_INSTANCES);
  ds_list_add(LIVING_ENEMY_INSTANCES, foe.id.value());
  (void)w;
  vars("tr_laser_pointer").set("chance", 1);
  // Within the second nothing; at the second, one activation; the pool decides where.
  frames(59);
  EXPECT_DOUBLE_EQ(below.x, 100);
  frames(1);
  // The draw is random, so both possible places are accepted. Each needs the two coordinates to
  // match, which rules out a partial move.
  const bool moved_to_foe = below.x == 2000 && below.y == 700;
  const bool moved_to_wielder = below.x == 0 && below.y == 0;
  EXPECT_TRUE(moved_to_foe || moved_to_wielder) << below.x << "," << below.y;
  EXPECT_EQ(entity_get_buff_stacks(below.combatant_id, "tr_laser_pointer"), Value(1));
  // A long frame runs one activation and carries the rest.
  SLOMO_SECONDS = 2.5;
  frames(1);
  // The timer stood at about 0 after the activation; 2.5 is added and one activation takes off 1,
  // so 1.5 is left for the following frames.
  EXPECT_NEAR(real(vars("tr_laser_pointer")["timer"]), 1.5, 1e-9);
  SLOMO_SECONDS = 1.0 / 60;
  // Every dude below knocked out: nothing moves.
  set_hp(below, 0);
  below.x = 321;
  // Where a dude lands depends on a draw, so five activations are forced, with the timer set to
  // its due value each time, to make a wrong move unlikely to go unseen.
  for (int i = 0; i < 5; ++i) {
    vars("tr_laser_pointer").set("timer", 1);
    frames(1);
  }
  EXPECT_DOUBLE_EQ(below.x, 321);
  // The roster card of the type below names the trinket.
  zuvov_recalculate_stats();
  const Value bonuses = struct_get(DUDE_TYPE_BONUSES, "other");
  ASSERT_TRUE(bonuses.is_array());
  EXPECT_EQ(bonuses.at(0)["id"], Value("tr_laser_pointer"));
  EXPECT_EQ(bonuses.at(0)["direction"], Value(1));
  EXPECT_FALSE(struct_get(DUDE_TYPE_BONUSES, "wielder").is_array());
}

TEST_F(LastTrinkets, GlassCannonStacksOnTheCritterAlone) {
  trinket_acquire("tr_glass_cannon", "wielder");
  gameplay_callback_emit("on_round_start");
  o_combatant& a = spawn_dude("wielder", 0, 0);
  o_combatant& b = spawn_dude("wielder", 100, 0);
  o_combatant& o = spawn_dude("other", 200, 0);
  for (int i = 0; i < 5; ++i) {
    const Value d = hit(&a, &o, 1);
    // The third hit is no crit, so five hits make four stacks.
    d.set("crit", i != 2);
    gameplay_callback_emit("on_deal_damage_wielder", d);
  }
  const Value other_crit = hit(&o, &a, 1);
  other_crit.set("crit", true);
  // The crit of another type goes out under that type's own event, which must give no stack to the
  // striker or to the wielder who was hit.
  gameplay_callback_emit("on_deal_damage_other", other_crit);
  EXPECT_EQ(entity_get_buff_stacks(a.combatant_id, "tr_glass_cannon"), Value(4));
  EXPECT_FALSE(entity_has_buff(b.combatant_id, "tr_glass_cannon"));
  EXPECT_FALSE(entity_has_buff(o.combatant_id, "tr_glass_cannon"));
}

TEST_F(LastTrinkets, BadCreditStoresHalfOfEachHitAndExpelsHalfTheStore) {
  trinket_acquire("tr_bad_credit", "wielder");
  BAD_CREDIT_DUDE_TYPE = "wielder";
  HIGHEST_BAD_CREDIT = 0;
  o_combatant& w = spawn_dude("wielder", 0, 0);
  o_combatant& o = spawn_dude("other", 300, 0);
  o_combatant& fit = spawn_enemy("foe", 100, 0);
  o_combatant& big = spawn_enemy("foe", 200, 0);
  // Only fighters of the type that wears the trinket carry a store; for the others the field stays
  // undefined.
  EXPECT_TRUE(o.bad_credit.is_undefined());
  auto& store = *engine::struct_cast<DamageOverTime>(w.bad_credit);
  // Evasion, block and toughness are set to 0 so that the 60 damage arrives whole and its halves
  // are exact.
  w.evasion_realtime = 0;
  w.block_realtime = 0;
  w.toughness_realtime = 0;
  const double full = engine::real(w.stats["hpmax"]);
  set_hp(w, full);
  take_damage(w.id.value(), fit.id.value(), 60);
  // Half of the hit is taken now and the other 30 go into the store.
  EXPECT_DOUBLE_EQ(hp(w), full - 30);
  EXPECT_DOUBLE_EQ(real(store.damage), 30);
  EXPECT_GE(real(HIGHEST_BAD_CREDIT), 30);
  // A hit on another type is not stored.
  set_hp(o, engine::real(o.stats["hpmax"]));
  o.toughness_realtime = 0;
  o.evasion_realtime = 0;
  o.block_realtime = 0;
  take_damage(o.id.value(), fit.id.value(), 60);
  EXPECT_DOUBLE_EQ(hp(o), engine::real(o.stats["hpmax"]) - 60);
  // An expel: 15 onto the enemy nearest 15 HP.
  set_hp(fit, 20);
  set_hp(big, 500);
  set(w, "bad_credit_expel_chance", 1);
  set(w, "bad_credit_timer", 0.001);
  gameplay_callback_emit("on_step_wielder", w.id.value());
  // Half of the stored 30 is expelled. The foe at 20 HP is nearer to 15 than the one at 500, so it
  // takes the hit: 20 - 15 = 5.
  EXPECT_DOUBLE_EQ(hp(fit), 5);
  EXPECT_DOUBLE_EQ(hp(big), 500);
  EXPECT_DOUBLE_EQ(real(store.damage), 15);
  EXPECT_GT(field(w, "bad_credit_timer"), Value(0.9));
  // No living enemy: no hit, the store stays.
  set_hp(fit, 0);
  set_hp(big, 0);
  set(w, "bad_credit_timer", 0.001);
  // The expel chance is still 1, so only the lack of a living target can keep the 15 in the store.
  gameplay_callback_emit("on_step_wielder", w.id.value());
  EXPECT_DOUBLE_EQ(real(store.damage), 15);
  // The store pays itself back to the wielder and those payments are never stored again.
  const double before = hp(w);
  // Calls the store directly for 300 frames, or 5 s, which is enough to pay out all of it.
  for (int i = 0; i < 60 * 5; ++i) store.update();
  EXPECT_NEAR(before - hp(w), 15, 1e-6);
  // If payments were stored by halves like other hits, the store would keep refilling and would
  // not come down to zero this way.
  EXPECT_NEAR(real(store.damage), 0, 1e-9);
}

// The store's payments are hits of the wielder on himself like any other: his vulnerability and
// toughness apply to them and they make him flash; only the Bad Credit does not store them again.
TEST_F(LastTrinkets, BadCreditPaymentsTakeTheWieldersModifiersButAreNotStoredAgain) {
  trinket_acquire("tr_bad_credit", "wielder");
  BAD_CREDIT_DUDE_TYPE = "wielder";
  // Flashes depend on this switch, and the test expects one at the end.
  COMBATANT_FLASHES_ENABLED = true;
  o_combatant& w = spawn_dude("wielder", 0, 0);
  auto& store = *engine::struct_cast<DamageOverTime>(w.bad_credit);
  w.vulnerability_realtime = 0.5;
  w.toughness_realtime = 0.2;
  const double full = real(w.stats["hpmax"]);
  set_hp(w, full - 10);  // wounded, so that nothing of a payment is lost to the cap
  store.change(40);      // eight payments of 5
  w.flash = 0;
  w.shake = 0;
  // Stops at the first payment, which shows as a change in HP; the 30 frames are only an upper
  // bound, so a store that never pays fails below and does not hang the test.
  for (int i = 0; i < 30 && hp(w) == full - 10; ++i) store.update();
  // The payment of 5 is raised by the vulnerability and lowered by the toughness: 5 x 1.5 x 0.8 =
  // 6 HP lost.
  EXPECT_NEAR(hp(w), full - 10 - 5 * 1.5 * 0.8, 1e-9);
  // The store goes down by the plain 5 and not by the 6 that the wielder loses. Had half of the
  // payment been stored again, it would stand above 35.
  EXPECT_NEAR(real(store.damage), 35, 1e-9);
  EXPECT_DOUBLE_EQ(w.flash, 1);
  EXPECT_DOUBLE_EQ(w.shake, 3);
}

}  // namespace
}  // namespace skirmada::testing
