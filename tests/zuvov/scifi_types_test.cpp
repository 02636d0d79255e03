// The sci-fi dude types that the real start-up registers beside the trooper: stats, roles,
// colours, sounds with their fallbacks, ability variables, glossaries, descriptions and hooks.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/audio/sonavel/sonavel_sound.h"
#include "src/combat/combatant_type.h"
#include "src/text/loctext.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/mutant_dude.h"
#include "src/zuvov/synergy.h"
#include "tests/zuvov/started_game.h"

using namespace engine;
using namespace skirmada;

namespace {

// Holds the registered Cyborg, Mutant and Psionic types against a hand-written table, one row for
// each type. The fixture launches the game before each test, so the values come from the
// start-up's own registration, and the tests only read them. One test walks the rows and looks
// each type up by its id, then follows it to its single synergy for the ability's name, variables,
// glossary and description. The other ties the Floofball source to the same ability name that the
// Mutant's row expects.
class ScifiTypes : public skirmada::testing::StartedGameTest {};

// The lists are not all equally strict. Roles and glossary must match in length and order,
// variables in names, values and number, and hooks in any order. Stats are checked only where a
// row names them, so an extra stat on the type goes unnoticed.
struct ScifiTypeRow {
  const char* id;
  const char* name;
  // Compared as a plain number, so hex and decimal rows work alike: 0x1111FF is 1118719.
  double color;
  std::vector<const char*> roles;
  std::vector<std::pair<const char*, double>> stats;
  const char* ability;
  std::vector<std::pair<const char*, double>> variables;
  std::vector<const char*> glossary;
  std::vector<const char*> hooks;
  // The text as loctext returns it, with colour tags and {variables|...} fields still unfilled.
  // Changing an ability's number therefore leaves this string as it is.
  std::string description;
};

// Built once, on the first call, and handed out by reference. A type added here is covered by the
// table test without further code.
const std::vector<ScifiTypeRow>& scifi_rows() {
  static const std::vector<ScifiTypeRow> r = {
      {"cyborg",
       "Cyborg Dude",
       0x1111FF,
       {"single_target"},
       {{"size", 3},
        {"hpmax", 1.3},
        {"attack_speed", 0.7},
        {"dps", 1.2},
        {"speed", 1.8},
        {"crit_chance", 0.05},
        {"deflection", 0.2}},
       "Extermination",
       {{"damage_boost", 0.01}, {"extermination_chance", 0.25}},
       {"gt_direct_damage", "gt_primary_target", "damage"},
       {"on_setup", "on_deal_damage"},
       "When a [c:v]Cyborg Dude[/c] deals [c:g]Direct Damage[/c] to his [c:g]Primary Target[/c], "
       "he has a {variables|extermination_chance|percent} chance to grant a stacking "
       "{variables|damage_boost|percent} [c:g]Attack Power[/c] to all [c:v]Cyborg Zarav[/c] for "
       "the rest of the battle."},
      {"mutant",
       "Mutant Dude",
       0x98F713,
       {"healing"},
       {{"size", 2},
        {"hpmax", 1.3},
        {"attack_speed", 0.7},
        {"dps", 1.0},
        {"speed", 1.8},
        {"cleave", 0.2},
        {"regeneration", 0.02}},
       "Floofballs",
       {{"chance", 0.5}, {"ball_healing", 1.0}, {"ball_max", 4}},
       {"gt_direct_damage", "gt_roster_dude", "gt_heal", "damage"},
       {"on_setup", "on_deal_damage"},
       "His [c:g]Direct Damage[/c] has a {variables|chance|percent} chance to create a Floofball "
       "that [c:g]Heals[/c] for {variables|ball_healing|percent} of his [c:g]Attack Power[/c]. He "
       "attaches it to a [c:g]Roster Dude[/c] in danger, and it bursts as needed. Zarav can have "
       "up to {variables|ball_max} Floofballs."},
      {"psionic",
       "Psionic Dude",
       15979184,
       {"tank", "control"},
       {{"size", 1},
        {"hpmax", 2},
        {"attack_speed", 1},
        {"dps", 1},
        {"speed", 1},
        {"deflection", 0.3}},
       "Mind Hijacker",
       {{"chance", 0.05}, {"num_enemies", 2}, {"num_enemies_start", 5}, {"duration", 3}},
       {"gt_taunt", "gt_deflected_damage", "deflection"},
       {"on_setup", "on_combat_start", "on_take_damage", "on_deflect"},
       "He [c:g]Taunts[/c] {variables|num_enemies_start} enemies when battle starts. When he "
       "[c:g]Deflects[/c] or takes [c:g]Deflected Damage[/c], he has a {variables|chance|percent} "
       "chance to [c:g]Taunt[/c] {variables|num_enemies} nearby enemies for "
       "{variables|duration} seconds."},
  };
  return r;
}

TEST_F(ScifiTypes, AreRegisteredAsTheirTablesSay) {
  for (const ScifiTypeRow& row : scifi_rows()) {
    SCOPED_TRACE(row.id);
    const Value t = dude_type_get(row.id);
    // Fatal, since everything below indexes into t. It ends the whole test, so the rows after a
    // missing type are not checked.
    ASSERT_TRUE(t.is_struct_value());
    EXPECT_EQ(dude_type_get_name(row.id), row.name);
    EXPECT_EQ(t["color"], Value(row.color));
    // The lengths must agree before the loop, which would otherwise index past a shorter
    // registered list.
    ASSERT_EQ(array_length(t["roles"]), static_cast<double>(row.roles.size()));
    for (size_t i = 0; i < row.roles.size(); ++i) {
      EXPECT_EQ(t["roles"].at(static_cast<int64_t>(i)), Value(row.roles[i]));
    }
    EXPECT_EQ(dude_type_get_family(row.id), Value("scifi"));
    EXPECT_EQ(array_length(t["tags"]), 1);
    EXPECT_EQ(t["best_run_required"], Value(0));
    EXPECT_EQ(t["temporary"], Value(false));
    EXPECT_EQ(t["positional"], Value(false));
    // These are the type's own factors, not the results in its stat template: the Cyborg's hpmax
    // is 1.3 here, not a count of hit points.
    for (const auto& [stat, value] : row.stats) {
      EXPECT_NEAR(real(t["stats"][stat]), value, 1e-9) << stat;
    }
    for (const char* kind : {"thrown", "recruit"}) {
      const std::string own = std::string("sfx_dude_") + row.id + "_" + kind;
      const std::string fallback = std::string("sfx_dude_ghost_") + kind;
      // The expectation follows the sounds that exist. For the Cyborg's "thrown" it is
      // sfx_dude_cyborg_thrown if there is such a sound, and sfx_dude_ghost_thrown if not.
      const Value expected = sonavel_sound_exists(Value(own)) ? Value(own) : Value(fallback);
      EXPECT_EQ(t[std::string(kind) == "thrown" ? "get_thrown_sound" : "recruit_sound"], expected);
    }
    ASSERT_EQ(array_length(t["synergies"]), 1);
    EXPECT_EQ(dude_synergy_get_name(row.id), row.ability);
    for (const auto& [name, value] : row.variables) {
      EXPECT_EQ(dude_synergy_get_variable_value(row.id, name), Value(value)) << name;
    }
    const Value synergy = t["synergies"].at(0);
    // The loop above finds missing or wrong variables; the count finds one that the row does not
    // list.
    EXPECT_EQ(struct_get_names_list(synergy["variables"]).size(), row.variables.size());
    ASSERT_EQ(array_length(synergy["glossary"]), static_cast<double>(row.glossary.size()));
    for (size_t i = 0; i < row.glossary.size(); ++i) {
      EXPECT_EQ(synergy["glossary"].at(static_cast<int64_t>(i)), Value(row.glossary[i]));
    }
    EXPECT_EQ(loctext(engine::string(synergy["description"])), row.description);
    // Checked both ways: a listed hook must be a method and an unlisted one must not be. A name in
    // the row that COMBATANT_TYPE_HOOKS lacks is never compared.
    for (const char* hook : COMBATANT_TYPE_HOOKS) {
      const bool bound = std::find_if(row.hooks.begin(), row.hooks.end(), [&](const char* h) {
                           // Wrapped in a string to compare the text, as == on two char pointers
                           // compares addresses.
                           return std::string(h) == hook;
                         }) != row.hooks.end();
      EXPECT_EQ(t[hook].is_method(), bound) << hook;
    }
  }
}

TEST_F(ScifiTypes, TheFloofballSourceIsNamedAfterTheMutantsAbility) {
  EXPECT_EQ(MUTANT_BALL_SCOREBOARD_SOURCE["id"], Value("mutant_ball"));
  // The source keeps the localisation key, not the text, so the next line resolves that key
  // separately.
  EXPECT_EQ(MUTANT_BALL_SCOREBOARD_SOURCE["name"], Value("dude_synergy_name_mutant_0"));
  EXPECT_EQ(loctext("dude_synergy_name_mutant_0"), "Floofballs");
}

}  // namespace
