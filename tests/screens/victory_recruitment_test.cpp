// The recruitment step from the real start-up: which dude types it offers by round, flyers and
// pre-rolled rewards, the card of each, and what RECRUIT does.
#include "src/screens/victory_recruitment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/graphics/resolution.h"
#include "src/ranch/flyers.h"
#include "src/screens/round_end_rewards.h"
#include "src/screens/round_end_screens.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/zuvov/dude.h"
#include "tests/ranch/ranch_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

class Recruitment : public RanchScreen {
 protected:
  void SetUp() override {
    RanchScreen::SetUp();
    enter_ranch(4, false);
  }
  void TearDown() override {
    if (tl_exists("victory_recruitment_ui")) tl_destroy("victory_recruitment_ui");
    RanchScreen::TearDown();
  }
  // The offered type ids, card by card.
  static std::vector<std::string> offered() {
    std::vector<std::string> out;
    const Value cards = tl_get_cells(Value(cell_id("victory_recruitment_ui", 1)));
    for (const Value& card : array_items(cards)) {
      out.push_back(string(card["properties"]["dude_type_id"]));
    }
    return out;
  }
  // The header's text, as its text renderer holds it.
  static std::string header() {
    const Value renderers = tl_get_cells("victory_recruitment_ui").at(0)["renderers"];
    for (const Value& r : array_items(renderers)) {
      if (r["text"].is_string()) return r["text"].str();
    }
    return "";
  }
};

TEST_F(Recruitment, TheOffersByRoundFlyersAndRewards) {
  struct Case {
    const char* what;
    double round;
    std::vector<std::string> posted;
    Value rewards;
    std::vector<std::string> expected;  // empty: two distinct posted types, drawn
    const char* header_key;
  };
  const Case cases[] = {
      {"a flyer round offers the last posted flyer alone",
       1,
       {"samurai", "chef"},
       struct_create({{"zuvov", array_of({"dentist", "viking"})}}),
       {"chef"},
       "dude_recruitment_single"},
      {"two pre-rolled types, in their order",
       4,
       {"samurai"},
       struct_create({{"zuvov", array_of({"viking", "dentist"})}}),
       {"viking", "dentist"},
       "dude_recruitment_multiple"},
      {"nothing posted nor rolled: the regular dude",
       4,
       {},
       struct_create(),
       {"basic"},
       "dude_recruitment_multiple"},
      {"one posted type", 4, {"chef"}, struct_create(), {"chef"}, "dude_recruitment_multiple"},
      {"three posted types: two of them, distinct",
       4,
       {"chef", "samurai", "viking"},
       struct_create({{"zuvov", array_create(0)}}),
       {},
       "dude_recruitment_multiple"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WEEK = c.round;
    FLYERS_POSTED = array_create(0);
    for (const std::string& id : c.posted) array_push(FLYERS_POSTED, Value(id));
    ROUND_END_REWARDS = c.rewards;
    victory_recruitment_ui_spawn();
    ASSERT_TRUE(tl_exists("victory_recruitment_ui"));
    EXPECT_EQ(header(), loctext(c.header_key));
    const std::vector<std::string> got = offered();
    if (!c.expected.empty()) {
      EXPECT_EQ(got, c.expected);
    } else {
      ASSERT_EQ(got.size(), 2u);
      EXPECT_NE(got[0], got[1]);
      for (const std::string& id : got) {
        EXPECT_NE(std::find(c.posted.begin(), c.posted.end(), id), c.posted.end()) << id;
      }
      // Rolled into the round's very array, so that a reload offers the same.
      const Value kept = struct_get(ROUND_END_REWARDS, "zuvov");
      ASSERT_EQ(array_length(kept), 2);
      EXPECT_EQ(string(kept.at(0)), got[0]);
      EXPECT_EQ(string(kept.at(1)), got[1]);
    }
    // One recruit button under each card.
    EXPECT_EQ(array_length(tl_get_cells(Value(cell_id("victory_recruitment_ui", 2)))),
              static_cast<double>(got.size()));
    tl_destroy("victory_recruitment_ui");
  }
}

TEST_F(Recruitment, RecruitTakesOneDudeOfTheTypeAndMovesTheChainOn) {
  WEEK = 4;
  FLYERS_POSTED = array_of({"chef"});
  ROUND_END_REWARDS = struct_create({{"zuvov", array_of({"chef"})}});
  zuvov_clear();
  dude_generate("basic");
  VICTORY_UI_TLID_CURRENT = "victory_recruitment_ui";
  victory_recruitment_ui_spawn();
  game_frames(40);
  const double before = real(VICTORY_UI_ADVANCE_CALLS);
  click(cell_id(cell_id(cell_id("victory_recruitment_ui", 2), 0), 0));
  EXPECT_FALSE(tl_exists("victory_recruitment_ui"));
  EXPECT_GE(real(VICTORY_UI_ADVANCE_CALLS), before + 1);
  int chefs = 0;
  for (const std::string& id : struct_get_names_list(ZUVOV)) {
    if (struct_get(ZUVOV, id)["type"] == Value("chef")) ++chefs;
  }
  EXPECT_EQ(chefs, 1);
  EXPECT_TRUE(array_contains(ROSTER_ORDER, Value("chef")));
}

TEST_F(Recruitment, TheScreenComesBackToTheCentreAfterAResolutionChange) {
  WEEK = 4;
  FLYERS_POSTED = array_create(0);
  ROUND_END_REWARDS = struct_create();
  victory_recruitment_ui_spawn();
  tl_set_position("victory_recruitment_ui", 10, 10);
  resolution_set();
  game_frames(2);
  const Value position = tl_frame(Value("victory_recruitment_ui"))->position;
  EXPECT_EQ(position.at(0), Value(GUI_XCENTER));
  EXPECT_EQ(position.at(1), Value(GUI_YCENTER));
}

}  // namespace
