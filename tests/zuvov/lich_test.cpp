// The Lich Dude: his type, texts, sources and Revenant buff; the thrall type from the roster
// order; the Revenant refresh of his set-up with and without the Scythe; the choice of the thrall
// that stores a hit, its cap and room, the Unholy Grail's smaller share; the expulsion with its
// overkill, the restore of a killed thrall and an invulnerable thrall's lost store; the Marrow
// Leech siphon; the Soul Chain's extra stacks and the Spirit Bomb.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard_source_info.h"
#include "src/combat/buffs.h"
#include "src/combat/damage.h"
#include "src/combat/damage_interceptors.h"
#include "src/meta/achievements.h"
#include "src/text/loctext.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_bonuses.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/dude_type_registry.h"
#include "src/zuvov/lich.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/roster_order.h"
#include "src/zuvov/synergy.h"
#include "src/zuvov/undead_battle.h"
#include "tests/zuvov/undead_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

// Checks the lich's damage transfer on small hand-built fights: the fixture makes the fighters,
// the tests write hit points and stored damage directly, and the game's free functions are then
// called on them. ROSTER_ORDER decides which type serves as thralls, while LICH_TRANSFER_TARGET
// and LICH_TRANSFER_DUDE_IDS say who may store a hit. A test of the interception therefore has to
// fill those transfer globals first, but an expulsion test sets only the roster order and calls
// lich_damage_deliver. REVENANT_BUFF, HIGHEST_REVENANT and the scoreboard are globals too, so what
// one step leaves in them is seen by the next unless it is reset.
class Lich : public skirmada::testing::UndeadTest {
 protected:
  void SetUp() override {
    UndeadTest::SetUp();
    // The relics get fixed variables here so that the expected numbers below can be worked out by
    // hand. Ownership is separate: a test that wants an effect still calls own_relic.
    skirmada::testing::action_starter_relic(
        "r_scythe", {{"hpmax", 0.3}, {"damage", 0.05}, {"crit_chance", 0.01}});
    skirmada::testing::action_starter_relic("r_marrow_leech",
                                            {{"num_enemies", 5}, {"duration", 5}});
    skirmada::testing::action_starter_relic("r_soul_chain", {{"chance", 0.3}});
    skirmada::testing::action_starter_relic("r_spirit_bomb", {{"damage", 3}});
    skirmada::testing::action_starter_relic("r_bag_of_bones",
                                            {{"chance", 0.5}, {"skele_chance", 0.2}});
    skirmada::testing::action_starter_relic("r_unholy_grail", {{"damage", 0.3}});
    // A maximum of 100 makes the sums simple: a thrall's store is full at 200, twice its maximum,
    // and a restore to half leaves 50 hit points.
    sized_type("thrall_test", 100);
    sized_type("grail_test", 100);
    // A global that keeps its highest value would carry over from an earlier test, and the
    // expulsion test expects exactly 1.
    HIGHEST_REVENANT = 0;
  }
  // The battle start's lich steps for the roster order given.
  static void start(std::initializer_list<const char*> order) {
    // Call this after the fighters have been created, because the ids of the thrall type are
    // copied at this moment. The roster order must be in place before the two lookups below, which
    // depend on it.
    std::vector<Value> ids;
    for (const char* t : order) ids.emplace_back(t);
    ROSTER_ORDER = array_from(ids);
    // Cleared first, so that without the relic no type from an earlier call keeps the Grail's
    // share.
    UNHOLY_GRAIL_DUDE_TYPE = undefined;
    if (relic_owned("r_unholy_grail")) UNHOLY_GRAIL_DUDE_TYPE = roster_get_prior_dude_type("lich");
    LICH_TRANSFER_TARGET = lich_get_thrall_target();
    // Without a type after the lich the list stays empty, and no dude can be picked to store a
    // hit.
    LICH_TRANSFER_DUDE_IDS = array_create(0);
    if (!LICH_TRANSFER_TARGET.is_undefined()) {
      LICH_TRANSFER_DUDE_IDS = array_copy_values(dude_type_get_dude_ids(LICH_TRANSFER_TARGET));
    }
  }
  // Builds a new array from the items, so the transfer list and the type's own list of ids do not
  // share storage.
  static Value array_copy_values(const Value& a) {
    return array_from(std::vector<Value>(array_items(a)));
  }
  // Writes the store straight into the field, past the interceptor and its limits, so a case can
  // begin with a full store or one larger than the hit points. The cast to a reference throws if
  // the fighter is not a dude.
  static o_dude& thrall(double hp, double stored, double x = 300) {
    o_combatant& f = fighter("thrall_test", x);
    set_hp(f, hp);
    auto& d = dynamic_cast<o_dude&>(f);
    d.lich_damage = stored;
    return d;
  }
  static double stored(const o_combatant& f) {
    return real(dynamic_cast<const o_dude&>(f).lich_damage);
  }
  // A hit on the fighter through the interceptor alone: the amount it takes itself.
  static double intercept(o_combatant& f, double amount) {
    // The interceptor runs with the fighter as the current instance and only returns the amount
    // left for him; no hit points are taken here. For a hit of 10 with room in a thrall, the lich
    // gets 3 back.
    double left = 0;
    with(f.id.value(), [&] { left = lich_intercept_damage(f, amount); });
    return left;
  }
  static void own_relic(const char* id) { RELICS_OWNED.set(id, true); }
  // Reads the live buff, so the result reflects the latest refresh by a lich's set-up.
  static double revenant_stat(const char* stat) { return real(REVENANT_BUFF["stats"][stat]); }
};

