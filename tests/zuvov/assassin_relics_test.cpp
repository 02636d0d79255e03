// The assassin's seven class relics: their registration (order, texts, icons, glossary, the
// assassin's flyer as requirement, tuning values) and the three class sets' place before the
// family's own relics; the Frog Bottle's throws (the first combat step, then every 5 seconds of
// battle clock on each assassin's own offset; a fighter set up late catches up one throw a
// step) and its landing (Toxin on the nearest living, not invulnerable enemies, as many as the
// relic says); the Plague Mask's spread (half the stacks rounded up, in the name of one
// conscious assassin); the Wrist Blade's counter-Toxin; and the three stat bonuses, on the
// assassin's template only.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/instance.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/damage.h"
#include "src/combat/o_all_zuvov.h"
#include "src/combat/projectiles/bottle.h"
#include "src/items/relics/requirements.h"
#include "src/ranch/flyers.h"
#include "src/text/loctext.h"
#include "src/zuvov/assassin.h"
#include "src/zuvov/stat_template.h"
#include "tests/zuvov/action_starter_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class AssassinRelics : public skirmada::testing::ActionStarterTest {
 protected:
  void SetUp() override {
    ActionStarterTest::SetUp();
    MATCH_TIMER_SLOMO = 0;
  }
  static o_combatant& assassin(double x, double y, double damage = 10) {
    o_combatant& a = still(spawn_dude("assassin", x, y), x, y);
    a.damage_realtime = damage;
    return a;
  }
  static double toxin(const o_combatant& f) {
    return entity_get_buff_stacks(f.combatant_id, "a_toxin").number();
  }
  static void set_variable(const char* relic, const char* name, double v) {
    relic_get_variables(relic).set(name, v);
  }
  // Bottles in the air.
  static int flying() {
    int n = 0;
    with<o_frog_bottle>(o_frog_bottle_object(), [&](o_frog_bottle& b) { n += b.finished ? 0 : 1; });
    return n;
  }
  // One combat step of the battle clock and of the assassins' step callbacks; the throws made.
  static int step() {
    MATCH_TIMER_SLOMO = real(MATCH_TIMER_SLOMO) + 1.0 / 60;
    const int before = flying();
    with<o_combatant>(o_all_zuvov_object(), [&](o_combatant& a) {
      if (a.type == Value("assassin")) gameplay_callback_emit("on_step_assassin", a.id.value());
    });
    return flying() - before;
  }
  static void lay_down_bottles() {
    with<o_frog_bottle>(o_frog_bottle_object(), [&](o_frog_bottle& b) { b.finished = true; });
    frames(1);
  }
  // The Plague Mask's answer to the death of the enemy.
  static void killed(const o_combatant& enemy) {
    gameplay_callback_emit("on_enemy_killed", struct_create({{"target", enemy.id.value()}}));
  }
  static void poison(const o_combatant& f, int stacks) {
    for (int i = 0; i < stacks; ++i) buff_apply(f.combatant_id, ASSASSIN_TOXIN_BUFF);
  }
};

