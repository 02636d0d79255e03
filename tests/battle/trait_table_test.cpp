// The trait table after start-up: every trait in its order with its texts, glossary, stats and
// tuning values; the values shared by a stat and its description; the panicky stampede's
// scoreboard source; and which traits bind hooks at battle start.

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "src/battle/combatant_traits.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/traits.h"
#include "src/text/loctext.h"
#include "tests/combat/combat_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

using TraitTable = skirmada::testing::CombatTest;

// Compares the filled TRAITS table with expectations written out by hand. The id list below
// carries most of the work: one test demands it as the exact key order, and the text, stats and
// hook tests loop over it, so a trait added to the table has to be added here at the same
// position. Records are read through trait_get and its sister functions, raw texts through
// loctext. The last test goes further than reading: it registers an enemy type, replaces the
// global GAMEPLAY_CALLBACKS and then binds hooks into it.
const std::vector<std::string> kOrder = {"trait_apes_together",
                                         "trait_backhand",
                                         "t_hellfire",
                                         "t_starburst",
                                         "trait_mudslinger",
                                         "trait_plagued",
                                         "trait_stable",
                                         "t_food_thief",
                                         "t_knife",
                                         "t_shotgun_shell",
                                         "t_phased",
                                         "t_hangry",
                                         "t_huge",
                                         "t_trample",
                                         "t_bite_instinct",
                                         "t_tail_whip",
                                         "t_marrow_eater",
                                         "t_primal_rage",
                                         "t_toxic_secretion",
                                         "t_sharp_horn",
                                         "trait_charger",
                                         "trait_cavitation_bubble",
                                         "trait_tripod",
                                         "trait_slashing_rampage",
                                         "trait_pinch",
                                         "evasive",
                                         "trait_quills",
                                         "trait_snap",
                                         "t_pack",
                                         "t_proud",
                                         "t_pounce",
                                         "t_sharp_claws",
                                         "t_vevizodaz",
                                         "honk_blast",
                                         "t_hunter",
                                         "trait_venom",
                                         "trait_peck",
                                         "bloodthirsty",
                                         "t_swarmer",
                                         "t_panicky",
                                         "t_rotten"};

TEST_F(TraitTable, FortyOneTraitsInTableOrderWithTheirTexts) {
  // Comparing the whole lists checks number and order together, so a missing, extra or moved trait
  // fails here before the loop below looks at single records.
  EXPECT_EQ(struct_get_names_list(TRAITS), kOrder);
  EXPECT_EQ(trait_get_name("bloodthirsty"), "Don't Care");
  EXPECT_EQ(trait_get_name("t_vevizodaz"), "Body Positivity");
  EXPECT_EQ(trait_get_name("honk_blast"), "Quack Blast");
  EXPECT_EQ(loctext("combatant_trait_trait_stable_description"),
            "Its low center of gravity prevents it from being [c:g]Thrown[/c] or "
            "[c:g]Stunned[/c].");
  // A variable fill word takes the variable markup; the {variables|...} fields stay.
  EXPECT_EQ(loctext("combatant_trait_t_phased_description"),
            "When it [c:v]Attacks[/c], it has a {variables|chance|percent} chance to teleport to "
            "a random Dude and [c:v]Attack[/c] him instantly.");
  // The JSON form pins both the terms and their order. A trait without terms must give an empty
  // array, not undefined.
  EXPECT_EQ(json_stringify(trait_get_glossary_terms("t_phased")), "[]");
  EXPECT_EQ(json_stringify(trait_get_glossary_terms("t_hellfire")), "[]");
  EXPECT_EQ(json_stringify(trait_get_glossary_terms("t_panicky")),
            "[\"gt_hp\",\"gt_thrown\",\"damage\"]");
  EXPECT_EQ(json_stringify(trait_get_glossary_terms("trait_quills")),
            "[\"gt_attack_damage\",\"piercing\",\"dps\"]");

  // SCOPED_TRACE adds the id to each failure message, since one failing line serves all 41 traits.
  // The ASSERT on the record ends the whole test, because the reads after it need a struct.
  for (const std::string& id : kOrder) {
    SCOPED_TRACE(id);
    const Value t = trait_get(id);
    ASSERT_TRUE(t.is_struct_value());
    const std::string text = loctext("combatant_trait_" + id + "_description");
    // Every fill word went in: no {0}, {1}, {2} is left.
    EXPECT_EQ(text.find("{0}"), std::string::npos) << text;
    EXPECT_EQ(text.find("{1}"), std::string::npos) << text;
    EXPECT_EQ(text.find("{2}"), std::string::npos) << text;
    // Every variable field names a tuning value the trait defines.
    const Value variables = t["effects"]["variables"];
    // Captures the name between the first two bars: "{variables|chance|percent}" gives "chance".
    // The class holds only lower-case letters and underscores, so a name with a digit would be cut
    // short at it. The regex has to be a named object, because the iterator keeps a pointer to it
    // while it walks the text.
    const std::regex field(R"(\{variables\|([a-z_]+))");
    for (std::sregex_iterator m(text.begin(), text.end(), field), end; m != end; ++m) {
      EXPECT_TRUE(struct_exists(variables, (*m)[1].str())) << (*m)[1].str();
    }
    // loctext leaves the {variables|...} fields in place, while trait_get_description returns the
    // text with values filled in, so both forms are checked.
    EXPECT_EQ(trait_get_description(id).find("UNKNOWN"), std::string::npos);
    EXPECT_NE(trait_get_icon(id), Value(-1));
    // The scoreboard entry carries its own copy of the icon field, which has to agree with the
    // trait's.
    EXPECT_EQ(t["scoreboard_source"]["icon"], t["icon"]);
  }
}