TEST_F(Lich, TheTypeItsTextsSourcesAndRevenantBuff) {
  const Value type = dude_type_get("lich");
  ASSERT_TRUE(type.is_struct_value());
  EXPECT_EQ(dude_type_get_name("lich"), "Lich Dude");
  EXPECT_EQ(type["color"], Value(13953416));
  EXPECT_EQ(type["tags"].at(0), Value("undead"));
  EXPECT_EQ(type["best_run_required"], Value(100));
  EXPECT_EQ(type["positional"], Value(true));
  EXPECT_EQ(dude_synergy_get_name("lich"), "Enthrall");
  const std::string text = dude_synergy_get_description("lich");
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix check.
  EXPECT_EQ(text.rfind("[c:fbd285]70%[/c] of his incoming damage gets [c:75AEA5]Stored[/c]", 0), 0u)
      << text;
  EXPECT_NE(text.find("Every [c:fbd285]3[/c] seconds"), std::string::npos) << text;
  EXPECT_NE(text.find("[c:fbd285]50%[/c] [c:75AEA5]HP[/c]"), std::string::npos) << text;
  EXPECT_EQ(loctext("lich_dude_enthralled"), "Enthralled");
  EXPECT_EQ(loctext("lich_dude_enthrall_overkill"), "Enthrall Overkill");
  EXPECT_EQ(loctext("lich_bag_of_bones_revive"), "Zarav revived: {number}");
  EXPECT_EQ(THRALL_SCOREBOARD_SOURCE["id"], Value("thrall"));
  EXPECT_EQ(THRALL_SCOREBOARD_SOURCE["name"], Value(dude_synergy_get_name_tag("lich")));
  EXPECT_EQ(THRALL_OVERKILL_SCOREBOARD_SOURCE["id"], Value("thrall_overkill"));
  EXPECT_EQ(THRALL_OVERKILL_SCOREBOARD_SOURCE["name"], Value("lich_dude_enthrall_overkill"));
  EXPECT_EQ(REVENANT_BUFF["id"], Value("b_revenant"));
  EXPECT_EQ(REVENANT_BUFF["duration"], Value(0));
  EXPECT_EQ(REVENANT_BUFF["stack_max"], Value(0));
  EXPECT_EQ(REVENANT_BUFF["color"], Value(16776960));
  EXPECT_EQ(REVENANT_BUFF["dude_synergy"], Value("lich"));
  // These are the base stats, without the Scythe; the refresh test further down returns to the
  // same 0.1 damage once the relic is gone.
  EXPECT_DOUBLE_EQ(revenant_stat("damage"), 0.1);
  EXPECT_DOUBLE_EQ(revenant_stat("cleave"), 0.1);
  EXPECT_DOUBLE_EQ(revenant_stat("visual_scale_modifier"), 0.06);
}