TEST_F(AssassinRelics, TheSevenAreRegisteredInOrderWithTheAssassinsFlyerAsRequirement) {
  struct Row {
    const char* id;
    const char* name;
    const char* icon;
    std::vector<const char*> glossary;
    std::vector<std::pair<const char*, double>> variables;
    std::vector<const char*> hooks;
  };
  const std::vector<Row> rows = {
      {"r_alchemy_table",
       "Alchemy Table",
       "sp_relic_alchemy_table",
       {"assassin", "gt_direct_damage"},
       {{"num_stacks", 1}},
       {}},
      {"r_frog_bottle",
       "Frog Bottle",
       "sp_relic_frog_bottle",
       {"assassin"},
       {{"interval", 5}, {"num_enemies", 5}},
       {"on_setup_assassin", "on_step_assassin"}},
      {"r_cobra_juice",
       "Snake Oil",
       "sp_relic_snake_oil",
       {"assassin", "miss_chance"},
       {{"miss_chance", 0.03}},
       {}},
      {"r_nebulizer",
       "Nebulizer",
       "sp_relic_nebulizer",
       {"assassin", "damage"},
       {{"damage", 1}},
       {}},
      {"r_plague_mask",
       "Plague Mask",
       "sp_relic_plague_mask",
       {"assassin", "gt_killing_blow", "hpmax"},
       {{"hpmax", 0.3}},
       {"on_stat_refresh_assassin", "on_enemy_killed"}},
      {"r_scorpion_stinger",
       "Scorpion Stinger",
       "sp_relic_scorpion_stinger",
       {"assassin", "damage", "vulnerability"},
       {{"damage", 0.3}, {"vulnerability", 0.05}},
       {"on_stat_refresh_assassin"}},
      {"r_wrist_blade",
       "Wrist Blade",
       "sp_relic_wrist_blade",
       {"assassin", "evasion"},
       {{"evasion", 0.1}, {"chance", 0.5}},
       {"on_stat_refresh_assassin", "on_evade_assassin"}},
  };
  const auto index = [](const char* id) {
    return static_cast<int64_t>(array_get_index(RELIC_IDS, Value(id)));
  };
  const int64_t first = index(rows[0].id);
  ASSERT_GE(first, 0);
  FLYERS_POSTED = array_of({Value("pirate"), Value("western")});
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& r = rows[i];
    SCOPED_TRACE(r.id);
    EXPECT_EQ(RELIC_IDS.at(first + static_cast<int64_t>(i)), Value(r.id));
    const Value relic = relic_get(r.id);
    EXPECT_EQ(loctext(relic["name"]), r.name);
    EXPECT_EQ(relic["icon"], asset_get_index(r.icon));
    ASSERT_EQ(array_length(relic["glossary"]), static_cast<int64_t>(r.glossary.size()));
    for (size_t g = 0; g < r.glossary.size(); ++g) {
      EXPECT_EQ(relic["glossary"].at(static_cast<int64_t>(g)), Value(r.glossary[g]));
    }
    EXPECT_EQ(relic["requirements"]["dude_types"], Value("assassin"));
    EXPECT_FALSE(requirements_met(relic["requirements"]));
    for (const auto& [name, value] : r.variables) {
      EXPECT_EQ(relic_get_variables(r.id)[name], Value(value)) << name;
    }
    std::vector<std::string> hooks;
    for (const Value& h : array_items(relic["callback_ids"])) hooks.push_back(engine::string(h));
    EXPECT_EQ(hooks, std::vector<std::string>(r.hooks.begin(), r.hooks.end()));
  }
  array_push(FLYERS_POSTED, "assassin");
  for (const Row& r : rows) EXPECT_TRUE(requirements_met(relic_get(r.id)["requirements"])) << r.id;
  FLYERS_POSTED = array_create(0);
  // The class sets of the action family come in the order pirate, western, assassin, and all
  // before the family's own relics.
  EXPECT_LT(index("r_peg_leg"), index("r_bandoleer"));
  EXPECT_LT(index("r_saddle_horn"), index("r_alchemy_table"));
  EXPECT_LT(index("r_wrist_blade"), index("r_nuclear_codes"));
  const std::string stinger = loctext(relic_get("r_scorpion_stinger")["description"]);
  EXPECT_NE(stinger.find("{variables|vulnerability|percent}"), std::string::npos) << stinger;
  EXPECT_NE(stinger.find("Toxin"), std::string::npos) << stinger;
  const std::string oil = loctext(relic_get("r_cobra_juice")["description"]);
  EXPECT_NE(oil.find("Assassin Dude's"), std::string::npos) << oil;
}

TEST_F(AssassinRelics, FrogBottlesOnTheFirstCombatStepThenEveryFiveSecondsOfBattleClock) {
  own("r_frog_bottle");
  const o_combatant& a = assassin(0, 0);
  const o_combatant& b = assassin(0, 300);
  foe(800, 0);
  for (const o_combatant* f : {&a, &b}) {
    EXPECT_EQ(var(*f, "frog_bottle_interval"), 5);
    EXPECT_GE(var(*f, "frog_bottle_timestamp"), -5.3);
    EXPECT_LE(var(*f, "frog_bottle_timestamp"), -5);
  }
  EXPECT_NE(var(a, "frog_bottle_timestamp"), var(b, "frog_bottle_timestamp"));
  std::vector<double> throws;
  for (int s = 0; s < 60 * 21; ++s) {
    const int n = step();
    for (int i = 0; i < n; ++i) throws.push_back(real(MATCH_TIMER_SLOMO));
    lay_down_bottles();
  }
  // Both on the first step, then each every 5 seconds, earlier by his own offset of up to 0.3
  // seconds: 4.7 to 5 s, 9.7 to 10 s ...
  ASSERT_EQ(throws.size(), 10u);
  EXPECT_NEAR(throws[0], 1.0 / 60, 1e-9);
  EXPECT_NEAR(throws[1], 1.0 / 60, 1e-9);
  for (size_t i = 2; i < throws.size(); ++i) {
    const double k = static_cast<double>(i / 2);
    EXPECT_GT(throws[i], 5 * k - 0.3 - 1e-9) << i;
    EXPECT_LE(throws[i], 5 * k + 1.0 / 60) << i;
  }
}