TEST_F(TraitTable, StatsAndTheirDescribedValuesAreOneValue) {
  struct Row {
    const char* id;
    const char* stats;
  };
  const Row rows[] = {
      {"t_food_thief", "{\"taunt_resistance\":1}"}, {"t_knife", "{\"piercing\":0.15}"},
      {"t_sharp_horn", "{\"piercing\":0.15}"},      {"trait_quills", "{\"piercing\":0.1}"},
      {"t_sharp_claws", "{\"piercing\":0.25}"},     {"bloodthirsty", "{\"taunt_resistance\":0.8}"}};
  int with_stats = 0;
  for (const std::string& id : kOrder) {
    // Counting over the whole table closes the gap the rows leave: a seventh trait that gained
    // stats would pass every row check but raise this count above 6.
    if (!trait_get(id)["stats"].is_undefined()) ++with_stats;
  }
  EXPECT_EQ(with_stats, 6);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.id);
    const Value t = trait_get(r.id);
    // Compared as JSON text, so an additional stat on one of these traits fails as well as a
    // changed number.
    EXPECT_EQ(json_stringify(t["stats"]), r.stats);
    for (const std::string& stat : struct_get_names_list(t["stats"])) {
      const Value v = struct_get(t["effects"]["variables"], stat);
      // A stat need not appear among the tuning values; one without a variable of the same name is
      // skipped. Where both exist they must be equal, or the description would quote a number the
      // stat does not have.
      if (!v.is_undefined()) {
        EXPECT_EQ(v, t["stats"][stat]);
      }
    }
  }
  // The fraction is shown as a percentage: the taunt_resistance of 0.8 in the rows above has to
  // read "80%" in the finished description.
  EXPECT_NE(trait_get_description("bloodthirsty").find("80%"), std::string::npos);
  EXPECT_NE(trait_get_description("trait_slashing_rampage").find("50%"), std::string::npos);
  // The arrays that hooks fill later are new and empty, one per trait.
  const Value swarm = trait_get("t_swarmer")["effects"]["variables"];
  // The full JSON pins every starting value and the key order, so a new or renamed tuning value
  // has to be entered here as well.
  EXPECT_EQ(json_stringify(swarm),
            "{\"cooldown\":0,\"cooldown_interval\":1.5,\"range\":500,\"run_speed_boost\":0.2,"
            "\"attack_speed_boost\":0.02,\"max_stacks\":10,\"buff_struct\":{},\"type_ids\":[]}");
  // Tests identity, not content: both arrays are empty at this point, so comparing what they hold
  // would tell nothing. With one shared array, a type id pushed for one trait would also turn up
  // in the other.
  EXPECT_FALSE(
      swarm["type_ids"].same(trait_get("t_food_thief")["effects"]["variables"]["food_dude_types"]));
  EXPECT_EQ(json_stringify(trait_get("t_pounce")["effects"]["variables"]),
            "{\"cooldown\":0,\"cooldown_duration\":8,\"taunt_resist_buff\":{\"id\":"
            "\"taunt_resist_pounce\",\"duration\":2,\"stack_max\":1,\"stats\":{"
            "\"taunt_resistance\":1}}}");
  // Traits without tuning values have an empty effects record.
  for (const char* id : {"trait_stable", "t_shotgun_shell", "t_hangry", "t_huge", "t_bite_instinct",
                         "trait_tripod", "evasive"}) {
    // The key itself has to be absent; an empty variables struct would fail. Code that reads
    // tuning values cannot count on every trait having them.
    EXPECT_FALSE(struct_exists(trait_get(id)["effects"], "variables")) << id;
  }
}

