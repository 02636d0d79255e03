// Jobs Ad from the program's real start-up, headless, at the ranch: its pickup's Regular Zarav
// and single recruit, the extra dudes that trained dudes bring when they are claimed from the Dude
// Whisperer's return popup (the rolls, the types of the posted flyers, the run statistic, the
// flashes and the "jobs_ad" event), and the popup of the dudes gained: its place above the claim
// button, its rows in roster order, its colours in both schemes, its rise, fade and end, and its
// end with the ranch screen. A picture of the popup over the return popup is saved.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "src/battle/economy.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/ranch/dude_trainer.h"
#include "src/ranch/flyers.h"
#include "src/ranch/jobs_ad_popup.h"
#include "src/ranch/ranch_hub.h"
#include "src/run/run_stats.h"
#include "src/run/save_progress.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/formats/trellane_format_button.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui/interface/tl_tags.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/roster.h"
#include "tests/ranch/ranch_fixture.h"
#include "tests/ranch/visitor_popup_frames.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;
using namespace skirmada::testing::visitor_frames;

namespace {

constexpr double kGold = 2203876;

class JobsAd : public RanchScreen {
 protected:
  void TearDown() override {
    POPUP_ANIMATIONS_ENABLED = true;
    DARK_UI_MODE = false;
    RanchScreen::TearDown();
  }
  // A new run at the round at the ranch without a popup: the roster of the types, the flyers
  // posted.
  static void at_ranch(double round, const std::vector<const char*>& roster,
                       const std::vector<const char*>& flyers) {
    enter_ranch(round, false);
    zuvov_clear();
    for (const char* t : roster) dude_generate(t);
    FLYERS_POSTED = array_create(0);
    for (const char* f : flyers) array_push(FLYERS_POSTED, Value(f));
  }
  static Value variables() { return relic_get_variables("r_jobs_ad"); }
  // Counts the UI event "jobs_ad" on a frame of its own.
  void count_jobs_ad_events() {
    tl_parse(struct_create({{"id", Value("jobs_ad_listener")}}));
    tl_callback_register("jobs_ad_listener", "jobs_ad", "count",
                         function_value([this](const Value&, Args) {
                           ++jobs_ad_events;
                           return Value();
                         }));
  }
  static std::vector<std::string> popups() {
    std::vector<std::string> out;
    const Value found = tl_tag_search("jobs_ad_popup", true, false);
    for (const Value& id : array_items(found)) {
      out.push_back(string(id));
    }
    return out;
  }
  static double flashes() {
    double n = 0;
    for (const Value& id : array_items(GAMEPLAY_FRAME_FLASHES)) n += id == Value("r_jobs_ad");
    return n;
  }
  static double scale_of(const std::string& id) {
    return real(tl_get_frame(Value(id))["visual"]["scale"].at(0));
  }
  // The rows of the popup after its icon header: each type's icon sprite and count text.
  struct Row {
    Value icon;
    std::string count;
  };
  static std::vector<Row> rows_of(const std::string& popup) {
    std::vector<Row> out;
    const std::vector<std::string> cells = cells_of(popup);
    for (size_t i = 1; i < cells.size(); ++i) {
      const std::vector<std::string> parts = cells_of(cells[i]);
      if (parts.size() != 2) return {};
      out.push_back({drawn(parts[0], 0, "sprite"), string(drawn(parts[1], 0, "text"))});
    }
    return out;
  }
  int jobs_ad_events = 0;
};

TEST_F(JobsAd, ThePickupAddsItsRegularZaravWithOneRecruitAndTheTextGivesItsTuning) {
  at_ranch(34, {"pirate"}, {"pirate", "dentist"});
  const Value recruits = array_create(0);
  listen("on_recruit", recruits);
  relic_acquire("r_jobs_ad");
  EXPECT_TRUE(relic_owned("r_jobs_ad"));
  EXPECT_EQ(roster_get_num_zuvov_of_type("basic"), 3);
  EXPECT_EQ(roster_get_num_zuvov_of_type("pirate"), 1);
  EXPECT_EQ(array_length(DUDE_IDS), 4u);
  ASSERT_EQ(array_length(recruits), 1u);
  EXPECT_EQ(recruits.at(0), Value("basic"));
  EXPECT_TRUE(array_contains(ROSTER_ORDER, Value("basic")));
  // The pickup reads its count when it runs.
  variables().set("num_zuvov", 2);
  listen("on_recruit", recruits);
  relic_trigger_pickup("r_jobs_ad");
  EXPECT_EQ(roster_get_num_zuvov_of_type("basic"), 5);
  EXPECT_EQ(array_length(recruits), 2u);
  variables().set("num_zuvov", 3);
  // As shown: the count, the Regular Dude's plural, the chance as a percentage.
  const std::string text = relic_get_description("r_jobs_ad", true);
  EXPECT_EQ(text.rfind("Immediately gain 3 " + dude_type_get_name("basic") + "s. When a Dude", 0),
            0u)
      << text;
  EXPECT_NE(text.find("has a 50% chance to bring back an additional new Dude of a random Dude "
                      "Type from your posted Flyers."),
            std::string::npos)
      << text;
  EXPECT_EQ(loctext("relic_r_jobs_ad_name"), "Jobs Ad");
}

TEST_F(JobsAd, AClaimBringsDudesOfPostedTypesAndShowsThemAboveTheClaimButtonInRosterOrder) {
  at_ranch(34, {"basic", "ninja"}, {"western", "ninja", "pirate"});
  relic_acquire("r_jobs_ad");
  variables().set("chance", 1);
  ZUVOV_TRAINING = struct_create({{"western", 4}});
  RANCH_POPUP_SHOWING = true;
  ranch_ui_despawn();
  ranch_ui_spawn();
  game_frames(60);
  ASSERT_TRUE(tl_exists("dude_trainer_returning_zuvov_popup"));
  const std::string claim = named("dude_trainer_returning_zuvov_popup", "Claim Dude Button");
  ASSERT_FALSE(claim.empty());
  count_jobs_ad_events();
  GAMEPLAY_FRAME_FLASHES = array_create(0);
  const double stat_before = real(run_stat_get_value("rs_jobs_ad"));
  const double regulars = roster_get_num_zuvov_of_type("basic");
  const double ninjas = roster_get_num_zuvov_of_type("ninja");
  const Value recruits = array_create(0);
  listen("on_recruit", recruits);
  random_set_seed(11);
  ASSERT_TRUE(tl_button_execute(Value(claim)));
  // Four returning western dudes, each with one new dude of a posted type; only the claim's own
  // recruit event.
  const double western = roster_get_num_zuvov_of_type("western") - 4;
  const double pirate = roster_get_num_zuvov_of_type("pirate");
  const double ninja = roster_get_num_zuvov_of_type("ninja") - ninjas;
  EXPECT_EQ(western + pirate + ninja, 4);
  EXPECT_EQ(roster_get_num_zuvov_of_type("basic"), regulars);
  EXPECT_EQ(real(run_stat_get_value("rs_jobs_ad")) - stat_before, 4);
  EXPECT_EQ(flashes(), 4);
  EXPECT_EQ(jobs_ad_events, 1);
  ASSERT_EQ(array_length(recruits), 1u);
  EXPECT_EQ(recruits.at(0), Value("western"));
  // One popup, its bottom-centre 50 above the button's top; one row per gained type, in the
  // roster's order.
  const std::vector<std::string> shown = popups();
  ASSERT_EQ(shown.size(), 1u);
  const Value popup = tl_get_frame(Value(shown[0]));
  const double button_x = num(edge(claim).xcenter), button_top = num(edge(claim).top);
  EXPECT_EQ(popup["position"].at(0), Value(button_x));
  EXPECT_EQ(popup["position"].at(1), Value(button_top - 50));
  std::vector<Row> expected;
  for (const Value& type : array_items(ROSTER_ORDER)) {
    const double n = type == Value("western")  ? western
                     : type == Value("pirate") ? pirate
                     : type == Value("ninja")  ? ninja
                                               : 0;
    if (n > 0) expected.push_back({dude_type_get_icon(type), "+" + string(Value(n))});
  }
  // The seed draws one type twice and the two others once each.
  ASSERT_EQ(expected.size(), 3u);
  const std::vector<Row> rows = rows_of(shown[0]);
  ASSERT_EQ(rows.size(), expected.size());
  bool twice = false;
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].icon, expected[i].icon) << i;
    EXPECT_EQ(rows[i].count, expected[i].count) << i;
    twice = twice || rows[i].count == "+2";
  }
  EXPECT_TRUE(twice);
  EXPECT_EQ(string(ROSTER_ORDER.at(1)), "ninja");
  EXPECT_EQ(rows[0].icon, dude_type_get_icon("ninja"));
  // It rises 50 a second, its bottom-centre where its position says.
  game_frames(30);
  EXPECT_NEAR(num(edge(shown[0]).xcenter), button_x, 0.01);
  EXPECT_NEAR(num(edge(shown[0]).bottom), button_top - 50 - 25, 1);
  EXPECT_NEAR(real(tl_get_frame(Value(shown[0]))["position"].at(1)), button_top - 75, 1);
}

