// The dude trainer's popups from the program's real start-up, headless, at the ranch: his offer
// opened by the ranch on his round with a training cell per offer, TRAIN! paying and sending a
// Regular Dude, the refusals and their toasts, dismissing and summoning him again; the return
// of the trained dudes with a claim button per type, the claims with their events, and the
// popup closing itself after the last claim; the run map's tally of the dudes in training.

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "src/battle/economy.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/core/data/struct_fields.h"
#include "src/ranch/dude_trainer.h"
#include "src/ranch/fight_button_usable.h"
#include "src/ranch/flyers.h"
#include "src/ranch/ranch_hub.h"
#include "src/run/run_stats.h"
#include "src/run/save_files.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/ui/formats/trellane_format_button.h"
#include "src/ui/interface/tl_activation.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/roster.h"
#include "tests/ranch/ranch_fixture.h"
#include "tests/ranch/visitor_popup_frames.h"
#include "tests/ui_kit/toasts.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;
using namespace skirmada::testing::visitor_frames;

namespace {

constexpr double kCream = 13887992, kGrey = 10331831, kGreyFill = 6907769;  // F8E9D3 B7A69D 796769

class TrainerPopups : public RanchScreen {
 protected:
  // A new run at the round at the ranch without a popup: n Regular Zarav, then the other types,
  // the flyers posted.
  static void at_ranch(double round, int regulars, const std::vector<const char*>& flyers,
                       const std::vector<const char*>& others = {}) {
    enter_ranch(round, false);
    zuvov_clear();
    for (int i = 0; i < regulars; ++i) dude_generate("basic");
    for (const char* t : others) dude_generate(t);
    FLYERS_POSTED = array_create(0);
    for (const char* f : flyers) array_push(FLYERS_POSTED, Value(f));
  }
  // The ranch screen built again with a visitor popup due, and the half second of its opener.
  static void reopen_ranch() {
    RANCH_POPUP_SHOWING = true;
    ranch_ui_despawn();
    ranch_ui_spawn();
    game_frames(60);
  }
  static std::string offer_cell(const char* type) {
    return named("trainer_right_panel", std::string("Dude Training Cell for ") + type);
  }
  static std::string train_button(const char* type) {
    return named(offer_cell(type), "Train Button");
  }
  static std::string count_label(const char* type) {
    return named(offer_cell(type), "Number Sent for Training");
  }
};

TEST_F(TrainerPopups, TheRanchOpensHisOfferOnHisRoundWithACellPerOfferInDrawOrder) {
  at_ranch(29, 2, {"western", "pirate"});
  dude_trainer_populate();
  ASSERT_EQ(array_length(DUDE_TRAINING_TYPES_AVAILABLE), 2u);
  reopen_ranch();
  ASSERT_TRUE(tl_exists("dude_trainer_ui"));
  EXPECT_FALSE(fight_button_usable(false));
  const std::vector<std::string> right = cells_of("trainer_right_panel");
  ASSERT_EQ(right.size(), 3u);
  EXPECT_EQ(tl_get_frame(Value(right[0]))["name"], Value("Regular Dude Counter Frame"));
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(tl_get_frame(Value(right[i + 1]))["name"],
              Value("Dude Training Cell for " + string(DUDE_TRAINING_TYPES_AVAILABLE.at(i))));
  }
  EXPECT_EQ(array_length(tl_get_cells("trainer_left_panel")), 3u);
  // The counter reads icon, number, label; the label names the Regular Dude for two.
  const std::vector<std::string> counter = cells_of(right[0]);
  ASSERT_EQ(counter.size(), 3u);
  EXPECT_EQ(drawn(counter[1], 0, "text"), Value("2"));
  EXPECT_EQ(
      drawn(counter[2], 0, "text"),
      Value(loctext_fill("dude_whisperer_regular_zuvov_count",
                         struct_create({{"regular_zuvov", dude_type_get_name("basic", 2)}}))));
  // In French the number follows the label.
  LOCTEXT->current_language = 2;
  const Value french = trainer_dude_counter_frame();
  LOCTEXT->current_language = 0;
  EXPECT_EQ(french["cells"].at(0)["size"], Value(100));
  EXPECT_EQ(french["cells"].at(2)["renderers"]["scale"], Value(real(FONT_HEADER_BASE_SCALE) * 0.8));
  // Dismissed: the flag cleared and saved, the offers kept, and he can be summoned again.
  const std::string dismiss = named("dude_trainer_ui", "Dismiss Button");
  ASSERT_TRUE(tl_button_execute(Value(dismiss)));
  EXPECT_FALSE(tl_exists("dude_trainer_ui"));
  EXPECT_FALSE(static_cast<bool>(RANCH_POPUP_SHOWING));
  EXPECT_EQ(saved_popup_flag(), Value(false));
  EXPECT_EQ(array_length(DUDE_TRAINING_TYPES_AVAILABLE), 2u);
  dude_trainer_spawn();
  EXPECT_TRUE(tl_exists("dude_trainer_ui"));
}

