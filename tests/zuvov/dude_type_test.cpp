// Dude types: the constructor's defaults and order of work, the texts and families, the queries
// and the recruitment price.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/method.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/sprite.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/zuvov/dude_roles.h"
#include "src/zuvov/dude_tag_queries.h"
#include "src/zuvov/dude_tags.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/synergy.h"
#include "tests/zuvov/zuvov_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

// Types are defined through dude_type and then examined from two sides: the struct it returns, and
// the queries that look the type up again by id. A definition also writes texts into LOCTEXT and
// enters the type under its tags, so the tests check those shared tables too. Because the start-up
// has already registered types of its own, tests use ids of their own and count relative to what
// is there.
class DudeTypes : public skirmada::testing::ZuvovTest {};

TEST_F(DudeTypes, ADefinitionWithoutKeysTakesTheDefaultsAndRegistersItsTexts) {
  const Value t = dude_type("plain_dude");
  const DudeType& d = *struct_cast<DudeType>(t);
  // A flag left out of the definition is stored as false, not left undefined.
  for (const Value* flag : {&d.positional, &d.hidden, &d.developer, &d.temporary, &d.collectible}) {
    EXPECT_EQ(*flag, Value(false));
  }
  EXPECT_EQ(d.best_run_required, Value(0));
  // Lengths cannot be negative, so a sum of zero means that all four lists are empty.
  EXPECT_EQ(array_length(d.synergies) + array_length(d.roles) + array_length(d.tags) +
                array_length(d.callback_ids),
            0);
  EXPECT_EQ(d.recruit_sound, Value(""));
  // The field holds the key of the text, not the text itself; a reader has to go through loctext
  // or dude_type_get_name to get something to show.
  EXPECT_EQ(d.name, Value("dude_plain_dude_name"));
  EXPECT_EQ(d.name_few, Value("dude_plain_dude_name_few"));
  EXPECT_EQ(loctext("dude_plain_dude_name_many"), "plain_dudes");
  EXPECT_EQ(dude_type_get_name("plain_dude"), "plain_dude");
  // Without a text of its own the type is named by its id, and the plural adds an s.
  EXPECT_EQ(dude_type_get_name("plain_dude", 2), "plain_dudes");
  // Zero takes the plural, just as two does.
  EXPECT_EQ(dude_type_get_name("plain_dude", 0), "plain_dudes");
  EXPECT_EQ(LOCTEXT->sort_key_default, Value("zuvov"));
  EXPECT_EQ(d.foot_position["x"], Value(670));
  EXPECT_EQ(d.foot_position["y"], Value(732));
  EXPECT_TRUE(dude_type_get_family("plain_dude").is_undefined());
  EXPECT_EQ(array_length(dude_type_get_glossary_terms("plain_dude")), 0);
  EXPECT_TRUE(dude_type_get("no_such_type").is_undefined());
}

TEST_F(DudeTypes, TheVisualScaleFollowsTheSizeUnclamped) {
  // The scale is 0.5 plus a tenth of the size: size 3 gives 0.5 + 0.3 = 0.8. Size 4 goes on to 0.9
  // instead of stopping at a limit.
  for (const auto& [size, scale] : {std::pair{0.0, 0.5}, {1.0, 0.6}, {3.0, 0.8}, {4.0, 0.9}}) {
    const std::string id = "sized_" + std::to_string(static_cast<int>(size));
    const Value t = dude_type(id, struct_create({{"size", size}}));
    EXPECT_NEAR(t["visual_scale"].number(), scale, 1e-9) << size;
  }
}

TEST_F(DudeTypes, EffectsMethodsAreBoundToEffectsAndListed) {
  Value seen;
  const Value hook = function_value([&](const Value& self, Args) {
    seen = self;
    return Value();
  });
  // Only the methods are listed as callbacks: variables is a plain struct and is left out, and the
  // other two keep the order they are written in.
  const Value effects = struct_create({{"variables", struct_create({{"crit", 0.1}})},
                                       {"on_round_start", hook},
                                       {"on_victory", hook}});
  const Value t = dude_type("hooked", struct_create({{"effects", effects}}));
  const Value ids = t["callback_ids"];
  ASSERT_EQ(array_length(ids), 2);
  EXPECT_EQ(ids.at(0), Value("on_round_start"));
  EXPECT_EQ(ids.at(1), Value("on_victory"));
  // The call passes no self, so the hook can see the effects struct only if the constructor bound
  // it.
  t["effects"]["on_victory"]();
  EXPECT_TRUE(seen.same(t["effects"]));
}

