// The ranger dude and his seven relics, from the real start-up: the type's record, the Magic
// Arrow source and the per-fighter values; the trigger on direct hits (and Hunter's Blade's
// second volley on a direct crit); a volley against three enemies with Finger Guard, Eagle
// Amulet and Elven Aura; Elven Aura's receivers by hit points and distance; the Icy debuff's
// conditions; Hunter's Blade's stats; and a seeded battle in which the ranger's arrows land.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/battle/scoreboard.h"
#include "src/battle/scoreboard_source_info.h"
#include "src/combat/buffs.h"
#include "src/combat/combat_event_records.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/damage.h"
#include "src/combat/o_combatant.h"
#include "src/combat/projectiles/arrow.h"
#include "src/items/relics.h"
#include "src/text/loctext.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_registry.h"
#include "src/zuvov/ranger.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/synergy.h"
#include "src/zuvov/zuvov_recalculate_stats.h"
#include "tests/items/small_battle.h"

using namespace engine;
using namespace skirmada;
using skirmada::testing::tune;

namespace {

// The fixture stages each fight through with_ranger and then drives the ranger by hand, calling
// his hit hook or ranger_fire_arrow directly. Results are read straight after such a call with no
// frames run in between, so the fighters stay where a test has put them. Only the seeded battle
// test lets the game run on by itself.
class RangerBattle : public skirmada::testing::SmallBattle {
 protected:
  // The ranger comes on top of the given number of dudes: with_ranger(5, ...) leaves five others
  // beside him, against three enemies. The tuning runs inside the setup callback, because the
  // fighter carries values of his own: a Hunter's Blade chance tuned to 1 here is expected on him
  // as hunters_blade_chance.
  static void with_ranger(int dudes, std::initializer_list<const char*> relics,
                          const std::function<void()>& tuning = {}) {
    battle(dudes, 3, relics, [&] {
      dude_generate("ranger");
      if (tuning) tuning();
    });
  }
  // Gives null when no ranger is on the field, so the tests assert on the result before they use
  // it.
  static o_combatant* ranger() {
    for (o_combatant* f : dudes()) {
      if (f->type == Value("ranger")) return f;
    }
    return nullptr;
  }
  // Finished arrows can still exist as instances and are left out. Arrows from earlier shots may
  // still be in the air, so callers compare the count before and after a volley instead of reading
  // it alone.
  static int flying_arrows() {
    int n = 0;
    with<o_ranger_arrow>(o_ranger_arrow_object(), [&](o_ranger_arrow& a) { n += !a.finished; });
    return n;
  }
  static void set(const o_combatant& f, const char* name, const Value& v) {
    variable_instance_set(f.id.value(), name, v);
  }
  // Builds the record that the damage hooks receive, without dealing damage. Just four fields are
  // set here; a test that needs relic_id or killing_blow adds them to the returned struct, and the
  // rest keep what DamageInfo starts with.
  static Value hit_info(const o_combatant& source, const o_combatant& target, bool direct,
                        bool crit = false) {
    const Value info = struct_new<DamageInfo>();
    struct_set(info, "source", source.id.value());
    struct_set(info, "target", target.id.value());
    struct_set(info, "direct_attack", direct);
    struct_set(info, "crit", crit);
    return info;
  }
  // Buffs are looked up by combatant_id, while instance variables and targets go by the instance
  // id; the two must not be swapped.
  static Value stacks(const o_combatant& f, const char* buff) {
    return entity_get_buff_stacks(f.combatant_id, buff);
  }
};

TEST_F(RangerBattle, TheTypeAndItsArrowSourceAreRegistered) {
  with_ranger(1, {});
  const Value type = dude_type_get("ranger");
  ASSERT_TRUE(type.is_struct_value());
  EXPECT_EQ(type["color"], Value(5434853));
  EXPECT_EQ(dude_synergy_get_name("ranger"), "Magic Arrow");
  EXPECT_EQ(dude_synergy_get_variable_value("ranger", "chance"), Value(0.25));
  EXPECT_EQ(dude_synergy_get_variable_value("ranger", "arrow_damage"), Value(1.0));
  const Value stats = stat_template_get("ranger")["stats"];
  EXPECT_NEAR(stats["evasion"].number(), 0.1, 1e-9);
  EXPECT_NEAR(stats["crit_chance"].number(), 0.05, 1e-9);
  const Value source = RANGER_ARROW_SCOREBOARD_SOURCE;
  EXPECT_EQ(source["id"], Value("arrow"));
  EXPECT_EQ(engine::string(source["name"]), dude_synergy_get_name_tag("ranger", 0));
  EXPECT_EQ(source["icon"], type["icon"]);
  // The chance and damage of the type must also be found on the fighter himself, since the hit
  // cases below change arrow_chance on him alone. With no Hunter's Blade owned, its chance on him
  // is 0.
  o_combatant* r = ranger();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(variable_instance_get(r->id.value(), "arrow_chance"), Value(0.25));
  EXPECT_EQ(variable_instance_get(r->id.value(), "arrow_damage"), Value(1.0));
  EXPECT_EQ(variable_instance_get(r->id.value(), "hunters_blade_chance"), Value(0));
}

TEST_F(RangerBattle, DirectHitsFireAndADirectCritWithHuntersBladeFiresTwice) {
  // A chance of 1 makes the blade's roll certain, so the number of arrows in each case does not
  // depend on luck.
  with_ranger(1, {"r_hunters_blade"}, [] { tune("r_hunters_blade", "chance", 1); });
  o_combatant* r = ranger();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(variable_instance_get(r->id.value(), "hunters_blade_chance"), Value(1));
  const Value hook = r->on_deal_damage;
  o_combatant& e = *enemies().front();
  struct Case {
    const char* name;
    double arrow_chance;
    bool direct, crit;
    int arrows;
  };
  // The arrow's own roll and the blade's roll are independent and add up: a direct crit with both
  // at 1 gives 1 + 1 = 2 arrows, and with arrow_chance 0 the blade still gives its one. A crit
  // that is not direct gives none, even with both chances at 1.
  const std::vector<Case> cases = {
      {"not direct", 1, false, true, 0},
      {"direct, roll fails", 0, true, false, 0},
      {"direct", 1, true, false, 1},
      {"direct crit", 1, true, true, 2},
      {"crit alone fires the blade", 0, true, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set(*r, "arrow_chance", c.arrow_chance);
    const int before = flying_arrows();
    // The hook runs with the ranger as the current instance, as it acts for the fighter whose hit
    // it was.
    with(r->id.value(), [&] { hook(hit_info(*r, e, c.direct, c.crit)); });
    EXPECT_EQ(flying_arrows() - before, c.arrows);
  }
}

TEST_F(RangerBattle, AVolleyAtThreeEnemiesFiresThreeAndPaysThreeTimes) {
  with_ranger(1, {"r_finger_guard", "r_eagle_amulet", "r_elven_aura"}, [] {
    tune("r_finger_guard", "chance", 1);
    tune("r_eagle_amulet", "chance", 1);
  });
  o_combatant* r = ranger();
  ASSERT_NE(r, nullptr);
  const std::vector<o_combatant*> foes = enemies();
  ASSERT_EQ(foes.size(), 3u);
  // The foes stand in one row 300, 700 and 1100 from the ranger, so a higher index means farther
  // away and the order of the targets can be told from the index.
  for (size_t i = 0; i < foes.size(); ++i) {
    foes[i]->x = r->x + 300 + 400 * static_cast<double>(i);
    foes[i]->y = r->y;
  }
  // Taken before the volley because only the gain counts: three arrows must add three stacks to
  // whatever he already had.
  const Value eagle = stacks(*r, "r_eagle_amulet");
  // Emptied so that the flash count below covers this volley alone: three arrows, but one flash of
  // the Finger Guard.
  GAMEPLAY_FRAME_FLASHES = array_create(0);
  const int before = flying_arrows();
  with(r->id.value(), [] { ranger_fire_arrow(); });
  EXPECT_EQ(flying_arrows() - before, 3);
  // The farthest first.
  std::vector<Value> targets;
  // This relies on arrows being visited in the order they were created. Older arrows may come
  // first, so the volley is read from the end: the third from last aims at the foe 1100 away, the
  // last at the one 300 away.
  with<o_ranger_arrow>(o_ranger_arrow_object(), [&](o_ranger_arrow& a) {
    if (!a.finished) targets.push_back(a.target);
  });
  ASSERT_GE(targets.size(), 3u);
  EXPECT_EQ(targets[targets.size() - 3], foes[2]->id.value());
  EXPECT_EQ(targets.back(), foes[0]->id.value());
  EXPECT_EQ(stacks(*r, "r_eagle_amulet").number() - eagle.number(), 3);
  EXPECT_EQ(stacks(*r, "r_elven_aura"), Value(3));
  EXPECT_EQ(relic_get_variables("r_elven_aura")["buff_struct"]["stacks"], Value(3));
  EXPECT_EQ(skirmada::testing::flashes("r_finger_guard"), 1);
  const Value amulet = relic_get_variables("r_eagle_amulet")["buff_struct"];
  EXPECT_EQ(amulet["stack_max"], Value(0));
  EXPECT_EQ(amulet["stats"]["damage"], Value(0.05));
  EXPECT_EQ(amulet["stats"]["crit_chance"], Value(0.01));
}

TEST_F(RangerBattle, ElvenAuraReachesLivingDudesWithinFiveHundredOfTheRanger) {
  with_ranger(5, {"r_elven_aura"}, [] { tune("r_elven_aura", "num_zuvov", 3); });
  o_combatant* r = ranger();
  ASSERT_NE(r, nullptr);
  std::vector<o_combatant*> others;
  for (o_combatant* f : dudes()) {
    if (f != r) others.push_back(f);
  }
  ASSERT_EQ(others.size(), 5u);
  // The gap is measured between the fighters' edges, so both radii are added to get the distance
  // of the centres. With radii of 40 each, say, a gap of 499 puts the centres 579 apart.
  auto place = [&](o_combatant& f, double gap) {
    f.x = r->x + gap + f.radius + r->radius;
    f.y = r->y;
  };
  place(*others[0], 499);
  place(*others[1], 500);  // too far
  place(*others[2], 100);
  // set_fraction takes a share of full health, so dividing by hpmax gives exactly 0.5 hit points
  // whatever the maximum is. At a gap of 100 this dude is well in range, which leaves his health
  // as the reason he is passed over.
  set_fraction(*others[2], 0.5 / hpmax(*others[2]));  // 0.5 hp: not above 0.5
  place(*others[3], 10);
  place(*others[4], 5000);
  // The enemies go 3000 along both axes, about 4243 from the ranger. The shot must still count at
  // that distance, as he is expected to gain his own stack.
  for (o_combatant* e : enemies()) {
    e->x = r->x + 3000;
    e->y = r->y + 3000;
  }
  with(r->id.value(), [] { ranger_fire_arrow(); });
  EXPECT_EQ(stacks(*r, "r_elven_aura"), Value(1));
  // By index: 499 is just inside, 500 is already outside, the dude with 0.5 hit points is too
  // weak, 10 is inside and 5000 is far out.
  const std::vector<Value> expected = {1, 0, 0, 1, 0};
  for (size_t i = 0; i < others.size(); ++i) {
    EXPECT_EQ(stacks(*others[i], "r_elven_aura"), expected[i]) << i;
  }
  const Value aura = relic_get_variables("r_elven_aura")["buff_struct"];
  EXPECT_EQ(aura["duration"], Value(3));
  EXPECT_EQ(aura["stack_max"], Value(3));
  EXPECT_EQ(aura["stats"]["evasion"], Value(0.05));
}

TEST_F(RangerBattle, OnlyALandedNonDirectIceHitMakesItsTargetIcy) {
  with_ranger(1, {"r_ice_arrow"});
  o_combatant* r = ranger();
  ASSERT_NE(r, nullptr);
  // The relic's effect is called directly with a made-up hit, so each condition is tested without
  // an arrow having to land.
  const Value icy = relic_get("r_ice_arrow")["effects"]["on_deal_damage_ranger"];
  struct Case {
    const char* name;
    Value relic;
    bool direct, killing;
    bool debuffed;
  };
  const std::vector<Case> cases = {
      {"direct ice hit", "r_ice_arrow", true, false, false},
      {"ice killing blow", "r_ice_arrow", false, true, false},
      {"another relic", "r_explosive_arrow", false, false, false},
      {"no relic", undefined, false, false, false},
      {"ice hit", "r_ice_arrow", false, false, true},  // last: the debuff stays on him
  };
  const std::vector<o_combatant*> foes = enemies();
  // All cases use the same foe, so those that expect no debuff must run before the one that
  // applies it.
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    o_combatant& e = *foes[0];
    const Value info = hit_info(*r, e, c.direct);
    struct_set(info, "relic_id", c.relic);
    struct_set(info, "killing_blow", c.killing);
    icy(info);
    EXPECT_EQ(entity_has_buff(e.combatant_id, "r_ice_arrow"), c.debuffed);
  }
  // Two ice hits on one target keep one stack.
  o_combatant& e = *foes[0];
  // The foe already carries the stack from the last case, so these are his second and third ice
  // hits, and the count must still be 1.
  const Value info = hit_info(*r, e, false);
  struct_set(info, "relic_id", "r_ice_arrow");
  icy(info);
  icy(info);
  EXPECT_EQ(stacks(e, "r_ice_arrow"), Value(1));
  const Value def = relic_get_variables("r_ice_arrow")["buff_struct"];
  EXPECT_EQ(def["duration"], Value(4));
  EXPECT_EQ(def["stats"]["vulnerability"], Value(0.2));
}

TEST_F(RangerBattle, HuntersBladeRaisesCritChanceAndHealthOnce) {
  with_ranger(1, {"r_hunters_blade"});
  // Recalculating twice shows that the bonus is not added on top of itself. Crit chance must be 1
  // - 0.95 * 0.9 = 0.145; applied twice it would be 1 - 0.95 * 0.81 = 0.2305.
  zuvov_recalculate_stats();
  zuvov_recalculate_stats();
  const Value stats = stat_template_get("ranger")["stats"];
  // Both values are copied out as numbers before the relics are cleared, because the next
  // recalculation is for the plain template.
  const double crit = stats["crit_chance"].number();
  const double hp = stats["hpmax"].number();
  relics_clear();
  zuvov_recalculate_stats();
  const double plain_hp = stat_template_get("ranger")["stats"]["hpmax"].number();
  EXPECT_NEAR(crit, 1 - 0.95 * 0.9, 1e-9);
  // Health is expected at 1.2 times the plain value, rounded up, give or take 1. Subtracting 1e-9
  // keeps a product that floating point leaves a hair above a whole number from being rounded up
  // to the next one.
  EXPECT_NEAR(hp, std::ceil(plain_hp * 1.2 - 1e-9), 1.0) << plain_hp;
  EXPECT_GT(hp, plain_hp);
}

TEST_F(RangerBattle, InASeededBattleTheRangersArrowsLand) {
  with_ranger(2, {"r_explosive_arrow"}, [] { tune("r_explosive_arrow", "chance", 1); });
  ASSERT_NE(ranger(), nullptr);
  // The arrows' damage is booked under the Magic Arrow's source, their blasts under the relic.
  auto booked = [](const char* source) {
    // A source that has booked nothing yet reads as undefined and counts as 0, so the lambda can
    // be polled from the first frame.
    const Value v = SCOREBOARD_STATS["ranger"]["damage_dealt"]["sources"][source]["value"];
    return v.is_undefined() ? 0.0 : real(v);
  };
  // Allows up to 1200 updates and stops at the first booked arrow damage. With the blast chance at
  // 1, that first hit must already have its blast booked too.
  EXPECT_TRUE(game_run_until([&] { return booked("arrow") > 0; }, 60 * 20));
  EXPECT_GT(booked("r_explosive_arrow"), 0);
}

TEST_F(RangerBattle, TheRelicsRegisterInOrder) {
  with_ranger(1, {});
  std::vector<std::string> all;
  for (const Value& id : array_items(RELIC_IDS)) all.push_back(engine::string(id));
  const std::vector<std::string> order = {"r_finger_guard", "r_ice_arrow",     "r_explosive_arrow",
                                          "r_rubber_arrow", "r_hunters_blade", "r_eagle_amulet",
                                          "r_elven_aura"};
  auto first = std::find(all.begin(), all.end(), order.front());
  ASSERT_NE(first, all.end());
  // Makes sure seven ids follow from the first one, so that the range copied below stays inside
  // the list.
  ASSERT_GE(all.end() - first, 7);
  EXPECT_EQ(std::vector<std::string>(first, first + 7), order);
  // The druid's set comes just before.
  EXPECT_EQ(*(first - 1), "r_bear_down");
  for (const std::string& id : order) {
    EXPECT_EQ(relic_get(id)["requirements"]["dude_types"], Value("ranger")) << id;
  }
  EXPECT_EQ(relic_get_name("r_hunters_blade"), "Hunter's Blade");
  const std::string text = loctext("relic_r_explosive_arrow_desc");
  // loctext gives the text with its placeholders unfilled, so the check looks for the braces
  // themselves and not for a number.
  EXPECT_NE(text.find("{variables|num_enemies} enemies"), std::string::npos) << text;
}

}  // namespace