TEST_F(TrainerPopups, WithoutOffersHeDoesNotOpenFromTheRanchOrBySummons) {
  at_ranch(29, 0, {"western"});
  dude_trainer_populate();  // no Regular Dude: no offer
  reopen_ranch();
  EXPECT_FALSE(tl_exists("dude_trainer_ui"));
  dude_trainer_spawn();
  EXPECT_FALSE(tl_exists("dude_trainer_ui"));
}

TEST_F(TrainerPopups, TrainPaysThePriceShownSendsOneRegularDudeAndCountsTheType) {
  at_ranch(29, 2, {"western"}, {"pirate"});
  dude_trainer_populate();
  dude_trainer_spawn();
  ASSERT_TRUE(tl_exists("dude_trainer_ui"));
  const std::string label = count_label("western");
  ASSERT_FALSE(label.empty());
  EXPECT_FALSE(tl_is_active(Value(label)));  // nothing in training yet
  const double price = dude_training_get_cost("western");
  CASH = price;
  game_frames(2);
  const std::string button = train_button("western");
  EXPECT_TRUE(static_cast<bool>(tl_button_is_usable(Value(button))));
  const std::string cost = named(offer_cell("western"), "Cost Display");
  const std::string price_frame = cells_of(cost)[0];
  EXPECT_EQ(drawn(price_frame, 0, "text"), Value("$" + string(Value(price)) + "+"));
  EXPECT_EQ(drawn(price_frame, 0, "color"), Value(kCream));
  // Within the first second a press on the usable button is ignored.
  click(button);
  EXPECT_EQ(CASH, Value(price));
  game_frames(60);
  click(button);
  EXPECT_EQ(CASH, Value(0));
  EXPECT_EQ(run_stat_get_value("dude_whisperer_spending"), Value(price));
  EXPECT_EQ(roster_get_num_zuvov_of_type("basic"), 1);
  EXPECT_EQ(get_num_zuvov_training_of_type("western"), 1);
  EXPECT_TRUE(tl_is_active(Value(label)));
  EXPECT_EQ(tl_get_frame(Value(label))["renderers"].at(0)["text"], Value("1"));
  EXPECT_GT(dude_training_get_cost("western"), price);
  EXPECT_EQ(drawn(price_frame, 0, "color"), Value(kGrey));  // no longer affordable
  EXPECT_EQ(drawn(cost, 0, "color"), Value(kGreyFill));
  // The counter follows the roster: one Regular Dude, the singular name.
  const std::string counter = cells_of("trainer_right_panel")[0];
  EXPECT_EQ(drawn(cells_of(counter)[1], 0, "text"), Value("1"));
  EXPECT_EQ(
      drawn(cells_of(counter)[2], 0, "text"),
      Value(loctext_fill("dude_whisperer_regular_zuvov_count",
                         struct_create({{"regular_zuvov", dude_type_get_name("basic", 1)}}))));
  // Refusals name the first missing requirement: too little cash, then no Regular Dude.
  toasts_clear();
  click(button);
  ASSERT_FALSE(toasts_shown().empty());
  EXPECT_EQ(toasts_shown().back().text, loctext("dude_whisperer_not_enough_cash"));
  CASH = 1000000;
  game_frames(2);
  click(button);
  EXPECT_EQ(get_num_zuvov_training_of_type("western"), 2);
  EXPECT_EQ(tl_get_frame(Value(label))["renderers"].at(0)["text"], Value("2"));
  CASH = 0;
  toasts_clear();
  game_frames(2);
  click(button);
  ASSERT_FALSE(toasts_shown().empty());
  EXPECT_EQ(toasts_shown().back().text, loctext("dude_whisperer_no_regular_zuvov"));
  EXPECT_EQ(toasts_shown().size(), 1u);
}

