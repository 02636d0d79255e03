// Buff values on fighters: how the fighter's own buffs and the global buffs of its side and type
// combine into its stat modifiers, flags, tint, alpha and sprite.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/world/instance.h"
#include "src/combat/combat_stat.h"
#include "src/combat/stats.h"
#include "src/meta/achievements.h"
#include "src/zuvov/dude.h"
#include "tests/combat/buffs_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class BuffValues : public skirmada::testing::BuffTest {
 protected:
  void SetUp() override {
    BuffTest::SetUp();
    fighter = &spawn_dude("buffed", 0, 0);
    id = fighter->combatant_id;
  }
  double modifier(const char* stat) const {
    return struct_get(fighter->stat_modifiers, stat).number();
  }
  o_combatant* fighter = nullptr;
  Value id;
};

TEST_F(BuffValues, StatsCountOnceForEachAppliedBuffTimesItsStacks) {
  struct Case {
    const char* name;
    double stacks;
    bool independent;
    int applications;
    double evasion;
  };
  const Case cases[] = {{"one buff of three stacks", 3, false, 1, 0.3},
                        {"three separate buffs", 1, true, 3, 0.271}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    buffs_clear();
    const Value d = def("agile", {{"stats", struct_create({{"evasion", 0.1}})},
                                  {"stacks", c.stacks},
                                  {"stack_max", 0},
                                  {"independent", c.independent}});
    for (int i = 0; i < c.applications; ++i) buff_apply(id, d);
    EXPECT_TRUE(marked(id));
    entity_refresh_buff_values(id);
    EXPECT_NEAR(modifier("evasion"), c.evasion, 1e-9);
  }
  // Multiplicative sources add: +0.2 and +0.3 give 1.5.
  buffs_clear();
  buff_apply(id, def("fast", {{"stats", struct_create({{"speed", 0.2}})}}));
  buff_apply(id, def("faster", {{"stats", struct_create({{"speed", 0.3}})}}));
  entity_refresh_buff_values(id);
  EXPECT_NEAR(modifier("speed"), 1.5, 1e-9);
}

TEST_F(BuffValues, FlagsOrColourAndSpriteWinLastAndAlphaTakesTheLowest) {
  struct Case {
    double a, b, alpha;
  };
  for (const Case& c : {Case{0.5, 0.8, 0.5}, Case{1.2, 1, 1}}) {
    buffs_clear();
    buff_apply(id, def("a", {{"alpha", c.a}}));
    buff_apply(id, def("b", {{"alpha", c.b}}));
    entity_refresh_buff_values(id);
    EXPECT_DOUBLE_EQ(fighter->buff_alpha, c.alpha);
  }
  buffs_clear();
  buff_apply(id, def("hide", {{"invisible", true}, {"color", 255}}));
  buff_apply(id, def("red", {{"color", 100}}));
  global_buff_apply(def("tint", {{"global_type", "buffed"}, {"color", 7}}));
  global_buff_apply(def("side", {{"global_type", "dude"}, {"color", 9}, {"underfoot", true}}));
  entity_refresh_buff_values(id);
  EXPECT_TRUE(fighter->invisible);
  EXPECT_TRUE(fighter->underfoot);
  EXPECT_EQ(fighter->buff_color, Value(7));  // own, then side, then type
  buff_remove_all_with_id(id, "hide");
  global_buff_expire_id("buffed", "tint");
  entity_refresh_buff_values(id);
  EXPECT_FALSE(fighter->invisible);
  EXPECT_EQ(fighter->buff_color, Value(9));
}

TEST_F(BuffValues, AFighterWithoutBuffsGetsItsPlainValuesAndAKnockedOutOneIsLeftAlone) {
  buff_apply(id, def("odd", {{"incapacitated", true}, {"alpha", 0.3}}));
  entity_refresh_buff_values(id);
  fighter->knocked_out = true;
  buffs_clear();
  entity_refresh_buff_values(id);
  EXPECT_TRUE(fighter->incapacitated);
  fighter->knocked_out = false;
  entity_refresh_buff_values(id);
  EXPECT_FALSE(fighter->incapacitated);
  EXPECT_DOUBLE_EQ(fighter->buff_alpha, 1);
  EXPECT_TRUE(fighter->buff_color.is_undefined());
  EXPECT_EQ(fighter->sprite, fighter->sprite_base);
  EXPECT_EQ(struct_names_count(fighter->stat_modifiers), 0);
  EXPECT_EQ(entity_get_buff_stacks(id, "never"), Value(0));
  EXPECT_TRUE(entity_get_buff_combatant_id_source(id, "never").is_undefined());
}

