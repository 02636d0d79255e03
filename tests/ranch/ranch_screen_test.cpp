// The ranch screen after the program's real start-up, headless: the run's ranch state, the
// sidebar, the visitor scheduling, the fight gate, the dismiss row and the summon button, the
// top-right frame and the cash breakdown; and the whole road of a merchant round, from entering
// the ranch to the quit prompt of the main menu, saved as a PNG and read back.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "src/battle/matchup.h"
#include "src/battle/round_end_rewards.h"
#include "src/ranch/cash_tracker.h"
#include "src/ranch/dude_trainer.h"
#include "src/ranch/fight_button_usable.h"
#include "src/ranch/flyers.h"
#include "src/ranch/popup_dude_frames.h"
#include "src/ranch/promoter.h"
#include "src/ranch/ranch_hub.h"
#include "src/ranch/ranch_popup_summon.h"
#include "src/ranch/returning_visitors.h"
#include "src/ranch/visitor_portraits.h"
#include "src/run/run_stats.h"
#include "src/run/scavenger_offers.h"
#include "src/settings/skd_settings.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui_kit/skd_infostream.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/zuvov_recalculate_stats.h"
#include "tests/core/log/debug_capture.h"
#include "tests/ranch/ranch_fixture.h"
#include "tests/ui_kit/toasts.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

// The visitor popups the scheduling may open.
const char* const kPopups[] = {"ranch_shop_ui",
                               "scavenger_ui",
                               "scavenger_returning_popup",
                               "business_dude_ui",
                               "business_dude_profit_ui",
                               "smuggler_ui",
                               "smuggler_return_ui",
                               "dude_trainer_ui",
                               "dude_trainer_returning_zuvov_popup",
                               "food_dude_ui",
                               "promoter_ui"};

std::string open_popup() {
  std::string open;
  for (const char* id : kPopups) {
    if (tl_exists(id)) open += (open.empty() ? "" : ",") + std::string(id);
  }
  return open.empty() ? "none" : open;
}

// A scavenger deal lending the first relic for the second, as his offers record it.
Value scavenger_deal(const char* lent, const char* gained) {
  return struct_create(
      {{"relics_to_borrow", array_of({lent})}, {"relic_to_gain", gained}, {"accepted", false}});
}

class Ranch : public RanchScreen {
 protected:
  // A new run at the round with the flag, the state set by the hook before the room is entered.
  static void enter(double round, bool showing, const std::function<void()>& state = {}) {
    new_run_start("classic", 1);
    WEEK = round;
    RANCH_POPUP_SHOWING = showing;
    if (state) state();
    ASSERT_TRUE(game_run_until([] { return room() == room_ranch(); }, 5));
    act_transition_dismiss();
    ASSERT_TRUE(tl_exists("ranch_ui"));
  }
  static Value sidebar_cell(int i) { return tl_get_cells("ranch_left_sidebar").at(i); }
};

// Entering the ranch reports the round's rewards as they stand, without rolling them again.
TEST_F(Ranch, EnteringLogsTheRoundEndRewardsAsTheyStand) {
  std::vector<std::string> messages;
  {
    DebugCapture capture;
    enter(3, false, [] { ROUND_END_REWARDS = struct_create({{"regular_dude", "basic"}}); });
    for (const std::string& line : capture.lines) {
      std::string message;
      if (split_echo_line(line, nullptr, nullptr, &message)) messages.push_back(message);
    }
  }
  size_t at = messages.size();
  for (size_t i = 0; i < messages.size(); ++i) {
    if (messages[i] == "Round end rewards at ranch: ") at = i;
  }
  ASSERT_LT(at + 1, messages.size());
  EXPECT_EQ(messages[at + 1], json_stringify(ROUND_END_REWARDS) + " ");
  EXPECT_EQ(messages[at + 1], "{\"regular_dude\":\"basic\"} ");
}

