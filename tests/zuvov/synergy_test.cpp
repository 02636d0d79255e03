// A dude type's synergy record: its text keys and their comments, its defaults, its hooks bound
// to itself, and the getters by type and slot.

#include <gtest/gtest.h>

#include <memory>

#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/text/loctext.h"
#include "src/zuvov/synergy.h"
#include "tests/zuvov/zuvov_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

// Tests here build a Synergy directly or through dude_type, then read back its fields, the texts
// registered in LOCTEXT, or the getters' answers.
class Synergies : public skirmada::testing::ZuvovTest {
 protected:
  static std::string comment(const char* key) {
    // Reads the note stored beside a text entry; the text itself comes from loctext(key).
    return string(struct_get(LOCTEXT->info, key)["description"]);
  }
};

TEST_F(Synergies, ADefinitionWithoutTextsOrSlotTakesTheDefaults) {
  // Set to another value first, so the later check for "zuvov" shows that building the synergy
  // changes it.
  LOCTEXT->sort_key_default = "elsewhere";
  // s below refers into the struct that held keeps, so held has to stay in scope while s is read.
  const Value held = Value(struct_new<Synergy>(struct_create(), Value("lonely")));
  const Synergy& s = *struct_cast<Synergy>(held);
  EXPECT_EQ(s.slot_number, Value(0));
  EXPECT_EQ(s.parent_type, Value("lonely"));
  // The fields hold text keys, not the texts. A key is a prefix, the type and the slot: "lonely"
  // with the default slot 0 gives dude_synergy_name_lonely_0.
  EXPECT_EQ(s.name, Value("dude_synergy_name_lonely_0"));
  EXPECT_EQ(s.description, Value("dude_synergy_desc_lonely_0"));
  EXPECT_EQ(loctext("dude_synergy_name_lonely_0"), "Name");
  EXPECT_EQ(loctext("dude_synergy_desc_lonely_0"), "Description");
  // Each entry's note quotes the other entry's text, so the defaults have to be settled before
  // either note is composed.
  EXPECT_EQ(comment("dude_synergy_name_lonely_0"),
            "The name of a special ability with description: Description");
  EXPECT_EQ(comment("dude_synergy_desc_lonely_0"),
            "A description of a special ability called: Name");
  EXPECT_EQ(LOCTEXT->sort_key_default, Value("zuvov"));
  // The containers default to empty ones rather than undefined, so their sizes can be asked
  // without a check.
  EXPECT_EQ(array_length(s.glossary), 0);
  EXPECT_EQ(struct_names_count(s.variables), 0);
  EXPECT_EQ(s.indicator_style, Value(0));
  for (const Value* hook : {&s.stat_refresh, &s.indicator_value, &s.stat_push}) {
    EXPECT_TRUE(hook->is_undefined());
  }
}

// Every key given as undefined or as a null pointer counts as missing, as an absent one does.
TEST_F(Synergies, KeysGivenAsUndefinedOrANullPointerAreMissing) {
  // Each case has its own type name because the text keys derive from it; with a shared name the
  // second case could pass on texts the first one registered.
  const struct {
    const char* type;
    Value missing;
  } cases[] = {{"undefined_keys", Value()}, {"null_keys", pointer_null}};
  for (const auto& c : cases) {
    const Value definition = struct_create();
    for (const char* key : {"name", "description", "glossary", "variables", "stat_refresh",
                            "indicator_style", "indicator_value", "stat_push"}) {
      struct_set(definition, key, c.missing);
    }
    const Value held = Value(struct_new<Synergy>(definition, Value(c.type)));
    const Synergy& s = *struct_cast<Synergy>(held);
    const std::string name_key = "dude_synergy_name_" + std::string(c.type) + "_0";
    const std::string description_key = "dude_synergy_desc_" + std::string(c.type) + "_0";
    EXPECT_EQ(loctext(name_key), "Name") << c.type;
    EXPECT_EQ(loctext(description_key), "Description") << c.type;
    EXPECT_EQ(comment(name_key.c_str()),
              "The name of a special ability with description: Description")
        << c.type;
    EXPECT_EQ(s.indicator_style, Value(0)) << c.type;
    EXPECT_EQ(array_length(s.glossary), 0) << c.type;
    EXPECT_EQ(struct_names_count(s.variables), 0) << c.type;
    for (const Value* hook : {&s.stat_refresh, &s.indicator_value, &s.stat_push}) {
      EXPECT_TRUE(hook->is_undefined()) << c.type;
    }
  }
}

