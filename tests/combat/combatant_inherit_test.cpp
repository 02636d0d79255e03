/*
 * These tests build combatant types from definition structs and check what ends up in them:
 * defaults for what is missing, stats with the traits folded in, and hooks taken over from traits.
 * A trait has to be registered before a definition naming it is inherited, which is why add_trait
 * comes first. The last test goes one step further, to records made from a registered type, and
 * checks that they share its data instead of copying it.
 */
#include "src/combat/combatant_inherit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "src/battle/traits.h"
#include "src/combat/combatant.h"
#include "src/combat/combatant_type.h"
#include "src/core/log/tracelet.h"
#include "tests/combat/combat_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class Inheritance : public skirmada::testing::CombatTest {
 protected:
  // The stats of a fresh type built from the definition.
  static Value type_stats(const Value& definition) {
    // A new type for each call, so nothing folded in by an earlier case carries over.
    const Value t = Value(struct_new<CombatantType>());
    combatant_type_inherit(t, definition);
    return t["stats"];
  }
  // Registers a trait with just the fields these tests need. Passing an undefined stats value
  // gives a trait that supplies hooks only.
  static void add_trait(const char* id, const Value& stats, const Value& functions = Value()) {
    auto t = struct_new<TraitInfo>();
    t->id = id;
    t->stats = stats;
    t->functions = functions;
    trait_register(Value(t));
  }
};

TEST_F(Inheritance, FreshRecordsAndTypesTakeTheColourOfTheUiMode) {
  for (bool dark : {false, true}) {
    // Set before the records are made, because they take their colour at construction.
    DARK_UI_MODE = dark;
    const double expected = dark ? 4276545 : 2883781;
    EXPECT_EQ(struct_new<Combatant>()->color, Value(expected));
    EXPECT_EQ(struct_new<CombatantType>()->color, Value(expected));
  }
  DARK_UI_MODE = false;
  const Value a = Value(struct_new<Combatant>());
  const Value b = Value(struct_new<Combatant>());
  EXPECT_EQ(a["healthbar_sort_value"], Value(1));
  EXPECT_EQ(a["hp_percent"], Value(1));
  EXPECT_EQ(a["instance"], Value(-4));
  EXPECT_TRUE(a["stats"].is_undefined());
  // A plain record lacks this member while a type has it. The last test relies on the difference
  // to see that a record took it over from its type.
  EXPECT_FALSE(struct_exists(a, "on_cleanup"));
  EXPECT_TRUE(struct_exists(Value(struct_new<CombatantType>()), "on_cleanup"));
  // Each record needs containers of its own, or a change to one fighter would show up in another.
  EXPECT_FALSE(a["foot_position"].same(b["foot_position"]));
  EXPECT_FALSE(a["traits"].same(b["traits"]));
}

TEST_F(Inheritance, AnEmptyDefinitionGivesTheDefaults) {
  const Value t = Value(struct_new<CombatantType>());
  combatant_type_inherit(t, struct_create());
  // Inheriting replaces the colour given at construction, even when the definition names none.
  EXPECT_EQ(t["color"], Value(16777215));
  EXPECT_EQ(t["flight_height"], Value(50));
  EXPECT_EQ(t["flying"], Value(false));
  EXPECT_EQ(t["get_thrown_sound"], Value(""));
  EXPECT_EQ(array_length(t["traits"]), 0);
  EXPECT_EQ(t["impact_visual_scale"], Value(1));
  // These stats are relative, so 1 means unchanged. The absolute stats in the next loop fall back
  // to their dude_baseline instead.
  for (const char* s : {"hpmax", "attack_speed", "dps", "damage", "speed"}) {
    EXPECT_EQ(t["stats"][s], Value(1)) << s;
  }
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(ABSOLUTE_STATS)); ++i) {
    const std::string s = engine::string(ABSOLUTE_STATS.at(i));
    EXPECT_EQ(t["stats"][s], stat_get(s)["dude_baseline"]) << s;
  }
  for (const char* hook : COMBATANT_TYPE_HOOKS) EXPECT_TRUE(t[hook].is_undefined()) << hook;
}

// The definition and the traits are functions, not values, so that they run inside the loop, after
// the traits have been initialised for that row.
struct StatCase {
  const char* what;
  std::function<Value()> definition;
  std::function<void()> traits;
  const char* stat;
  double expected;
};