TEST_F(Ranch, EnteringPutsTheRosterIntoItsRanchStateAndKeepsPendingMatchups) {
  Value knocked, fresh;
  enter(3, false, [&] {
    zuvov_clear();
    knocked = dude_generate("basic");
    fresh = dude_generate("basic");
    dude_generate("basic");
    struct_set(knocked, "knockout_rounds", 5);
    struct_set(fresh, "hp", 1);
    MATCHUPS = array_create(0);
    PRIOR_MATCHUPS = array_of({1});
  });
  EXPECT_EQ(knocked["knockout_rounds"], Value(3));
  EXPECT_EQ(knocked["hp"], Value(0));
  EXPECT_EQ(knocked["hp_percent"], Value(0));
  EXPECT_EQ(fresh["knockout_rounds"], Value(0));
  EXPECT_EQ(fresh["hp_percent"], Value(1));
  EXPECT_GT(real(fresh["hp"]), 1);
  EXPECT_EQ(NUM_UNCONSCIOUS_ZUVOV, Value(1));
  EXPECT_GT(array_length(MATCHUPS), 0);
  EXPECT_EQ(array_length(PRIOR_MATCHUPS), 0);
  // The root's two cells, 40 apart; the header counts 2 of 3, the strip makes room for the
  // revive report.
  const Trellane& root = *tl_frame("ranch_ui");
  EXPECT_EQ(root.cells_gap, Value(40));
  EXPECT_NEAR(real(edge("ranch_right").left) - real(edge("ranch_left_sidebar").right), 40, 1);
  EXPECT_EQ(ranch_dude_count_text(), Value("2/3 Zarav"));
  const Value strip = sidebar_cell(1);
  EXPECT_NEAR(real(box(strip["edge"]).height), 119, 1);
  EXPECT_TRUE(tl_exists("button_knockout_report"));
  EXPECT_EQ(strip["renderers"].at(0)["filigree_color"], Value(458873));

  // Back to the menu (which reloads the run save) and in again in the same round: the offered
  // matchups stay, with what the run save keeps of them.
  const auto kept = [] {
    std::string out;
    for (size_t i = 0; i < array_length(MATCHUPS); ++i) {
      const Value m = MATCHUPS.at(static_cast<int64_t>(i));
      out +=
          json_stringify(array_of({m["week"], m["challenge"], m["enemies"], m["arena_modifiers"]}));
    }
    return out;
  };
  const std::string offered = kept();
  ASSERT_FALSE(offered.empty());
  go_to("rm_mainmenu");
  EXPECT_FALSE(tl_exists("ranch_ui"));
  go_to("rm_ranch");
  EXPECT_EQ(kept(), offered);
}

TEST_F(Ranch, OneConsciousDudeIsSingularAndTheStripStaysThin) {
  enter(3, false, [] {
    zuvov_clear();
    dude_generate("basic");
  });
  EXPECT_EQ(ranch_dude_count_text(), Value("1/1 Dude"));
  const Value strip = sidebar_cell(1);
  EXPECT_NEAR(real(box(strip["edge"]).height), 49, 1);
  EXPECT_FALSE(tl_exists("button_knockout_report"));
  EXPECT_EQ(strip["renderers"].at(0)["filigree_color"], Value(2203876));
  // The back arrow, 80 wide without the large interface.
  const Value header = sidebar_cell(0);
  const Value back = header["attachments"].at(0);
  EXPECT_NEAR(real(box(back["edge"]).width), 80, 1);
}

