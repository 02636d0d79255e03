/*
 * Holds the stat system against a hand-written copy of its definitions. The first test walks that
 * copy and the live stat lists side by side, so position counts as much as content. The later
 * tests take the derived data in turn: localized texts with their markup and notes, the scoreboard
 * sources named after a stat, and the templates that type and family changes write to. The
 * expected table is built once and only read; tests that change stats do so on types they register
 * themselves.
 */
#include "src/combat/stats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "src/battle/scoreboard_source_info.h"
#include "src/combat/combat_stat.h"
#include "src/text/loctext.h"
#include "tests/combat/combat_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

// The expected definition of one stat. The name is the displayed text, not the key the stat
// stores, and the style is compared with the style's code.
struct Row {
  const char* id;
  const char* name;
  int64_t style;
  double baseline;
  bool relative;
  double minimum;
  std::vector<std::string> glossary;
};

// Short names keep the table below to about one line per stat.
constexpr int64_t D = STAT_STYLE::DIMINISHING, A = STAT_STYLE::ADDITIVE,
                  M = STAT_STYLE::MULTIPLICATIVE, X = STAT_STYLE::DERIVED;
// The glossary key that many of the diminishing stats share, though not all: throw_chance is
// diminishing and lists no terms.
const char* const DS = "gt_diminishing_stat";

// Row order is part of the expectation, since row i is compared with entry i of STAT_IDS. A new
// stat therefore needs its row at the same position here, and both expected lengths in the first
// test may have to change with it.
const std::vector<Row>& rows() {
  static const std::vector<Row> r = {
      {"hpmax", "Max HP", M, 100, true, 0, {}},
      {"dps", "DPS", X, 20, true, 0, {"attack_speed", "damage"}},
      {"damage", "Attack Power", M, 10, true, 0, {}},
      {"attack_speed", "Attack Speed", M, 2, true, 0, {}},
      {"speed", "Run Speed", M, 1, true, 0, {}},
      {"visual_scale_modifier", "Visual Scale", M, 1, false, 0.1, {}},
      {"throw_resistance", "Throw Resistance", D, 0, false, 0, {DS}},
      {"deflection",
       "Deflection",
       D,
       0,
       false,
       0,
       {"gt_direct_damage", "gt_hp", "gt_block", "evasion", DS}},
      {"thrown_cooldown", "Thrown Cooldown", A, 5, false, 0, {}},
      {"size", "Size", A, 1, false, 0, {}},
      {"cleave", "Cleave", A, 0, false, 0, {"gt_primary_target"}},
      {"knockout_rounds", "Knockout Rounds", A, 3, false, 1, {}},
      {"throw_targets", "Throw Targets", A, 3, false, 0, {}},
      {"throw_chance", "Throw Chance", D, 0.15, false, 0, {}},
      {"crit_chance", "Crit Chance", D, 0, false, 0, {"gt_critical_hit", DS}},
      {"regeneration", "Regeneration", A, 0, false, 0, {"gt_heal", "hpmax"}},
      {"lifesteal", "Lifesteal", A, 0, false, 0, {"gt_direct_damage", "gt_heal"}},
      {"stun_resistance", "Stun Resistance", A, 0, false, 0, {}},
      {"miss_chance", "Miss Chance", D, 0, false, 0, {DS}},
      {"crittable", "Crit Exposure", A, 0, false, 0, {"gt_critical_hit"}},
      {"crit_resistance", "Crit Avoidance", D, 0, false, 0, {"gt_critical_hit"}},
      {"crit_weakness", "Crit Vulnerability", A, 0, false, 0, {"gt_critical_hit"}},
      {"evasion", "Evasion", D, 0, false, 0, {DS}},
      {"taunt_resistance", "Taunt Resistance", D, 0, false, 0, {"gt_taunt"}},
      {"crit_damage", "Crit Damage", A, 1, false, 1, {"gt_critical_hit"}},
      {"toughness", "Toughness", D, 0, false, 0, {DS}},
      {"vulnerability", "Vulnerability", A, 0, false, 0, {}},
      {"healing_resistance", "Healing Resistance", D, 0, false, 0, {"gt_heal"}},
      {"healing_surge", "Healing Received", M, 1, false, 1, {"gt_heal"}},
      {"cleave_reduction", "Cleave Damage Down", D, 0, false, 0, {"cleave", DS}},
      {"block_chance", "Block Chance", D, 0, false, 0, {"gt_direct_damage", DS}},
      {"piercing", "Piercing", A, 0, false, 0, {"gt_temphealth"}},
  };
  return r;
}