TEST_F(Lich, TheThrallTypeIsTheOneRightAfterHimInTheRosterOrder) {
  struct Case {
    std::vector<const char*> order;
    const char* thrall;  // nullptr: none
  };
  // Only the direct neighbour after the lich counts. With him last, alone or absent from the order
  // there is no such neighbour, and the answer is undefined rather than the type before him.
  const std::vector<Case> cases = {{{"lich", "basic"}, "basic"},
                                   {{"basic", "lich", "zombie"}, "zombie"},
                                   {{"basic", "lich"}, nullptr},
                                   {{"lich"}, nullptr},
                                   {{"basic", "zombie"}, nullptr}};
  for (const Case& c : cases) {
    std::vector<Value> ids;
    for (const char* t : c.order) ids.emplace_back(t);
    ROSTER_ORDER = array_from(ids);
    const Value got = lich_get_thrall_target();
    if (c.thrall) {
      EXPECT_EQ(got, Value(c.thrall)) << c.order.size();
    } else {
      EXPECT_TRUE(got.is_undefined()) << c.order.size();
    }
  }
}

TEST_F(Lich, TheStatPushMarksOnlyTheCurrentThrallTypeEnthralled) {
  // The push is a callable held by the type's first synergy, so the test can run it alone without
  // recalculating all stats.
  const Value push = dude_type_get("lich")["synergies"].at(0)["stat_push"];
  ASSERT_FALSE(push.is_undefined());
  // A type without any bonus has no array in the struct, which counts as not enthralled. Otherwise
  // the entries are searched for the translated label.
  const auto enthralled = [](const char* type) {
    const Value list = DUDE_TYPE_BONUSES[type];
    if (!list.is_array()) return false;
    for (const Value& b : array_items(list)) {
      if (b["text"] == Value("Enthralled")) return true;
    }
    return false;
  };
  ROSTER_ORDER = array_of({Value("lich"), Value("zombie"), Value("basic")});
  dude_bonuses_clear();
  push();
  EXPECT_TRUE(enthralled("zombie"));
  EXPECT_FALSE(enthralled("basic"));
  ROSTER_ORDER = array_of({Value("zombie"), Value("lich"), Value("basic")});
  // The bonuses have to be emptied before each push: the zombie's entry from the previous order
  // would otherwise still be there and the check that he is no longer enthralled would fail.
  dude_bonuses_clear();
  push();
  EXPECT_FALSE(enthralled("zombie"));
  EXPECT_TRUE(enthralled("basic"));
  ROSTER_ORDER = array_of({Value("basic"), Value("lich")});
  dude_bonuses_clear();
  push();
  EXPECT_FALSE(enthralled("basic"));
}

TEST_F(Lich, SetUpRefreshesTheRevenantOnceWhateverTheNumberOfLiches) {
  o_combatant& a = fighter("lich");
  o_combatant& b = fighter("lich", 200);
  own_relic("r_scythe");
  // Both liches run their set-up with the Scythe owned. The refresh starts from the base each
  // time, so damage is 0.1 + 0.05 = 0.15; adding on top of the earlier result would give 0.2.
  for (o_combatant* f : {&a, &b}) with(f->id.value(), [&] { f->setup(); });
  EXPECT_NEAR(revenant_stat("damage"), 0.15, 1e-9);
  EXPECT_NEAR(revenant_stat("crit_chance"), 0.01, 1e-9);
  // Dropping the relics and setting up one lich again must take the Scythe's part back out. The
  // critical chance then reads 0, not undefined.
  RELICS_OWNED = struct_create();
  with(a.id.value(), [&] { a.setup(); });
  EXPECT_NEAR(revenant_stat("damage"), 0.1, 1e-9);
  EXPECT_EQ(REVENANT_BUFF["stats"]["crit_chance"], Value(0));
}