TEST_F(Ranch, TheRoundsVisitorOpensHalfASecondAfterTheScreenAndOnlyOne) {
  struct Case {
    double round;
    bool showing;
    std::function<void()> state;
    const char* opened;
  } cases[] = {
      {35, true, {}, "ranch_shop_ui"},
      {35, false, {}, "none"},
      {3, true, {}, "none"},
      {22, true, {}, "promoter_ui"},
      {26, true,
       [] {
         SCAVENGER_OFFERS = array_of({scavenger_deal("healthcare", "winged_shoes"),
                                      scavenger_deal("motivational_poster", "healthcare")});
       },
       "scavenger_ui"},
      {29, true, [] { DUDE_TRAINING_TYPES_AVAILABLE = array_of({"western"}); }, "dude_trainer_ui"},
      {29, true, {}, "none"},  // no offers: the trainer stays away
      {32, true, {}, "food_dude_ui"},
      {38, true, {}, "business_dude_ui"},
      {38, true, [] { BUSINESS_DUDE_INVESTMENT = 50; }, "none"},
      {42, true, {}, "smuggler_ui"},
      {34, true, [] { struct_set(ZUVOV_TRAINING, "basic", 1); },
       "dude_trainer_returning_zuvov_popup"},
      {34, true, {}, "none"},
      {37, true,
       [] { SCAVENGER_OFFERS_ACCEPTED = array_of({scavenger_deal("healthcare", "winged_shoes")}); },
       "scavenger_returning_popup"},
      {53, true, [] { BUSINESS_DUDE_INVESTMENT = 50; }, "business_dude_profit_ui"},
      {52, true, [] { SMUGGLER_RELICS_CHOSEN = array_of({"relic"}); }, "smuggler_return_ui"},
  };
  for (const Case& c : cases) {
    enter(c.round, c.showing, c.state);
    const std::string at =
        std::to_string(static_cast<int>(c.round)) + " " + std::to_string(c.showing);
    EXPECT_EQ(open_popup(), "none") << at;  // never in the screen's own frame
    game_frames(27);                        // 0.45 s of UI clock
    EXPECT_EQ(open_popup(), "none") << at;
    game_frames(6);
    EXPECT_EQ(open_popup(), c.opened) << at;
    go_to("rm_mainmenu");
  }
  // The smuggler back with nothing ordered opens nothing and forgets the family at once.
  enter(52, true, [] {
    SMUGGLER_RELICS_CHOSEN = array_create(0);
    SMUGGLER_FAMILY = "warrior";
  });
  EXPECT_TRUE(SMUGGLER_FAMILY.is_undefined());
  game_frames(40);
  EXPECT_EQ(open_popup(), "none");
}

