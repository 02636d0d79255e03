// Defining trinkets: texts and their notes, option defaults, hook binding, the registry and the
// description shown with and without its colour tags.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/error.h"
#include "engine/core/method.h"
#include "src/text/loctext.h"
#include "tests/items/trinkets/trinkets_fixture.h"

namespace skirmada::testing {
namespace {

using engine::Value;

using TrinketInfoTest = TrinketsTest;

// Reads the note kept beside a text in LOCTEXT->info under the text's key. The text itself comes
// from loctext(), so a test can check the two separately.
std::string note_of(const std::string& key) {
  return engine::string(engine::struct_get(LOCTEXT->info, key)["description"]);
}

// The match needs a space before the lower-case word but looks at nothing after it. So " dudes"
// becomes " Zarav" even inside "dudesque", giving "Zaravque", while a word at the start of the
// text or after a bracket is left alone. The function maps string to string, so no fixture is
// needed.
TEST(TrinketDescription, TheSpacedLowerCaseWordIsCapitalisedAndItsPluralRenamed) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"Each dude gains 2.", "Each Dude gains 2."},
      {"All dudes and a dude.", "All Zarav and a Dude."},
      {"Your dudesque pal.", "Your Zaravque pal."},
      {"dude at the start stays.", "dude at the start stays."},
      {"Dude and  dude, (dude).", "Dude and  Dude, (dude)."},
      {"", ""},
  };
  // All cases share this one check, so the input is streamed to show which of them failed.
  for (const Case& c : cases) EXPECT_EQ(trinket_description_capitalise(c.in), c.out) << c.in;
}

TEST_F(TrinketInfoTest, TextsAreRegisteredUnderTheTrinketSortKeyWithTheirNotes) {
  // Starts from a foreign sort key, so the check for "trinket" further down proves that defining a
  // trinket sets the default itself.
  LOCTEXT->sort_key_default = "elsewhere";
  // Both strings hold the spaced lower-case word, but only the description is rewritten: the name
  // stays "Lucky dude".
  trinket("tr_t", engine::struct_create(), "Lucky dude", "Your dude heals dudes.");
  const Value t = trinket_get_info("tr_t");
  EXPECT_EQ(t["name"], Value("trinket_tr_t_name"));
  EXPECT_EQ(t["description"], Value("trinket_tr_t_desc"));
  EXPECT_EQ(loctext("trinket_tr_t_name"), "Lucky dude");
  EXPECT_EQ(loctext("trinket_tr_t_desc"), "Your Dude heals Zarav.");
  // The notes refer to each other: the name's note quotes the description after its rewriting, and
  // the description's note quotes the name.
  EXPECT_EQ(note_of("trinket_tr_t_name"),
            "The name for a Trinket with the description: Your Dude heals Zarav.");
  EXPECT_EQ(note_of("trinket_tr_t_desc"), "The description for a Trinket called: Lucky dude");
  // The sort key is the default, a slash and the text's own key.
  EXPECT_EQ(engine::struct_get(LOCTEXT->info, "trinket_tr_t_desc")["sort_key"],
            Value("trinket/trinket_tr_t_desc"));
  EXPECT_EQ(LOCTEXT->sort_key_default, Value("trinket"));
  EXPECT_EQ(trinket_get_name("tr_t"), Value("Lucky dude"));
}

TEST_F(TrinketInfoTest, OptionsTakeTheirDefaultsWhenMissingOrUndefined) {
  trinket("tr_plain");
  const Value callbacks = engine::struct_create({{"on_draw", Value(3)}});
  // "developer" is present but undefined, which must count the same as missing, and "cost" is an
  // option the trinket record does not know.
  trinket("tr_given", engine::struct_create({{"hidden", true},
                                             {"positional", true},
                                             {"developer", Value()},
                                             {"glossary", engine::array_of({"gt_heal", "hpmax"})},
                                             {"icon", Value(7)},
                                             {"frame_callbacks", callbacks},
                                             {"cost", Value(99)}}));
  const Value plain = trinket_get_info("tr_plain");
  const Value given = trinket_get_info("tr_given");
  for (const char* flag : {"hidden", "positional", "developer"}) {
    EXPECT_EQ(plain[flag], Value(false)) << flag;
  }
  EXPECT_EQ(given["hidden"], Value(true));
  EXPECT_EQ(given["positional"], Value(true));
  EXPECT_EQ(given["developer"], Value(false));
  // No glossary is undefined, not an empty array.
  EXPECT_TRUE(trinket_get_glossary_terms("tr_plain").is_undefined());
  EXPECT_EQ(trinket_get_glossary_terms("tr_given"), given["glossary"]);
  EXPECT_EQ(trinket_get_icon("tr_given"), Value(7));
  EXPECT_TRUE(plain["frame_callbacks"].is_undefined());
  EXPECT_EQ(given["frame_callbacks"], callbacks);
  // Options are picked out by name, so an unknown one is dropped and does not reach the record.
  EXPECT_FALSE(engine::struct_exists(given, "cost"));
  // No effects: a new empty record and no hooks.
  EXPECT_TRUE(plain["effects"].is_struct_value());
  EXPECT_EQ(engine::struct_names_count(plain["effects"]), 0);
  // Unlike the glossary, a missing hook list is an empty array, so its length can be taken without
  // a check.
  EXPECT_EQ(engine::array_length(plain["callback_ids"]), 0u);
  // The scoreboard source names the trinket by id, name key and icon.
  const Value source = given["scoreboard_source"];
  EXPECT_EQ(source["id"], Value("tr_given"));
  EXPECT_EQ(source["name"], Value("trinket_tr_given_name"));
  EXPECT_EQ(source["icon"], Value(7));
}

