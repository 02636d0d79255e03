// The pirate, assassin and cowboy dude types as the real start-up registers them: their places in
// the registry, stats, roles, colours, sounds with their fallbacks, ability variables and
// descriptions, hooks, and the load-time state of the Rum and Toxin definitions.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "src/audio/sonavel/sonavel_sound.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/combatant_type.h"
#include "src/text/loctext.h"
#include "src/zuvov/assassin.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/pirate.h"
#include "src/zuvov/synergy.h"
#include "tests/zuvov/started_game.h"

using namespace engine;
using namespace skirmada;

namespace {

// Adds nothing to StartedGameTest; the separate name only gives these tests a suite of their own.
class ActionStarterTypes : public skirmada::testing::StartedGameTest {};

// What one dude type must look like once registered. Rows are filled by position, so a new or
// moved field has to change in every row as well: two swapped numbers, such as dps and speed,
// would still compile.
struct TypeRow {
  const char* id;
  const char* name;
  double r, g, b;
  const char* role;
  double hpmax, attack_speed, dps, speed;
  std::vector<std::pair<const char*, double>> own_stats;  // absolute stats the type sets
  const char *sound, *fallback;
  const char* ability;
  std::vector<std::pair<const char*, double>> variables;
  std::vector<const char*> glossary;
  std::vector<const char*> hooks;
  std::string description;
};

// The table is built on the first call and kept, so later calls return a reference to the same
// rows.
const std::vector<TypeRow>& rows() {
  static const std::vector<TypeRow> r = {
      {"pirate",
       "Pirate Dude",
       255,
       17,
       108,
       "tank",
       2,
       1,
       1,
       1,
       {{"evasion", 0.1}, {"crit_chance", 0.1}},
       "pirate",
       "ghost",
       "Rum",
       {{"evasion", 0.2},
        {"interval", 5},
        {"duration", 3},
        {"num_enemies", 4},
        {"taunt_duration", 3}},
       {"gt_taunt", "evasion"},
       {"on_setup", "on_combat_start", "on_step"},
       "He [c:g]Taunts[/c] {variables|num_enemies} enemies for {variables|taunt_duration} "
       "seconds when battle starts. Every {variables|interval} seconds, he takes a drink of Rum "
       "to gain {variables|evasion|percent} [c:g]Evasion[/c] for {variables|duration} seconds."},
      {"assassin",
       "Assassin Dude",
       78,
       131,
       231,
       "single_target",
       1.2,
       1.1,
       1.1,
       1.3,
       {{"evasion", 0.05}},
       "assassin",
       "paladin",
       "Toxic Slash",
       {{"toxin_amount", 0.05}, {"stack_max", 3}, {"duration", 5}},
       {"gt_direct_damage", "damage"},
       {"on_setup", "on_deal_damage"},
       "His [c:g]Direct Damage[/c] injects Toxins into his target, reducing its [c:g]Attack "
       "Power[/c] by {variables|toxin_amount|percent} for {variables|duration} seconds, stacking "
       "up to "
       "{variables|stack_max} times."},
      {"western",
       "Cowboy Dude",
       255,
       223,
       17,
       "single_target",
       1.2,
       0.8,
       1,
       1.5,
       {{"toughness", 0.1}},
       "western",
       "finance",
       "Lasso",
       {{"cooldown", 3}},
       {"gt_roster_dude", "gt_dash"},
       {"on_setup", "on_step"},
       "Every {variables|cooldown} seconds, the [c:v]Cowboy Dude[/c] Lassoes a [c:g]Roster "
       "Dude[/c] and forces him to [c:g]Dash[/c] to his side, prioritizing Zarav who are farther "
       "away."},
  };
  return r;
}

// Only the relative order of these four ids is compared. Other types may stand between them
// without breaking the test, but a missing id or one registered twice changes the collected list
// and fails it.
TEST_F(ActionStarterTypes, TakeTheirPlacesInTheRegistry) {
  std::vector<std::string> order;
  for (const Value& id : array_items(DUDE_TYPE_IDS)) {
    const std::string s = engine::string(id);
    if (s == "pirate" || s == "western" || s == "assassin" || s == "basic") order.push_back(s);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"pirate", "western", "assassin", "basic"}));
}