class Stats : public skirmada::testing::CombatTest {};

TEST_F(Stats, TheTableHoldsEveryStatInItsOrderWithItsDefinition) {
  // The loop below runs over the expected rows only, so a surplus stat in the live list would go
  // unnoticed without this length check.
  ASSERT_EQ(array_length(STAT_IDS), 32);
  // Gathers the ids of the rows that are not relative, in table order. With 32 rows, of which the
  // first five are relative, 27 remain for the comparison with ABSOLUTE_STATS.
  std::vector<std::string> absolute;
  for (size_t i = 0; i < rows().size(); ++i) {
    const Row& r = rows()[i];
    SCOPED_TRACE(r.id);
    EXPECT_EQ(engine::string(STAT_IDS.at(static_cast<int64_t>(i))), r.id);
    const CombatStat* s = stat_find(r.id);
    // Asserted rather than expected, because the lines below dereference the pointer.
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->style_code(), r.style);
    EXPECT_EQ(s->dude_baseline, Value(r.baseline));
    EXPECT_EQ(static_cast<bool>(s->relative), r.relative);
    EXPECT_EQ(s->minimum, Value(r.minimum));
    // The stat stores a text key, and loctext turns it into what the player reads:
    // "stat_name_hpmax" becomes "Max HP".
    EXPECT_EQ(engine::string(s->name), std::string("stat_name_") + r.id);
    EXPECT_EQ(loctext(s->name), r.name);
    // Must hold before the terms are indexed one by one; their order counts too.
    ASSERT_EQ(array_length(s->glossary), r.glossary.size());
    for (size_t g = 0; g < r.glossary.size(); ++g) {
      EXPECT_EQ(engine::string(s->glossary.at(static_cast<int64_t>(g))), r.glossary[g]);
    }
    if (!r.relative) absolute.push_back(r.id);
  }
  ASSERT_EQ(array_length(ABSOLUTE_STATS), 27);
  for (size_t i = 0; i < absolute.size(); ++i) {
    EXPECT_EQ(engine::string(ABSOLUTE_STATS.at(static_cast<int64_t>(i))), absolute[i]);
  }
  // An unknown id answers undefined instead of failing.
  EXPECT_TRUE(stat_get("no_such_stat").is_undefined());
  EXPECT_EQ(stat_find("hpmax")->dude_baseline, HP_BASE);
}