TEST_F(JobsAd, TheClaimCountIsTruncatedAndEachReturningDudeRollsTheChance) {
  at_ranch(34, {"basic"}, {"pirate"});
  relic_acquire("r_jobs_ad");
  count_jobs_ad_events();
  const Value stand = tl_parse(struct_create({{"id", Value("claim_stand_in")},
                                              {"size", array_of({400, 100})},
                                              {"position", array_of({1500, 1600})}}));
  game_frames(2);
  struct Case {
    Value number;
    double chance;
    double gained_min, gained_max;
  } cases[] = {{0, 1, 0, 0}, {-2, 1, 0, 0}, {0.7, 1, 0, 0},    {2.7, 1, 2, 2},
               {3, 0, 0, 0}, {5, 1, 5, 5},  {120, 0.5, 45, 75}};
  for (const Case& c : cases) {
    SCOPED_TRACE(string(c.number) + " at " + string(Value(c.chance)));
    tl_destroy(tl_tag_search("jobs_ad_popup", true, false));
    variables().set("chance", c.chance);
    jobs_ad_events = 0;
    GAMEPLAY_FRAME_FLASHES = array_create(0);
    const double before = roster_get_num_zuvov_of_type("pirate");
    const double stat = real(run_stat_get_value("rs_jobs_ad"));
    gameplay_callback_emit("on_whisperer_training_finish",
                           struct_create({{"number", c.number}, {"frame", tl_get_frame(stand)}}));
    const double gained = roster_get_num_zuvov_of_type("pirate") - before;
    EXPECT_GE(gained, c.gained_min);
    EXPECT_LE(gained, c.gained_max);
    EXPECT_EQ(real(run_stat_get_value("rs_jobs_ad")) - stat, gained);
    EXPECT_EQ(flashes(), gained);
    EXPECT_EQ(roster_get_num_zuvov_of_type("basic"), 4);
    EXPECT_EQ(jobs_ad_events, 1);
    const std::vector<std::string> shown = popups();
    if (gained == 0) {
      EXPECT_TRUE(shown.empty());
      continue;
    }
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(tl_get_frame(Value(shown[0]))["position"].at(1),
              Value(num(edge("claim_stand_in").top) - 50));
    const std::vector<Row> rows = rows_of(shown[0]);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].count, "+" + string(Value(gained)));
  }
}