TEST_F(AssassinRelics, AnAssassinSetUpLateThrowsOnFiveStepsRunningThenEveryFiveSeconds) {
  own("r_frog_bottle");
  foe(800, 0);
  MATCH_TIMER_SLOMO = 20;
  const o_combatant& a = assassin(0, 0);
  std::vector<int> per_step;
  for (int s = 0; s < 6; ++s) per_step.push_back(step());
  EXPECT_EQ(per_step, (std::vector<int>{1, 1, 1, 1, 1, 0}));
  const double stamp = var(a, "frog_bottle_timestamp");
  EXPECT_GE(stamp, 19.7 - 1e-9);
  EXPECT_LE(stamp, 20 + 1e-9);
  // With no living enemy the step still moves the timestamp on, and throws nothing.
  ds_list_clear(LIVING_ENEMY_INSTANCES);
  MATCH_TIMER_SLOMO = stamp + 5.01;
  const int thrown = step();
  EXPECT_EQ(thrown, 0);
  EXPECT_DOUBLE_EQ(var(a, "frog_bottle_timestamp"), stamp + 5);
}

TEST_F(AssassinRelics, ABottlePoisonsTheNearestLivingEnemiesThatCanBeHurtWhereItLands) {
  // The landing reads the relic's variables; its hooks (which would throw bottles of their own)
  // stay off the bus.
  const o_combatant& a = assassin(0, 0);
  std::vector<o_combatant*> foes;
  for (int i = 0; i < 8; ++i) foes.push_back(&foe(600 + 150.0 * i, 100.0 * (i % 3)));
  foes[1]->invulnerable = true;
  with(a.id.value(), [] { frog_bottle_cast(); });
  o_frog_bottle* bottle = nullptr;
  with<o_frog_bottle>(o_frog_bottle_object(), [&](o_frog_bottle& b) { bottle = &b; });
  ASSERT_NE(bottle, nullptr);
  for (int f = 0; f < 120 && !bottle->finished; ++f) frames(1);
  ASSERT_TRUE(bottle->finished);
  // The five nearest to the landing point, the invulnerable one passed over.
  std::vector<o_combatant*> ranked;
  for (o_combatant* f : foes) {
    if (!f->invulnerable) ranked.push_back(f);
  }
  const double bx = bottle->x, by = bottle->y;
  std::stable_sort(ranked.begin(), ranked.end(), [&](const o_combatant* l, const o_combatant* r) {
    return point_distance(bx, by, l->x, l->y) < point_distance(bx, by, r->x, r->y);
  });
  for (size_t i = 0; i < ranked.size(); ++i) EXPECT_EQ(toxin(*ranked[i]), i < 5 ? 1 : 0) << i;
  EXPECT_EQ(toxin(*foes[1]), 0);
  // The relic's num_enemies decides how many; a bottle whose thrower is gone poisons nobody.
  set_variable("r_frog_bottle", "num_enemies", 2);
  buffs_clear();
  with(a.id.value(), [] { frog_bottle_cast(); });
  frames(120);
  double poisoned = 0;
  for (const o_combatant* f : foes) poisoned += toxin(*f);
  EXPECT_EQ(poisoned, 2);
  buffs_clear();
  with(a.id.value(), [] { frog_bottle_cast(); });
  instance_destroy(a.id.value());
  frames(120);
  for (const o_combatant* f : foes) EXPECT_EQ(toxin(*f), 0);
  EXPECT_EQ(flying(), 0);
}

TEST_F(AssassinRelics, APlagueMaskKillSpreadsHalfItsToxinRoundedUp) {
  own("r_plague_mask");
  assassin(0, 0);
  ASSASSIN_TOXIN_BUFF.set("stack_max", 10);  // no cap in the way of the count
  std::vector<o_combatant*> foes;
  for (int i = 0; i < 4; ++i) foes.push_back(&foe(600, 200.0 * i));
  const auto total = [&] {
    double n = 0;
    for (const o_combatant* f : foes) n += toxin(*f);
    return n;
  };
  struct Case {
    int stacks;
    double spread;
  };
  for (const Case& c : std::vector<Case>{{0, 0}, {1, 1}, {3, 2}, {4, 2}, {5, 3}}) {
    SCOPED_TRACE(c.stacks);
    buffs_clear();
    poison(*foes[0], c.stacks);
    const double before = total();
    killed(*foes[0]);
    EXPECT_EQ(total() - before, c.spread);
  }
  // Each spread stack goes to a random living enemy of its own: over many kills every enemy gets
  // some.
  buffs_clear();
  for (int i = 0; i < 20; ++i) {
    poison(*foes[0], 2);
    killed(*foes[0]);
  }
  for (size_t i = 1; i < foes.size(); ++i) EXPECT_GT(toxin(*foes[i]), 0) << i;
}