TEST_F(Synergies, HooksRunWithTheSynergyAsSelfAndAStyleAloneShowsNothing) {
  // The hook outlives the test body (the fixture's clean-up recalculates the templates), so what
  // it sees is kept where it stays alive.
  struct Seen {
    Value self, argument;
  };
  const auto seen = std::make_shared<Seen>();
  // References into the shared record, so the checks below see what the latest hook call wrote.
  Value& seen_self = seen->self;
  Value& seen_argument = seen->argument;
  const Value hook = function_value([seen](const Value& self, Args a) {
    seen->self = self;
    // stat_push is called below without arguments, so the count is tested before the first one is
    // read.
    seen->argument = a.size() > 0 ? a[0] : Value();
    return Value("x3");
  });
  const Value t = dude_type(
      "hooked",
      struct_create({{"synergies", array_of({struct_create({{"name", "Hooked"},
                                                            {"stat_refresh", hook},
                                                            {"indicator_style", 1},
                                                            {"indicator_value", undefined},
                                                            {"stat_push", hook}})})}}));
  const Value synergy = t["synergies"].at(0);
  // The style is kept although no indicator method came with it.
  EXPECT_EQ(synergy["indicator_style"], Value(1));
  EXPECT_TRUE(synergy["indicator_value"].is_undefined());
  const Value template_stand_in = struct_create({{"type", "hooked"}});
  method_call(synergy["stat_refresh"], Args(&template_stand_in, 1));
  EXPECT_EQ(seen_self, synergy);
  EXPECT_EQ(seen_argument, template_stand_in);
  // Cleared because both keys share one hook: otherwise the self left by stat_refresh would
  // satisfy the check after stat_push.
  seen_self = Value();
  synergy["stat_push"]();
  EXPECT_EQ(seen_self, synergy);
}

TEST_F(Synergies, GettersByTypeAndSlot) {
  int calls = 0;
  const Value counted = function_value([&calls](const Value&, Args) { return Value(++calls); });
  dude_type("tuned",
            struct_create(
                {{"synergies",
                  array_of({struct_create(
                      {{"name", "Tuned"},
                       {"description", "Gains {variables|bonus|percent}."},
                       {"variables", struct_create({{"bonus", 0.25}, {"live", counted}})}})})}}));
  // With no slot given the getter uses slot 0, hence the key's ending.
  EXPECT_EQ(dude_synergy_get_name_tag("tuned"), "dude_synergy_name_tuned_0");
  EXPECT_EQ(dude_synergy_get_name("tuned", 0), "Tuned");
  // The percent format turns the bonus of 0.25 into 25%.
  EXPECT_NE(dude_synergy_get_description("tuned").find("25%"), std::string::npos)
      << dude_synergy_get_description("tuned");
  EXPECT_EQ(dude_synergy_get_variable_value("tuned", "bonus"), Value(0.25));
  EXPECT_TRUE(dude_synergy_get_variable_value("tuned", "missing").is_undefined());
  // A variable holding a method is called and its result returned. The first answer being 1 also
  // shows that neither registering the type nor building the description called it.
  EXPECT_EQ(dude_synergy_get_variable_value("tuned", "live"), Value(1));
  EXPECT_EQ(dude_synergy_get_variable_value("tuned", "live"), Value(2));  // asked anew
  // A record in the slot without a name.
  const Value t =
      dude_type("nameless", struct_create({{"synergies", array_of({struct_create()})}}));
  // The name is removed after construction, since a definition lacking one would have received a
  // default key and never reached the fallback.
  struct_set(t["synergies"].at(0), "name", undefined);
  EXPECT_EQ(dude_synergy_get_name_tag("nameless"), "Unnamed Synergy");
}

}  // namespace
