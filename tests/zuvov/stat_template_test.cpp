// Stat templates: recalculation from the type, changes by stat style, the changes to every
// roster type and the resets.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/error.h"
#include "src/combat/combat_stat.h"
#include "src/combat/stats.h"
#include "src/zuvov/dude_tags.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/stat_template.h"
#include "tests/zuvov/zuvov_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class StatTemplates : public skirmada::testing::ZuvovTest {
 protected:
  static Value stats_of(const char* type) { return stat_template_get(type)["stats"]; }
};

TEST_F(StatTemplates, ChangesFollowTheStatsStyle) {
  dude_type("tmpl", struct_create({{"evasion", 0.2}, {"dps", 1.5}}));
  const Value t = stat_template_get("tmpl");
  const Value stats = t["stats"];
  EXPECT_DOUBLE_EQ(stats["damage"].number(), 15);  // dps 1.5 / attack speed 1, x the baseline 10
  EXPECT_DOUBLE_EQ(stats["knockout_rounds"].number(), 3);
  struct Case {
    const char* stat;
    double amount, expected;
  };
  const Case cases[] = {
      {"evasion", 0.25, 0.4},     {"evasion", 0.25, 0.55},  {"evasion", -5, 0}, {"evasion", 1, 1},
      {"knockout_rounds", -5, 1}, {"attack_speed", 0.5, 3}, {"speed", 1, 2},    {"dps", 5, 45},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stat) + " " + std::to_string(c.amount));
    stat_template_stat_change(t, c.stat, c.amount);
    EXPECT_NEAR(stats[c.stat].number(), c.expected, 1e-9);
  }
  // attack_speed carried dps along: damage 15 x attack speed 3.
  stat_template_stat_change(t, "damage", 1);
  EXPECT_NEAR(stats["dps"].number(), 90, 1e-9);
}

TEST_F(StatTemplates, OnlyTheRecalculationRoundsHpmaxUp) {
  dude_type("odd_hp", struct_create({{"hpmax", 1.143}}));
  const Value t = stat_template_get("odd_hp");
  EXPECT_EQ(t["stats"]["hpmax"], Value(115));
  // A factor that lands a hair above a whole number in floating point keeps that number.
  struct Case {
    const char* type;
    double factor, hp;
  };
  for (const Case& c :
       {Case{"hp_110", 1.1, 110}, Case{"hp_115", 1.15, 115}, Case{"hp_70", 0.7, 70}}) {
    dude_type(c.type, struct_create({{"hpmax", c.factor}}));
    EXPECT_EQ(stat_template_get(c.type)["stats"]["hpmax"].number(), c.hp) << c.type;
  }
  stat_template_stat_change(t, "hpmax", 0.1);
  EXPECT_NEAR(t["stats"]["hpmax"].number(), 126.5, 1e-9);
  const Value held = t["stats"];
  stat_template_recalculate("odd_hp");
  EXPECT_EQ(t["stats"]["hpmax"], Value(115));
  EXPECT_TRUE(t["stats"].same(held));  // the struct every dude holds
  EXPECT_ANY_THROW(struct_new<StatTemplate>(Value("odd_hp"), t["source_struct"]));
}