TEST_F(DudeTypes, SynergiesKnowTheirParentAndSlotAndBodySpritesShareTheRegularOrigin) {
  const Value body = asset_get_index("sp_dude_agent");
  // The origin is set to an odd spot first, so that a match afterwards comes from the constructor
  // having moved it.
  sprite_set_offset(body, 1, 2);
  const Value regular = dude_regular_body_sprite();
  // The second synergy is empty on purpose, to show the defaults beside a named one. Slots count
  // from zero, so it is slot 1 and its text keys end in able_1.
  const Value t = dude_type(
      "able", struct_create({{"sprite", body},
                             {"synergies",
                              array_of({struct_create({{"name", "First"}}), struct_create({})})}}));
  EXPECT_DOUBLE_EQ(sprite_get_xoffset(body), sprite_get_xoffset(regular));
  EXPECT_DOUBLE_EQ(sprite_get_yoffset(body), sprite_get_yoffset(regular));
  const Synergy& second = *struct_cast<Synergy>(t["synergies"].at(1));
  EXPECT_EQ(second.parent_type, Value("able"));
  EXPECT_EQ(second.slot_number, Value(1));
  EXPECT_EQ(second.name, Value("dude_synergy_name_able_1"));
  EXPECT_EQ(loctext("dude_synergy_name_able_0"), "First");
  EXPECT_EQ(loctext("dude_synergy_desc_able_1"), "Description");
  // This undoes the text registration: the fields go from keys back to the texts themselves, and
  // the keys leave LOCTEXT. It has to follow the checks above, which still read through the keys.
  dude_type_remove_loctext("able");
  EXPECT_EQ(t["name"], Value("able"));
  EXPECT_EQ(t["synergies"].at(0)["name"], Value("First"));
  EXPECT_FALSE(struct_exists(LOCTEXT->info, "dude_able_name"));
}

TEST_F(DudeTypes, FamiliesAndRolesInTheirOrder) {
  init_dude_roles();
  EXPECT_EQ(struct_get_names_list(DUDE_ROLES),
            (std::vector<std::string>{"tank", "aoe", "single_target", "healing", "control"}));
  ASSERT_EQ(array_length(DUDE_TAG_IDS), 6);
  EXPECT_EQ(DUDE_TAG_IDS.at(4), Value("scifi"));
  EXPECT_EQ(dude_tag_get_name("scifi"), "Sci-Fi");
  EXPECT_EQ(loctext("dudetag_undead_name_extended_plural"), "Undead Zarav");
  EXPECT_EQ(loctext("dudetag_warrior_name_extended_singular"), "Warrior Dude");
  // Asked for without values, the text keeps its placeholder unfilled.
  EXPECT_EQ(loctext("dudefamily_full"), "{family_name} Family");
  EXPECT_TRUE(sprite_exists(dude_family_get_icon("action")));
  // The family holds the warrior types the start-up registered, then these two.
  const int64_t registered = static_cast<int64_t>(array_length(dude_tag_get_dude_types("warrior")));
  dude_type("knightly", struct_create({{"tags", array_of({Value("warrior"), Value("fantasy")})}}));
  // A single tag may be given as bare text; it is stored as an array of one.
  dude_type("single", struct_create({{"tags", "warrior"}}));
  // Adding a tag the type already has changes nothing. Otherwise the family would grow by three
  // below instead of two, and the type would hold two tags.
  dude_type_add_tags("single", "warrior");
  // Of the two tags, the one listed first is reported as the family.
  EXPECT_EQ(dude_type_get_family("knightly"), Value("warrior"));
  EXPECT_TRUE(dude_type_has_tag("knightly", "fantasy"));
  const Value warriors = dude_tag_get_dude_types("warrior");
  ASSERT_EQ(array_length(warriors), registered + 2);
  EXPECT_EQ(warriors.at(registered), Value("knightly"));
  EXPECT_EQ(warriors.at(registered + 1), Value("single"));
  EXPECT_EQ(array_length(struct_get(dude_type_get("single"), "tags")), 1);
  generate("knightly", 2);
  generate("single", 1);
  // Dudes are counted here, not types: two of one type and one of the other make three.
  EXPECT_EQ(dude_tag_get_dude_count("warrior"), 3);
  EXPECT_EQ(array_length(dude_tag_get_dude_ids("warrior")), 3);
  EXPECT_EQ(array_length(dude_tag_get_dude_ids("employed")), 0);
  // The regular dude has no family.
  EXPECT_TRUE(dude_type_get_family("basic").is_undefined());
}

TEST_F(DudeTypes, RecruitmentPricesFollowTheRoundInDoubleArithmetic) {
  // The steps are uneven, which pins down the rounding: from 13 to 14 the price rises by 4, from
  // 16 to 17 by 3 and from 17 to 18 by 5. A change to the order of the arithmetic can shift single
  // entries by one.
  const std::pair<double, double> prices[] = {{1, 388},  {4, 400},  {10, 424}, {13, 437},
                                              {14, 441}, {16, 449}, {17, 452}, {18, 457},
                                              {30, 504}, {72, 673}, {74, 681}};
  for (const auto& [round, price] : prices) {
    // The price query takes no round, it reads this global, so it must be set before each call.
    WEEK = round;
    EXPECT_EQ(dude_type_get_recruitment_cost("basic"), price) << round;
    EXPECT_EQ(dude_type_get_recruitment_cost("plain"), price) << round;
  }
}

TEST_F(DudeTypes, BaselineValuesScaleRelativeStats) {
  dude_type("strong", struct_create({{"hpmax", 1.5}, {"evasion", 0.3}}));
  // Health is relative: 1.5 multiplies the baseline of 100.
  EXPECT_DOUBLE_EQ(dude_type_get_baseline_stat_value("strong", "hpmax").number(), 150);
  // Evasion is absolute, so the defined value comes back unscaled.
  EXPECT_DOUBLE_EQ(dude_type_get_baseline_stat_value("strong", "evasion").number(), 0.3);
}

}  // namespace
