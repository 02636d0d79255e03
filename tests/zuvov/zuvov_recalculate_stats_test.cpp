// The recalculation of every dude's stats: the order of its steps, Mob Mentality, the fighters
// in the arena and the refusal of a nested call.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "src/combat/buffs.h"
#include "src/combat/combat_stat.h"
#include "src/combat/global_buffs.h"
#include "src/combat/o_combatant.h"
#include "src/combat/stats.h"
#include "src/meta/achievements.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/zuvov_recalculate_stats.h"
#include "tests/zuvov/zuvov_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class Recalculation : public skirmada::testing::ZuvovTest {
 protected:
  static Value basic_stats() { return stat_template_get("basic")["stats"]; }
  static Value indicator() {
    return struct_get(dude_type_get("basic"), "synergies").at(0)["indicator_value"]();
  }
};

TEST_F(Recalculation, MobMentalityGrowsWithEveryAdditionalRegularDude) {
  struct Case {
    int dudes;
    double damage, hpmax;
    const char* indicator;
  };
  const Case cases[] = {{1, 10, 100, ""}, {3, 10 * 1.04, 104, "+4%"}, {5, 10 * 1.08, 108, "+8%"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dudes);
    zuvov_clear();
    generate("basic", c.dudes);
    zuvov_recalculate_stats();
    EXPECT_NEAR(basic_stats()["damage"].number(), c.damage, 1e-9);
    EXPECT_EQ(basic_stats()["hpmax"], Value(c.hpmax));
    EXPECT_EQ(indicator().str(), c.indicator);
  }
  // With no regular dude the bonus turns negative and the indicator stays empty.
  zuvov_clear();
  stat_template_recalculate("basic");
  EXPECT_NEAR(basic_stats()["damage"].number(), 9.8, 1e-9);
  EXPECT_EQ(indicator().str(), "");
}

TEST_F(Recalculation, StepsRunInOrderAndFightersTakeTheNewValues) {
  dude_type("brawler");
  std::vector<std::string> order;
  for (const char* e :
       {"on_stat_refresh", "on_stat_refresh_basic", "on_stat_refresh_brawler", "on_stat_push"}) {
    subscribe(e, function_value([&order, e](const Value&, Args) {
                order.push_back(e);
                return Value();
              }));
  }
  subscribe("on_stat_push", function_value([](const Value&, Args) {
              stat_template_stat_change(stat_template_get("brawler"), "hpmax", 1);
              return Value();
            }));
  o_combatant& brawler = spawn_dude("brawler", 0, 0);
  o_combatant& downed = spawn_dude("brawler", 200, 0);
  generate("basic", 1);
  downed.knocked_out = true;
  struct_set(ENTITIES_NEEDING_BUFF_VALUE_REFRESH, brawler.combatant_id.str(), true);
  struct_set(ENTITIES_NEEDING_BUFF_VALUE_REFRESH, downed.combatant_id.str(), true);
  struct_set(TYPES_NEEDING_BUFF_VALUE_REFRESH, "dude", true);
  struct_set(TYPES_NEEDING_BUFF_VALUE_REFRESH, "brawler", true);
  zuvov_recalculate_stats();
  // Roster types in tally order (brawler first), then the skeleton and echo summon types.
  EXPECT_EQ(order,
            (std::vector<std::string>{"on_stat_refresh", "on_stat_refresh_brawler",
                                      "on_stat_refresh", "on_stat_refresh_basic", "on_stat_refresh",
                                      "on_stat_refresh", "on_stat_push"}));
  EXPECT_EQ(brawler.combatant_struct["hp"], Value(200));
  EXPECT_FALSE(struct_exists(ENTITIES_NEEDING_BUFF_VALUE_REFRESH, brawler.combatant_id.str()));
  EXPECT_TRUE(struct_exists(ENTITIES_NEEDING_BUFF_VALUE_REFRESH, downed.combatant_id.str()));
  EXPECT_FALSE(struct_exists(TYPES_NEEDING_BUFF_VALUE_REFRESH, "dude"));
  EXPECT_TRUE(struct_exists(TYPES_NEEDING_BUFF_VALUE_REFRESH, "brawler"));
  // Twice in a row gives the same templates.
  zuvov_recalculate_stats();
  EXPECT_EQ(stat_template_get("brawler")["stats"]["hpmax"], Value(200));
}