TEST_F(JobsAd, ThePopupFollowsTheSchemeAndListsOnlyRosterTypesWithDudes) {
  at_ranch(34, {"basic", "pirate"}, {"pirate"});
  struct Case {
    bool dark;
    double panel, row;
  } cases[] = {{false, 2883781, 74}, {true, 4276545, 263172}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dark ? "dark" : "light");
    tl_destroy(tl_tag_search("jobs_ad_popup", true, false));
    DARK_UI_MODE = c.dark;
    // Rows in the roster's order, not the tally's; a type off the roster and a zero get none.
    jobs_ad_popup_show(900, 1200,
                       struct_create({{"pirate", 1}, {"ghost", 4}, {"ninja", 0}, {"basic", 2}}));
    const std::vector<std::string> shown = popups();
    ASSERT_EQ(shown.size(), 1u);
    const Value popup = tl_get_frame(Value(shown[0]));
    EXPECT_EQ(popup["size"].at(0), Value(500));
    EXPECT_EQ(popup["origin"].at(0), Value(0.5));
    EXPECT_EQ(popup["origin"].at(1), Value(1));
    EXPECT_EQ(popup["priority"], Value(10));
    EXPECT_EQ(popup["interactive"], Value(true));
    EXPECT_EQ(popup["cells_gap"], Value(10));
    const Value panel = popup["renderers"].at(0);
    EXPECT_EQ(panel["main_color"], Value(c.panel));
    EXPECT_EQ(panel["border_color"], Value(kGold));
    EXPECT_EQ(panel["highlightable_border"], Value(false));
    const std::vector<std::string> cells = cells_of(shown[0]);
    ASSERT_EQ(cells.size(), 3u);
    const Value header = tl_get_frame(Value(cells[0]));
    EXPECT_EQ(header["name"], Value("Icon Header"));
    const std::vector<std::string> header_cells = cells_of(cells[0]);
    ASSERT_EQ(header_cells.size(), 3u);
    EXPECT_EQ(drawn(header_cells[1], 0, "sprite"), relic_get_icon("r_jobs_ad"));
    EXPECT_EQ(num(edge(header_cells[1]).width), 200);
    const std::vector<Row> rows = rows_of(shown[0]);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].icon, dude_type_get_icon("basic"));
    EXPECT_EQ(rows[0].count, "+2");
    EXPECT_EQ(rows[1].icon, dude_type_get_icon("pirate"));
    EXPECT_EQ(rows[1].count, "+1");
    EXPECT_EQ(drawn(cells[1], 0, "color").at(0), Value(c.row));
    const std::string count = cells_of(cells[1])[1];
    EXPECT_EQ(drawn(count, 0, "color"), Value(kGold));
    EXPECT_EQ(drawn(count, 0, "scale"), Value(real(FONT_HEADER_BASE_SCALE) * 1.1));
  }
  // A tally of nobody on the roster makes no popup.
  tl_destroy(tl_tag_search("jobs_ad_popup", true, false));
  jobs_ad_popup_show(900, 1200, struct_create({{"ghost", 4}, {"basic", 0}}));
  jobs_ad_popup_show(900, 1200, struct_create());
  EXPECT_TRUE(popups().empty());
}