TEST_F(TrainerPopups, SendingOneTypeRecountsOnlyThatTypesCell) {
  at_ranch(29, 3, {"western", "pirate"});
  dude_trainer_populate();
  dude_trainer_spawn();
  CASH = 1000000;
  game_frames(70);
  click(train_button("pirate"));
  EXPECT_TRUE(tl_is_active(Value(count_label("pirate"))));
  EXPECT_FALSE(tl_is_active(Value(count_label("western"))));
}

TEST_F(TrainerPopups, TheReturnShowsACellPerPostedTypeInTrainingAndClaimsCloseIt) {
  at_ranch(34, 1, {"ninja", "western", "pirate"}, {"pirate"});
  ZUVOV_TRAINING = struct_create({{"western", 3}, {"pirate", 1}});
  reopen_ranch();
  ASSERT_TRUE(tl_exists("dude_trainer_returning_zuvov_popup"));
  EXPECT_FALSE(fight_button_usable(false));
  const std::vector<std::string> cells =
      cells_of(named("dude_trainer_returning_zuvov_popup", "Returning Zarav Main Body"));
  ASSERT_EQ(cells.size(), 2u);
  const std::string western = named(cells[0], "Claim Dude Button");
  const std::string pirate = named(cells[1], "Claim Dude Button");
  EXPECT_EQ(tl_get_frame(Value(western))["renderers"].at(1)["text"], Value(loctext("button_dude")));
  EXPECT_EQ(tl_get_frame(Value(pirate))["renderers"].at(1)["text"], Value(loctext("button_sweet")));
  const std::string badge = named(cells[0], "Number Returning Badge");
  EXPECT_EQ(tl_get_frame(Value(badge))["renderers"].at(1)["text"], Value("x3"));
  // The first claim: three new western dudes, one recruit and one finish event, popup open.
  const Value recruits = array_create(0), finishes = array_create(0);
  listen("on_recruit", recruits);
  listen("on_whisperer_training_finish", finishes);
  game_frames(2);
  ASSERT_TRUE(static_cast<bool>(tl_button_is_usable(Value(western))));
  ASSERT_TRUE(tl_button_execute(Value(western)));
  EXPECT_EQ(roster_get_num_zuvov_of_type("western"), 3);
  EXPECT_EQ(get_num_zuvov_training_of_type("western"), 0);
  ASSERT_EQ(array_length(finishes), 1u);
  EXPECT_EQ(finishes.at(0)["number"], Value(3));
  EXPECT_EQ(finishes.at(0)["frame"]["id"], Value(western));
  ASSERT_EQ(array_length(recruits), 1u);
  EXPECT_EQ(recruits.at(0), Value("western"));
  game_frames(2);
  EXPECT_FALSE(static_cast<bool>(tl_button_is_usable(Value(western))));
  EXPECT_FALSE(static_cast<bool>(drawn(western, 1, "active")));  // the done mark instead
  EXPECT_TRUE(static_cast<bool>(drawn(western, 2, "active")));
  EXPECT_EQ(tl_get_frame(Value(badge))["renderers"].at(1)["text"], Value("x3"));
  game_frames(60);
  EXPECT_TRUE(tl_exists("dude_trainer_returning_zuvov_popup"));
  EXPECT_FALSE(fight_button_usable(false));
  // The save no longer lists the claimed type.
  const Value saved = skd_json_read(save_file_location());
  EXPECT_TRUE(struct_get(saved["zuvov_training"], "western").is_undefined());
  EXPECT_EQ(struct_get(saved["zuvov_training"], "pirate"), Value(1));
  // A second press on the claimed type changes nothing.
  ASSERT_TRUE(tl_button_execute(Value(western)));
  EXPECT_EQ(roster_get_num_zuvov_of_type("western"), 3);
  EXPECT_EQ(array_length(finishes), 1u);
  // The last claim: the popup shrinks after half a second and is gone at 0.59.
  ASSERT_TRUE(tl_button_execute(Value(pirate)));
  EXPECT_EQ(roster_get_num_zuvov_of_type("pirate"), 2);
  EXPECT_TRUE(struct_is_empty(ZUVOV_TRAINING));
  game_frames(20);  // a third of a second
  EXPECT_TRUE(tl_exists("dude_trainer_returning_zuvov_popup"));
  game_frames(30);
  EXPECT_FALSE(tl_exists("dude_trainer_returning_zuvov_popup"));
  EXPECT_TRUE(fight_button_usable(false));
}

