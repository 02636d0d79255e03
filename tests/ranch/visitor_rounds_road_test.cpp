// The dude trainer's and the Promoter's rounds from the program's real start-up, headless, with
// the fixed frame time and a fixed seed. Round 28 won: the round finish enters round 29 with
// both posted types offered; a paid training sends the older Regular Dude away and raises the
// price; the run save keeps the training state; at round 34 FIGHT! is refused until the trained
// dudes are claimed. Round 22: the buy-in stores the roster and begins the underground match; a
// victory comes back to round 22 with the prizes and the roster as it was; a loss offers only
// "DANG IT.", which comes back to the ranch with the run going on. Pictures of the prize popup
// and of the underground loss screen are saved.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/battle/economy.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/matchup.h"
#include "src/core/data/struct_fields.h"
#include "src/items/relics.h"
#include "src/ranch/dude_trainer.h"
#include "src/ranch/fight_button_usable.h"
#include "src/ranch/flyers.h"
#include "src/ranch/promoter.h"
#include "src/run/run_load.h"
#include "src/run/run_stats.h"
#include "src/run/save_files.h"
#include "src/run/save_progress.h"
#include "src/screens/round_end_screens.h"
#include "src/startup/o_persistent_controller.h"
#include "src/ui/core/trellane_frames.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/o_ranch_dude.h"
#include "tests/ranch/promoter_relics.h"
#include "tests/ranch/ranch_fixture.h"
#include "tests/ui_kit/toasts.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

class VisitorRoad : public RanchScreen {
 protected:
  // Runs frames until the condition holds, at most five minutes of game time.
  static bool run_until(const std::function<bool()>& condition,
                        const std::function<void(int)>& every_frame = {}) {
    for (int frame = 0; frame < 60 * 300; ++frame) {
      if (condition()) return true;
      game_frame();
      if (every_frame) every_frame(frame);
    }
    return condition();
  }
  // A second into the battle (the hook runs on each of its frames), the battle controller
  // declares the end: 3 won, 5 lost.
  static void fight_and_end(int64_t end_state, const std::function<void(int)>& every_frame = {}) {
    ASSERT_TRUE(game_run_until([] { return room() == room_battle(); }, 10));
    for (int frame = 0; frame < 60; ++frame) {
      game_frame();
      if (every_frame) every_frame(frame);
    }
    GAMEPLAY_STATE = Value::int64(end_state);
  }
  static int figures_of(const Value& dude) {
    int n = 0;
    with<o_ranch_dude>(o_ranch_dude_object(), [&](o_ranch_dude& f) {
      if (f.combatant_struct.is_struct_value() && f.combatant_struct["id"] == dude["id"]) ++n;
    });
    return n;
  }
  // BET!: the first cell of the buy-in row that ends the right panel of the offer's body.
  static std::string bet_button() {
    const std::string right = cell_id(Value(cell_id("promoter_ui", -1)), -1);
    return cell_id(Value(cell_id(Value(right), -1)), 0);
  }
  static double hp_fraction(const Value& dude) {
    return real(dude["hp"]) / real(dude["stats"]["hpmax"]);
  }
};