TEST_F(Lich, AHitIsStoredInTheThrallTheNextExpulsionComesClosestToKilling) {
  struct Case {
    const char* name;
    double hp1, stored1, hp2, stored2;
    double hit, lich_takes;
    double after1, after2;
  };
  // A thrall's score is its hit points less its store while that is positive, and the lowest score
  // with room wins. Of a hit of 10, 7 are stored and 3 stay with the lich. The cap is 200: in the
  // fifth case 70 of the 100 should be stored, but the first thrall has room for 10 only, so the
  // lich takes 90.
  const std::vector<Case> cases = {
      {"the lower score 20 beats 100", 50, 30, 100, 0, 10, 3, 37, 0},
      {"stored beyond HP scores 1200", 50, 60, 100, 0, 10, 3, 60, 7},
      {"a full thrall is passed over", 50, 200, 100, 0, 10, 3, 200, 7},
      {"no room anywhere: the lich takes all", 50, 200, 100, 200, 10, 10, 200, 200},
      {"cut to the room left", 100, 190, 100, 200, 100, 90, 200, 200},
      {"ties keep the earlier", 80, 0, 80, 0, 10, 3, 7, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fighters of earlier cases are still around, so the candidates are limited by the explicit
    // list below and not by the type's full list of ids.
    o_combatant& lich = fighter("lich");
    o_dude& t1 = thrall(c.hp1, c.stored1, 300);
    o_dude& t2 = thrall(c.hp2, c.stored2, 600);
    // The battle start's list, of this case's thralls only.
    LICH_TRANSFER_TARGET = "thrall_test";
    LICH_TRANSFER_DUDE_IDS = array_of({t1.combatant_id, t2.combatant_id});
    EXPECT_NEAR(intercept(lich, c.hit), c.lich_takes, 1e-9);
    EXPECT_NEAR(stored(t1), c.after1, 1e-9);
    EXPECT_NEAR(stored(t2), c.after2, 1e-9);
  }
}

TEST_F(Lich, TheUnholyGrailTypeStoresLessAndAWarlockAboveHimNothing) {
  own_relic("r_unholy_grail");
  o_combatant& grail = fighter("grail_test");
  o_combatant& lich = fighter("lich", 100);
  o_dude& t = thrall(100, 0);
  // Started only now, with all three fighters present, so that the thrall's id gets into the
  // transfer list.
  start({"grail_test", "lich", "thrall_test"});
  EXPECT_EQ(UNHOLY_GRAIL_DUDE_TYPE, Value("grail_test"));
  EXPECT_EQ(array_length(LICH_TRANSFER_DUDE_IDS), 1);
  // Through the whole pipeline: the Grail type keeps 70 of 100, the lich 30.
  take_damage(grail.id.value(), noone, 100);
  EXPECT_NEAR(stored(t), 30, 1e-9);
  EXPECT_NEAR(hp(grail), hpmax(grail) - 70, 1e-9);
  // The lich himself keeps the usual split: 7 of his 10 go to the thrall, which brings the store
  // from 30 to 37.
  take_damage(lich.id.value(), noone, 10);
  EXPECT_NEAR(stored(t), 37, 1e-9);
  // True damage is never stored.
  take_damage(lich.id.value(), lich.id.value(), 10, false, undefined, false,
              THRALL_SCOREBOARD_SOURCE);
  EXPECT_NEAR(stored(t), 37, 1e-9);
  o_combatant& warlock = fighter("warlock", 200);
  // The warlock now stands right above the lich and so becomes the Grail's type, yet the store has
  // to stay at 37.
  start({"warlock", "lich", "thrall_test"});
  const double before = hp(warlock);
  take_damage(warlock.id.value(), noone, 10);
  EXPECT_NEAR(stored(t), 37, 1e-9);
  EXPECT_LT(hp(warlock), before + 1e-9);
}

TEST_F(Lich, AnExpulsionCreditsOnlyTheNetOverkill) {
  struct Case {
    double second_holds, overkill;
  };
  // The first thrall holds 150 against 100 hit points, 50 too much. The second is left with 60 or
  // with 10 hit points, and the overkill is reduced by that: 50 - 60 gives 0, and 50 - 10 gives
  // 40.
  for (const Case c : {Case{40, 0}, Case{90, 40}}) {
    SCOPED_TRACE(c.second_holds);
    // Booked amounts add up over time, so the second case would otherwise also see the first one's
    // healing and overkill.
    scoreboard_data_reset();
    ROSTER_ORDER = array_of({Value("lich"), Value("thrall_test")});
    o_combatant& lich = fighter("lich");
    o_dude& a = thrall(100, 150, 300);
    o_dude& b = thrall(100, c.second_holds, 600);
    // One call empties both stores, deals them as damage, restores the fatal thrall and books the
    // overkill under the lich.
    lich_damage_deliver();
    EXPECT_NEAR(booked("lich", "damage_prevented", "thrall_overkill"), c.overkill, 1e-9);
    // The fatal one is back at half its health with a Revenant stack; the other took its store.
    EXPECT_NEAR(hp(a), 50, 1e-9);
    EXPECT_TRUE(a.alive);
    EXPECT_EQ(stacks(a, "b_revenant"), 1);
    EXPECT_NEAR(hp(b), 100 - c.second_holds, 1e-9);
    EXPECT_EQ(stacks(b, "b_revenant"), 0);
    EXPECT_EQ(stored(a), 0);
    EXPECT_EQ(stored(b), 0);
    EXPECT_GT(booked("lich", "healing_done", "thrall"), 0);
    EXPECT_EQ(HIGHEST_REVENANT, Value(1));
    // The casts give the list one pointer type, as two of the fighters are held as o_dude and the
    // lich is not. Left on the field, these thralls would take part in the next case's expulsion
    // and change its net overkill.
    for (o_combatant* f : {static_cast<o_combatant*>(&a), static_cast<o_combatant*>(&b), &lich}) {
      instance_destroy(f->id.value());
    }
    zuvov_clear();
  }
}

TEST_F(Lich, AnExpulsionOfExactlyTheHealthIsFatalAndAnInvulnerableThrallLosesItsStore) {
  ROSTER_ORDER = array_of({Value("lich"), Value("thrall_test")});
  fighter("lich");
  // A store equal to the hit points is already fatal: 60 against 60 leaves 0, and the thrall comes
  // back with a stack.
  o_dude& exact = thrall(60, 60, 300);
  o_dude& shielded = thrall(80, 50, 600);
  shielded.invulnerable = true;
  // This thrall is down before the expulsion starts. Its store is emptied, but it is not brought
  // back, since the restore is for a thrall that the expulsion itself kills.
  o_dude& fallen = thrall(0, 30, 900);
  lich_damage_deliver();
  EXPECT_NEAR(hp(exact), 50, 1e-9);  // healed from 0 by half of 100
  EXPECT_EQ(stacks(exact, "b_revenant"), 1);
  EXPECT_NEAR(hp(shielded), 80, 1e-9);
  EXPECT_EQ(stored(shielded), 0);
  EXPECT_EQ(stored(fallen), 0);
  EXPECT_EQ(hp(fallen), 0);
}

TEST_F(Lich, NoLichOrNoThrallTypeMeansNoExpulsion) {
  // The lich is last, so no type follows him even though he is on the field. The store must then
  // be kept as it is, neither dealt nor cleared.
  ROSTER_ORDER = array_of({Value("thrall_test"), Value("lich")});
  fighter("lich");
  o_dude& t = thrall(100, 40);
  lich_damage_deliver();
  EXPECT_EQ(stored(t), 40);
  EXPECT_EQ(hp(t), 100);
}

TEST_F(Lich, TheMarrowLeechSiphonsWhatTheThrallsCanSpare) {
  struct Case {
    const char* name;
    double lich_hp, thrall_hp;  // two liches of 160, two thralls of 100
    double lich_after, thrall_after;
  };
  // 40 missing, 20 available: half the missing HP, the thralls down to 1.
  const std::vector<Case> cases = {{"40 missing, 20 available", 140, 11, 150, 1},
                                   {"full liches take nothing", 160, 50, 160, 50},
                                   {"thralls at 1 give nothing", 100, 1, 100, 1},
                                   {"plenty heals to full", 100, 100, 160, 40}};
  own_relic("r_marrow_leech");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ROSTER_ORDER = array_of({Value("lich"), Value("thrall_test")});
    std::vector<o_combatant*> liches = {&fighter("lich"), &fighter("lich", 100)};
    std::vector<o_combatant*> thralls = {&thrall(c.thrall_hp, 0, 300),
                                         &thrall(c.thrall_hp, 0, 600)};
    for (o_combatant* l : liches) set_hp(*l, c.lich_hp);
    marrow_leech_siphon_hp();
    for (o_combatant* l : liches) EXPECT_NEAR(hp(*l), c.lich_after, 1e-9);
    for (o_combatant* t : thralls) EXPECT_NEAR(hp(*t), c.thrall_after, 1e-9);
    // Both the instances and the roster are cleared, as a leftover lich or thrall would change the
    // totals that the next case shares out.
    for (o_combatant* f : liches) instance_destroy(f->id.value());
    for (o_combatant* f : thralls) instance_destroy(f->id.value());
    zuvov_clear();
  }
}