TEST_F(Ranch, TheFightGateRefusesWhileAVisitorWaitsAndSaysWhyOnlyWhenAsked) {
  enter(3, false);
  EXPECT_TRUE(fight_button_usable());
  EXPECT_TRUE(toasts_shown().empty());
  struct Case {
    const char* frame;  // a frame opened under this id, or nullptr
    std::function<void()> state;
    const char* text;
    Value (*portrait)();
  } cases[] = {
      {"food_dude_ui", {}, "Wait! Aren't ya HUNGRY?", ranch_food_dude_portrait},
      {"food_dude_selector", [] { PROMOTER_RELICS = array_of({"r"}); }, "Wait! Aren't ya HUNGRY?",
       ranch_food_dude_portrait},
      {nullptr, [] { PROMOTER_RELICS = array_of({"r"}); }, "Pick your prize, champ!",
       ranch_promoter_portrait},
      {"promoter_ui", {}, "You backin' out?", ranch_promoter_portrait},
      {"scavenger_returning_popup", {}, "Grab your Relics first!", ranch_scavenger_portrait},
      {"scavenger_ui",
       {},
       "Can't fight during Scavenger Dude negotiations!",
       ranch_scavenger_portrait},
      {nullptr,
       [] {
         WEEK = 53;
         BUSINESS_DUDE_INVESTMENT = 50;
       },
       "Collect your profits!", ranch_business_dude_portrait},
      {"business_dude_ui",
       {},
       "Can't fight during \"business\" negotiations!",
       ranch_business_dude_portrait},
      {nullptr,
       [] {
         WEEK = 34;
         struct_set(ZUVOV_TRAINING, "basic", 1);
       },
       "Don't forget your trained Zarav!", ranch_dude_trainer_portrait},
      {"dude_trainer_ui",
       {},
       "Don't be rude! The Dude Whisperer is here!",
       ranch_dude_trainer_portrait},
      {"smuggler_ui", {}, "Hey! I'm smugglin' here!", ranch_smuggler_portrait},
      {"smuggler_return_ui", {}, "Hey! Pick a Relic first!", ranch_smuggler_portrait},
      {"ranch_shop_ui", {}, "Can't fight while shopping!", ranch_merchant_portrait},
  };
  for (const Case& c : cases) {
    toasts_clear();
    WEEK = 3;
    PROMOTER_RELICS = array_create(0);
    BUSINESS_DUDE_INVESTMENT = 0;
    ZUVOV_TRAINING = struct_create();
    if (c.state) c.state();
    if (c.frame) tl_parse(def({{"id", c.frame}, {"size", 10}}));
    // Asked silently: false and nothing shown.
    EXPECT_FALSE(fight_button_usable(false)) << c.text;
    EXPECT_TRUE(toasts_shown().empty()) << c.text;
    EXPECT_FALSE(fight_button_usable()) << c.text;
    ASSERT_EQ(toasts_shown().size(), 1u) << c.text;
    EXPECT_EQ(toasts_shown()[0].text, c.text);
    EXPECT_EQ(toasts_shown()[0].color, Value(13887992));
    const Value toast = tl_get_cells("infostream_container").at(0);
    EXPECT_EQ(toast["cells"].at(0)["renderers"].at(0)["sprite"], c.portrait()) << c.text;
    // Pressing again replaces the toast instead of piling it up.
    fight_button_usable(true);
    EXPECT_EQ(toasts_shown().size(), 1u) << c.text;
    if (c.frame) tl_destroy(c.frame);
  }
  // The Promoter's popup after a lost match has settled his visit: it holds nothing up.
  WEEK = 3;
  PROMOTER_RELICS = array_create(0);
  ZUVOV_TRAINING = struct_create();
  toasts_clear();
  tl_parse(def({{"id", "promoter_dude_failure_ui"}, {"size", 10}}));
  EXPECT_TRUE(fight_button_usable());
  EXPECT_TRUE(toasts_shown().empty());
  tl_destroy("promoter_dude_failure_ui");
  // Only the setting relaxes the shop.
  tl_parse(def({{"id", "ranch_shop_ui"}, {"size", 10}}));
  CAN_FIGHT_WHILE_SHOPPING = true;
  EXPECT_TRUE(fight_button_usable());
  CAN_FIGHT_WHILE_SHOPPING = false;
  EXPECT_FALSE(fight_button_usable(false));
}

TEST_F(Ranch, DismissingSavesTheFlagThenEmitsOnceAndTheSummonButtonCallsTheVisitorBack) {
  enter(35, true);
  game_frames(35);
  ASSERT_TRUE(tl_exists("ranch_shop_ui"));
  game_frames(31);  // the DISMISS button takes presses half a second after its creation
  EXPECT_FALSE(tl_exists("button_ranch_popup_summon"));
  std::vector<Value> saved_at_event;
  tl_parse(def({{"id", "listener"},
                {"size", 1},
                {"callbacks", arr({def({{"event", "ranch_popup_dismiss"},
                                        {"persistent", true},
                                        {"callback", fn([&](const Value&, Args) {
                                           saved_at_event.push_back(saved_popup_flag());
                                           return Value();
                                         })}})})}}));
  click(dismiss_button_of("ranch_shop_ui"));
  EXPECT_FALSE(tl_exists("ranch_shop_ui"));
  EXPECT_EQ(RANCH_POPUP_SHOWING, Value(false));
  ASSERT_EQ(saved_at_event.size(), 1u);
  EXPECT_EQ(saved_at_event[0], Value(false));  // the save came before the event
  ASSERT_TRUE(tl_exists("button_ranch_popup_summon"));
  const Trellane& summon = *tl_frame("button_ranch_popup_summon");
  EXPECT_NEAR(real(box(summon.edge).width), 130, 0.5);
  // The portrait's top-left corner on the right area's top-left.
  const TrellaneBox& area = box(tl_frame("ranch_right")->canvas);
  EXPECT_NEAR(real(box(summon.edge).left), real(area.left), 1);
  EXPECT_NEAR(real(box(summon.edge).top), real(area.top), 1);
  EXPECT_EQ(summon.renderers.at(0)["sprite"], ranch_merchant_portrait());
  click("button_ranch_popup_summon");
  EXPECT_EQ(RANCH_POPUP_SHOWING, Value(true));
  EXPECT_FALSE(tl_exists("button_ranch_popup_summon"));
  EXPECT_TRUE(tl_exists("ranch_shop_ui"));
  // A dismissal emitted while the flag is true attaches nothing.
  tl_event_emit("ranch_popup_dismiss");
  EXPECT_FALSE(tl_exists("button_ranch_popup_summon"));
}