// The live values that a recalculation gives a fighter.
std::vector<double> live_values(const o_combatant& f) {
  return {f.damage,
          f.damage_realtime,
          f.attack_maxtime,
          f.swing_maxtime,
          f.run_speed,
          f.run_speed_realtime,
          f.crit_chance,
          f.crit_chance_realtime,
          f.evasion_realtime,
          f.dps_realtime,
          f.cleave_realtime,
          f.toughness_realtime,
          f.attack_speed_realtime,
          f.throw_chance,
          f.knock_maxcool,
          f.visual_scale_modifier,
          f.height};
}

// One change of one stat of a template by the stat's style, read and written by name: the rule
// that stat_template_stat_change follows.
void change_by_name(const Value& tmpl, const std::string& stat, double amount) {
  const Value stats = tmpl["stats"];
  const CombatStat* def = struct_cast<CombatStat>(struct_get(STATS, stat));
  const double v = struct_get(stats, stat).number();
  switch (def->style_code()) {
    case STAT_STYLE::DIMINISHING:
      struct_set(stats, stat, std::clamp(1 - (1 - v) * (1 - amount), 0.0, 1.0));
      return;
    case STAT_STYLE::ADDITIVE:
      struct_set(stats, stat, v + amount);
      break;
    case STAT_STYLE::MULTIPLICATIVE:
      struct_set(stats, stat, v * (1 + amount));
      break;
    default:
      break;
  }
  if (struct_get(stats, stat) < def->minimum) struct_set(stats, stat, def->minimum);
  if (stat == "damage" || stat == "attack_speed") {
    struct_set(stats, "dps", stats["damage"] * stats["attack_speed"]);
  }
}

// A type's template as its rule makes it, read and written by name: a relative stat is its
// baseline times the type's multiplier, any other the type's value or its baseline; hpmax is
// rounded up.
Value template_by_name(const char* type) {
  const Value given = dude_type_get(type)["stats"];
  const Value stats = struct_create();
  for (const Value& id : std::vector<Value>(array_items(STAT_IDS))) {
    const CombatStat* def = struct_cast<CombatStat>(struct_get(STATS, id.str()));
    const Value g = struct_get(given, id.str());
    struct_set(stats, id.str(),
               static_cast<bool>(def->relative) ? def->dude_baseline * g
               : g.is_undefined()               ? def->dude_baseline
                                                : g);
  }
  struct_set(stats, "hpmax", std::ceil(stats["hpmax"].number()));
  return struct_create({{"stats", stats}});
}