TEST_F(Lich, TheSoulChainAddsStacksAndStopsAtAHundredExtraWhenSure) {
  own_relic("r_soul_chain");
  // With a chance of 1 the roll for another stack succeeds each time, so only the limit ends the
  // chain: 1 stack plus 100 extra makes 101.
  tune("r_soul_chain", "chance", 1);
  o_dude& t = thrall(50, 0);
  apply_revenant(t.id.value());
  EXPECT_EQ(stacks(t, "b_revenant"), 101);
  EXPECT_EQ(HIGHEST_REVENANT, Value(101));
  // With a chance of 0 just the plain stack is added, 101 + 1 = 102, and the recorded highest
  // count follows it.
  tune("r_soul_chain", "chance", 0);
  apply_revenant(t.id.value());
  EXPECT_EQ(stacks(t, "b_revenant"), 102);
  EXPECT_EQ(HIGHEST_REVENANT, Value(102));
}

TEST_F(Lich, TheSpiritBombSplitsStacksTimesTheThrallsDpsAmongEnemiesWithin600) {
  own_relic("r_spirit_bomb");
  own_relic("r_soul_chain");
  fighter("lich", -300);
  o_dude& t = thrall(50, 0);
  std::vector<o_combatant*> near;
  // Ten foes stand from 100 to 280, within 200 of the thrall at 300, yet only eight are expected
  // to be struck. The one at 2000 is far outside the radius.
  for (int i = 0; i < 10; ++i) near.push_back(&foe(100 + 20 * i, 0));
  o_combatant& far = foe(2000, 0);
  for (const double chance : {0.0, 1.0}) {
    SCOPED_TRACE(chance);
    hits.clear();
    tune("r_soul_chain", "chance", chance);
    // The same thrall is used in both rounds and its stacks pile up, so the bomb has to be
    // measured by the gain: 1 stack in the first round, 101 in the second.
    const double before = stacks(t, "b_revenant");
    apply_revenant(t.id.value());
    const double gained = stacks(t, "b_revenant") - before;
    double total = 0;
    int struck = 0;
    for (const auto& h : hits) {
      EXPECT_NE(h.target, far.id.value());
      total += real(h.damage);
      ++struck;
    }
    EXPECT_EQ(struck, 8);
    // The thrall's damage per second as the new stacks left it.
    EXPECT_NEAR(total, gained * t.dps_realtime * 3, 1e-6);
  }
}

}  // namespace
