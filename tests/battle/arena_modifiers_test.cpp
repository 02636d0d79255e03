// The arena modifier registry: registration with texts, icon and bound effects, the hooks run
// in the order of the active list, and activity only in the battle room.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/battle/arena_modifiers.h"
#include "src/text/loctext.h"

namespace skirmada::testing {
namespace {

using engine::Value;

std::vector<std::string> calls;

class ArenaModifiers : public ::testing::Test {
 protected:
  Value saved_mods, saved_ids, saved_active;
  void SetUp() override {
    saved_mods = ARENA_MODIFIERS;
    saved_ids = ARENA_MODIFIER_IDS;
    saved_active = ARENA_MODIFIERS_ACTIVE;
    ARENA_MODIFIERS = engine::struct_create();
    ARENA_MODIFIER_IDS = engine::array_create(0);
    ARENA_MODIFIERS_ACTIVE = engine::array_create(0);
    calls.clear();
  }
  void TearDown() override {
    ARENA_MODIFIERS = saved_mods;
    ARENA_MODIFIER_IDS = saved_ids;
    ARENA_MODIFIERS_ACTIVE = saved_active;
  }
  // A modifier whose hooks log "<id>:<hook>" and count their calls in their own effects.
  static Value define(const std::string& id, bool with_step = true) {
    Value effects = engine::struct_create({{"variables", engine::struct_create({{"x", 0.25}})}});
    auto hook = [id](const char* name) {
      return engine::method(Value(), [id, name](const Value& self, engine::Args) -> Value {
        calls.push_back(id + ":" + name);
        engine::struct_set(self, "seen",
                           engine::real(self["seen"].is_undefined() ? Value(0) : self["seen"]) + 1);
        return Value();
      });
    };
    engine::struct_set(effects, "on_setup", hook("on_setup"));
    engine::struct_set(effects, "on_stat_push", hook("on_stat_push"));
    if (with_step) engine::struct_set(effects, "on_step", hook("on_step"));
    return Value(engine::make_ref<ArenaModifier>(
        id, -1, "Name " + id, "Gets {variables|x|percent} worse",
        engine::struct_create({{"effects", effects}, {"glossary", engine::array_of({"speed"})}})));
  }
};

TEST_F(ArenaModifiers, TextsAreFiledUnderTheirSectionAndAnEmptyTextIsSkipped) {
  engine::make_ref<ArenaModifier>("arenamod_filed", -1, "Filed", "Filed away");
  const Value name = engine::struct_get(LOCTEXT->info, "arenamod_name_arenamod_filed");
  const Value desc = engine::struct_get(LOCTEXT->info, "arenamod_desc_arenamod_filed");
  ASSERT_TRUE(name.is_struct_value());
  ASSERT_TRUE(desc.is_struct_value());
  EXPECT_EQ(name["sort_key"], Value("arenamods/arenamod_name_arenamod_filed"));
  EXPECT_EQ(desc["sort_key"], Value("arenamods/arenamod_desc_arenamod_filed"));
  EXPECT_EQ(name["description"],
            Value("The name of the arena modifier with the description: Filed away"));
  EXPECT_EQ(desc["description"], Value("The description for the arena modifier with name: Filed"));
  // A modifier given again without a description keeps the text it was first given; one never
  // given a text has no key.
  engine::make_ref<ArenaModifier>("arenamod_filed", -1, "Filed", "");
  EXPECT_EQ(loctext("arenamod_desc_arenamod_filed"), "Filed away");
  engine::make_ref<ArenaModifier>("arenamod_textless", -1, "", "");
  EXPECT_FALSE(engine::struct_exists(LOCTEXT->info, "arenamod_name_arenamod_textless"));
  EXPECT_FALSE(engine::struct_exists(LOCTEXT->info, "arenamod_desc_arenamod_textless"));
}

TEST_F(ArenaModifiers, RegistersTextsGlossaryAndBoundEffects) {
  const Value m = define("arenamod_test_a");
  EXPECT_EQ(arenamod_get("arenamod_test_a"), m);
  EXPECT_EQ(m["name"], Value("arenamod_name_arenamod_test_a"));
  EXPECT_EQ(arenamod_get_name("arenamod_test_a"), "Name arenamod_test_a");
  EXPECT_NE(arenamod_get_description("arenamod_test_a").find("25"), std::string::npos);
  EXPECT_EQ(arenamod_get_glossary_terms("arenamod_test_a")[0], Value("speed"));
  // The hook runs with the effects struct as its record, which keeps its state.
  arenamod_trigger_effect_type("arenamod_test_a", "on_setup");
  arenamod_trigger_effect_type("arenamod_test_a", "on_setup");
  EXPECT_EQ(m["effects"]["seen"], Value(2));
  // A bare definition has an empty glossary and effects; missing hooks and ids are skipped.
  const Value bare = Value(engine::make_ref<ArenaModifier>("arenamod_bare", -1, "B", "D"));
  EXPECT_EQ(engine::array_length(bare["glossary"]), 0);
  EXPECT_EQ(engine::struct_names_count(bare["effects"]), 0);
  arenamod_trigger_effect_type("arenamod_bare", "on_step");
  arenamod_trigger_effect_type("arenamod_unknown", "on_step");
  EXPECT_TRUE(arenamod_get_icon("arenamod_unknown").is_undefined());
  // A second registration replaces the first and lists the id twice.
  define("arenamod_bare");
  EXPECT_EQ(engine::array_length(ARENA_MODIFIER_IDS), 3);
  EXPECT_EQ(engine::struct_names_count(ARENA_MODIFIERS), 2);
}

TEST_F(ArenaModifiers, HooksRunInActiveOrderAndStatPushReachesEveryOne) {
  define("arenamod_test_a");
  define("arenamod_test_b", false);
  arenamods_push_stats();
  EXPECT_TRUE(calls.empty());  // none active
  ARENA_MODIFIERS_ACTIVE =
      engine::array_of({"arenamod_test_b", "arenamod_gone", "arenamod_test_a"});
  arenamods_push_stats();
  arenamods_trigger_effect_type("on_step");
  EXPECT_EQ(calls,
            (std::vector<std::string>{"arenamod_test_b:on_stat_push",
                                      "arenamod_test_a:on_stat_push", "arenamod_test_a:on_step"}));
  arena_modifiers_clear();
  EXPECT_EQ(engine::array_length(ARENA_MODIFIERS_ACTIVE), 0);
}

}  // namespace
}  // namespace skirmada::testing