// Each returning figure stays inside its own frame: the cell's name above it and the claim
// button below it look the same with the figure taken away.
TEST_F(TrainerPopups, TheReturningFiguresStayClearOfTheNamesAndClaimButtons) {
  at_ranch(34, 1, {"ninja", "western", "pirate"}, {"pirate"});
  ZUVOV_TRAINING = struct_create({{"western", 3}, {"pirate", 1}, {"ninja", 2}});
  reopen_ranch();
  game_frames(60);  // the spawn animation is over
  ASSERT_TRUE(tl_exists("dude_trainer_returning_zuvov_popup"));
  ASSERT_TRUE(started_screen_save("skirmada_trainer_return", "returning_zuvov.png"));
  const std::vector<std::string> cells =
      all_named("dude_trainer_returning_zuvov_popup", "Returning Trained Dude Cell");
  ASSERT_EQ(cells.size(), 3u);
  // The cell's pixels above and below its figure frame.
  auto outside_figure = [&](const std::string& cell) {
    return pixels_around(cell, named(cell, "Dude Sprite"));
  };
  std::vector<std::vector<uint32_t>> with_figures;
  for (const std::string& c : cells) with_figures.push_back(outside_figure(c));
  for (const std::string& c : cells) {
    tl_get_frame(Value(named(c, "Dude Sprite")))["renderers"].at(1).set("dude_sprite", -1);
  }
  game_frames(1);
  for (size_t i = 0; i < cells.size(); ++i) {
    EXPECT_EQ(pixels_differing(outside_figure(cells[i]), with_figures[i]), 0u) << "cell " << i;
  }
}

TEST_F(TrainerPopups, TheClaimLabelFollowsThePostedPositionAndNothingOpensWithoutTrainees) {
  at_ranch(34, 1, {"western"});
  struct Case {
    Value variant;
    const char* key;
  } cases[] = {{Value(), "button_nice"}, {0, "button_nice"}, {1, "button_dude"},
               {2, "button_sweet"},      {3, "button_nice"}, {5, "button_nice"}};
  for (const Case& c : cases) {
    const Value button = button_claim_trained_dude("western", c.variant)["cells"].at(0);
    EXPECT_EQ(button["renderers"].at(1)["text"], Value(loctext(c.key))) << c.key;
  }
  // Nothing in training, or off the return round: no popup.
  reopen_ranch();
  EXPECT_FALSE(tl_exists("dude_trainer_returning_zuvov_popup"));
  WEEK = 35;
  ZUVOV_TRAINING = struct_create({{"western", 1}});
  dude_trainer_returning_zuvov_spawn();
  EXPECT_FALSE(tl_exists("dude_trainer_returning_zuvov_popup"));
}

TEST_F(TrainerPopups, TheRunMapTallyListsPostedTypesInTrainingAtTheScale) {
  at_ranch(30, 1, {"western", "pirate"});
  EXPECT_TRUE(dude_trainer_summary_tooltip_frame().is_undefined());
  ZUVOV_TRAINING = struct_create({{"pirate", 3}, {"western", 1}, {"ninja", 2}});
  struct Case {
    Value scale;
    double padding, gap, icon;
  } cases[] = {{Value(), 20, 10, 60}, {1.5, 30, 15, 90}, {0.8, 16, 8, 48}};
  for (const Case& c : cases) {
    const Value frame = dude_trainer_summary_tooltip_frame(c.scale);
    ASSERT_TRUE(frame.is_struct_value());
    EXPECT_EQ(frame["padding"], Value(c.padding));
    EXPECT_EQ(frame["cells_gap"], Value(c.gap));
    const Value cells = frame["cells"];
    ASSERT_EQ(array_length(cells),
              3u);  // the header, western, pirate; the ninja's flyer is not posted
    EXPECT_EQ(cells.at(0)["name"], Value("Training Header"));
    const Value western = cells.at(1)["cells"], pirate = cells.at(2)["cells"];
    EXPECT_EQ(cells.at(1)["padding"], Value(c.gap));
    EXPECT_EQ(western.at(0)["size"], Value(c.icon));
    EXPECT_EQ(western.at(1)["renderers"].at(0)["text"], Value("1"));
    EXPECT_EQ(western.at(2)["renderers"].at(0)["text"], Value(dude_type_get_name("western", 1)));
    EXPECT_EQ(pirate.at(1)["renderers"].at(0)["text"], Value("3"));
    EXPECT_EQ(pirate.at(2)["renderers"].at(0)["text"], Value(dude_type_get_name("pirate", 3)));
    EXPECT_EQ(pirate.at(2)["renderers"].at(0)["color"], dude_type_get("pirate")["color"]);
  }
}

}  // namespace