TEST_F(JobsAd, ThePopupSpringsInHoldsFadesAtOnePointFourAndGoesAtOnePointFive) {
  at_ranch(34, {"basic"}, {"pirate"});
  for (const bool animations : {true, false}) {
    SCOPED_TRACE(animations ? "animations on" : "animations off");
    POPUP_ANIMATIONS_ENABLED = animations;
    jobs_ad_popup_show(900, 1200, struct_create({{"basic", 1}}));
    const std::vector<std::string> shown = popups();
    ASSERT_EQ(shown.size(), 1u);
    const std::string id = shown[0];
    game_frames(6);
    if (animations) {
      EXPECT_NE(scale_of(id), 1);
    } else {
      EXPECT_EQ(scale_of(id), 1);
    }
    game_frames(74);  // 1.33 s: held at full size
    ASSERT_TRUE(tl_exists(Value(id)));
    EXPECT_EQ(scale_of(id), 1);
    EXPECT_EQ(tl_get_frame(Value(id))["properties"]["played_finish"], Value(false));
    game_frames(7);  // 1.45 s: shrinking
    ASSERT_TRUE(tl_exists(Value(id)));
    EXPECT_EQ(tl_get_frame(Value(id))["properties"]["played_finish"], Value(true));
    EXPECT_LT(scale_of(id), 1);
    EXPECT_GT(scale_of(id), 0);
    game_frames(5);  // 1.53 s
    EXPECT_FALSE(tl_exists(Value(id)));
  }
  // Two claims' popups live side by side; leaving the ranch screen takes them down at once.
  jobs_ad_popup_show(900, 1200, struct_create({{"basic", 1}}));
  jobs_ad_popup_show(1900, 1200, struct_create({{"basic", 2}}));
  EXPECT_EQ(popups().size(), 2u);
  go_to("rm_mainmenu");
  EXPECT_TRUE(popups().empty());
}

// As a player reaches it: Jobs Ad owned at the trainer's round, a Regular Dude sent for training
// with TRAIN!, and at the return round the claim button clicked.
TEST_F(JobsAd, ThePopupOverTheReturnPopupFromTrainingToTheClaim) {
  at_ranch(29, {"basic", "basic", "pirate"}, {"western", "pirate"});
  relic_acquire("r_jobs_ad");
  variables().set("chance", 1);
  dude_trainer_populate();
  RANCH_POPUP_SHOWING = true;
  ranch_ui_despawn();
  ranch_ui_spawn();
  game_frames(60);
  ASSERT_TRUE(tl_exists("dude_trainer_ui"));
  CASH = 100000;
  game_frames(60);  // the button takes presses a second after it opens
  const auto train = [] {
    return named(named("trainer_right_panel", "Dude Training Cell for western"), "Train Button");
  };
  ASSERT_FALSE(train().empty());
  click(train());
  game_frames(30);
  click(train());
  ASSERT_EQ(get_num_zuvov_training_of_type("western"), 2);
  // The return round, as the ranch is entered again from the saved run.
  WEEK = 34;
  RANCH_POPUP_SHOWING = true;
  save_progress();
  go_to("rm_mainmenu");
  go_to("rm_ranch");
  game_frames(60);
  ASSERT_TRUE(tl_exists("dude_trainer_returning_zuvov_popup"));
  const std::string claim = named("dude_trainer_returning_zuvov_popup", "Claim Dude Button");
  ASSERT_FALSE(claim.empty());
  const double stat = real(run_stat_get_value("rs_jobs_ad"));
  click(claim);
  EXPECT_EQ(real(run_stat_get_value("rs_jobs_ad")) - stat, 2);
  const std::vector<std::string> shown = popups();
  ASSERT_EQ(shown.size(), 1u);
  const std::vector<Row> rows = rows_of(shown[0]);
  ASSERT_FALSE(rows.empty());
  EXPECT_TRUE(started_screen_save("skirmada_jobs_ad", "jobs_ad_popup.png"));
}

}  // namespace