TEST_F(ActionStarterTypes, AreRegisteredAsTheirTablesSay) {
  for (const TypeRow& row : rows()) {
    SCOPED_TRACE(row.id);
    const Value t = dude_type_get(row.id);
    // Stops the whole test when a type is missing, since the reads below need a struct; the rows
    // after it then go unchecked.
    ASSERT_TRUE(t.is_struct_value());
    EXPECT_EQ(dude_type_get_name(row.id), row.name);
    EXPECT_EQ(t["color"], Value(make_color_rgb(row.r, row.g, row.b)));
    // Together with the length check on the next line, this means the row's role and no second
    // one.
    EXPECT_EQ(t["roles"].at(0), Value(row.role));
    EXPECT_EQ(array_length(t["roles"]), 1);
    EXPECT_EQ(dude_type_get_family(row.id), Value("action"));
    EXPECT_EQ(t["best_run_required"], Value(0));
    const Value stats = t["stats"];
    EXPECT_EQ(stats["hpmax"], Value(row.hpmax));
    EXPECT_EQ(stats["attack_speed"], Value(row.attack_speed));
    EXPECT_EQ(stats["dps"], Value(row.dps));
    // Damage is not a column of the table but follows from two others: 1.1 / 1.1 = 1 for the
    // assassin, 1 / 0.8 = 1.25 for the cowboy.
    EXPECT_EQ(stats["damage"], Value(row.dps / row.attack_speed));
    EXPECT_EQ(stats["speed"], Value(row.speed));
    EXPECT_EQ(stats["size"], Value(1));
    // Only the stats a row lists are compared here, so a further stat set by the type would pass
    // unnoticed.
    for (const auto& [stat, value] : row.own_stats) EXPECT_EQ(stats[stat], Value(value)) << stat;
    // Each of the two sounds is the type's own when the library has it, else the fallback's.
    for (const char* kind : {"thrown", "recruit"}) {
      const std::string own = std::string("sfx_dude_") + row.id + "_" + kind;
      const std::string fallback = std::string("sfx_dude_") + row.fallback + "_" + kind;
      // The choice is made for each kind separately, so a type may use its own thrown sound and a
      // borrowed recruit one. For the cowboy it is sfx_dude_western_thrown if that exists, else
      // sfx_dude_finance_thrown.
      const Value expected = sonavel_sound_exists(Value(own)) ? Value(own) : Value(fallback);
      EXPECT_EQ(t[std::string(kind) == "thrown" ? "get_thrown_sound" : "recruit_sound"], expected);
      // Needed because the fallback is chosen without looking it up: if neither sound existed, the
      // comparison above could still match on the bare name.
      EXPECT_TRUE(sonavel_sound_exists(expected)) << kind;
    }
    // The ability: its name, variables, glossary and the description with its keywords filled
    // and its variable fields kept.
    ASSERT_EQ(array_length(t["synergies"]), 1);
    EXPECT_EQ(dude_synergy_get_name(row.id), row.ability);
    for (const auto& [name, value] : row.variables) {
      EXPECT_EQ(dude_synergy_get_variable_value(row.id, name), Value(value)) << name;
    }
    const Value synergy = t["synergies"].at(0);
    // The loop above finds every listed variable; the equal count then rules out extra ones.
    EXPECT_EQ(struct_get_names_list(synergy["variables"]).size(), row.variables.size());
    // Must stop the test on a mismatch, as the loop below indexes the glossary by the row's size.
    // The order of the entries counts too.
    ASSERT_EQ(array_length(synergy["glossary"]), static_cast<double>(row.glossary.size()));
    for (size_t i = 0; i < row.glossary.size(); ++i) {
      EXPECT_EQ(synergy["glossary"].at(static_cast<int64_t>(i)), Value(row.glossary[i]));
    }
    EXPECT_EQ(loctext(engine::string(synergy["description"])), row.description);
    // The hooks it binds, and none of the others.
    for (const char* hook : COMBATANT_TYPE_HOOKS) {
      // Goes through std::string so that the text is compared; two const char* would compare
      // addresses.
      const bool bound = std::find_if(row.hooks.begin(), row.hooks.end(), [&](const char* h) {
                           return std::string(h) == hook;
                         }) != row.hooks.end();
      // Checks both ways: the pirate must have methods for on_setup, on_combat_start and on_step,
      // and none under the other names in COMBATANT_TYPE_HOOKS. A row's hook is checked only if
      // that list holds it.
      EXPECT_EQ(t[hook].is_method(), bound) << hook;
    }
  }
}

// The two buffs differ at load: Rum is still a struct without fields, while Toxin is already
// complete.
TEST_F(ActionStarterTypes, LoadTimeStateBeforeAnyBattle) {
  EXPECT_TRUE(RUM_BUFF_STRUCT.is_struct_value());
  EXPECT_TRUE(struct_get_names_list(RUM_BUFF_STRUCT).empty());
  EXPECT_EQ(BITE_STICKS_AVAILABLE, Value(0));
  EXPECT_EQ(ASSASSIN_TOXIN_BUFF["id"], Value("a_toxin"));
  // This and the duration repeat the assassin row's stack_max and duration, so a change of tuning
  // has to be made in both tests.
  EXPECT_EQ(ASSASSIN_TOXIN_BUFF["stack_max"], Value(3));
  EXPECT_EQ(ASSASSIN_TOXIN_BUFF["duration"], Value(5));
  EXPECT_EQ(loctext(engine::string(ASSASSIN_TOXIN_BUFF["name"])), "Toxic Slash");
  EXPECT_EQ(ASSASSIN_TOXIN_BUFF["icon"], dude_type_get_icon("assassin"));
  EXPECT_EQ(struct_get_names_list(ASSASSIN_TOXIN_BUFF["stats"]).size(), 1u);
  // The row's toxin_amount of 0.05 with its sign turned, as the buff lowers damage. The count
  // above makes it the only stat touched.
  EXPECT_EQ(ASSASSIN_TOXIN_BUFF["stats"]["damage"], Value(-0.05));
}

}  // namespace