TEST_F(VisitorRoad, ATrainerRoundFromTheRoundFinishToTheTrainedDudesReturn) {
  enter_ranch(28, false);
  zuvov_clear();
  const Value older = dude_generate("basic");
  const Value newer = dude_generate("basic");
  FLYERS_POSTED = array_of({"western", "pirate"});
  // Round 28 fought and won, and finished by the reward chain.
  matchup_begin(MATCHUPS.at(0));
  ASSERT_NO_FATAL_FAILURE(fight_and_end(3));
  ASSERT_TRUE(run_until([] { return ROUND_END_SCREEN == Value("victory"); }));
  // The claim, then past each chooser the round opens, to the chain's end.
  for (int step = 0; step < 4 && WEEK == Value(28); ++step) victory_ui_advance();
  EXPECT_EQ(WEEK, Value(29));
  go_to("rm_ranch");
  std::vector<std::string> offered;
  for (const Value& id : array_items(DUDE_TRAINING_TYPES_AVAILABLE)) offered.push_back(string(id));
  std::sort(offered.begin(), offered.end());
  EXPECT_EQ(offered, (std::vector<std::string>{"pirate", "western"}));
  EXPECT_TRUE(dude_trainer_can_spawn());
  game_frames(2);
  ASSERT_EQ(figures_of(older), 1);

  // A paid training, as the offer cell pays and sends.
  CASH = 1000;
  const double price = dude_training_get_cost("western");
  ASSERT_TRUE(dude_training_requirements_met("western"));
  cash_spend(price, true, "dude_whisperer_spending");
  dude_send_for_training("western");
  EXPECT_TRUE(dude_get(older["id"]).is_undefined());
  EXPECT_EQ(figures_of(older), 0);
  EXPECT_EQ(figures_of(newer), 1);
  EXPECT_EQ(get_num_zuvov_training_of_type("western"), 1);
  EXPECT_EQ(dude_training_get_cost("western"), price + 3);
  EXPECT_EQ(CASH, Value(1000 - price));
  EXPECT_EQ(run_stat_get_value("dude_whisperer_spending"), Value(price));

  // The run save holds both globals.
  save_progress();
  ZUVOV_TRAINING = struct_create();
  DUDE_TRAINING_TYPES_AVAILABLE = array_create(0);
  load_progress();
  EXPECT_EQ(get_num_zuvov_training_of_type("western"), 1);
  EXPECT_EQ(struct_names_count(ZUVOV_TRAINING), 1);
  EXPECT_EQ(array_length(DUDE_TRAINING_TYPES_AVAILABLE), 2);

  // Round 34: the trained dudes are back, and FIGHT! waits for them.
  WEEK = 34;
  save_progress();  // the menu reloads the run save on entering
  go_to("rm_mainmenu");
  go_to("rm_ranch");
  EXPECT_TRUE(returning_dude_trainer_can_spawn());
  toasts_clear();
  const std::string fight = fight_button(0);
  ASSERT_FALSE(fight.empty());
  game_frames(40);
  click(fight);
  EXPECT_EQ(room(), room_ranch());
  EXPECT_EQ(WEEK, Value(34));
  ASSERT_FALSE(toasts_shown().empty());
  EXPECT_EQ(toasts_shown().back().text, "Don't forget your trained Zarav!");
}