TEST_F(Inheritance, StatsComeFromTheDefinitionAndFoldInTheTraitsByStyle) {
  const StatCase cases[] = {
      {"damage from dps and attack speed",
       [] {
         // Damage per hit is worked out from the other two: 30 / 1.5 = 20.
         return struct_create({{"dps", 30}, {"attack_speed", 1.5}});
       },
       [] {}, "damage", 20},
      {"damage from dps alone",
       [] {
         // The attack speed defaults to 1, so the damage equals the dps.
         return struct_create({{"dps", 30}});
       },
       [] {}, "damage", 30},
      {"an absolute stat given as 0",
       [] {
         // A 0 that is given counts as a value and must not be replaced by the baseline.
         return struct_create({{"knockout_rounds", 0}});
       },
       [] {}, "knockout_rounds", 0},
      {"a diminishing trait",
       [] {
         // Diminishing stats combine what is left over: 1 - 0.9 * 0.8 = 0.28, not 0.3.
         return struct_create({{"crit_chance", 0.1}, {"traits", array_of({"t_sharp"})}});
       },
       [] {
         add_trait("t_sharp", struct_create({{"crit_chance", 0.2}}));
       },
       "crit_chance", 0.28},
      {"the same trait twice",
       [] {
         // A trait listed twice is applied twice: 1 - 0.9 * 0.8 * 0.8 = 0.424.
         return struct_create({{"crit_chance", 0.1}, {"traits", array_of({"t_sharp", "t_sharp"})}});
       },
       [] {
         add_trait("t_sharp", struct_create({{"crit_chance", 0.2}}));
       },
       "crit_chance", 0.424},
      {"a multiplicative trait",
       [] {
         // The trait's 0.5 is a bonus on top of 1, so 2 * 1.5 = 3.
         return struct_create({{"hpmax", 2}, {"traits", array_of({"t_big"})}});
       },
       [] {
         add_trait("t_big", struct_create({{"hpmax", 0.5}}));
       },
       "hpmax", 3},
      {"an additive trait",
       [] {
         return struct_create({{"traits", array_of({"t_cleaver"})}});
       },
       [] {
         add_trait("t_cleaver", struct_create({{"cleave", 1}}));
       },
       "cleave", 1},
      {"a derived stat is left alone",
       [] {
         // The trait's dps of 5 must have no effect.
         return struct_create({{"dps", 2}, {"traits", array_of({"t_fast"})}});
       },
       [] {
         add_trait("t_fast", struct_create({{"dps", 5}}));
       },
       "dps", 2},
      {"no clamp and no minimum",
       [] {
         // The baseline plus -5 ends below zero and is kept as it is.
         return struct_create({{"traits", array_of({"t_frail"})}});
       },
       [] {
         add_trait("t_frail", struct_create({{"knockout_rounds", -5}}));
       },
       "knockout_rounds", -2},
  };
  for (const StatCase& c : cases) {
    SCOPED_TRACE(c.what);
    init_combatant_traits();
    c.traits();
    EXPECT_EQ(type_stats(c.definition())[c.stat], Value(c.expected));
  }
}

TEST_F(Inheritance, TraitsSupplyHooksTheLaterOneWinning) {
  const Value first = function_value([](const Value&, Args) { return Value(1); });
  const Value second = function_value([](const Value&, Args) { return Value(2); });
  const Value own = function_value([](const Value&, Args) { return Value(3); });
  // Both traits offer the same hook, so the order in the definition's list decides between them.
  add_trait("t_first", Value(), struct_create({{"on_take_damage", first}}));
  add_trait("t_second", Value(), struct_create({{"on_take_damage", second}}));
  add_trait("t_silent", Value(), struct_create({{"on_attack", Value()}}));
  const Value t = Value(struct_new<CombatantType>());
  combatant_type_inherit(
      t, struct_create(
             {{"on_attack", own}, {"traits", array_of({"t_first", "t_second", "t_silent"})}}));
  // Compares identity, so the very function of the later trait must be there, not merely one that
  // behaves alike.
  EXPECT_TRUE(t["on_take_damage"].same(second));
  EXPECT_TRUE(t["on_attack"].same(own));  // an undefined member erases nothing
}

TEST_F(Inheritance, AnUnregisteredTraitIsSkippedWithALogLine) {
  // The log is set up before the type is built, so that the single line expected below can be
  // counted.
  tracelet_init();
  add_trait("t_big", struct_create({{"hpmax", 0.5}}));
  const Value t = Value(struct_new<CombatantType>());
  t.set("id", "mystery");
  // The unknown trait is listed first on purpose: stopping at it would lose the 0.5 of "t_big" and
  // leave hpmax at 1.
  combatant_type_inherit(t, struct_create({{"traits", array_of({"t_missing", "t_big"})}}));
  EXPECT_EQ(t["stats"]["hpmax"], Value(1.5));  // the registered trait after it still counts
  const Value lines = tracelet_tag_get("combat").lines;
  // An ASSERT, because the next line reads the first entry and needs it to exist.
  ASSERT_EQ(array_length(lines), 1);
  EXPECT_NE(engine::string(lines.at(0)).find("t_missing"), std::string::npos);
}

TEST_F(Inheritance, RecordsShareTheirTemplatesStatsAndTheTypesTraits) {
  dude_type("brawler", struct_create({{"hpmax", 2}, {"traits", array_create(0)}}));
  const Value a = Value(struct_new<Dude>(Value("brawler")));
  const Value b = Value(struct_new<Dude>(Value("brawler")));
  // Records point at the template's stats and hold no copy, so writing to one record's stats would
  // change every record of the type.
  EXPECT_TRUE(a["stats"].same(stat_template_get(Value("brawler"))["stats"]));
  EXPECT_TRUE(a["stats"].same(b["stats"]));
  EXPECT_TRUE(a["traits"].same(dude_type_get(Value("brawler"))["traits"]));
  EXPECT_EQ(a["stats"]["hpmax"], Value(200));  // the template's absolute value
  EXPECT_EQ(a["hp"], Value(200));
  // The change is made on the type after both records exist and is read back through one of them,
  // which works only because the stats are shared.
  dude_type_stat_change("brawler", "damage", 1);
  EXPECT_EQ(b["stats"]["damage"], Value(20));
  EXPECT_TRUE(struct_exists(a, "on_cleanup"));
  EXPECT_EQ(a["get_thrown_sound"], Value(""));
}

}  // namespace
