// Keyword markup, thing kinds and the glossary: the marks written into texts and their colour
// tags, the kind of an id from small registries of its own, and the glossary's 53 terms with the
// getters that also answer for stats, dude types and consumables. Where the game registers no
// warlock or lich, they are built here as small dude types with the ability variables their
// terms read.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/assets/sprites.h"
#include "src/battle/arena_modifiers.h"
#include "src/battle/traits.h"
#include "src/combat/stats.h"
#include "src/items/consumables/consumables.h"
#include "src/items/food/food.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinkets.h"
#include "src/text/glossary.h"
#include "src/text/loctext.h"
#include "src/text/loctext_info.h"
#include "src/text/thing_kinds.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/synergy.h"

using namespace engine;
using namespace skirmada;

namespace {

Value strings(std::initializer_list<const char*> items) {
  Value a = array_create(0);
  for (const char* s : items) array_push(a, Value(s));
  return a;
}

// Turns an engine array into a C++ vector so that EXPECT_EQ compares it element by element, order
// included, and prints both sides on a mismatch.
std::vector<std::string> as_vector(const Value& a) {
  std::vector<std::string> out;
  for (size_t i = 0; i < array_length(a); ++i) out.push_back(engine::string(a.at(i)));
  return out;
}

// Registers a small dude type of the test's own, unless the game registers that type itself.
void register_fixture_type(const char* id, const char* name, const char* ability,
                           const Value& variables) {
  if (struct_exists(DUDE_TYPES, id)) return;
  // The ability lives in a synergy: its name is the ability's name, and its variables are what a
  // linked term's description is filled from.
  const Value synergy = struct_create({{"name", ability},
                                       {"description", "The ability of the " + std::string(name)},
                                       {"glossary", strings({"gt_hp"})},
                                       {"variables", variables}});
  const Value literal = struct_create({{"icon", 77}, {"synergies", array_of({synergy})}});
  struct_new<DudeType>(Value(id), Value(name), literal);
}

// There is no TearDown here, so an entry that a test adds to a registry stays for later tests in
// the same process unless the test removes it.
class Glossary : public ::testing::Test {
 protected:
  void SetUp() override {
    assets_register_sprites();
    stats_init();
    init_dude_types();
    init_consumables();
    // The fixture types come after init_dude_types, so that the existence check sees the game's
    // own types and leaves them in place.
    register_fixture_type(
        "warlock", "Warlock Dude", "Dark Pact",
        struct_create({{"pact_upfront", 0.4}, {"pact_percentage", 0.6}, {"pact_duration", 3}}));
    register_fixture_type(
        "lich", "Lich Dude", "Soul Harvest",
        struct_create(
            {{"revenant_damage", 0.1}, {"revenant_cleave", 0.05}, {"thrall_storage_cap", 0.5}}));
    // Both tables start empty, so the count of terms is exact and no kind found by an earlier test
    // is answered from the cache.
    GLOSSARY_TERMS = struct_create();
    THING_TYPES = struct_create();
    init_glossary();
  }
};

TEST(KeywordMarkup, MarksAndColourTags) {
  struct Case {
    std::string in, marked, coloured;
  };
  // The inputs made by keyword and keyword_variable are computed as the table is built; the marked
  // column checks them, and the coloured column checks the replacement. The lone closing tag must
  // pass through unchanged.
  const std::vector<Case> cases = {
      {keyword("HP"), "[c:g]HP[/c]", "[c:75AEA5]HP[/c]"},
      {keyword_variable("100%"), "[c:v]100%[/c]", "[c:fbd285]100%[/c]"},
      {keyword_variable(Value(7)), "[c:v]7[/c]", "[c:fbd285]7[/c]"},
      {"", "", ""},
      {"plain [/c] text", "plain [/c] text", "plain [/c] text"},
      {"[c:v]a[/c] and [c:g]b[/c] [c:v]c[/c]", "[c:v]a[/c] and [c:g]b[/c] [c:v]c[/c]",
       "[c:fbd285]a[/c] and [c:75AEA5]b[/c] [c:fbd285]c[/c]"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.in, c.marked);
    const std::string once = string_replace_colors(c.in);
    EXPECT_EQ(once, c.coloured) << c.in;
    // A second pass finds nothing to replace, since the first leaves hex colours where c:g and c:v
    // stood.
    EXPECT_EQ(string_replace_colors(once), once) << c.in;  // twice equals once
  }
}

TEST_F(Glossary, NameKeywordsLookNamesUpAndAddEnglishEndings) {
  const std::string samurai = dude_type_get_name("samurai");
  // The expectations below are built from this name, so an empty one would make them prove little.
  ASSERT_FALSE(samurai.empty());
  EXPECT_EQ(keyword_dude("samurai"), "[c:v]" + samurai + "[/c]");
  EXPECT_EQ(keyword_dude("samurai", true), "[c:v]" + samurai + "s[/c]");
  EXPECT_EQ(keyword_dude("samurai", false, true), "[c:v]" + samurai + "'s[/c]");
  // Plural and possessive together add just one "s", with no apostrophe.
  EXPECT_EQ(keyword_dude("samurai", true, true), "[c:v]" + samurai + "s[/c]");
  EXPECT_EQ(keyword_stat("cleave"), "[c:g]" + stat_get_name("cleave") + "[/c]");
  // The fixture's ability is called "Dark Pact", so "Pact" can only come from a warlock that the
  // game registered.
  EXPECT_EQ(keyword_ability("warlock"), "[c:g]Pact[/c]");  // the registered warlock's ability
  // Content naming what this build does not register is marked by the id itself.
  EXPECT_EQ(keyword_dude("no_such_dude", true), "[c:v]no_such_dudes[/c]");
  EXPECT_EQ(keyword_stat("no_such_stat"), "[c:g]no_such_stat[/c]");
  EXPECT_EQ(keyword_consumable("no_such_consumable", true), "[c:g]no_such_consumables[/c]");
  const Value ids = struct_get_names(CONSUMABLES);
  // The ids must not be empty, because the next step reads the first one.
  ASSERT_GT(array_length(ids), 0u);
  const Value consumable = ids.at(0);
  EXPECT_EQ(keyword_consumable(consumable), "[c:g]" + consumable_get_name(consumable) + "[/c]");
  EXPECT_EQ(keyword_consumable(consumable, true),
            "[c:g]" + consumable_get_name(consumable) + "s[/c]");
}

// Each registry replaced by a small one of the test's own.
class ThingKinds : public ::testing::Test {
 protected:
  void SetUp() override {
    // This list must keep the order of registries(), because TearDown restores by index. A
    // registry added to one list and not to the other would be restored wrongly or not at all.
    saved_ = {FOOD_TYPES,  RELICS, DUDE_TYPES,      TRINKETS,
              CONSUMABLES, STATS,  ARENA_MODIFIERS, TRAITS};
    // Each global is pointed at a new struct, so the ids that the tests add never reach the saved
    // ones.
    for (Value* r : registries()) *r = struct_create();
    THING_TYPES = struct_create();
  }
  void TearDown() override {
    auto rs = registries();
    for (size_t i = 0; i < rs.size(); ++i) *rs[i] = saved_[i];
    THING_TYPES = struct_create();
  }
  // Gives pointers, so that assigning through them changes the globals themselves. The order is
  // also the search order that FirstRegistryInOrderWins expects, matching its kinds array index by
  // index.
  static std::vector<Value*> registries() {
    return {&FOOD_TYPES,  &RELICS, &DUDE_TYPES,      &TRINKETS,
            &CONSUMABLES, &STATS,  &ARENA_MODIFIERS, &TRAITS};
  }
  std::vector<Value> saved_;
};

TEST_F(ThingKinds, FirstRegistryInOrderWins) {
  const char* kinds[] = {"food",       "relic",      "dude",     "trinket",
                         "consumable", "combatstat", "arenamod", "trait"};
  auto rs = registries();
  for (size_t i = 0; i < rs.size(); ++i) {
    // Each id is in its own registry and in every later one.
    const std::string id = std::string("thing_") + kinds[i];
    // For example, thing_relic goes into RELICS and the six registries after it, and thing_trait
    // into TRAITS alone. Every pair of registries thus shares an id that must get the earlier
    // one's kind, which fixes the whole order.
    for (size_t j = i; j < rs.size(); ++j) struct_set(*rs[j], id, true);
  }
  for (size_t i = 0; i < rs.size(); ++i) {
    EXPECT_EQ(thing_id_get_type(Value(std::string("thing_") + kinds[i])), Value(kinds[i]));
  }
  struct_set(FOOD_TYPES, "both", true);
  struct_set(RELICS, "both", true);
  struct_set(DUDE_TYPES, "brawler", true);
  struct_set(TRINKETS, "brawler", true);
  EXPECT_EQ(thing_id_get_type("both"), Value("food"));
  EXPECT_EQ(thing_id_get_type("brawler"), Value("dude"));
}

TEST_F(ThingKinds, OnlyFoundKindsAreCached) {
  // A miss must leave no cache entry, or the relic registered just below would never be found.
  EXPECT_TRUE(thing_id_get_type("late_relic").is_undefined());
  EXPECT_FALSE(struct_exists(THING_TYPES, "late_relic"));
  struct_set(RELICS, "late_relic", true);
  EXPECT_EQ(thing_id_get_type("late_relic"), Value("relic"));
  EXPECT_EQ(struct_get(THING_TYPES, "late_relic"), Value("relic"));
  // The cached kind answers without the registry: it stays after a later food of that id.
  struct_remove(RELICS, "late_relic");
  // The id is now only among the foods, so a new search would say "food"; the answer "relic" shows
  // that the cache is asked first.
  struct_set(FOOD_TYPES, "late_relic", true);
  EXPECT_EQ(thing_id_get_type("late_relic"), Value("relic"));
  EXPECT_TRUE(thing_id_get_type(Value()).is_undefined());
}

TEST_F(Glossary, TermTableHoldsFiftyThreeTermsInTheirShapes) {
  EXPECT_EQ(struct_names_count(GLOSSARY_TERMS), 53);
  int icons = 0, linked = 0, empty = 0;
  const Value names = struct_get_names(GLOSSARY_TERMS);
  for (size_t i = 0; i < array_length(names); ++i) {
    const Value t = struct_get(GLOSSARY_TERMS, engine::string(names.at(i)));
    ASSERT_TRUE(t["glossary"].is_array()) << engine::string(names.at(i));
    // Each comparison adds 0 or 1, so the three counters tally the terms with an icon, with a
    // linked dude type and with no related terms.
    icons += !t["icon"].is_undefined();
    linked += !t["dude_type"].is_undefined();
    empty += array_length(t["glossary"]) == 0;
    EXPECT_EQ(t["name"], Value(glossary_term_get_name_tag(t["id"])));
    // The term holds text keys, not texts: gt_heal has "glossary_term_gt_heal_description" here.
    EXPECT_EQ(t["description"], Value("glossary_term_" + engine::string(t["id"]) + "_description"));
  }
  EXPECT_EQ(icons, 9);
  EXPECT_EQ(linked, 6);
  EXPECT_EQ(empty, 15);
  EXPECT_EQ(glossary_term_get("gt_revenant")["icon"], glossary_term_get("gt_thrall")["icon"]);
  EXPECT_NE(glossary_term_get("gt_pact")["icon"], glossary_term_get("gt_thrall")["icon"]);
  EXPECT_EQ(glossary_term_get("gt_pact")["dude_type"], Value("warlock"));
  EXPECT_TRUE(glossary_term_get("gt_independent")["glossary"].is_array());
  EXPECT_EQ(LOCTEXT->sort_key_default, Value("_glossary"));
  // 10858101 is 0xA5AE75, the keyword colour 75AEA5 with its three bytes in reverse order.
  EXPECT_EQ(glossary_term_get_name_color(), 10858101);
}

TEST_F(Glossary, TranslatorNotesQuoteTheOtherTextWithItsMarkup) {
  const Value name_info = struct_get(LOCTEXT->info, "glossary_term_gt_heal_name");
  const Value description_info = struct_get(LOCTEXT->info, "glossary_term_gt_heal_description");
  ASSERT_TRUE(name_info.is_struct_value());
  ASSERT_TRUE(description_info.is_struct_value());
  const std::string english = engine::string(description_info["text"]);
  // The stored English keeps the [c:g] marks; colour tags appear only in what the getters return.
  EXPECT_NE(english.find("[c:g]HP[/c]"), std::string::npos);
  EXPECT_EQ(name_info["description"],
            Value("The name of a glossary term with the description: " + english));
  EXPECT_EQ(description_info["description"],
            Value("The description of the glossary term called: Healing"));
  EXPECT_EQ(name_info["sort_key"], Value("_glossary/glossary_term_gt_heal_name"));
}

TEST_F(Glossary, GettersResolveTermsStatsDudeTypesAndUnknownIds) {
  EXPECT_EQ(glossary_term_get_name("gt_stun"), "Stuns");
  EXPECT_EQ(glossary_term_get_name("gt_critical_hit"), "Critical Hit (Crit)");
  EXPECT_EQ(glossary_term_get_name("gt_block"), "Blocking");
  EXPECT_EQ(
      glossary_term_get_description("gt_block"),
      "Blocking fully prevents incoming damage. Only [c:75AEA5]Direct Damage[/c] can be blocked.");
  // A dude type's term is its ability, with the type's icon.
  EXPECT_EQ(glossary_term_get_name("lich"), dude_synergy_get_name("lich"));
  EXPECT_EQ(glossary_term_get_icon("lich"), dude_type_get_icon("lich"));
  EXPECT_EQ(glossary_term_get_name("cleave"), stat_get_name("cleave"));
  EXPECT_EQ(glossary_term_get_description("cleave"), stat_get_description("cleave"));
  // For an unknown id the text getters answer with a visible marker, while the icon, the related
  // terms and the term itself are undefined.
  EXPECT_EQ(glossary_term_get_name("nothing_here"), "UNKNOWN:nothing_here");
  EXPECT_EQ(glossary_term_get_description("nothing_here"), "UNKNOWN:nothing_here");
  EXPECT_TRUE(glossary_term_get_icon("nothing_here").is_undefined());
  EXPECT_TRUE(thing_id_get_glossary_terms("nothing_here").is_undefined());
  EXPECT_TRUE(glossary_term_get("nothing_here").is_undefined());
  // An undefined icon does not mean an unknown id: gt_heal is a term without one.
  EXPECT_TRUE(glossary_term_get_icon("gt_heal").is_undefined());
  EXPECT_FALSE(glossary_term_get_icon("gt_taunt").is_undefined());
  EXPECT_EQ(glossary_term_get_name_tag("gt_unga"), "glossary_term_gt_unga_name");
  // The tag is built from the id alone, whether or not such a term exists.
  EXPECT_EQ(glossary_term_get_name_tag("anything"), "glossary_term_anything_name");

  EXPECT_EQ(as_vector(thing_id_get_glossary_terms("gt_heal")), std::vector<std::string>{"gt_hp"});
  // A known term with no related terms gives an empty array, unlike the undefined of an unknown
  // id.
  EXPECT_EQ(array_length(thing_id_get_glossary_terms("gt_dash")), 0u);
  EXPECT_EQ(as_vector(thing_id_get_glossary_terms("samurai")),
            as_vector(dude_type_get_glossary_terms("samurai")));
  // A food has a kind but no glossary terms, so the answer is undefined. The entry is removed
  // afterwards because SetUp does not replace FOOD_TYPES.
  struct_set(FOOD_TYPES, "fixture_food", true);
  EXPECT_TRUE(thing_id_get_glossary_terms("fixture_food").is_undefined());
  struct_remove(FOOD_TYPES, "fixture_food");
}

TEST_F(Glossary, LinkedTermsFillTheirAbilityValues) {
  const std::string pact = glossary_term_get_description("gt_pact");
  // No mark and no placeholder may survive: the values are filled in and the marks turned into
  // colour tags before the text is returned.
  EXPECT_EQ(pact.find("[c:g]"), std::string::npos);
  EXPECT_EQ(pact.find("[c:v]"), std::string::npos);
  EXPECT_EQ(pact.find("{variables"), std::string::npos);
  // The registered warlock's Pact: 10 % at once, 90 % over 4 seconds.
  EXPECT_NE(pact.find("[c:fbd285]10%[/c]"), std::string::npos) << pact;
  // The fixture's 0.4, 0.6 and 3 would read 40%, 60% and 3, so these numbers also show that the
  // registered warlock was read.
  EXPECT_NE(pact.find("[c:fbd285]90%[/c]"), std::string::npos) << pact;
  EXPECT_NE(pact.find("[c:fbd285]4[/c] seconds"), std::string::npos) << pact;
  EXPECT_NE(pact.find("[c:fbd285]" + dude_type_get_name("warlock") + "[/c]"), std::string::npos)
      << pact;
  // The cave dude's Unga: five times his damage, shown as 500 %.
  const std::string unga = glossary_term_get_description("gt_unga");
  EXPECT_EQ(unga.find("{variables"), std::string::npos) << unga;
  EXPECT_NE(unga.find("[c:fbd285]500%[/c]"), std::string::npos) << unga;
  EXPECT_EQ(unga.find("[c:g]"), std::string::npos);
  // A keyword colour tag must be present, so the missing [c:g] above means that the mark was
  // replaced, not dropped.
  EXPECT_NE(unga.find("[c:75AEA5]"), std::string::npos);
}

}  // namespace