TEST_F(Recalculation, RecalculatedTemplatesAndFightersMatchFreshOnesAsTheirInputsChange) {
  dude_type("north", struct_create({{"hpmax", 1.5}, {"evasion", 0.2}, {"dps", 2}}));
  dude_type("south", struct_create({{"speed", 1.2}}));
  // The pushes name one stat after another, on both templates.
  const auto push = [](const Value& north, const Value& south) {
    stat_template_stat_change(north, "damage", 0.1);
    stat_template_stat_change(south, "evasion", 0.3);
    stat_template_stat_change(north, Value(std::string("hp") + "max"), 2);
    stat_template_stat_change(south, "evasion", 0.3);
  };
  subscribe("on_stat_push", function_value([push](const Value&, Args) {
              push(stat_template_get("north"), stat_template_get("south"));
              return Value();
            }));
  o_combatant& a = spawn_dude("north", 0, 0);
  spawn_dude("south", 100, 0);
  o_combatant& c = spawn_dude("north", 200, 0);
  const Value buff = struct_create({{"id", "ward"},
                                    {"duration", 1e6},
                                    {"independent", true},
                                    {"stats", struct_create({{"evasion", 0.1}, {"damage", 0.2}})}});
  const Value north_stats = dude_type_get("north")["stats"];
  const Value speed = struct_get(STATS, "speed");
  const Value speed_baseline = speed["dude_baseline"];
  const Value crit_chance = struct_get(STATS, "crit_chance");
  const std::vector<std::function<void()>> changes = {
      [] {},
      // The type's multipliers change, and two of them move behind the rest.
      [&] {
        struct_remove(north_stats, "evasion");
        struct_set(north_stats, "evasion", 0.5);
        struct_remove(north_stats, "hpmax");
        struct_set(north_stats, "hpmax", 2.5);
        struct_set(north_stats, "crit_chance", 0.25);
      },
      // A buff on one fighter, another fighter knocked out.
      [&] {
        buff_apply(a.combatant_id, buff);
        dude_knock_out(c.combatant_id);
        c.knocked_out = true;
      },
      // A definition's baseline, another definition replaced by a new record, and the fighter
      // back on its feet.
      [&] {
        struct_set(speed, "dude_baseline", speed_baseline * Value(2));
        const Value old = struct_get(STATS, "crit_chance");
        const Value replaced(struct_new<CombatStat>());
        for (const char* field : {"id", "style", "minimum", "relative"}) {
          struct_set(replaced, field, old[field]);
        }
        struct_set(replaced, "dude_baseline", old["dude_baseline"] + Value(0.125));
        struct_set(STATS, "crit_chance", replaced);
        struct_set(c.combatant_struct, "knockout_rounds", 0);
        c.knocked_out = false;
      },
  };
  for (size_t step = 0; step < changes.size(); ++step) {
    SCOPED_TRACE(step);
    changes[step]();
    zuvov_recalculate_stats();
    // The templates made by name, with the same pushes, hold the same fields.
    const std::vector<Value> fresh = {template_by_name("north"), template_by_name("south")};
    change_by_name(fresh[0], "damage", 0.1);
    change_by_name(fresh[1], "evasion", 0.3);
    change_by_name(fresh[0], "hpmax", 2);
    change_by_name(fresh[1], "evasion", 0.3);
    for (int k = 0; k < 2; ++k) {
      const Value mine = stat_template_get(k == 0 ? "north" : "south")["stats"];
      const Value theirs = fresh[static_cast<size_t>(k)]["stats"];
      EXPECT_EQ(struct_names_count(mine), struct_names_count(theirs));
      for (const std::string& name : struct_get_names_list(theirs)) {
        SCOPED_TRACE(name);
        const Value m = struct_get(mine, name), t = struct_get(theirs, name);
        EXPECT_EQ(m.type(), t.type());
        EXPECT_EQ(m.number(), t.number());
      }
    }
    // A fighter that joins now, with the same buffs, takes the same live values.
    for (o_combatant* f : {&a, &c}) {
      if (f->knocked_out) continue;
      o_combatant& joined = spawn_dude("north", 300, 0);
      if (f == &a && step >= 2) {
        buff_apply(joined.combatant_id, buff);
        entity_refresh_buff_values(joined.combatant_id);
      }
      EXPECT_EQ(live_values(*f), live_values(joined));
      joined.knocked_out = true;  // out of the later rounds' comparisons
    }
  }
  struct_set(speed, "dude_baseline", speed_baseline);
  struct_set(STATS, "crit_chance", crit_chance);
}

// The stats of two templates, field by field: the same names, kinds and numbers.
void expect_same_stats(const Value& mine, const Value& theirs) {
  EXPECT_EQ(struct_names_count(mine), struct_names_count(theirs));
  for (const std::string& name : struct_get_names_list(theirs)) {
    SCOPED_TRACE(name);
    const Value m = struct_get(mine, name), t = struct_get(theirs, name);
    EXPECT_EQ(m.type(), t.type());
    EXPECT_EQ(m.number(), t.number());
  }
}

