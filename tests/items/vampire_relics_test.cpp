// The vampire's seven relics, from the real start-up: registration order and requirements; the
// stat relics; Blood Bag's heal of the most injured on any dude's lifesteal; Blood Siphon's
// theft from a healthier ally; Bat Wings' drain of the nearest enemies, flight and cooldown;
// Venomous Lipstick's five stacks; Shadow Skin's threshold; Soul Reliquary's mark, bank and
// payout; and a seeded battle in which the marks heal the dudes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/math.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/combat/buffs.h"
#include "src/combat/combat_event_records.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/damage.h"
#include "src/combat/o_combatant.h"
#include "src/combat/temporary_hp.h"
#include "src/items/relics.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/undead_zuvov.h"
#include "src/zuvov/zuvov_recalculate_stats.h"
#include "tests/items/small_battle.h"

using namespace engine;
using namespace skirmada;
using skirmada::testing::tune;

namespace {

// Tests the vampire's relics in a small battle in two ways: some tests let damage, lifesteal or
// running frames set off an effect, others fetch the effect function through hook and call it with
// a hand-built record. with_vampire starts the battle with three enemies and adds a vampire to the
// dudes; vampire and others then tell him from the rest. Results are read from hit points, buffs,
// instance variables and the scoreboard. Calls within a test build on the state left by earlier
// ones, so their order matters.
class VampireRelicsBattle : public skirmada::testing::SmallBattle {
 protected:
  // The count leaves the vampire out: 3 gives three other dudes besides him. He is generated
  // inside the set-up callback, and more runs after him.
  static void with_vampire(int dudes, std::initializer_list<const char*> relics,
                           const std::function<void()>& more = {}) {
    battle(dudes, 3, relics, [&] {
      dude_generate("vampire");
      if (more) more();
    });
  }
  // Null when no dude is a vampire, so the tests that call it assert on the result before using
  // it.
  static o_combatant* vampire() {
    for (o_combatant* f : dudes()) {
      if (f->type == Value("vampire")) return f;
    }
    return nullptr;
  }
  // Keeps the order of dudes(), so o[0] and o[1] stay the same dudes throughout a test.
  static std::vector<o_combatant*> others() {
    std::vector<o_combatant*> out;
    for (o_combatant* f : dudes()) {
      if (f->type != Value("vampire")) out.push_back(f);
    }
    return out;
  }
  // Gives the relic's effect as a callable value. Calling it directly bypasses the real event, so
  // the test chooses the record and the moment.
  static Value hook(const char* relic, const char* name) {
    return relic_get(relic)["effects"][name];
  }
  // Fills in four fields only; a test whose hook reads amount or new_hp_percent sets it on the
  // result.
  static Value info(const o_combatant& source, const o_combatant& target, bool direct,
                    bool killing = false) {
    const Value i = struct_new<DamageInfo>();
    struct_set(i, "source", source.id.value());
    struct_set(i, "target", target.id.value());
    struct_set(i, "direct_attack", direct);
    struct_set(i, "killing_blow", killing);
    return i;
  }
  // Takes hit points, not a share of the maximum as set_fraction does.
  static void set_hp(const o_combatant& f, double hp) { combatant_hp_set(f.combatant_struct, hp); }
  // An undefined value counts as 0, so a relic that has booked nothing yet can be compared or
  // polled.
  static double booked(const char* type, const char* stat, const char* source) {
    const Value v = SCOREBOARD_STATS[type][stat]["sources"][source]["value"];
    return v.is_undefined() ? 0 : real(v);
  }
  // Reads the vampire's stat template, not the fighter in battle, so a newly acquired relic shows
  // after zuvov_recalculate_stats.
  static double stat(const char* id) { return stat_template_get("vampire")["stats"][id].number(); }
};

TEST_F(VampireRelicsBattle, TheSevenRegisterInOrderAndTheStatRelicsAddUp) {
  with_vampire(1, {});
  std::vector<std::string> all;
  for (const Value& id : array_items(RELIC_IDS)) all.push_back(engine::string(id));
  const std::vector<std::string> order = {"hollow_fangs",  "blood_bag",         "blood_siphon",
                                          "bat_wings",     "venomous_lipstick", "shadow_skin",
                                          "soul_reliquary"};
  auto first = std::find(all.begin(), all.end(), order.front());
  ASSERT_NE(first, all.end());
  // Guards the range first to first + 7 below. The seven must stand side by side, wherever in the
  // registry they begin.
  ASSERT_GE(all.end() - first, 7);
  EXPECT_EQ(std::vector<std::string>(first, first + 7), order);
  for (const std::string& id : order) {
    EXPECT_EQ(relic_get(id)["requirements"]["dude_types"], Value("vampire")) << id;
  }
  // Relics are cleared and the stats recalculated first, so that damage and cleave hold the values
  // without any relic.
  relics_clear();
  zuvov_recalculate_stats();
  const double damage = stat("damage"), cleave = stat("cleave");
  relic_acquire("hollow_fangs");
  relic_acquire("venomous_lipstick");
  relic_acquire("blood_bag");
  zuvov_recalculate_stats();
  // The second pass must change nothing: bonuses applied on top of the last result would give 2.08
  // squared instead of 2.08.
  zuvov_recalculate_stats();
  // The factors multiply: a base of 100 gives 208, while adding them would give 190, well outside
  // the tolerance of 1.
  EXPECT_NEAR(stat("damage"), damage * 1.6 * 1.3, 0.01 * damage);
  EXPECT_GT(stat("cleave"), cleave + 0.5 + 0.5 - 1e-6);
}

TEST_F(VampireRelicsBattle, BloodBagHealsTheMostInjuredForEightyPercentOfALifesteal) {
  with_vampire(3, {"blood_bag"});
  o_combatant* v = vampire();
  ASSERT_NE(v, nullptr);
  const std::vector<o_combatant*> o = others();
  ASSERT_EQ(o.size(), 3u);
  // The most injured stands in the middle of the list, so picking simply the first or last dude
  // would fail.
  set_fraction(*o[0], 0.5);
  set_fraction(*o[1], 0.3);
  set_fraction(*o[2], 0.9);
  const double before = o[1]->record_hp();
  lifesteal_perform(o[0]->id.value(), 10);  // any dude's lifesteal
  // 0.8 of the 10 stolen is 8, and it goes to o[1], not to the dude whose lifesteal it was.
  EXPECT_NEAR(o[1]->record_hp() - before, 8, 1e-6);
  EXPECT_NEAR(booked("basic", "healing_done", "blood_bag"), 8, 1e-6);
}

TEST_F(VampireRelicsBattle, BloodSiphonTakesFromAHealthierAllyKeepingHimOneHitPoint) {
  with_vampire(2, {"blood_siphon"});
  o_combatant* v = vampire();
  ASSERT_NE(v, nullptr);
  const std::vector<o_combatant*> o = others();
  ASSERT_EQ(o.size(), 2u);
  const Value siphon = hook("blood_siphon", "on_take_damage_vampire");
  set_hp(*v, 10);
  set_hp(*o[0], 5);  // poorer than the vampire: never chosen
  set_hp(*o[1], 60);
  const double ally_max = hpmax(*o[1]);
  Value hit = info(*enemies().front(), *v, true);
  // The vampire has 10 hit points in both calls; only new_hp_percent differs. 0.51 must do nothing
  // and 0.45 must trigger, so the threshold lies between them.
  struct_set(hit, "new_hp_percent", 0.51);
  siphon(hit);
  EXPECT_EQ(v->record_hp(), 10);
  struct_set(hit, "new_hp_percent", 0.45);
  siphon(hit);
  // A fifth of the ally's maximum, capped so that he keeps 1 of his 60. With a maximum of 200, 40
  // is taken: he ends at 20 and the vampire at 50.
  const double stolen = std::min(59.0, 0.2 * ally_max);
  EXPECT_NEAR(o[1]->record_hp(), 60 - stolen, 1e-6);
  EXPECT_NEAR(v->record_hp(), 10 + stolen, 1e-6);
  EXPECT_EQ(o[0]->record_hp(), 5);
  EXPECT_TRUE(entity_has_buff(o[1]->combatant_id, "bloodsucker_aura"));
  // An ally at 12 gives only 11.
  set_hp(*v, 10);
  // 12 is still more than the vampire's 10, so this ally remains eligible. The cap decides as long
  // as a fifth of his maximum is at least 11, that is, from a maximum of 55.
  set_hp(*o[1], 12);
  siphon(hit);
  EXPECT_NEAR(o[1]->record_hp(), 1, 1e-6);
}

TEST_F(VampireRelicsBattle, BatWingsDrainsTheNearestEnemiesAndFliesToTheHealthiestAlly) {
  with_vampire(2, {"bat_wings"});
  o_combatant* v = vampire();
  ASSERT_NE(v, nullptr);
  const std::vector<o_combatant*> foes = enemies();
  ASSERT_EQ(foes.size(), 3u);
  const double vmax = hpmax(*v);
  // The nearest has less than the vampire's maximum, the next the rest, the third is too far.
  auto put = [&](o_combatant& e, double gap) {
    // Both radii are added, so gap is the distance between the edges of the two bodies, not their
    // centres.
    e.x = v->x + gap + e.radius + v->radius;
    e.y = v->y;
  };
  put(*foes[0], 50);
  put(*foes[1], 200);
  put(*foes[2], 500);
  // At 0.4 of the vampire's maximum the nearest enemy cannot refill him alone; the other 0.6 has
  // to come from the second.
  set_hp(*foes[0], 0.4 * vmax);
  const double second = foes[1]->record_hp();
  const double third = foes[2]->record_hp();
  const std::vector<o_combatant*> o = others();
  set_hp(*o[0], 30);
  // 80 against 30 makes o[1] the healthiest ally and so the landing place checked below.
  set_hp(*o[1], 80);
  hit(*v, 2);
  EXPECT_NEAR(v->record_hp(), vmax, 1e-6);
  EXPECT_TRUE(v->alive);
  EXPECT_NEAR(foes[0]->record_hp(), 0, 1e-6);
  EXPECT_LT(foes[1]->record_hp(), second);
  EXPECT_EQ(foes[2]->record_hp(), third);
  // He lands near the ally, not on him: up to 100 away on each axis.
  EXPECT_LE(std::abs(v->x - o[1]->x), 100 + 1e-6);
  EXPECT_LE(std::abs(v->y - o[1]->y), 100 + 1e-6);
  EXPECT_EQ(booked("vampire", "saves", "bat_wings"), 1);
  // Exactly 10, because no frames are run between the hit and this read.
  EXPECT_EQ(variable_instance_get(v->id.value(), "bat_wings_cooldown_timer"), Value(10));
  // A second fatal hit before the cooldown ran down is not prevented.
  hit(*v, 2);
  EXPECT_EQ(v->record_hp(), 0);
}

TEST_F(VampireRelicsBattle, BatWingsCoolsDownOnTheBattleClock) {
  with_vampire(1, {"bat_wings"});
  o_combatant* v = vampire();
  ASSERT_NE(v, nullptr);
  // The enemies are brought close so that the save has someone to drain.
  for (o_combatant* e : enemies()) {
    e->x = v->x + 100;
    e->y = v->y;
  }
  hit(*v, 2);
  EXPECT_GT(v->record_hp(), 0);
  // 720 frames are twelve seconds at 60 a second, which leaves two to spare over the cooldown of
  // 10.
  ASSERT_TRUE(game_run_until(
      [&] { return real(variable_instance_get(v->id.value(), "bat_wings_cooldown_timer")) <= 0; },
      60 * 12));
  // Fighters may have moved during the frames just run, so the enemies are put back within reach
  // before the second fatal hit.
  for (o_combatant* e : enemies()) {
    e->x = v->x + 100;
    e->y = v->y;
  }
  hit(*v, 2);
  EXPECT_GT(v->record_hp(), 0);
  EXPECT_EQ(booked("vampire", "saves", "bat_wings"), 2);
}

TEST_F(VampireRelicsBattle, VenomousLipstickStacksFiveOnDirectHitsOnEnemies) {
  with_vampire(1, {"venomous_lipstick"});
  o_combatant* v = vampire();
  ASSERT_NE(v, nullptr);
  o_combatant& e = *enemies().front();
  const Value lipstick = hook("venomous_lipstick", "on_deal_damage_vampire");
  // An indirect hit on an enemy, then a direct hit on an ally: each misses one condition, so
  // neither may leave a stack.
  lipstick(info(*v, e, false));
  lipstick(info(*v, *others().front(), true));
  EXPECT_FALSE(entity_has_buff(e.combatant_id, "venomous_lipstick"));
  EXPECT_FALSE(entity_has_buff(others().front()->combatant_id, "venomous_lipstick"));
  // Six hits, one more than the cap, so that the result of 5 proves the limit and not just the
  // counting.
  for (int i = 0; i < 6; ++i) lipstick(info(*v, e, true));
  EXPECT_EQ(entity_get_buff_stacks(e.combatant_id, "venomous_lipstick"), Value(5));
  const Value def = relic_get_variables("venomous_lipstick")["buff_struct"];
  EXPECT_EQ(def["duration"], Value(5));
  EXPECT_NEAR(def["stats"]["damage"].number(), -0.02, 1e-12);
}

TEST_F(VampireRelicsBattle, ShadowSkinShieldsAHealthyVampireForHalfHisLifesteal) {
  with_vampire(1, {"shadow_skin"});
  o_combatant* v = vampire();
  ASSERT_NE(v, nullptr);
  const Value skin = hook("shadow_skin", "on_lifesteal_vampire");
  const Value record = struct_create({{"attacker", v->id.value()}, {"amount", 10}});
  // 0.85 and 0.95 lie on either side of the health threshold. The first call must leave no
  // temporary hit points, so the 5 below, half of 10, comes from the second alone.
  set_fraction(*v, 0.85);
  skin(record);
  EXPECT_EQ(combatant_get_temp_hp_value(v->combatant_id), 0);
  set_fraction(*v, 0.95);
  skin(record);
  EXPECT_NEAR(combatant_get_temp_hp_value(v->combatant_id), 5, 1e-6);
  EXPECT_TRUE(entity_has_buff(v->combatant_id, "shadow_skin"));
}

TEST_F(VampireRelicsBattle, SoulReliquaryMarksBanksAndPaysEveryFifthOfASecond) {
  with_vampire(2, {"soul_reliquary"});
  o_combatant* v = vampire();
  ASSERT_NE(v, nullptr);
  o_combatant& e = *enemies().front();
  const Value mark = hook("soul_reliquary", "on_deal_damage_vampire");
  mark(info(*v, e, true, true));  // a killing blow marks nothing
  mark(info(*v, e, false));       // nor an indirect hit
  EXPECT_FALSE(entity_has_buff(e.combatant_id, "soul_reliquary"));
  mark(info(*v, e, true));
  EXPECT_TRUE(entity_has_buff(e.combatant_id, "soul_reliquary"));
  // The marker's id is stored in the relic's own buff_struct, which is reached through the relic
  // and not through the marked enemy.
  EXPECT_EQ(relic_get_variables("soul_reliquary")["buff_struct"]["source_combatant_id"],
            v->combatant_id);
  o_combatant& d = *others().front();
  const Value id = d.id.value();
  const Value bank = hook("soul_reliquary", "on_dude_deal_damage");
  // Each 100 dealt to the marked enemy banks 15, so two hits make 30. The hits are indirect:
  // banking, unlike marking, does not need a direct attack.
  for (double amount : {100.0, 100.0}) {
    Value hit = info(d, e, false);
    struct_set(hit, "amount", amount);
    bank(hit);
  }
  EXPECT_NEAR(real(variable_instance_get(id, "soul_reliquary_healing")), 30, 1e-9);
  // At 0 hit points the bank is kept.
  set_hp(d, 0);
  // With the cooldown almost run out, it is the 0 hit points that hold the payout back.
  variable_instance_set(id, "soul_reliquary_cooldown", 0.01);
  const Value step = hook("soul_reliquary", "on_step_dude");
  step(id);
  EXPECT_NEAR(real(variable_instance_get(id, "soul_reliquary_healing")), 30, 1e-9);
  Value late = info(d, e, false);
  struct_set(late, "amount", 100);
  bank(late);  // banks nothing while down
  EXPECT_NEAR(real(variable_instance_get(id, "soul_reliquary_healing")), 30, 1e-9);
  set_hp(d, 10);
  variable_instance_set(id, "soul_reliquary_cooldown", 0.0);
  step(id);
  // The whole bank is paid at once: 10 + 30 = 40. The bank then returns to 0 and the cooldown
  // starts again.
  EXPECT_NEAR(d.record_hp(), 40, 1e-6);
  EXPECT_EQ(real(variable_instance_get(id, "soul_reliquary_healing")), 0);
  EXPECT_GT(real(variable_instance_get(id, "soul_reliquary_cooldown")), 0);
}

TEST_F(VampireRelicsBattle, InASeededBattleTheSoulMarksHealTheDudes) {
  with_vampire(3, {"soul_reliquary"});
  // Half health leaves the dudes room to be healed.
  for (o_combatant* d : dudes()) set_fraction(*d, 0.5);
  // Stops at the first healing booked, or fails after 900 frames. It is booked under the vampire,
  // whose mark it was.
  EXPECT_TRUE(game_run_until([] { return booked("vampire", "healing_done", "soul_reliquary") > 0; },
                             60 * 15));
}

}  // namespace
