// The relic groups after the real start-up: every registered relic filed and its first group
// where it comes from; test relics filed by their requirements and promoter flag, with the
// tallies, orders and parents of the tree.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_groups.h"
#include "src/items/relics/relic_info.h"
#include "src/text/loctext.h"
#include "src/zuvov/dude_tag_queries.h"
#include "src/zuvov/dude_tags.h"
#include "src/zuvov/dude_type.h"
#include "tests/items/consumables_fixture.h"

namespace skirmada::testing {
namespace {

using engine::array_of;
using engine::struct_create;
using engine::Value;
using Ids = std::vector<std::string>;

// Copies an engine array into a plain vector, so that one EXPECT_EQ checks contents, order and
// length together and prints both lists when they differ.
Ids strings(const Value& a) {
  Ids out;
  for (const Value& v : engine::array_items(a)) out.push_back(engine::string(v));
  return out;
}

// Every test starts from the real start-up through consumables_launch, so the registry and the
// group tree are already filled. A relic added later with define has no groups until the test
// calls relic_groups_init or relic_add_to_group.
class RelicGroups : public ::testing::Test {
 protected:
  void SetUp() override {
    consumables_launch();
    // The indexed read below needs at least one family. A fatal failure in SetUp also keeps the
    // test body from running with empty ids.
    ASSERT_GT(engine::array_length(DUDE_TAG_IDS), 0);
    family = engine::string(DUDE_TAG_IDS.at(0));
    // Taking the type from the chosen family's own list, rather than naming one, keeps the two
    // related. The parent, children and tally checks rely on that.
    type = engine::string(dude_tag_get(family)["dude_types"].at(0));
  }
  // Constructing a RelicInfo is what registers the relic, so the returned value can be dropped;
  // relic_get finds it by id from then on. The id doubles as the name.
  static void define(const char* id, const Value& options) {
    engine::struct_new<RelicInfo>(Value(id), Value(id), Value("Does a thing."), options);
  }
  std::string family, type;
};

TEST_F(RelicGroups, EveryRegisteredRelicIsFiledAtStartUp) {
  ASSERT_GT(engine::array_length(RELIC_IDS), 0);
  for (const Value& id : engine::array_items(RELIC_IDS)) {
    const Value groups = relic_get(id)["groups"];
    // Without this check a relic with no groups would pass, because the loop below would have
    // nothing to test.
    ASSERT_GT(engine::array_length(groups), 0) << engine::string(id);
    for (const Value& group : engine::array_items(groups)) {
      // Checks the link from the other side: the relic names the group, and the group must list
      // the relic.
      EXPECT_TRUE(engine::array_contains(relic_group_get(group)["relic_ids"], id))
          << engine::string(id);
    }
  }
  EXPECT_EQ(strings(relic_get("healthcare")["groups"]), Ids({"universal"}));
  EXPECT_EQ(relic_group_get("universal")["icon"], Value(-1));
  EXPECT_EQ(strings(engine::array_of(
                {RELIC_GROUP_IDS.at(0), RELIC_GROUP_IDS.at(1), RELIC_GROUP_IDS.at(2)})),
            Ids({"universal", "promoter", family}));
  // The order matches the position in RELIC_GROUP_IDS: universal is 0, promoter 1 and the first
  // family 2.
  EXPECT_EQ(relic_group_get(family)["order"], Value(2));
  EXPECT_EQ(relic_group_get(type)["parent"], Value(family));
  EXPECT_TRUE(engine::array_contains(relic_group_get(family)["children"], Value(type)));
  EXPECT_EQ(relic_group_get(type)["icon"], dude_type_get(type)["icon"]);
  EXPECT_EQ(relic_group_get(family)["icon"], dude_family_get_icon(family));
  EXPECT_TRUE(relic_group_get("no_such_group").is_undefined());
  // Each group's kind.
  struct Kind {
    std::string group;
    RelicGroupType type;
  };
  const Kind kinds[] = {{"universal", RELIC_GROUP_UNIVERSAL},
                        {"promoter", RELIC_GROUP_PROMOTER},
                        {family, RELIC_GROUP_FAMILY},
                        {type, RELIC_GROUP_DUDE_TYPE}};
  for (const Kind& k : kinds) {
    EXPECT_EQ(relic_group_get(Value(k.group))["type"], Value(k.type)) << k.group;
  }
}

TEST_F(RelicGroups, RelicsAreFiledByTheirRequirementsElsePromoterOrUniversal) {
  define("t_plain", struct_create());
  define("t_prize", struct_create({{"promoter", true}}));
  // Week and best-run requirements name no dude type or tag, so they point to no group and the
  // relic falls back to universal.
  define("t_window",
         struct_create({{"requirements", struct_create({{"week", 5}, {"best_run", 9}})}}));
  // A requirement may be a bare id, as here, or an array of ids, as in t_both.
  define("t_class", struct_create({{"requirements", struct_create({{"dude_types", type}})}}));
  // Requirements that name groups win over the promoter flag: this relic ends in type and family,
  // not in promoter. Dude types are filed before tags, which gives the order {type, family}.
  define("t_both", struct_create({{"promoter", true},
                                  {"requirements", struct_create({{"dude_types", array_of({type})},
                                                                  {"dude_tags", family}})}}));
  // Two different requirements name the same family, and the relic must still be filed there once.
  define(
      "t_twice",
      struct_create({{"requirements", struct_create({{"dude_tags", array_of({family})},
                                                     {"flyer_dude_tags", array_of({family})}})}}));
  // Groups are worked out from the registered relics, so this has to follow the definitions above.
  relic_groups_init();
  struct Case {
    const char* relic;
    Ids groups;
  };
  const Case cases[] = {{"t_plain", {"universal"}},  {"t_prize", {"promoter"}},
                        {"t_window", {"universal"}}, {"t_class", {type}},
                        {"t_both", {type, family}},  {"t_twice", {family}}};
  for (const Case& c : cases) {
    EXPECT_EQ(strings(relic_get(c.relic)["groups"]), c.groups) << c.relic;
  }
  const Value family_ids = relic_group_get(family)["relic_ids"];
  // Counts the entries because a plain contains check would not notice the relic being listed
  // twice.
  int both = 0;
  for (const Value& id : engine::array_items(family_ids)) both += id == Value("t_twice");
  EXPECT_EQ(both, 1);
  // A second build of the groups files every relic afresh, not on top of the first.
  const Value tally = relic_group_get(family)["tally"];
  // If the old filing were kept, t_both would read {type, family, type, family} and the family's
  // tally would grow.
  relic_groups_init();
  EXPECT_EQ(strings(relic_get("t_both")["groups"]), Ids({type, family}));
  EXPECT_EQ(relic_group_get(family)["tally"], tally);
}

TEST_F(RelicGroups, AFilingUnderADudeTypeCountsForItsFamilyToo) {
  // Building the groups before t_both is defined leaves it unfiled, so the two calls below account
  // for all of its groups and for the whole change in the tallies.
  relic_groups_init();
  const double type_before = relic_group_get(type)["tally"].number();
  const double family_before = relic_group_get(family)["tally"].number();
  define("t_both", struct_create({{"requirements",
                                   struct_create({{"dude_types", type}, {"dude_tags", family}})}}));
  relic_add_to_group("t_both", type);
  relic_add_to_group("t_both", family);
  EXPECT_EQ(relic_group_get(type)["tally"].number(), type_before + 1);
  // One of the two comes from the direct filing under the family, the other is passed up from the
  // filing under its type.
  EXPECT_EQ(relic_group_get(family)["tally"].number(), family_before + 2);
  // Filing again adds to the tallies and groups but lists the relic once.
  relic_add_to_group("t_both", family);
  int listed = 0;
  for (const Value& id : engine::array_items(relic_group_get(family)["relic_ids"])) {
    listed += id == Value("t_both");
  }
  EXPECT_EQ(listed, 1);
  // The relic's own list takes a repeated filing as it comes, unlike the group's relic_ids, which
  // stay free of duplicates.
  EXPECT_EQ(strings(relic_get("t_both")["groups"]), Ids({type, family, family}));
  // Creating a group under a taken id keeps the first.
  relic_group_create(family, "Other", RELIC_GROUP_UNIVERSAL);
  EXPECT_EQ(relic_group_get(family)["type"], Value(RELIC_GROUP_FAMILY));
}

TEST_F(RelicGroups, GroupNamesAreLookedUpByKindWhileStoredNamesStayFixed) {
  // The stored name is the short form given at creation. relic_group_get_name does not return it
  // but picks a text by the group's kind, so "Universal" is shown as "Universal Relics".
  EXPECT_EQ(relic_group_get("universal")["name"], Value("Universal"));
  EXPECT_EQ(relic_group_get("promoter")["name"], Value("Promoter"));
  struct Case {
    std::string group, name;
  };
  // Family and dude type names come from the dude data, and an id without a group gives an empty
  // string rather than a failure.
  const Case cases[] = {{"universal", "Universal Relics"},
                        {"promoter", "Promoter Relics"},
                        {family, dude_tag_get_name(family)},
                        {type, loctext(engine::string(dude_type_get(type)["name"]))},
                        {"no_such_group", ""}};
  for (const Case& c : cases) EXPECT_EQ(relic_group_get_name(c.group), c.name) << c.group;
  // Makes sure a family is not answered by the fallback that unknown kinds get.
  EXPECT_NE(relic_group_get_name(family), "Universal Relics");
  // A group of an unknown kind reads as the universal relics.
  relic_group_create("t_odd", "Odd", 7);
  // The stored name "Odd" plays no part in the answer.
  EXPECT_EQ(relic_group_get_name("t_odd"), "Universal Relics");
}

}  // namespace
}  // namespace skirmada::testing