TEST_F(Ranch, TheSummonButtonAsksTheRoomTheFlagAndTheVisitors) {
  enter(22, false);  // a promoter round: only the promoter is due
  const Value b = button_ranch_popup_summon();
  ASSERT_TRUE(b.is_struct_value());
  EXPECT_EQ(struct_get_names_list(b), (std::vector<std::string>{"id", "size", "anchor", "origin",
                                                                "offset", "renderers", "format"}));
  EXPECT_EQ(b["renderers"].at(0)["sprite"], ranch_default_visitor_portrait());
  EXPECT_EQ(b["offset"].at(0), Value(65));
  LARGE_UI_MODE = 1;
  const Value large = button_ranch_popup_summon();
  EXPECT_EQ(large["size"], Value(162.5));
  EXPECT_EQ(large["offset"].at(1), Value(81.25));
  LARGE_UI_MODE = 0;
  RANCH_POPUP_SHOWING = true;
  EXPECT_TRUE(button_ranch_popup_summon().is_undefined());
  RANCH_POPUP_SHOWING = false;
  WEEK = 3;  // no visitor at all
  EXPECT_TRUE(button_ranch_popup_summon().is_undefined());
  WEEK = 22;
  // The screen was built with the button; pressed after the visitor has gone, the flag is set,
  // the button goes and nothing opens.
  ASSERT_TRUE(tl_exists("button_ranch_popup_summon"));
  WEEK = 3;
  click("button_ranch_popup_summon");
  EXPECT_EQ(RANCH_POPUP_SHOWING, Value(true));
  EXPECT_FALSE(tl_exists("button_ranch_popup_summon"));
  EXPECT_EQ(open_popup(), "none");
  // The hovered portrait shows its second image.
  WEEK = 22;
  RANCH_POPUP_SHOWING = false;
  tl_attach("ranch_right", button_ranch_popup_summon());
  game_frames(2);
  Trellane& f = *tl_frame("button_ranch_popup_summon");
  const Value frame = f.self();
  const Value subimage = f.renderers.at(0)["subimage"];
  f.hover = true;
  EXPECT_EQ(method_call(subimage, Args(&frame, 1)), Value(1));
  f.hover = false;
  EXPECT_EQ(method_call(subimage, Args(&frame, 1)), Value(0));
  click("button_ranch_popup_summon");
  EXPECT_TRUE(tl_exists("promoter_ui"));
  // Outside the ranch room there is no button.
  go_to("rm_mainmenu");
  RANCH_POPUP_SHOWING = false;
  EXPECT_TRUE(button_ranch_popup_summon().is_undefined());
}