TEST_F(VisitorRoad, AnUndergroundMatchWonComesBackToItsRoundWithPrizesAndTheRosterAsItWas) {
  promoter_relics_register();
  enter_ranch(22, true);
  zuvov_clear();
  const Value resting = dude_generate("basic");
  resting.set("knockout_rounds", 2);
  resting.set("hp", 0);
  const Value fighter = dude_generate("basic");
  dude_generate("basic");
  dude_generate("basic");
  ASSERT_TRUE(run_until([] { return tl_exists("promoter_ui"); }));
  ASSERT_TRUE(PROMOTER_MATCHUP.is_struct_value());
  EXPECT_EQ(PROMOTER_MATCHUP["week"], Value(31));
  const double fee = promoter_get_cost();
  CASH = fee + 7;
  game_frames(35);  // the button takes presses half a second after its creation
  click(bet_button());
  EXPECT_FALSE(tl_exists("promoter_ui"));
  EXPECT_EQ(PROMOTER_FIGHTING, Value(true));
  EXPECT_EQ(CASH, Value(7));
  EXPECT_EQ(run_stat_get_value("promoter_spending"), Value(fee));
  EXPECT_EQ(struct_names_count(PROMOTER_PRIOR_DUDE_STATES), 4);
  EXPECT_EQ(struct_get(PROMOTER_PRIOR_DUDE_STATES, string(resting["id"])), Value(2));
  // The fighter is knocked out half a second into the match; the match is won.
  ASSERT_NO_FATAL_FAILURE(fight_and_end(3, [&](int frame) {
    if (frame == 30) {
      fighter.set("knockout_rounds", 3);
      fighter.set("hp", 0);
    }
  }));
  ASSERT_TRUE(run_until([] { return ROUND_END_SCREEN == Value("victory"); }));
  victory_ui_advance();  // the claim: the match's victory screen is its only step
  ASSERT_TRUE(run_until([] { return room() == room_ranch(); }));
  EXPECT_EQ(WEEK, Value(22));
  EXPECT_EQ(PROMOTER_STATE, Value(1));
  EXPECT_EQ(PROMOTER_FIGHTING, Value(false));
  ASSERT_EQ(array_length(PROMOTER_RELICS), 3);
  std::set<std::string> prizes;
  for (const Value& id : array_items(PROMOTER_RELICS)) prizes.insert(string(id));
  EXPECT_EQ(prizes.size(), 3u);
  for (const std::string& id : prizes) {
    EXPECT_TRUE(relic_get(id)["promoter"] == Value(true)) << id;
  }
  EXPECT_EQ(fighter["knockout_rounds"], Value(0));
  EXPECT_DOUBLE_EQ(hp_fraction(fighter), 1);
  EXPECT_EQ(resting["knockout_rounds"], Value(2));
  EXPECT_DOUBLE_EQ(hp_fraction(resting), 0);
  const Value saved = skd_json_read(save_file_location());
  EXPECT_EQ(saved["week"], Value(22));
  EXPECT_EQ(saved["promoter_state"], Value(1));
  EXPECT_EQ(array_length(saved["promoter_relics"]), 3);

  // The ranch hands over to the prize popup; the prize is picked before the next fight.
  ASSERT_TRUE(run_until([] { return tl_exists("promoter_reward_ui"); }));
  EXPECT_FALSE(fight_button_usable(false));
  game_frames(20);
  ASSERT_TRUE(started_screen_save("skirmada_visitor_road", "promoter_prizes.png"));
  const std::string first = string(PROMOTER_RELICS.at(0));
  const std::string row = cell_id("promoter_reward_ui", -1);
  // The CHOOSE button under the first card; the popup shrinks away a moment after the choice.
  click(cell_id(Value(cell_id(Value(row), 0)), 0));
  game_frames(20);
  EXPECT_TRUE(relic_owned(first));
  EXPECT_EQ(PROMOTER_STATE, Value(3));
  EXPECT_EQ(array_length(PROMOTER_RELICS), 0);
  EXPECT_FALSE(tl_exists("promoter_reward_ui"));
  EXPECT_EQ(skd_json_read(save_file_location())["promoter_state"], Value(3));
}

TEST_F(VisitorRoad, AnUndergroundMatchLostOffersOnlyTheWayBackAndTheRunGoesOn) {
  promoter_relics_register();
  enter_ranch(22, true);
  zuvov_clear();
  const Value lone = dude_generate("basic");
  ASSERT_TRUE(run_until([] { return tl_exists("promoter_ui"); }));
  CASH = promoter_get_cost();
  game_frames(35);
  click(bet_button());
  ASSERT_EQ(PROMOTER_FIGHTING, Value(true));
  EXPECT_EQ(CASH, Value(0));
  ASSERT_NO_FATAL_FAILURE(fight_and_end(5, [&](int frame) {
    if (frame == 30) {
      lone.set("knockout_rounds", 3);
      lone.set("hp", 0);
    }
  }));
  ASSERT_TRUE(run_until([] { return tl_exists("loss_ui"); }));
  game_frames(30);
  // "HORRIBLE. JUST HORRIBLE." over "DANG IT.", and no other button.
  const Value header = tl_get_cells(tl_get_cells("loss_ui").at(0)["id"]).at(0);
  EXPECT_EQ(header["renderers"].at(1)["text"], Value("HORRIBLE. JUST HORRIBLE."));
  std::vector<std::string> buttons;
  for (const std::string& id : struct_get_names_list(TRELLANEFRAMES->frames)) {
    if (struct_get(TRELLANEFRAMES->frames, id)["name"] == Value("Loss UI End Button")) {
      buttons.push_back(id);
    }
  }
  ASSERT_EQ(buttons.size(), 1u);
  ASSERT_TRUE(started_screen_save("skirmada_visitor_road", "underground_loss.png"));
  click(buttons[0]);
  EXPECT_FALSE(tl_exists("loss_ui"));
  ASSERT_TRUE(game_run_until([] { return room() == room_ranch(); }, 60));
  EXPECT_EQ(WEEK, Value(22));
  EXPECT_TRUE(dude_get(lone["id"]).is_struct_value());
  EXPECT_EQ(lone["knockout_rounds"], Value(0));
  EXPECT_DOUBLE_EQ(hp_fraction(lone), 1);
  // The loss popup settles the visit at once: no prizes, nothing more to offer.
  ASSERT_TRUE(run_until([] { return tl_exists("promoter_dude_failure_ui"); }));
  EXPECT_EQ(PROMOTER_STATE, Value(3));
  EXPECT_EQ(array_length(PROMOTER_RELICS), 0);
  const Value saved = skd_json_read(save_file_location());
  ASSERT_TRUE(saved.is_struct_value());
  EXPECT_EQ(saved["week"], Value(22));
  EXPECT_EQ(saved["promoter_state"], Value(3));
  game_frames(30);
  ASSERT_TRUE(started_screen_save("skirmada_visitor_road", "promoter_loss_popup.png"));
}