TEST_F(TrinketInfoTest, TheRegistryKeepsDefinitionOrderAndAnswersUndefinedForUnknownIds) {
  trinket("tr_b");
  trinket("tr_a");
  trinket("r_team");
  // The ids are defined out of alphabetical order, so a sorted list would fail here.
  EXPECT_EQ(strings(TRINKET_IDS), (std::vector<std::string>{"tr_b", "tr_a", "r_team"}));
  EXPECT_TRUE(trinket_get_info("tr_nothing").is_undefined());
  // An id that is not a string is answered like an unknown one and does not throw.
  EXPECT_TRUE(trinket_get_info(Value(3)).is_undefined());
  EXPECT_EQ(engine::struct_get(TRINKETS, "tr_a"), trinket_get_info("tr_a"));
  // The getters of an id from a save of another version answer undefined.
  for (const Value& v : {trinket_get_name("tr_gone"), trinket_get_icon("tr_gone"),
                         trinket_get_glossary_terms("tr_gone"), trinket_get_description("tr_gone"),
                         trinket_get_description("tr_gone", true)}) {
    EXPECT_TRUE(v.is_undefined());
  }
}

TEST_F(TrinketInfoTest, AnIconIsRequired) {
  const Value options = engine::struct_create({{"icon", Value()}});
  // Constructs the record directly with an icon that is present but undefined, which is refused
  // like a missing one.
  EXPECT_THROW(engine::struct_new<TrinketInfo>(Value("tr_x"), Value("X"), Value("Y"), options),
               engine::EngineThrow);
  // The throw must leave no half-built trinket behind in the registry.
  EXPECT_TRUE(trinket_get_info("tr_x").is_undefined());
}

TEST_F(TrinketInfoTest, HooksAreBoundToTheirEffectsRecordAndListedByName) {
  Value seen_self, seen_arg;
  // The hook records the self and first argument it receives; a call without arguments stores
  // undefined.
  const Value hook = engine::function_value([&](const Value& self, engine::Args args) {
    seen_self = self;
    seen_arg = args.size() > 0 ? args[0] : Value();
    return Value();
  });
  const Value variables = engine::struct_create({{"amount", 4}});
  // Holds one member of each kind, a record, a function and a string. Only the function may be
  // listed as a hook, and the other two must stay as they were.
  const Value effects = engine::struct_create(
      {{"variables", variables}, {"conscious_count_change", hook}, {"note", Value("plain")}});
  trinket("tr_h", engine::struct_create({{"effects", effects}}));
  const Value info = trinket_get_info("tr_h");
  EXPECT_EQ(info["effects"], effects);  // the record itself, not a copy
  EXPECT_EQ(strings(info["callback_ids"]), std::vector<std::string>{"conscious_count_change"});
  EXPECT_EQ(engine::struct_get(effects, "variables"), variables);
  EXPECT_EQ(engine::struct_get(effects, "note"), Value("plain"));
  // Called with any argument from any context, the hook runs on its effects record.
  const Value fighter = engine::struct_create();
  // The hook is read back from the same record the trinket was given, so this calls the bound
  // version. The call names no self, so seeing effects as self shows that the binding supplied it,
  // while the fighter passes through as the first argument.
  engine::struct_get(effects, "conscious_count_change")(fighter);
  EXPECT_EQ(seen_self, effects);
  EXPECT_EQ(seen_arg, fighter);
}

TEST_F(TrinketInfoTest, TheDescriptionFillsItsValuesInColourOrPlain) {
  const Value effects = engine::struct_create(
      {{"variables", engine::struct_create({{"threshold", 100}, {"share", 0.25}})}});
  // A placeholder is a path into the effects record with an optional format at its end: threshold
  // gives 100 as it is, and share with percent turns 0.25 into 25%.
  trinket("tr_d", engine::struct_create({{"effects", effects}}), "D",
          "Every {variables|threshold} damage the [c:g]Wielder[/c] gains "
          "{variables|share|percent}.");
  const std::string shown = engine::string(trinket_get_description("tr_d"));
  // Each filled value gets a colour tag of its own, and the short colour name g in the written
  // text is replaced by its hex code.
  EXPECT_EQ(shown,
            "Every [c:fbd285]100[/c] damage the [c:75AEA5]Wielder[/c] gains "
            "[c:fbd285]25%[/c].");
  // The plain form fills in the same values but drops both kinds of tag, those around the values
  // and those written in the text.
  EXPECT_EQ(trinket_get_description("tr_d", true),
            Value("Every 100 damage the Wielder gains 25%."));
}

}  // namespace
}  // namespace skirmada::testing
