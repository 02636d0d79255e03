// The druid dude and his seven relics, from the real start-up: the type's record and Bear Form,
// the direct-hit counter and the bear buff (its stats with and without Bear Grill and Bear
// Back), Bear Hug's roar within 600, Bear Back's temporary health, Bear Arms' stacks, Bear
// Mace's strike by the target's missing health, Bear Knuckle's crit chance and counterattack,
// and Bear Down's save from a fatal hit with its cooldown and its dash; then a seeded battle in
// which the druid shapeshifts on his own.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/buffs.h"
#include "src/combat/combat_event_records.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/damage.h"
#include "src/combat/o_combatant.h"
#include "src/combat/temporary_hp.h"
#include "src/items/relics.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/zuvov/druid.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/synergy.h"
#include "src/zuvov/zuvov_recalculate_stats.h"
#include "tests/items/small_battle.h"

using namespace engine;
using namespace skirmada;

namespace {

// Puts a druid into a small battle and checks his shapeshift and relics, mostly by driving them
// directly instead of waiting for combat. A test builds the battle first, then looks the druid up
// among the fielded dudes. Relic effects are taken out of the relic's record as callable values
// and fed a hand-filled DamageInfo or an instance id. Results are read from three places:
// variables on the druid's instance, such as the hit counter and the charging flag; buffs keyed by
// combatant_id; and hit points before and after. Tests that loop over several battles fetch their
// combatant pointers again for each one.
class DruidBattle : public skirmada::testing::SmallBattle {
 protected:
  // The druid comes on top of the requested dudes: with_druid(3, ...) fields him and three others.
  // The tuning callback runs inside the battle's setup, after he is generated.
  static void with_druid(int dudes, std::initializer_list<const char*> relics,
                         const std::function<void()>& tuning = {}) {
    battle(dudes, 3, relics, [&] {
      dude_generate("druid");
      if (tuning) tuning();
    });
  }
  // Gives the first fielded dude of type druid, or nullptr when there is none, so callers assert
  // on the result before they use it.
  static o_combatant* druid() {
    for (o_combatant* f : dudes()) {
      if (f->type == Value("druid")) return f;
    }
    return nullptr;
  }
  // One direct hit of the druid on the first enemy, too small to matter.
  static void direct_hit(o_combatant& d, bool direct = true) {
    deal_damage(enemies().front()->id.value(), d.id.value(), 0.001, -1, "", "test_poke", direct);
  }
  static Value bear_stats(const o_combatant& d) {
    return variable_instance_get(d.id.value(), "bear_buff")["stats"];
  }
  static double counter(const o_combatant& d) {
    return real(variable_instance_get(d.id.value(), "druid_direct_hits"));
  }
  // Looks up one effect function by relic id and event name. Calling it directly runs that relic's
  // reaction alone, with exactly the input the test chose.
  static Value hook(const char* relic, const char* name) {
    return relic_get(relic)["effects"][name];
  }
};

TEST_F(DruidBattle, TheTypeIsRegisteredWithBearForm) {
  with_druid(1, {});
  const Value type = dude_type_get("druid");
  ASSERT_TRUE(type.is_struct_value());
  EXPECT_EQ(type["color"], Value(1084902));
  EXPECT_EQ(stat_template_get("druid")["stats"]["size"], Value(2.0));
  EXPECT_EQ(dude_synergy_get_name("druid"), "Bear Form");
  // These synergy values come back in the other tests: num_hits as druid_direct_hits_max, and
  // cleave, damage and duration in the bear_buff struct. A change of balance here has to be
  // carried over there.
  EXPECT_EQ(dude_synergy_get_variable_value("druid", "num_hits"), Value(10));
  EXPECT_EQ(dude_synergy_get_variable_value("druid", "cleave"), Value(2.0));
  EXPECT_EQ(dude_synergy_get_variable_value("druid", "damage"), Value(0.3));
  EXPECT_EQ(dude_synergy_get_variable_value("druid", "duration"), Value(3.0));
  const Value roles = type["roles"];
  ASSERT_EQ(array_length(roles), 2);
  EXPECT_EQ(roles[0], Value("single_target"));
  EXPECT_EQ(roles[1], Value("aoe"));
}

TEST_F(DruidBattle, TheTenthDirectHitShapeshiftsAndBearHitsAreNotCounted) {
  with_druid(1, {});
  o_combatant* d = druid();
  ASSERT_NE(d, nullptr);
  // Sets a known starting count, so that the nine direct hits below give exactly 9 whatever
  // start-up left in the counter. The tenth then resets it to 0 and applies b_bear.
  variable_instance_set(d->id.value(), "druid_direct_hits", 0);
  EXPECT_EQ(variable_instance_get(d->id.value(), "druid_direct_hits_max"), Value(10));
  for (int i = 0; i < 9; ++i) direct_hit(*d);
  direct_hit(*d, false);  // not direct: not counted
  EXPECT_EQ(counter(*d), 9);
  EXPECT_FALSE(entity_has_buff(d->combatant_id, "b_bear"));
  direct_hit(*d);
  EXPECT_EQ(counter(*d), 0);
  ASSERT_TRUE(entity_has_buff(d->combatant_id, "b_bear"));
  EXPECT_EQ(entity_get_buff_stacks(d->combatant_id, "b_bear"), Value(1));
  // Hits dealt while b_bear is active must leave the counter at 0. If they counted, it would read
  // 4 here.
  for (int i = 0; i < 4; ++i) direct_hit(*d);
  EXPECT_EQ(counter(*d), 0);
  // The bear lasts its three seconds, then counting starts again from 0.
  EXPECT_TRUE(game_run_until([&] { return !entity_has_buff(d->combatant_id, "b_bear"); }, 400));
  EXPECT_GE(MATCH_TIMER_SLOMO.number(), 2.9);
  // Frames have run since the last check and the druid may have attacked by himself, so the
  // counter is set again before the single hit is measured.
  variable_instance_set(d->id.value(), "druid_direct_hits", 0);
  direct_hit(*d);
  EXPECT_EQ(counter(*d), 1);
}

// One relic combination and the buff stats it must give. A field left undefined means that the
// buff must not define that stat at all, which is different from a stat of 0.
struct BearBuffCase {
  std::vector<const char*> relics;
  double damage;
  Value lifesteal, crit_chance, toughness;
};

TEST_F(DruidBattle, TheBearBuffStatsFollowBearGrillAndBearBack) {
  const std::vector<BearBuffCase> cases = {
      {{}, 0.3, undefined, undefined, undefined},
      {{"r_bear_grill"}, 0.5, 0.1, 0.1, undefined},
      {{"r_bear_back"}, 0.3, undefined, undefined, 0.2},
      {{"r_bear_grill", "r_bear_back"}, 0.5, 0.1, 0.1, 0.2},
  };
  for (const BearBuffCase& c : cases) {
    SCOPED_TRACE(c.relics.size());
    // Calls battle() itself because with_druid takes an initializer_list, which can't be made from
    // the vector in the case. The relics are acquired in the setup callback instead.
    battle(1, 2, {}, [&] {
      dude_generate("druid");
      for (const char* r : c.relics) relic_acquire(r);
    });
    o_combatant* d = druid();
    ASSERT_NE(d, nullptr);
    const Value buff = variable_instance_get(d->id.value(), "bear_buff");
    EXPECT_EQ(buff["id"], Value("b_bear"));
    EXPECT_EQ(buff["stack_max"], Value(1));
    EXPECT_EQ(buff["duration"], Value(3.0));
    EXPECT_EQ(buff["name"], Value("Bear Form"));
    const Value stats = buff["stats"];
    EXPECT_EQ(stats["cleave"], Value(2.0));
    EXPECT_NEAR(stats["damage"].number(), c.damage, 1e-9);
    EXPECT_EQ(stats["visual_scale_modifier"], Value(0.45));
    EXPECT_EQ(stats["lifesteal"], c.lifesteal);
    EXPECT_EQ(stats["crit_chance"], c.crit_chance);
    EXPECT_EQ(stats["toughness"], c.toughness);
    // The framework tears the fixture down once, after the test body, so each battle but the last
    // is cleaned up here. The address comparison works because c is a reference into cases; with a
    // copy it would never match, and the last battle would be torn down twice.
    if (&c != &cases.back()) TearDown();
  }
}

TEST_F(DruidBattle, BearHugRoarsWithinSixHundredAndBearBackShields) {
  with_druid(3, {"r_bear_hug", "r_bear_back"});
  o_combatant* d = druid();
  ASSERT_NE(d, nullptr);
  std::vector<o_combatant*> others;
  for (o_combatant* f : dudes()) {
    if (f != d) others.push_back(f);
  }
  ASSERT_EQ(others.size(), 3u);
  // The three others probe the roar's edges: 599.9 away is inside, 600 is outside because the
  // radius is exclusive, and the third stands only 10 away but has no health, so it is his health
  // and not the distance that excludes him.
  others[0]->x = d->x + 599.9;
  others[0]->y = d->y;
  others[1]->x = d->x;
  others[1]->y = d->y + 600;  // exactly 600: outside
  others[2]->x = d->x + 10;
  others[2]->y = d->y;
  combatant_hp_set(others[2]->combatant_struct, 0);
  // druid_enter_bear_form takes no argument and works on the current instance, so it has to be
  // called inside with() on the druid's id.
  with(d->id.value(), [] { druid_enter_bear_form(); });
  EXPECT_TRUE(entity_has_buff(d->combatant_id, "b_bear"));
  EXPECT_TRUE(entity_has_buff(d->combatant_id, "r_bear_hug"));
  EXPECT_TRUE(entity_has_buff(others[0]->combatant_id, "r_bear_hug"));
  EXPECT_FALSE(entity_has_buff(others[1]->combatant_id, "r_bear_hug"));
  EXPECT_FALSE(entity_has_buff(others[2]->combatant_id, "r_bear_hug"));
  const Value hug = relic_get_variables("r_bear_hug")["buff_struct"];
  EXPECT_EQ(hug["duration"], Value(3.0));
  EXPECT_EQ(hug["stats"]["damage"], Value(0.2));
  EXPECT_EQ(hug["stats"]["toughness"], Value(0.1));
  EXPECT_NEAR(combatant_get_temp_hp_value(d->combatant_id), 0.3 * hpmax(*d), 1e-6);
}

TEST_F(DruidBattle, BearArmsStacksOnlyForCritsInBearForm) {
  with_druid(1, {"r_bear_arms"});
  o_combatant* d = druid();
  ASSERT_NE(d, nullptr);
  const Value arms = hook("r_bear_arms", "on_deal_damage_druid");
  // Fills in a DamageInfo and hands it to the relic's hook without going through deal_damage.
  // Inside this test the name hit means this lambda, not the hit(*d, 2) that the Bear Down tests
  // call.
  auto hit = [&](bool crit, bool direct) {
    const Value info = struct_new<DamageInfo>();
    struct_set(info, "source", d->id.value());
    struct_set(info, "target", enemies().front()->id.value());
    struct_set(info, "crit", crit);
    struct_set(info, "direct_attack", direct);
    arms(info);
  };
  hit(true, true);  // Dude Form: nothing
  EXPECT_FALSE(entity_has_buff(d->combatant_id, "r_bear_arms"));
  with(d->id.value(), [] { druid_enter_bear_form(); });
  hit(false, true);
  hit(true, false);
  EXPECT_FALSE(entity_has_buff(d->combatant_id, "r_bear_arms"));
  // Twelve qualifying hits must give twelve stacks. The definition checked below has stack_max 0
  // and duration 0, so here 0 means no cap and no expiry, not zero stacks or instant removal.
  for (int i = 0; i < 12; ++i) hit(true, true);
  EXPECT_EQ(entity_get_buff_stacks(d->combatant_id, "r_bear_arms"), Value(12));
  const Value def = relic_get_variables("r_bear_arms")["buff_struct"];
  EXPECT_EQ(def["stack_max"], Value(0));
  EXPECT_EQ(def["duration"], Value(0));
  EXPECT_EQ(def["stats"]["visual_scale_modifier"], Value(0.003));
  // The stacks outlast the bear.
  EXPECT_TRUE(game_run_until([&] { return !entity_has_buff(d->combatant_id, "b_bear"); }, 400));
  // At least 12 and not exactly 12, because the druid may land critical hits of his own in Bear
  // Form while the battle runs.
  EXPECT_GE(entity_get_buff_stacks(d->combatant_id, "r_bear_arms").number(), 12);
}

struct MaceCase {
  const char* name;
  double target_fraction;
  bool killing_blow;
  bool direct;
  // When false, scoreboard_source_info is left as the new DamageInfo has it, so the hit isn't
  // marked as attack damage and the mace must stay quiet.
  bool from_attack;
  double expected_share;  // of the druid's attack damage
};

// The chance is tuned to 1 so that the strike doesn't depend on a roll. With a quarter of its
// health left the target misses 0.75, so it loses 0.75 of the druid's damage_realtime; at full
// health it misses nothing and loses nothing.
TEST_F(DruidBattle, BearMaceStrikesByTheTargetsMissingHealth) {
  with_druid(1, {"r_bear_mace"}, [] { skirmada::testing::tune("r_bear_mace", "chance", 1); });
  o_combatant* d = druid();
  ASSERT_NE(d, nullptr);
  o_combatant& e = *enemies().front();
  // Both the druid's crit chance and the target's crittable value are zeroed, since a critical
  // strike would change the measured loss. The other tests that measure exact damage do the same.
  d->crit_chance_realtime = 0;
  e.crittable_realtime = 0;
  const Value mace = hook("r_bear_mace", "on_deal_damage_druid");
  const std::vector<MaceCase> cases = {
      {"quarter left", 0.25, false, true, true, 0.75}, {"full health", 1.0, false, true, true, 0},
      {"killing blow", 0.25, true, true, true, 0},     {"not direct", 0.25, false, false, true, 0},
      {"relic damage", 0.25, false, true, false, 0},
  };
  for (const MaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Health is set anew for each case, and before is read afterwards, so neither the previous
    // strike nor this change counts towards the measured loss.
    set_fraction(e, c.target_fraction);
    const double before = e.record_hp();
    const Value info = struct_new<DamageInfo>();
    struct_set(info, "source", d->id.value());
    struct_set(info, "target", e.id.value());
    struct_set(info, "direct_attack", c.direct);
    struct_set(info, "killing_blow", c.killing_blow);
    if (c.from_attack) struct_set(info, "scoreboard_source_info", ATTACK_DAMAGE_SCOREBOARD_SOURCE);
    mace(info);
    EXPECT_NEAR(before - e.record_hp(), c.expected_share * d->damage_realtime,
                1e-6 + 0.001 * d->damage_realtime);
  }
}

TEST_F(DruidBattle, BearKnuckleRaisesCritChanceAndCountersEnemiesWithDps) {
  with_druid(2, {"r_bear_knuckle"}, [] { skirmada::testing::tune("r_bear_knuckle", "chance", 1); });
  const double with_relic = stat_template_get("druid")["stats"]["crit_chance"].number();
  relics_clear();
  // The stat template holds values worked out with the relics owned at the time, so clearing them
  // shows only after a recalculation. With the relic the chance is 1 - 0.95 * 0.9 = 0.145, not the
  // plain sum 0.15.
  zuvov_recalculate_stats();
  const double without = stat_template_get("druid")["stats"]["crit_chance"].number();
  // Crit chance changes diminish: 1 - (1 - 0.05)(1 - 0.1).
  EXPECT_NEAR(without, 0.05, 1e-9);
  EXPECT_NEAR(with_relic, 0.145, 1e-9);
  relic_acquire("r_bear_knuckle");
  // The relic was cleared and acquired again, so its chance is set to 1 once more to make the
  // counterattack certain.
  skirmada::testing::tune("r_bear_knuckle", "chance", 1);
  o_combatant* d = druid();
  ASSERT_NE(d, nullptr);
  o_combatant& e = *enemies().front();
  // Takes whichever end of the list isn't the druid. This needs at least one other dude on the
  // team, and the battle has two.
  o_combatant* friendly = dudes().front() == d ? dudes().back() : dudes().front();
  d->crit_chance_realtime = 0;
  e.crittable_realtime = 0;
  const Value knuckle = hook("r_bear_knuckle", "on_take_damage_druid");
  auto taken_from = [&](o_combatant& source) {
    const Value info = struct_new<DamageInfo>();
    struct_set(info, "source", source.id.value());
    struct_set(info, "target", d->id.value());
    knuckle(info);
  };
  const double before = e.record_hp();
  taken_from(e);
  // The counterattack is worth 2.0 times his dps_realtime, the relic's damage variable. The same
  // hook with a dude of his own team as the source must cost that dude nothing.
  EXPECT_NEAR(before - e.record_hp(), 2.0 * d->dps_realtime, 1e-6 + 0.001 * d->dps_realtime);
  const double friend_before = friendly->record_hp();
  taken_from(*friendly);
  EXPECT_EQ(friendly->record_hp(), friend_before);
}

// The gap is the match time between two hits that would each kill him. With a cooldown of 10, a
// gap of 5 leaves the second one fatal, while a gap of exactly 10 already saves him.
struct BearDownCase {
  double gap;
  bool second_saved;
};

TEST_F(DruidBattle, BearDownSavesOncePerCooldownAndDashes) {
  const std::vector<BearDownCase> cases = {{5, false}, {10, true}};
  for (const BearDownCase& c : cases) {
    SCOPED_TRACE(c.gap);
    with_druid(1, {"r_bear_down"});
    o_combatant* d = druid();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(variable_instance_get(d->id.value(), "bear_down_cooldown"), Value(10.0));
    // The starting timestamp lies far enough in the past that the first save is ready at once:
    // even at match time 0, 1000 have passed against a cooldown of 10.
    EXPECT_EQ(variable_instance_get(d->id.value(), "bear_down_timestamp"), Value(-1000));
    const double t0 = MATCH_TIMER_SLOMO.number();
    hit(*d, 2);
    EXPECT_NEAR(d->record_hp(), hpmax(*d), 1e-6);
    EXPECT_TRUE(d->alive);
    EXPECT_TRUE(entity_has_buff(d->combatant_id, "b_bear"));
    EXPECT_EQ(variable_instance_get(d->id.value(), "bear_down_charging"), Value(true));
    EXPECT_TRUE(instance_exists(d->dash_target));
    EXPECT_EQ(skirmada::testing::flashes("r_bear_down"), 1);
    // Moves the match timer by assignment instead of running frames, so nothing else in the battle
    // can change the druid between the two hits.
    MATCH_TIMER_SLOMO = t0 + c.gap;
    hit(*d, 2);
    EXPECT_EQ(d->record_hp() > 1e-5, c.second_saved);
    if (&c != &cases.back()) TearDown();
  }
}

TEST_F(DruidBattle, ABearDownChargeHitsEachEnemyOnceWithHalfHisDps) {
  with_druid(1, {"r_bear_down"});
  o_combatant* d = druid();
  ASSERT_NE(d, nullptr);
  o_combatant& e = *enemies().front();
  d->crit_chance_realtime = 0;
  e.crittable_realtime = 0;
  const Value id = d->id.value();
  // Puts the druid in mid-charge by hand: the flag, a target to dash at, and the first enemy
  // standing on his position. No frames run, so the step calls below are the only steps of the
  // charge.
  variable_instance_set(id, "bear_down_charging", true);
  d->dash_target = enemies().back()->id.value();
  e.x = d->x;
  e.y = d->y;
  const Value step = hook("r_bear_down", "on_step_druid");
  const double before = e.record_hp();
  step(id);
  step(id);
  EXPECT_NEAR(before - e.record_hp(), 0.5 * d->dps_realtime, 1e-6 + 0.001 * d->dps_realtime);
  // Ending the dash clears the flag and also forgets which enemies were struck. That is why the
  // next charge hurts the same enemy again and the total loss grows from 0.5 to 1.0 of his
  // dps_realtime, with the tolerance doubled to match.
  hook("r_bear_down", "on_dash_end_druid")(id);
  EXPECT_EQ(variable_instance_get(id, "bear_down_charging"), Value(false));
  variable_instance_set(id, "bear_down_charging", true);
  step(id);
  EXPECT_NEAR(before - e.record_hp(), 1.0 * d->dps_realtime, 1e-6 + 0.002 * d->dps_realtime);
}

// A charge whose target dies before the druid reaches it stops without the dash's end event; the
// charge is over all the same, so the next save's charge strikes the enemies of the last one.
TEST_F(DruidBattle, ABearDownChargeThatLosesItsTargetIsOverForTheNextOne) {
  with_druid(1, {"r_bear_down"});
  o_combatant* d = druid();
  ASSERT_NE(d, nullptr);
  const Value id = d->id.value();
  d->crit_chance_realtime = 0;
  const Value step = hook("r_bear_down", "on_step_druid");
  const double t0 = MATCH_TIMER_SLOMO.number();
  hit(*d, 2);
  ASSERT_EQ(variable_instance_get(id, "bear_down_charging"), Value(true));
  o_combatant* far = combatant_instance(d->dash_target);
  ASSERT_NE(far, nullptr);
  o_combatant* near = nullptr;
  for (o_combatant* e : enemies()) {
    if (e != far) near = e;
  }
  ASSERT_NE(near, nullptr);
  near->crittable_realtime = 0;
  near->x = d->x;
  near->y = d->y;
  const double fresh = near->record_hp();
  step(id);
  const double first = fresh - near->record_hp();
  // The first charge must really have struck this enemy. Otherwise the strike at the end would
  // prove nothing about the record of struck enemies being cleared.
  ASSERT_GT(first, 0);
  // The target falls to someone else mid-dash.
  combatant_hp_set(far->combatant_struct, 0);
  ASSERT_TRUE(game_run_until([&] { return !instance_exists(d->dash_target); }, 60));
  // Gives the druid's own steps time to notice that the target is gone and drop the charging flag,
  // since no dash end hook is called by the test.
  game_frames(2);
  EXPECT_EQ(variable_instance_get(id, "bear_down_charging"), Value(false));
  MATCH_TIMER_SLOMO = t0 + 10;
  hit(*d, 2);
  ASSERT_EQ(variable_instance_get(id, "bear_down_charging"), Value(true));
  ASSERT_TRUE(instance_exists(d->dash_target));
  // The battle has run since the first charge and the enemy may have moved or lost health, so it
  // is placed on the druid again and its hit points are read afresh.
  near->x = d->x;
  near->y = d->y;
  const double before = near->record_hp();
  step(id);
  EXPECT_NEAR(before - near->record_hp(), 0.5 * d->dps_realtime, 1e-6 + 0.001 * d->dps_realtime);
}

TEST_F(DruidBattle, TheRelicsRegisterInOrderWithTheirTexts) {
  with_druid(1, {});
  std::vector<std::string> all;
  for (const Value& id : array_items(RELIC_IDS)) all.push_back(engine::string(id));
  const std::vector<std::string> order = {"r_bear_grill",   "r_bear_arms", "r_bear_mace",
                                          "r_bear_knuckle", "r_bear_hug",  "r_bear_back",
                                          "r_bear_down"};
  auto first = std::find(all.begin(), all.end(), order.front());
  ASSERT_NE(first, all.end());
  // Guards the range first to first + 7 below, which would otherwise run past the end. Other
  // relics may stand before or after these seven, but not between them.
  ASSERT_GE(all.end() - first, 7);
  EXPECT_EQ(std::vector<std::string>(first, first + 7), order);
  for (const std::string& id : order) {
    EXPECT_EQ(relic_get(id)["requirements"]["dude_types"], Value("druid")) << id;
  }
  EXPECT_EQ(relic_get_name("r_bear_down"), "Bear Down");
  const std::string down = loctext("relic_r_bear_down_desc");
  // Looks for the placeholder itself, so the description must take the cooldown from the relic's
  // variables and not have a number written into it.
  EXPECT_NE(down.find("{variables|cooldown} second"), std::string::npos) << down;
  EXPECT_EQ(relic_get_variables("r_bear_knuckle")["damage"], Value(2.0));
}

TEST_F(DruidBattle, InASeededBattleTheDruidBecomesABear) {
  with_druid(2, {"r_bear_arms"});
  o_combatant* d = druid();
  ASSERT_NE(d, nullptr);
  // The id is copied out so that the condition doesn't read through d while the battle runs, for
  // up to 60 * 30 = 1800 frames.
  const Value cid = d->combatant_id;
  EXPECT_TRUE(game_run_until([&] { return entity_has_buff(cid, "b_bear"); }, 60 * 30));
}

}  // namespace