// The templates of one recalculation read the stat definitions once, and again after game code:
// a listener of one template's refresh, or a synergy's stat_refresh, changes definitions, and the
// templates after it follow them while those before it keep what they were made from.
TEST_F(Recalculation, TemplatesAfterGameCodeFollowTheDefinitionsItChanged) {
  const Value source =
      struct_create({{"hpmax", 1.5}, {"evasion", 0.2}, {"speed", 1.2}, {"crit_chance", 0.3}});
  const char* const types[] = {"before", "changer", "after", "synergist", "last"};
  for (const char* type : types) dude_type(type, variable_clone(source));
  for (const char* type : types) generate(type, 1);
  const Value speed = struct_get(STATS, "speed");
  const Value speed_baseline = speed["dude_baseline"];
  const Value crit = struct_get(STATS, "crit_chance");
  const Value crit_relative = crit["relative"];
  const Value hpmax = struct_get(STATS, "hpmax");
  const Value hpmax_baseline = hpmax["dude_baseline"];
  // A baseline is read where the definition holds it; a flag and a record are read again.
  ASSERT_NE(crit["dude_baseline"].number(), 1);
  std::vector<Value> expected;  // by name, when each template was made
  subscribe("on_stat_refresh_changer", function_value([&](const Value&, Args) {
              expected = {template_by_name("before"), template_by_name("changer")};
              struct_set(speed, "dude_baseline", speed_baseline * Value(2));
              struct_set(crit, "relative", !static_cast<bool>(crit_relative));
              return Value();
            }));
  subscribe("on_stat_refresh_after", function_value([&](const Value&, Args) {
              expected.push_back(template_by_name("after"));
              return Value();
            }));
  // A synergy of its own replaces a definition by a record of another baseline once its template
  // is made.
  const Value synergy =
      struct_create({{"stat_refresh", function_value([&](const Value&, Args) {
                        expected.push_back(template_by_name("synergist"));
                        const Value replaced(struct_new<CombatStat>());
                        for (const char* field : {"id", "style", "minimum", "relative"}) {
                          struct_set(replaced, field, hpmax[field]);
                        }
                        struct_set(replaced, "dude_baseline", hpmax_baseline + Value(10));
                        struct_set(STATS, "hpmax", replaced);
                        return Value();
                      })}});
  struct_set(dude_type_get("synergist"), "synergies", array_of({synergy}));
  zuvov_recalculate_stats();
  expected.push_back(template_by_name("last"));
  ASSERT_EQ(expected.size(), std::size(types));
  for (size_t k = 0; k < expected.size(); ++k) {
    SCOPED_TRACE(types[k]);
    expect_same_stats(stat_template_get(types[k])["stats"], expected[k]["stats"]);
  }
  // The changes reached the templates after them.
  EXPECT_NE(stat_template_get("after")["stats"]["speed"],
            stat_template_get("before")["stats"]["speed"]);
  EXPECT_NE(stat_template_get("last")["stats"]["hpmax"],
            stat_template_get("after")["stats"]["hpmax"]);
  struct_set(speed, "dude_baseline", speed_baseline);
  struct_set(crit, "relative", crit_relative);
  struct_set(STATS, "hpmax", hpmax);
  struct_set(dude_type_get("synergist"), "synergies", array_create(0));  // it holds this frame
}

// A template made again from the inputs it was made from takes what it took then, and one made
// after an input changed follows the change: a type's value changed in place, relative or not,
// a definition's relative flag or baseline, the type's stats replaced by another struct.
TEST_F(Recalculation, TemplatesMadeAgainFollowEachChangeOfTheirInputs) {
  dude_type("steady", struct_create({{"hpmax", 1.5}, {"evasion", 0.2}, {"speed", 1.2}}));
  generate("steady", 1);
  const Value type = dude_type_get("steady");
  const Value speed = struct_get(STATS, "speed");
  const Value speed_relative = speed["relative"];
  const Value speed_baseline = speed["dude_baseline"];
  const std::vector<std::function<void()>> changes = {
      [] {},
      [] {},  // nothing changed since the last one
      [&] { struct_set(type["stats"], "hpmax", 2.5); },
      [&] { struct_set(type["stats"], "evasion", 0.4); },
      [&] { struct_set(speed, "relative", !static_cast<bool>(speed_relative)); },
      [&] {
        const Value other = variable_clone(type["stats"]);
        struct_set(other, "hpmax", 3.5);
        struct_set(other, "speed", 0.5);
        struct_set(type, "stats", other);
      },
      [&] { struct_set(speed, "dude_baseline", speed_baseline * Value(3)); },
      [&] { struct_set(speed, "relative", speed_relative); },
  };
  for (size_t step = 0; step < changes.size(); ++step) {
    SCOPED_TRACE(step);
    changes[step]();
    zuvov_recalculate_stats();
    expect_same_stats(stat_template_get("steady")["stats"], template_by_name("steady")["stats"]);
  }
  struct_set(speed, "dude_baseline", speed_baseline);
}