TEST_F(TraitTable, PanickedTrampleIsCreditedUnderThePanickyIcon) {
  // An ASSERT, because the lines below index into the struct.
  ASSERT_TRUE(PANIC_SCOREBOARD_SOURCE.is_struct_value());
  EXPECT_EQ(PANIC_SCOREBOARD_SOURCE["id"], Value("panic"));
  // The source stores the text key, not the finished words; the loctext check at the end resolves
  // that same key.
  EXPECT_EQ(PANIC_SCOREBOARD_SOURCE["name"], Value("trait_panic_trample_sb"));
  EXPECT_EQ(PANIC_SCOREBOARD_SOURCE["icon"], trait_get_icon("t_panicky"));
  EXPECT_EQ(loctext("trait_panic_trample_sb"), "Panicked Trample");
}

TEST_F(TraitTable, OnlyTheBuiltBehavioursBindHooks) {
  // The traits that act in battle bind hooks; every other trait is data until its behaviour is
  // built, and the stat-only traits never bind anything.
  const std::set<std::string> acting = {"trait_plagued",
                                        "trait_stable",
                                        "trait_charger",
                                        "t_huge",
                                        "t_trample",
                                        "t_toxic_secretion",
                                        "trait_tripod",
                                        "t_marrow_eater",
                                        "t_primal_rage",
                                        "t_pack",
                                        "t_proud",
                                        "t_pounce",
                                        "trait_apes_together",
                                        "trait_backhand",
                                        "t_bite_instinct",
                                        "t_tail_whip",
                                        "evasive",
                                        "t_hunter",
                                        "trait_quills",
                                        "trait_snap",
                                        "trait_venom",
                                        "trait_cavitation_bubble",
                                        "trait_slashing_rampage",
                                        "trait_pinch",
                                        "t_shotgun_shell",
                                        "t_phased",
                                        "honk_blast",
                                        "t_food_thief",
                                        "t_hangry",
                                        "trait_peck",
                                        "t_swarmer",
                                        "t_panicky",
                                        "t_rotten",
                                        "t_hellfire",
                                        "t_starburst",
                                        "trait_mudslinger",
                                        "t_vevizodaz"};
  // Checks both directions: an id in the set needs at least one callback id, an id outside it must
  // have none. The set holds 37 of the 41 ids, which leaves t_knife, t_sharp_horn, t_sharp_claws
  // and bloodthirsty. Having stats does not decide it, as t_food_thief and trait_quills have stats
  // and hooks.
  for (const std::string& id : kOrder) {
    const double hooks = array_length(trait_get(id)["callback_ids"]);
    if (acting.count(id) > 0) {
      EXPECT_GT(hooks, 0) << id;
    } else {
      EXPECT_EQ(hooks, 0) << id;
    }
  }
  // One enemy type carries the four traits without hooks together with trait_stable, so whatever
  // gets bound must come from trait_stable.
  enemy_type("all_traits",
             struct_create({{"traits", array_of({"t_knife", "t_sharp_horn", "t_sharp_claws",
                                                 "bloodthirsty", "trait_stable"})}}));
  // Emptied before registering, so that the names read below come from this one call and not from
  // earlier bindings.
  GAMEPLAY_CALLBACKS = struct_create();
  enemies_register_trait_callbacks(array_of({"all_traits"}));
  // The event name ends in the enemy type's id, not the trait's. Only names are compared; how many
  // callbacks sit under the name is not checked.
  EXPECT_EQ(struct_get_names_list(GAMEPLAY_CALLBACKS),
            std::vector<std::string>{"on_setup_all_traits"});
}

}  // namespace