TEST_F(AssassinRelics, ThePlagueMaskSpreadsInTheNameOfAConsciousAssassinOnly) {
  own("r_plague_mask");
  own("r_nebulizer");
  o_combatant& down = assassin(0, 0, 10);
  assassin(0, 300, 30);
  combatant_hp_set(down.combatant_struct, 0);
  ASSASSIN_TOXIN_BUFF.set("stack_max", 1);  // every application at full stacks: a Nebulizer hit
  o_combatant& victim = foe(600, 0);
  o_combatant& other = foe(600, 300);
  poison(victim, 1);
  poison(other, 1);
  hits.clear();
  killed(victim);
  ASSERT_EQ(hits.size(), 1u);  // ceil(1 / 2) = 1 spread stack
  EXPECT_EQ(hits[0].relic_id, Value("r_nebulizer"));
  EXPECT_EQ(hits[0].damage, 30);  // scaled on the conscious assassin's damage
  // With every assassin down, nothing spreads.
  with<o_combatant>(o_all_zuvov_object(),
                    [&](o_combatant& a) { combatant_hp_set(a.combatant_struct, 0); });
  hits.clear();
  buffs_clear();
  poison(victim, 3);
  killed(victim);
  EXPECT_TRUE(hits.empty());
  EXPECT_EQ(toxin(other), 0);
  EXPECT_EQ(toxin(victim), 1);
}

TEST_F(AssassinRelics, TheWristBladeMayPoisonTheAttackerOfAnEvadedHit) {
  own("r_wrist_blade");
  o_combatant& a = assassin(0, 0);
  a.evasion_realtime = 1;
  o_combatant& attacker = foe(200, 0);
  set_variable("r_wrist_blade", "chance", 0);
  deal_damage(a.id.value(), attacker.id.value(), 10);
  EXPECT_EQ(toxin(attacker), 0);
  set_variable("r_wrist_blade", "chance", 1);
  deal_damage(a.id.value(), attacker.id.value(), 10);
  EXPECT_EQ(toxin(attacker), 1);
  EXPECT_DOUBLE_EQ(a.record_hp(), real(a.combatant_struct["stats"]["hpmax"]));  // evaded
  // An evaded hit without a distinct source: nothing.
  gameplay_callback_emit("on_evade_assassin",
                         struct_create({{"target", a.id.value()}, {"source", a.id.value()}}));
  EXPECT_EQ(toxin(a), 0);
  // About half of the evades at the relic's own chance.
  set_variable("r_wrist_blade", "chance", 0.5);
  ASSASSIN_TOXIN_BUFF.set("stack_max", 1000);
  buffs_clear();
  for (int i = 0; i < 400; ++i) deal_damage(a.id.value(), attacker.id.value(), 10);
  EXPECT_GT(toxin(attacker), 150);
  EXPECT_LT(toxin(attacker), 250);
}

TEST_F(AssassinRelics, TheStatRelicsRaiseTheAssassinsTemplateOnly) {
  const auto stat = [](const char* type, const char* id) {
    return real(stat_template_get(type)["stats"][id]);
  };
  const double hpmax = stat("assassin", "hpmax"), damage = stat("assassin", "damage");
  const double evasion = stat("assassin", "evasion");
  const double pirate_hpmax = stat("pirate", "hpmax"), pirate_evasion = stat("pirate", "evasion");
  own("r_plague_mask");
  own("r_scorpion_stinger");
  own("r_wrist_blade");
  stat_template_recalculate("assassin");
  stat_template_recalculate("pirate");
  EXPECT_NEAR(stat("assassin", "hpmax"), hpmax * 1.3, 1e-9);
  EXPECT_NEAR(stat("assassin", "damage"), damage * 1.3, 1e-9);
  EXPECT_NEAR(stat("assassin", "evasion"), 1 - (1 - evasion) * (1 - 0.1), 1e-9);
  EXPECT_NEAR(evasion, 0.05, 1e-9);
  EXPECT_EQ(stat("pirate", "hpmax"), pirate_hpmax);
  EXPECT_EQ(stat("pirate", "evasion"), pirate_evasion);
}

}  // namespace