TEST_F(Recalculation, EachTemplateAnnouncesItsOwnTypeAmongManyTypes) {
  // More types than any small table of remembered names holds, each refreshed twice.
  std::vector<std::string> heard;
  constexpr int kTypes = 300;
  for (int i = 0; i < kTypes; ++i) {
    const std::string type = "many" + std::to_string(i);
    dude_type(type);
    subscribe("on_stat_refresh_" + type, function_value([&heard, type](const Value&, Args args) {
                heard.push_back(type + "=" + args[0]["type"].str());
                return Value();
              }));
  }
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < kTypes; ++i) stat_template_recalculate(Value("many" + std::to_string(i)));
  }
  ASSERT_EQ(heard.size(), 2u * kTypes);
  for (size_t k = 0; k < heard.size(); ++k) {
    const std::string type = "many" + std::to_string(k % kTypes);
    EXPECT_EQ(heard[k], type + "=" + type);
  }
}

TEST_F(Recalculation, ANestedCallIsRefused) {
  dude_type("loop");
  generate("loop", 1);
  int pushes = 0;
  subscribe("on_stat_push", function_value([&pushes](const Value&, Args) {
              ++pushes;
              zuvov_recalculate_stats();
              stat_template_stat_change(stat_template_get("loop"), "damage", 1);
              return Value();
            }));
  zuvov_recalculate_stats();
  EXPECT_EQ(pushes, 1);
  EXPECT_DOUBLE_EQ(stat_template_get("loop")["stats"]["damage"].number(), 20);
  zuvov_recalculate_stats();  // the guard is released afterwards
  EXPECT_EQ(pushes, 2);
}

// A fighter whose buffs fold no modifier takes its live values as if every modifier were
// missing; one whose buff changes every stat by nothing folds a modifier for each, at the value a
// missing one stands for, and must take the very same live values and battle highs.
TEST_F(Recalculation, AFighterWithoutModifiersTakesWhatModifiersOfNothingGive) {
  dude_type("plain", struct_create({{"hpmax", 1.5}, {"evasion", 0.2}, {"dps", 2}}));
  o_combatant& bare = spawn_dude("plain", 0, 0);
  o_combatant& nothing = spawn_dude("plain", 100, 0);
  const Value none = struct_create();
  for (const Value& stat : array_items(STAT_IDS)) struct_set(none, engine::string(stat), 0);
  buff_apply(
      nothing.combatant_id,
      struct_create({{"id", "none"}, {"duration", 1e6}, {"independent", true}, {"stats", none}}));
  // Stats away from their baselines, so that each live value depends on them.
  const Value stats = stat_template_get("plain")["stats"];
  double amount = 0;
  for (const Value& stat : array_items(STAT_IDS)) {
    const Value v = struct_get(stats, engine::string(stat));
    if (v.is_numeric()) struct_set(stats, engine::string(stat), v + Value(amount += 0.011));
  }
  Value* const highest[] = {&HIGHEST_EVASION,      &HIGHEST_CLEAVE,      &HIGHEST_CRIT_DAMAGE,
                            &HIGHEST_REGENERATION, &HIGHEST_CRIT_CHANCE, &HIGHEST_ATTACK_SPEED,
                            &HIGHEST_DUDE_HEIGHT};
  const auto live = [&](const o_combatant& f) {
    for (Value* h : highest) *h = 0;
    entity_refresh_buff_values(f.combatant_id);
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
                               f.height,
                               f.visual_scale_modifier};
    for (const Value* h : highest) out.push_back(h->number());
    return out;
  };
  zuvov_recalculate_stats();
  EXPECT_EQ(struct_names_count(bare.stat_modifiers), 0);
  EXPECT_GT(struct_names_count(nothing.stat_modifiers), 20);
  EXPECT_EQ(live(bare), live(nothing));
}

}  // namespace