// A refresh keeps the stat amounts it read from each buff's stats and reads them again only
// after the stats may have changed: whichever way a definition's stats change between two
// refreshes, the second must give what applying the buffs one by one (which reads the stats
// every time) gives.
TEST_F(BuffValues, ARefreshSeesEveryChangeOfTheStatsSinceTheLast) {
  struct Case {
    const char* name;
    void (*change)(const Value& stats);
  };
  const Case cases[] = {
      {"an amount set", [](const Value& s) { struct_set(s, "evasion", 0.3); }},
      {"a stat removed", [](const Value& s) { struct_remove(s, "evasion"); }},
      {"removed and set again",
       [](const Value& s) {
         struct_remove(s, "evasion");
         struct_set(s, "evasion", 0.05);
       }},
      {"written through a found field",
       [](const Value& s) { *s.struct_obj()->find(variable_get_hash("speed")) = 0.7; }},
      {"written in place",
       [](const Value& s) {
         Struct& p = *s.struct_obj();
         const int32_t speed = variable_get_hash("speed");
         *p.dynamic_at(static_cast<size_t>(p.dynamic_place(speed)), speed) = 0.9;
       }},
      {"untouched", [](const Value&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    buffs_clear();
    // Two buffs share one definition's stats; a third has stats of its own, more than a few.
    const Value shared = struct_create({{"evasion", 0.1}, {"speed", 0.2}});
    const Value d = def("shared", {{"stats", shared}, {"independent", true}, {"stacks", 2}});
    buff_apply(id, d);
    buff_apply(id, d);
    const Value many = struct_create();
    double amount = 0;
    for (const Value& stat : array_items(STAT_IDS))
      struct_set(many, engine::string(stat), amount += 0.01);
    buff_apply(id, def("many", {{"stats", many}}));
    entity_refresh_buff_values(id);
    c.change(shared);
    c.change(many);
    entities_refresh_buff_values({engine::string(id)});
    const Value refreshed = fighter->stat_modifiers;
    fighter->stat_modifiers = struct_create();
    with(fighter->id.value(), [&] {
      for (const Value& b : array_items(record(id)->buffs_array)) combatant_apply_buff_values(b);
    });
    const std::vector<std::string> names = struct_get_names_list(fighter->stat_modifiers);
    ASSERT_EQ(struct_get_names_list(refreshed), names);
    for (const std::string& n : names) {
      EXPECT_EQ(struct_get(refreshed, n).number(), struct_get(fighter->stat_modifiers, n).number())
          << n;
    }
  }
}

// A refresh folds a buff from what it copied of the buff's values at the last refresh while none
// of those fields has been reached since. After each way of changing a buff between two
// refreshes, the second must give what folding the buffs one by one from their fields gives.
TEST_F(BuffValues, ARefreshSeesEveryChangeOfABuffsValuesSinceTheLast) {
  struct Case {
    const char* name;
    void (*change)(const Value& id, const Value& buff);
  };
  const Case cases[] = {
      {"stacks set by name", [](const Value&, const Value& b) { struct_set(b, "stacks", 3); }},
      {"stacks added", [](const Value& id, const Value&) { buff_add_stacks(id, "a", 2); }},
      {"stacks removed", [](const Value& id, const Value&) { buff_remove_stacks(id, "a", 1); }},
      {"alpha set by name", [](const Value&, const Value& b) { struct_set(b, "alpha", 0.25); }},
      {"a flag written through a found field",
       [](const Value&, const Value& b) {
         *b.struct_obj()->find(variable_get_hash("invisible")) = true;
       }},
      {"underfoot set by name",
       [](const Value&, const Value& b) { struct_set(b, "underfoot", 1); }},
      {"a colour set by name", [](const Value&, const Value& b) { struct_set(b, "color", 9); }},
      {"other stats",
       [](const Value&, const Value& b) {
         struct_set(b, "stats", struct_create({{"evasion", 0.4}, {"speed", 0.5}}));
       }},
      {"fewer stats counted", [](const Value&, const Value& b) { struct_set(b, "num_stats", 1); }},
      {"a stat's amount set",
       [](const Value&, const Value& b) { struct_set(struct_get(b, "stats"), "speed", 0.6); }},
      {"ended, and its record given to another buff",
       [](const Value& id, const Value& b) {
         buff_expire(entity_get_buffs(id), b);
         frames(1);
         buff_apply(id, def("c", {{"stats", struct_create({{"evasion", 0.3}})}, {"alpha", 0.5}}));
       }},
      {"untouched", [](const Value&, const Value&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    buffs_clear();
    buff_apply(id, def("a", {{"stats", struct_create({{"evasion", 0.1}, {"speed", 0.2}})},
                             {"stacks", 2},
                             {"stack_max", 0}}));
    buff_apply(id, def("b", {{"stats", struct_create({{"damage", 0.1}})}, {"underfoot", false}}));
    entities_refresh_buff_values({engine::string(id)});
    c.change(id, record(id)->buffs_array.at(0));
    entities_refresh_buff_values({engine::string(id)});
    const Value refreshed = fighter->stat_modifiers;
    const double alpha = fighter->buff_alpha;
    const Value color = fighter->buff_color;
    const bool flags[] = {fighter->invisible, fighter->underfoot};
    fighter->stat_modifiers = struct_create();
    fighter->buff_alpha = 1;
    fighter->buff_color = Value();
    fighter->invisible = fighter->underfoot = false;
    with(fighter->id.value(), [&] {
      for (const Value& b : array_items(record(id)->buffs_array)) combatant_apply_buff_values(b);
    });
    EXPECT_EQ(alpha, fighter->buff_alpha);
    EXPECT_EQ(color, fighter->buff_color);
    EXPECT_EQ(flags[0], fighter->invisible);
    EXPECT_EQ(flags[1], fighter->underfoot);
    const std::vector<std::string> names = struct_get_names_list(fighter->stat_modifiers);
    ASSERT_EQ(struct_get_names_list(refreshed), names);
    for (const std::string& n : names) {
      EXPECT_EQ(struct_get(refreshed, n).number(), struct_get(fighter->stat_modifiers, n).number())
          << n;
    }
  }
}

// A fighter's live values read its stats from what it kept of them at the last refresh, while
// no watched struct has changed since. After each kind of change of the stats (or of what the
// fighter's stats are), they must be what reading the stats afresh gives, and the change must
// show in them.
TEST_F(BuffValues, TheLiveValuesSeeEveryChangeOfTheFightersStats) {
  struct Case {
    const char* name;
    void (*change)(o_combatant& f);
  };
  const Case cases[] = {
      {"an amount set", [](o_combatant& f) { struct_set(f.stats, "evasion", 0.35); }},
      {"a stat removed", [](o_combatant& f) { struct_remove(f.stats, "lifesteal"); }},
      {"a stat made undefined",
       [](o_combatant& f) { struct_set(f.stats, "healing_surge", Value()); }},
      {"written through a found field",
       [](o_combatant& f) { *f.stats.struct_obj()->find(variable_get_hash("piercing")) = 0.5; }},
      {"written in place",
       [](o_combatant& f) {
         Struct& p = *f.stats.struct_obj();
         const int32_t h = variable_get_hash("visual_scale_modifier");
         *p.dynamic_at(static_cast<size_t>(p.dynamic_place(h)), h) = 1.75;
       }},
      {"other stats",
       [](o_combatant& f) {
         f.stats = variable_clone(f.stats);
         struct_set(f.stats, "toughness", 0.4);
       }},
  };
  buff_apply(id, def("b", {{"stats", struct_create({{"evasion", 0.1}, {"healing_surge", 0.5}})}}));
  const auto live = [this] {
    const o_combatant& f = *fighter;
    return std::vector<double>{f.evasion_realtime,       f.lifesteal_realtime,
                               f.healing_surge_realtime, f.piercing_realtime,
                               f.toughness_realtime,     f.crit_chance_realtime,
                               f.attack_speed_realtime,  f.visual_scale_stat()};
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    struct_set(fighter->stats, "lifesteal", 0.2);
    struct_set(fighter->stats, "healing_surge", 1.5);
    entity_refresh_buff_values(id);
    const std::vector<double> before = live();
    c.change(*fighter);
    fighter->realtime_stats_refresh();
    const std::vector<double> kept = live();
    fighter->stats_memo = o_combatant::StatsMemo{};
    fighter->realtime_stats_refresh();
    EXPECT_EQ(kept, live());
    EXPECT_NE(kept, before);
  }
}

// A refresh hands the modifiers it folded straight to the live values, which otherwise read
// them from the store: with a modifier for every stat, a global buff of the side and one of the
// type, the live values and the highest values of the dudes must be what reading the store
// gives.
TEST_F(BuffValues, TheLiveValuesFromTheFoldedModifiersEqualThoseFromTheStore) {
  const Value every = struct_create();
  double amount = 0;
  for (const Value& stat : array_items(STAT_IDS))
    struct_set(every, engine::string(stat), amount += 0.013);
  buff_apply(id, def("every", {{"stats", every}, {"stacks", 2}, {"stack_max", 0}}));
  global_buff_apply(def("side", {{"global_type", "dude"},
                                 {"stats", struct_create({{"evasion", 0.2}, {"damage", 0.3}})}}));
  global_buff_apply(
      def("kind", {{"global_type", "buffed"}, {"stats", struct_create({{"attack_speed", -0.4}})}}));
  struct_set(fighter->stats, "crit_damage", 0.75);
  Value* const highest[] = {&HIGHEST_EVASION,      &HIGHEST_CLEAVE,      &HIGHEST_CRIT_DAMAGE,
                            &HIGHEST_REGENERATION, &HIGHEST_CRIT_CHANCE, &HIGHEST_ATTACK_SPEED,
                            &HIGHEST_DUDE_HEIGHT};
  const auto live = [&] {
    const o_combatant& f = *fighter;
    std::vector<double> out = {f.run_speed_realtime,
                               f.healing_surge_realtime,
                               f.damage_realtime,
                               f.dps_realtime,
                               f.piercing_realtime,
                               f.cleave_damage_multiplier_realtime,
                               f.crit_resistance_realtime,
                               f.taunt_resistance_realtime,
                               f.toughness_realtime,
                               f.miss_chance_realtime,
                               f.throw_resistance_realtime,
                               f.healing_resistance_realtime,
                               f.evasion_realtime,
                               f.deflection_realtime,
                               f.block_realtime,
                               f.vulnerability_realtime,
                               f.crit_weakness_realtime,
                               f.crit_chance_realtime,
                               f.crit_damage_multiplier_realtime,
                               f.cleave_realtime,
                               f.crittable_realtime,
                               f.regeneration_realtime,
                               f.lifesteal_realtime,
                               f.stun_resistance_realtime,
                               f.attack_timer_speed,
                               f.attack_speed_realtime,
                               f.height};
    for (const Value* h : highest) out.push_back(h->number());
    return out;
  };
  for (Value* h : highest) *h = 0;
  entity_refresh_buff_values(id);
  const std::vector<double> folded = live();
  for (Value* h : highest) *h = 0;
  fighter->realtime_stats_refresh();
  EXPECT_EQ(folded, live());
  // Every live value took a modifier of its own.
  fighter->stat_modifiers = struct_create();
  fighter->realtime_stats_refresh();
  const std::vector<double> plain = live();
  for (size_t i = 0; i < 26; ++i) EXPECT_NE(folded[i], plain[i]) << i;
}

TEST_F(BuffValues, ARefreshOfManyFightersGivesEachWhatItsOwnRefreshGives) {
  // More fighters than the refresh looks ahead, of two types in turn, one knocked out, one
  // without buffs of its own, an enemy and an id that names no fighter.
  dude_type("sturdy");
  enemy_type("buffed_beast");
  global_buff_apply(
      def("drill", {{"global_type", "sturdy"}, {"stats", struct_create({{"damage", 0.25}})}}));
  global_buff_apply(def("pack", {{"global_type", "enemy"}, {"color", 4}}));
  std::vector<o_combatant*> fighters = {fighter};
  for (int i = 0; i < 9; ++i) {
    fighters.push_back(i == 4 ? &spawn_enemy("buffed_beast", 10.0 * i, 0)
                              : &spawn_dude(i % 2 ? "sturdy" : "buffed", 10.0 * i, 0));
  }
  std::vector<std::string> ids;
  for (size_t i = 0; i < fighters.size(); ++i) {
    o_combatant& f = *fighters[i];
    ids.push_back(engine::string(f.combatant_id));
    if (i == 6) continue;
    for (int k = 0; k <= static_cast<int>(i % 3); ++k) {
      buff_apply(f.combatant_id,
                 def("b" + std::to_string(k),
                     {{"stats", struct_create({{"evasion", 0.01 * (i + 1)}, {"speed", 0.1}})},
                      {"stacks", 1 + k},
                      {"stack_max", 0},
                      {"alpha", 1 - 0.05 * static_cast<double>(i)},
                      {"invisible", i == 2}}));
    }
  }
  ids.insert(ids.begin() + 3, "nobody");
  fighters[8]->knocked_out = true;
  fighters[8]->buff_alpha = 0.125;
  struct Seen {
    double alpha, visual_scale, speed_realtime;
    bool invisible;
    Value color;
    std::vector<std::pair<std::string, double>> modifiers;
  };
  const auto seen = [&] {
    std::vector<Seen> out;
    for (const o_combatant* f : fighters) {
      Seen s{f->buff_alpha,         f->visual_scale_modifier,
             f->run_speed_realtime, f->invisible,
             f->buff_color,         {}};
      for (const std::string& name : struct_get_names_list(f->stat_modifiers)) {
        s.modifiers.emplace_back(name, struct_get(f->stat_modifiers, name).number());
      }
      out.push_back(s);
    }
    return out;
  };
  for (const std::string& one : ids) entity_refresh_buff_values(Value(one));
  const std::vector<Seen> each = seen();
  for (o_combatant* f : fighters) {
    if (f->knocked_out) continue;
    f->buff_alpha = 0;
    f->stat_modifiers = struct_create({{"evasion", 9}});
  }
  entities_refresh_buff_values(ids);
  const std::vector<Seen> all = seen();
  for (size_t i = 0; i < fighters.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(all[i].alpha, each[i].alpha);
    EXPECT_EQ(all[i].visual_scale, each[i].visual_scale);
    EXPECT_EQ(all[i].speed_realtime, each[i].speed_realtime);
    EXPECT_EQ(all[i].invisible, each[i].invisible);
    EXPECT_EQ(all[i].color, each[i].color);
    EXPECT_EQ(all[i].modifiers, each[i].modifiers);
  }
  EXPECT_EQ(all[8].alpha, 0.125);     // left alone
  EXPECT_EQ(all[5].color, Value(4));  // the enemy's side
  EXPECT_NEAR(struct_get(fighters[2]->stat_modifiers, "damage").number(), 1.25,
              1e-12);  // multiplicative
  EXPECT_TRUE(all[2].invisible);
  // The refresh remembers where each id lay in the roster and among the buff records: after
  // the first fighter's entries move to the end of both, every id lies elsewhere, and each
  // fighter must still get what its own refresh gives.
  for (const Value& table : {ZUVOV, ENTITY_BUFFS}) {
    const Value entry = struct_get(table, ids[0]);
    struct_remove(table, ids[0]);
    struct_set(table, ids[0], entry);
  }
  for (o_combatant* f : fighters) {
    if (!f->knocked_out) f->stat_modifiers = struct_create();
  }
  entities_refresh_buff_values(ids);
  const std::vector<Seen> moved = seen();
  for (size_t i = 0; i < fighters.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(moved[i].speed_realtime, each[i].speed_realtime);
    EXPECT_EQ(moved[i].modifiers, each[i].modifiers);
  }
}

}  // namespace

namespace {

// The refresh folds the stats of every buff it applies before it writes them into the modifier
// store, in place when the store holds those stats already. Whatever the store held before, it
// must end as emptying it and changing the stats one by one, buff after buff, leaves it: the
// same fields in the same order with the same values, for stats of every style, stats without
// a definition, the same stat from several buffs, and global buffs of the side and the type.
TEST_F(BuffValues, TheFoldedStatsEqualChangingThemOneByOne) {
  // One stat of each style.
  std::vector<std::string> styled(4);
  for (const Value& stat : array_items(STAT_IDS)) {
    const CombatStat* def = combat_stat_of(struct_get(STATS, engine::string(stat)));
    const int64_t style = def ? def->style_code() : -1;
    if (style >= 0 && style < 4 && styled[static_cast<size_t>(style)].empty()) {
      styled[static_cast<size_t>(style)] = engine::string(stat);
    }
  }
  for (const std::string& s : styled) ASSERT_FALSE(s.empty());
  const std::string& dim = styled[STAT_STYLE::DIMINISHING];
  const std::string& add = styled[STAT_STYLE::ADDITIVE];
  const std::string& mul = styled[STAT_STYLE::MULTIPLICATIVE];
  const std::string& derived = styled[STAT_STYLE::DERIVED];
  buff_apply(id, def("a", {{"stats", struct_create({{dim, 0.1}, {add, 0.5}, {mul, 0.2}})},
                           {"stacks", 2},
                           {"stack_max", 0}}));
  buff_apply(id,
             def("b", {{"stats",
                        struct_create({{mul, 0.3}, {"no_such_stat", 1}, {derived, 1}, {dim, 0.2}})},
                       {"independent", true}}));
  buff_apply(id, def("c", {{"stats", struct_create({{add, -0.25}})}}));
  // And every stat, which more than a few buffs' stats give.
  const Value every = struct_create();
  double amount = 0;
  for (const Value& stat : array_items(STAT_IDS))
    struct_set(every, engine::string(stat), amount += 0.01);
  buff_apply(id, def("every", {{"stats", every}}));
  global_buff_apply(def("side", {{"global_type", "dude"},
                                 {"stats", struct_create({{dim, 0.4}, {"damage", 0.1}})},
                                 {"stacks", 3},
                                 {"stack_max", 0}}));
  global_buff_apply(
      def("kind", {{"global_type", "buffed"}, {"stats", struct_create({{mul, -0.1}})}}));

  // The store as the stats changed one by one leave it.
  const auto by_stat = [&] {
    fighter->stat_modifiers = struct_create();
    with(fighter->id.value(), [&] {
      for (const Value& b : array_items(record(id)->buffs_array)) combatant_apply_buff_values(b);
      for (const char* side : {"dude", "buffed"}) {
        const GlobalBuffs* g = struct_cast<GlobalBuffs>(global_buffs_get(side));
        for (const Value& b : array_items(g->buffs_array)) combatant_apply_buff_values(b);
      }
    });
    return fighter->stat_modifiers;
  };
  const Value expected = by_stat();
  const std::vector<std::string> names = struct_get_names_list(expected);
  ASSERT_GE(names.size(), 20u);
  const auto same_store = [&](const Value& store) {
    ASSERT_EQ(struct_get_names_list(store), names);
    for (const std::string& n : names) {
      EXPECT_EQ(struct_get(store, n).number(), struct_get(expected, n).number()) << n;
    }
  };
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, double>> before;  // the store's fields before
  };
  std::vector<std::pair<std::string, double>> same, reordered, more, fewer;
  for (const std::string& n : names) same.emplace_back(n, 9);
  reordered = same;
  std::swap(reordered[0], reordered[1]);
  more = same;
  more.emplace_back("speed_bonus", 3);
  fewer.assign(same.begin(), same.end() - 1);
  const Case cases[] = {{"an empty store", {}},
                        {"the same stats in the same order", same},
                        {"the same stats in another order", reordered},
                        {"one stat more", more},
                        {"one stat fewer", fewer}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Value store = struct_create();
    for (const auto& [n, v] : c.before) struct_set(store, n, v);
    fighter->stat_modifiers = store;
    entity_refresh_buff_values(id);
    // The store itself is refreshed: other code may hold it.
    EXPECT_TRUE(fighter->stat_modifiers.same(store));
    same_store(store);
  }
  // A store that is no struct is replaced; and a second refresh finds its own fields in place.
  fighter->stat_modifiers = Value();
  entity_refresh_buff_values(id);
  same_store(fighter->stat_modifiers);
  entity_refresh_buff_values(id);
  same_store(fighter->stat_modifiers);
}

}  // namespace