TEST_F(Ranch, TheDismissRowFallsBackToTheMerchantsSoundAndTheDescriptionStacksThreeTexts) {
  enter(3, false);
  tl_attach("ranch_main_area",
            def({{"id", "test_popup"},
                 {"size", pair(1000, 800)},
                 {"cells_type", "column"},
                 {"cells", arr({popup_dude_description_frame("a", "b", "c"),
                                popup_dude_dismiss_frame("test_popup", "sfx_no_such_sound")})}}));
  game_frames(31);
  const Value description = tl_get_cells("test_popup").at(0);
  EXPECT_EQ(description["name"], Value("Popup Dude Description Frame"));
  const Value paragraphs = description["cells"];
  ASSERT_EQ(array_length(paragraphs), 3);
  EXPECT_EQ(paragraphs.at(0)["renderers"].at(0)["color"], Value(2203876));
  EXPECT_EQ(paragraphs.at(1)["renderers"].at(0)["color"], Value(13887992));
  EXPECT_NEAR(real(box(paragraphs.at(1)["edge"]).top) - real(box(paragraphs.at(0)["edge"]).bottom),
              20, 1);
  RANCH_POPUP_SHOWING = true;
  click(dismiss_button_of("test_popup"));
  EXPECT_FALSE(tl_exists("test_popup"));
  EXPECT_EQ(saved_popup_flag(), Value(false));
  EXPECT_TRUE(audio_is_playing(asset_get_index("sfx_ui_merchant_hide")));
}

TEST_F(Ranch, TheTopRightFrameHoldsTheRanchCellsAndRebuildsThemOnAResize) {
  // A posted flyer brings the run summary button.
  enter(3, false, [] { array_push(FLYERS_POSTED, Value("basic")); });
  const Value row = tl_get_cells("topright_gameplay_frame").at(0);
  const auto ids = [&] {
    std::vector<std::string> out;
    for (const Value& c : array_items(row["cells"])) out.push_back(string(c["id"]));
    return out;
  };
  // The run map strip, which has no id of its own, then the named cells (tier 1 has no tier
  // badge); its round cells are those of the first act and the mode's badge.
  const std::vector<std::string> named = {"cash_tracker", "relic_summary_button"};
  const auto check = [&] {
    const std::vector<std::string> all = ids();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(all.begin() + 1, all.end()), named);
    EXPECT_EQ(array_length(tl_get_cells(Value(all.at(0)))), 21);
  };
  check();
  tl_event_emit("resolution_change");
  game_frames(2);
  check();
  // Placed by its top-right corner inside the right area.
  const TrellaneBox& area = box(tl_frame("ranch_right")->canvas);
  EXPECT_NEAR(real(edge("topright_gameplay_frame").right), real(area.right), 1);
  EXPECT_NEAR(real(edge("topright_gameplay_frame").top), real(area.top), 1);
}

TEST_F(Ranch, TheCashBreakdownRoundsOnlyItsWidthAndOuterPaddingAndListsEarningsFirst) {
  struct Case {
    Value scale;
    double width, outer;
    double inner;
  } cases[] = {{undefined, 1100, 30, 20},
               {1.5, 1650, 45, 30},
               {0.333, 366, 10, 6.66},
               // An exact half goes to the even whole number.
               {0.75, 825, 22, 15}};
  for (const Case& c : cases) {
    const Value f = cash_tracker_hover_frame(c.scale);
    EXPECT_EQ(f["size"].at(0), Value(c.width));
    EXPECT_EQ(f["padding"], Value(c.outer));
    EXPECT_NEAR(real(f["cells"].at(0)["padding"]), c.inner, 1e-9);
  }
  // A row's name is the first text of its content; the empty statistics leave empty entries.
  const auto name_of = [](const Value& row) {
    return row.is_struct_value() ? string(row["cells"].at(1)["cells"].at(0)["renderers"]["text"])
                                 : std::string();
  };
  const Value rows = cash_tracker_hover_frame()["cells"].at(0)["cells"];
  std::vector<std::string> order;
  for (const Value& r : array_items(rows)) order.push_back(name_of(r));
  const Value expected = _get_run_stat_rows_recursive(
      "money_spent", 1, _get_run_stat_rows_recursive("total_earnings", 1));
  ASSERT_EQ(order.size(), static_cast<size_t>(array_length(expected)));
  EXPECT_EQ(order.front(), run_stat_get_name("total_earnings"));
  size_t spent = 0;
  for (size_t i = 0; i < order.size(); ++i) {
    if (order[i] == run_stat_get_name("money_spent")) spent = i;
  }
  EXPECT_EQ(spent,
            static_cast<size_t>(array_length(_get_run_stat_rows_recursive("total_earnings", 1))));
}

}  // namespace