// loctext returns the text with its short colour names, while stat_get_description replaces them
// by colour codes: here v becomes fbd285 and g becomes 75AEA5.
TEST_F(Stats, TextsCarryTheirMarkupNotesAndSortKey) {
  const std::string dps = loctext("stat_desc_dps");
  EXPECT_EQ(dps,
            "How much damage you deal per second while [c:v]Attacking[/c], determined by "
            "multiplying your [c:g]Attack Speed[/c] and [c:g]Attack Power[/c].");
  EXPECT_EQ(stat_get_description("dps"),
            "How much damage you deal per second while [c:fbd285]Attacking[/c], determined by "
            "multiplying your [c:75AEA5]Attack Speed[/c] and [c:75AEA5]Attack Power[/c].");
  EXPECT_EQ(stat_get_name("damage"), "Attack Power");
  const auto info = [](const char* key) { return struct_get(LOCTEXT->info, key); };
  // The notes of a name and its description quote each other, and the quoted text keeps its short
  // colour names.
  EXPECT_EQ(engine::string(info("stat_name_damage")["description"]),
            "The name of the stat which has the description: How much damage you deal with each "
            "[c:v]Attack[/c].");
  EXPECT_EQ(engine::string(info("stat_desc_damage")["description"]),
            "The description for the stat called: Attack Power");
  EXPECT_EQ(info("stat_name_damage")["sort_key"], Value("stats/stat_name_damage"));
  EXPECT_EQ(info("combat_stat_speed_text")["sort_key"], Value("stats/combat_stat_speed_text"));
  // The placeholder comes back unfilled, so putting in the number is left to the caller.
  EXPECT_EQ(loctext("combat_stat_speed_text"), "{speed} Ft/Second");
  // The deflected part that is not removed, as a percentage.
  EXPECT_EQ(DEFLECTION_DAMAGE_DELETION, Value(0.5));
  // The 50% in the text has to agree with the deletion constant of 0.5 checked above.
  EXPECT_NE(loctext("stat_desc_deflection").find("redirecting [c:v]50%[/c] of the damage"),
            std::string::npos);
  const Value regen = stat_get_glossary_terms("regeneration");
  EXPECT_EQ(engine::string(regen.at(0)), "gt_heal");
  EXPECT_EQ(engine::string(regen.at(1)), "hpmax");
  // A stat without terms gives an empty array, so callers can take its length without a special
  // case.
  EXPECT_EQ(array_length(stat_get_glossary_terms("hpmax")), 0);
}

TEST_F(Stats, TheThreeStatScoreboardSourcesNameTheirStat) {
  for (const auto& [source, id] :
       std::vector<std::pair<Value, std::string>>{{DEFLECTION_SCOREBOARD_SOURCE, "deflection"},
                                                  {REGENERATION_SCOREBOARD_SOURCE, "regeneration"},
                                                  {LIFESTEAL_SCOREBOARD_SOURCE, "lifesteal"}}) {
    SCOPED_TRACE(id);
    ASSERT_TRUE(is_instanceof(source, ScoreboardSourceInfo::type_info()));
    EXPECT_EQ(source["id"], Value(id));
    // The source carries the text key, not the translated name.
    EXPECT_EQ(source["name"], Value("stat_name_" + id));
    EXPECT_EQ(source["icon"], stat_find(id)->icon);
  }
}

TEST_F(Stats, TypeAndFamilyChangesLandOnTheStatTemplates) {
  dude_type("knight_test", struct_create({{"tags", "warrior"}}));
  dude_type("medic_test", struct_create({{"tags", "warrior"}}));
  dude_type("chef_test", struct_create({{"tags", "employed"}}));
  // Reads the template anew at each call, so every check sees the changes made before it.
  const auto stat = [](const char* type, const char* s) {
    return stat_template_get(Value(type))["stats"][s];
  };
  EXPECT_TRUE(dude_type_stat_change("chef_test", "evasion", 0.25).is_undefined());
  EXPECT_EQ(stat("chef_test", "evasion"), Value(0.25));
  // The change scales a multiplicative stat: 2 * (1 + 0.5) = 3. The derived dps is 3 * 10 = 30, up
  // from 20.
  dude_tag_stat_change("warrior", "attack_speed", 0.5);  // 2 -> 3, and dps follows
  EXPECT_EQ(stat("knight_test", "attack_speed"), Value(3));
  EXPECT_EQ(stat("medic_test", "dps"), Value(30));
  // The chef is tagged employed, not warrior, and keeps the baseline.
  EXPECT_EQ(stat("chef_test", "attack_speed"), Value(2));
  dude_tag_stat_change("knockout_rounds_floor", "knockout_rounds", -5);  // no such family
  // 3 - 5 would be -2, but the stat's minimum of 1 holds.
  dude_type_stat_change("knight_test", "knockout_rounds", -5);           // floored at 1
  EXPECT_EQ(stat("knight_test", "knockout_rounds"), Value(1));
  dude_tag_stat_change("undead", "damage", 1);  // a family without types: nothing
  EXPECT_EQ(stat("knight_test", "damage"), Value(10));
}

}  // namespace
