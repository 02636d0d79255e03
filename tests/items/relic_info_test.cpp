// Defining relics: texts, option defaults, hook binding and the shared tuning records.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/method.h"
#include "src/text/loctext.h"
#include "src/text/loctext_info.h"
#include "tests/items/relics_fixture.h"

namespace skirmada::testing {
namespace {

using engine::Value;

using RelicInfoTest = RelicsTest;

// Reads the note kept beside a text in LOCTEXT->info; loctext itself returns only the text.
std::string note_of(const std::string& key) {
  const Value info = engine::struct_get(LOCTEXT->info, key);
  return engine::string(info["description"]);
}

// A match needs a space directly before the word, so "dude" at the very start or after a bracket
// stays as it is. Longer words that begin with it change too: " dudes" becomes " Dudes".
TEST(RelicDescription, EverySpacedLowerCaseWordIsCapitalised) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"Each dude gains 2.", "Each Dude gains 2."},
      {"All dudes and a dude.", "All Dudes and a Dude."},
      {"dude at the start stays.", "dude at the start stays."},
      {"No(dude) without a space.", "No(dude) without a space."},
      {"zuvov fight, zuvov win.", "zuvov fight, Zarav win."},
      {"Dude and  dude.", "Dude and  Dude."},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(relic_description_capitalise(c.in), c.out) << c.in;
}

TEST_F(RelicInfoTest, TextsAreRegisteredWithTheirNotes) {
  relic("r_t", engine::struct_create(), "Lonely dude", "Your dude heals.");
  const Value r = relic_get("r_t");
  // The relic holds text keys built from its id, not the texts themselves, so a reader has to pass
  // them through loctext.
  EXPECT_EQ(r["name"], Value("relic_r_t_name"));
  EXPECT_EQ(r["description"], Value("relic_r_t_desc"));
  EXPECT_EQ(loctext("relic_r_t_name"), "Lonely dude");
  EXPECT_EQ(loctext("relic_r_t_desc"), "Your Dude heals.");
  // The two notes quote each other's text. The description is capitalised before it is quoted, so
  // the note says "Dude" although the relic was defined with "dude".
  EXPECT_EQ(note_of("relic_r_t_name"),
            "The name for a Relic with the description: Your Dude heals.");
  EXPECT_EQ(note_of("relic_r_t_desc"), "The description for a Relic called: Lonely dude");
  EXPECT_EQ(engine::struct_get(LOCTEXT->info, "relic_r_t_desc")["sort_key"],
            Value("relics/relic_r_t_desc"));
  EXPECT_EQ(LOCTEXT->sort_key_default, Value("relics"));
}

TEST_F(RelicInfoTest, OptionsTakeTheirDefaultsOnlyWhenMissingOrUndefined) {
  relic("plain");
  // False and 0 are passed on purpose: the defaults of free and cost_modifier are true and 1, so a
  // test for truth instead of presence would overwrite them. The undefined glossary must count as
  // missing, and cost is not a known option.
  relic("given", engine::struct_create({{"promoter", false},
                                        {"cost_modifier", 0},
                                        {"free", false},
                                        {"positional", true},
                                        {"glossary", Value()},
                                        {"icon", Value(7)},
                                        {"requirements", engine::struct_create()},
                                        {"cost", Value(99)}}));
  const Value plain = relic_get("plain");
  const Value given = relic_get("given");
  EXPECT_EQ(plain["promoter"], Value(false));
  EXPECT_EQ(given["promoter"], Value(false));
  EXPECT_EQ(plain["cost_modifier"], Value(1));
  EXPECT_EQ(given["cost_modifier"], Value(0));
  EXPECT_EQ(plain["free"], Value(true));
  EXPECT_EQ(given["free"], Value(false));
  EXPECT_EQ(given["positional"], Value(true));
  EXPECT_TRUE(given["glossary"].is_array());
  EXPECT_EQ(engine::array_length(given["glossary"]), 0u);
  EXPECT_EQ(given["icon"], Value(7));
  EXPECT_TRUE(plain["requirements"].is_undefined());
  // An empty struct is a given value and is kept; only a missing one leaves requirements
  // undefined.
  EXPECT_TRUE(given["requirements"].is_struct_value());
  EXPECT_TRUE(plain["icon"].is_undefined());
  EXPECT_FALSE(engine::struct_exists(given, "cost"));
  EXPECT_EQ(given["collectible"], Value(false));
  // Compares identity, not contents. With one shared default array, filing one relic under a group
  // would show up in the other.
  EXPECT_FALSE(plain["groups"].same(given["groups"]));
}

TEST_F(RelicInfoTest, OnlyMethodsOfTheEffectsBecomeHooksBoundToTheEffects) {
  Value seen_self;
  // Mixes one method with a struct and a number, so that callback_ids shows which kinds of member
  // are picked up.
  const Value effects = engine::struct_create(
      {{"variables", engine::struct_create({{"count", 1}})},
       {"on_round_start", engine::function_value([&](const Value& self, engine::Args) {
          seen_self = self;
          self["variables"].set("count", self["variables"]["count"] + Value(1));
          return Value();
        })},
       {"limit", Value(3)},
       {"table", engine::struct_create()}});
  relic("hooked", engine::struct_create({{"effects", effects}}), "Hooked",
        "Stray hooks don't count.");
  const Value r = relic_get("hooked");
  EXPECT_EQ(strings(r["callback_ids"]), std::vector<std::string>{"on_round_start"});
  // Only an undefined value is passed in, yet the hook must see the effects struct as self, or it
  // could not reach its variables.
  effects["on_round_start"](Value());
  EXPECT_TRUE(seen_self.same(effects));
  // The hook raised count from 1 to 2 in the effects, and the lookup shows it because it returns
  // that same struct, not a copy.
  EXPECT_EQ(relic_get_variables("hooked")["count"], Value(2));
  EXPECT_TRUE(relic_get_variables("hooked").same(effects["variables"]));
}

TEST_F(RelicInfoTest, RegistrationOrderAndLookups) {
  // The ids are chosen so that registration order differs from alphabetical order. The exact list
  // also needs the registry to be empty when the test starts.
  relic("b_first");
  relic("a_second");
  EXPECT_EQ(strings(RELIC_IDS), (std::vector<std::string>{"b_first", "a_second"}));
  EXPECT_TRUE(relic_get("never").is_undefined());
  EXPECT_TRUE(relic_get_variables("never").is_undefined());
  // A known relic without variables answers an empty struct, while an unknown relic answers
  // undefined, so callers can tell the two apart.
  const Value empty = relic_get_variables("b_first");
  ASSERT_TRUE(empty.is_struct_value());
  EXPECT_TRUE(engine::struct_get_names_list(empty).empty());
  // Asking for the variables must not write the empty struct back into the relic's effects.
  EXPECT_FALSE(engine::struct_exists(relic_get("b_first")["effects"], "variables"));
}

}  // namespace
}  // namespace skirmada::testing