TEST_F(VisitorRoad, AnUndergroundMatchCutShortByAQuitIsFoughtAgainWhenTheRunIsContinued) {
  promoter_relics_register();
  enter_ranch(22, true);
  zuvov_clear();
  const Value resting = dude_generate("basic");
  resting.set("knockout_rounds", 2);
  resting.set("hp", 0);
  const Value fighter = dude_generate("basic");
  dude_generate("basic");
  ASSERT_TRUE(run_until([] { return tl_exists("promoter_ui"); }));
  const Value enemies = variable_clone(PROMOTER_MATCHUP["enemies"]);
  CASH = promoter_get_cost() + 7;
  game_frames(35);
  click(bet_button());
  ASSERT_EQ(PROMOTER_FIGHTING, Value(true));
  // Half a second into the match the fighter falls, and the game is closed: the run on disk is
  // the one saved as the match began.
  ASSERT_TRUE(game_run_until([] { return room() == room_battle(); }, 10));
  game_frames(30);
  fighter.set("knockout_rounds", 3);
  fighter.set("hp", 0);
  game_frames(30);
  EXPECT_EQ(skd_json_read(save_file_location())["promoter_fighting"], Value(true));
  // The next launch: the main menu reads the run save, and the play button continues it.
  go_to("rm_mainmenu");
  ASSERT_TRUE(tl_exists("button_play"));
  click("button_play");
  ASSERT_TRUE(game_run_until([] { return room() == room_battle(); }, 10));
  // The same match is fought again; the fee was paid once and the visit has no result yet.
  EXPECT_EQ(PROMOTER_FIGHTING, Value(true));
  EXPECT_EQ(PROMOTER_STATE, Value(0));
  EXPECT_EQ(CASH, Value(7));
  EXPECT_EQ(json_stringify(CURRENT_MATCHUP["enemies"]), json_stringify(enemies));
  EXPECT_EQ(struct_names_count(PROMOTER_PRIOR_DUDE_STATES), 3);
  // Won this time: back at round 22 with the prizes and the roster as it was before the match.
  ASSERT_NO_FATAL_FAILURE(fight_and_end(3));
  ASSERT_TRUE(run_until([] { return ROUND_END_SCREEN == Value("victory"); }));
  victory_ui_advance();
  ASSERT_TRUE(run_until([] { return room() == room_ranch(); }));
  EXPECT_EQ(WEEK, Value(22));
  EXPECT_EQ(PROMOTER_STATE, Value(1));
  EXPECT_GT(array_length(PROMOTER_RELICS), 0u);
  const Value rested = dude_get(resting["id"]), fought = dude_get(fighter["id"]);
  ASSERT_TRUE(rested.is_struct_value());
  ASSERT_TRUE(fought.is_struct_value());
  EXPECT_EQ(rested["knockout_rounds"], Value(2));
  EXPECT_DOUBLE_EQ(hp_fraction(rested), 0);
  EXPECT_EQ(fought["knockout_rounds"], Value(0));
  EXPECT_DOUBLE_EQ(hp_fraction(fought), 1);
  ASSERT_TRUE(run_until([] { return tl_exists("promoter_reward_ui"); }));
}

}  // namespace