// A type id that already has a template stops the registration with the assertion, whichever
// constructor makes the second template, and the first template stays registered.
TEST_F(StatTemplates, ASecondTemplateForAnIdFailsItsAssertion) {
  const Value dude = dude_type("dup"), beast = enemy_type("beast");
  const Value dude_template = stat_template_get("dup"), beast_template = stat_template_get("beast");
  const auto count = [](const Value& ids, const char* id) {
    int n = 0;
    for (const Value& v : array_items(ids)) n += v == Value(id);
    return n;
  };
  const double animal_types = array_length(ANIMAL_TYPES_ARRAY);
  struct Case {
    const char* label;
    std::function<void()> call;
    const char* message;
  };
  const Case cases[] = {
      {"a second template", [] { struct_new<StatTemplate>(Value("dup"), dude_type_get("dup")); },
       "Stat template for type dup already exists! "},
      {"a second dude type", [] { dude_type("dup"); },
       "Stat template for type dup already exists! "},
      {"an enemy type of a dude type's id", [] { enemy_type("dup"); },
       "Stat template for type dup already exists! "},
      {"a second enemy type", [] { enemy_type("beast"); },
       "Stat template for type beast already exists! "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::string message = "<no failure>";
    try {
      c.call();
    } catch (const EngineThrow& e) {
      message = engine::string(e.value());
    }
    EXPECT_EQ(message, c.message);
    EXPECT_TRUE(stat_template_get("dup").same(dude_template));
    EXPECT_TRUE(stat_template_get("beast").same(beast_template));
    // The registries keep the first types, listed once.
    EXPECT_TRUE(dude_type_get("dup").same(dude));
    EXPECT_TRUE(animal_type_get("beast").same(beast));
    EXPECT_TRUE(animal_type_get("dup").is_undefined());
    EXPECT_EQ(count(DUDE_TYPE_IDS, "dup"), 1);
    EXPECT_EQ(count(ANIMAL_TYPE_IDS, "beast"), 1);
    EXPECT_EQ(array_length(ANIMAL_TYPES_ARRAY), animal_types);
  }
}

// A template whose recalculation fails (a stat that is no number, a synergy's hook that
// raises) fails its type's construction with that error, and neither the template nor the type
// stays registered: the id is free for a type that is well made.
TEST_F(StatTemplates, ATemplateThatFailsLeavesNoTypeRegistered) {
  const Value held_tags = DUDE_TAGS, held_tag_ids = DUDE_TAG_IDS;
  DUDE_TAGS = struct_create();
  DUDE_TAG_IDS = array_create(0);
  struct_new<DudeTag>(Value("kin"), Value(-1), Value("Kin"), Value("Family."));
  const Value members = dude_tag_get_dude_types("kin");
  const double dude_ids = array_length(DUDE_TYPE_IDS), animal_ids = array_length(ANIMAL_TYPE_IDS),
               animal_types = array_length(ANIMAL_TYPES_ARRAY);
  const Value raising_hook =
      function_value([](const Value&, Args) -> Value { throw_value(Value("hook failed")); });
  struct Case {
    const char* label;
    std::function<void()> call;
    const char* message;
  };
  const Case cases[] = {
      {"a dude type with a stat that is no number",
       [] {
         dude_type("bad", struct_create({{"speed", "fast"}, {"tags", "kin"}}));
       },
       "unable to multiply number and string"},
      {"a dude type whose synergy raises",
       [&] {
         dude_type("bad",
                   struct_create({{"tags", array_of({"kin"})},
                                  {"synergies",
                                   array_of({struct_create({{"stat_refresh", raising_hook}})})}}));
       },
       "hook failed"},
      {"an enemy type with a stat that is no number",
       [] {
         enemy_type("bad", struct_create({{"speed", "fast"}}));
       },
       "unable to multiply number and string"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::string message = "<no failure>";
    try {
      c.call();
    } catch (const EngineError& e) {
      message = e.message();
    } catch (const EngineThrow& e) {
      message = engine::string(e.value());
    }
    EXPECT_EQ(message, c.message);
    EXPECT_TRUE(stat_template_get("bad").is_undefined());
    EXPECT_TRUE(dude_type_get("bad").is_undefined());
    EXPECT_TRUE(animal_type_get("bad").is_undefined());
    EXPECT_EQ(array_length(DUDE_TYPE_IDS), dude_ids);
    EXPECT_EQ(array_length(ANIMAL_TYPE_IDS), animal_ids);
    EXPECT_EQ(array_length(ANIMAL_TYPES_ARRAY), animal_types);
    EXPECT_EQ(array_length(members), 0);
  }
  const Value dude = dude_type("bad", struct_create({{"tags", "kin"}}));
  EXPECT_TRUE(stat_template_get("bad")["source_struct"].same(dude));
  EXPECT_EQ(array_last(DUDE_TYPE_IDS), Value("bad"));
  EXPECT_EQ(array_length(members), 1);
  DUDE_TAGS = held_tags;
  DUDE_TAG_IDS = held_tag_ids;
}

TEST_F(StatTemplates, HooksFireOnlyWithTheFlag) {
  dude_type("hooky");
  listen("on_stat_refresh");
  listen("on_stat_refresh_hooky");
  stat_template_recalculate("hooky", false);
  EXPECT_TRUE(events.empty());
  stat_template_recalculate("hooky");
  EXPECT_EQ(events, (std::vector<std::string>{"on_stat_refresh", "on_stat_refresh_hooky"}));
}

TEST_F(StatTemplates, ChangesToAllDudesReachEveryRosterTypeButTheExcluded) {
  dude_type("aa");
  dude_type("bb");
  generate("bb", 1);
  generate("aa", 2);
  stat_templates_change_all_zuvov("damage", 1, array_of({Value("aa")}));
  EXPECT_DOUBLE_EQ(stats_of("bb")["damage"].number(), 20);
  EXPECT_DOUBLE_EQ(stats_of("aa")["damage"].number(), 10);
  // No regular dude on the roster: basic keeps its own template (Mob Mentality's -0.02).
  EXPECT_NEAR(stats_of("basic")["damage"].number(), 9.8, 1e-9);
  dude_stat_templates_reset_all();
  EXPECT_DOUBLE_EQ(stats_of("bb")["damage"].number(), 10);
}

TEST_F(StatTemplates, ARecalculationFollowsTheStatListAsItStandsThen) {
  // A new stat takes the first place of the list, whose stat moves to the end: every stat must
  // still come from its own baseline and the type's own value, and the new one be made.
  dude_type("listed", struct_create({{"evasion", 0.2}, {"hpmax", 2}, {"speed", 1.5}}));
  const Value stats = stats_of("listed");
  std::vector<std::pair<std::string, Value>> before;
  for (const Value& id : std::vector<Value>(array_items(STAT_IDS))) {
    before.emplace_back(id.str(), struct_get(stats, id.str()));
  }
  struct_new<CombatStat>(Value("steadiness"), Value("Steadiness"), undefined, Value("Steady."),
                         Value(7), Value(false), undefined, undefined, undefined);
  ArrayItems& ids = array_items(STAT_IDS);
  std::swap(ids.front(), ids.back());
  stat_template_recalculate("listed", false);
  EXPECT_EQ(stats["steadiness"], Value(7));
  for (const auto& [id, value] : before) {
    SCOPED_TRACE(id);
    EXPECT_EQ(struct_get(stats, id), value);
  }
}

// A template whose stats lost fields (so that the others stand elsewhere) is recalculated into
// the right fields, before and after one that holds them all.
TEST_F(StatTemplates, RecalculationFillsEachFieldWhereverTheTemplateHoldsIt) {
  const Value source = struct_create({{"evasion", 0.2}, {"dps", 1.5}, {"hpmax", 1.3}});
  dude_type("tmpl_a", source);
  dude_type("tmpl_b", variable_clone(source));
  const Value ids = STAT_IDS;
  ASSERT_GT(array_length(ids), 3);
  for (int64_t i = 0; i < 3; ++i) struct_remove(stats_of("tmpl_a"), engine::string(ids.at(i)));
  stat_template_recalculate("tmpl_a", false);
  stat_template_recalculate("tmpl_b", false);
  stat_template_recalculate("tmpl_a", false);
  EXPECT_EQ(struct_names_count(stats_of("tmpl_a")), struct_names_count(stats_of("tmpl_b")));
  for (const std::string& id : struct_get_names_list(stats_of("tmpl_b"))) {
    SCOPED_TRACE(id);
    EXPECT_EQ(struct_get(stats_of("tmpl_a"), id), struct_get(stats_of("tmpl_b"), id));
  }
}

// A change of damage or attack speed sets dps in whichever field holds it: templates that hold the
// three at other places, taken in turn, and one that has lost its dps field.
TEST_F(StatTemplates, DpsFollowsWhereverTheTemplateHoldsIt) {
  const Value source = struct_create({{"dps", 1.5}, {"attack_speed", 1.2}});
  dude_type("moved", source);
  dude_type("kept", variable_clone(source));
  dude_type("no_dps", variable_clone(source));
  const Value moved = stats_of("moved");
  for (const char* id : {"dps", "attack_speed", "damage"}) {
    const Value v = struct_get(moved, id);
    struct_remove(moved, id);
    struct_set(moved, id, v);
  }
  struct_remove(stats_of("no_dps"), "dps");
  const struct {
    const char* type;
    const char* stat;
    double amount;
  } steps[] = {{"kept", "damage", 0.5},         {"moved", "damage", 0.5},
               {"moved", "attack_speed", 0.25}, {"kept", "attack_speed", -0.5},
               {"no_dps", "damage", 0.1},       {"kept", "damage", 1},
               {"moved", "attack_speed", 1},    {"no_dps", "attack_speed", 0.2}};
  for (const auto& step : steps) {
    SCOPED_TRACE(std::string(step.type) + " " + step.stat);
    const Value stats = stats_of(step.type);
    const double count = struct_names_count(stats);
    const bool had_dps = struct_exists(stats, "dps");
    stat_template_stat_change(stat_template_get(step.type), step.stat, step.amount);
    EXPECT_EQ(struct_get(stats, "dps"),
              struct_get(stats, "damage") * struct_get(stats, "attack_speed"));
    EXPECT_EQ(struct_names_count(stats), count + (had_dps ? 0 : 1));
  }
  EXPECT_TRUE(struct_exists(stats_of("no_dps"), "dps"));
}

}  // namespace
