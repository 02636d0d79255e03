// The Promoter's popups from the real start-up at the ranch of a promoter round: the offer's
// BET! and DISMISS, the prize cards and their CHOOSE buttons after a won match, what one choice
// settles and when the popup goes, the loss popup and its button, and which popup the return
// opens by state. Pictures of the popups are saved for a look.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/input/input.h"
#include "engine/input/mouse.h"
#include "engine/world/game.h"
#include "src/items/relics.h"
#include "src/ranch/fight_button_usable.h"
#include "src/ranch/promoter.h"
#include "src/ranch/ranch_hub.h"
#include "src/run/save_files.h"
#include "src/settings/skd_settings.h"
#include "src/startup/o_persistent_controller.h"
#include "src/text/skd_loctext_phrases.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/formats/trellane_format_button.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui/interface/tl_tree.h"
#include "src/zuvov/dude.h"
#include "tests/ranch/promoter_relics.h"
#include "tests/ranch/ranch_fixture.h"
#include "tests/ui/started_screen.h"
#include "tests/ui_kit/toasts.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

// Returns the first renderer text that is a plain string. Renderers that aren't structs, and texts
// held as methods (such as the BET! price), are passed over. A frame without a plain text gives
// "", so a comparison with the expected words fails instead of crashing.
std::string text_in(const Value& frame) {
  for (const Value& r : array_items(frame["renderers"])) {
    if (r.is_struct_value() && r.get("text").is_string()) return r.get("text").str();
  }
  return "";
}

// Each test starts at the ranch on round 22 with the Promoter reset, then writes the PROMOTER_
// globals itself to put the visit in the state it needs. The states used here are 0 for an offer
// still open, 1 for a won match, 2 for a lost one and 3 for a visit that is over.
class PromoterOutcome : public RanchScreen {
 protected:
  // The base set-up has to come first, as the rest works on the started game. The reset follows
  // entering the ranch, so whatever arriving there did to the Promoter's state does not reach the
  // test.
  void SetUp() override {
    RanchScreen::SetUp();
    promoter_relics_register();
    enter_ranch(22, false);
    zuvov_clear();
    promoter_reset();
    game_frames(2);
  }
  // The colour tests end their loops with the dark setting on, and a failed ASSERT can leave a
  // test at any point. Putting it back here keeps dark colours out of the next test in every case.
  void TearDown() override {
    DARK_UI_MODE = false;
    RanchScreen::TearDown();
  }
  static Value cells(const std::string& id) { return tl_get_cells(Value(id)); }
  // The CHOOSE button under the card at the index.
  static std::string choose_button(int64_t index) {
    // Read from the inside out: row 2 of the popup holds the buttons, the cell at the index
    // belongs to one prize, and that cell's first child is the button itself.
    return cell_id(Value(cell_id(Value(cell_id("promoter_reward_ui", 2)), index)), 0);
  }
  // The relic id is kept in the properties of the card's first cell, not on the card. Reading it
  // there ties a card to its prize without relying on translated text.
  static std::string relic_of_card(int64_t index) {
    const std::string card = cell_id(Value(cell_id("promoter_reward_ui", 1)), index);
    return string(cells(card).at(0)["properties"]["relic_id"]);
  }
  // Moves the mouse to the middle of the frame, gives it two frames to arrive, and holds the
  // button down for one. The release is only queued: no frame runs after it, so a caller must run
  // frames before looking for the effect. One press therefore takes three frames.
  static void press(const std::string& id) {
    input_inject_mouse_move_gui(0, num(edge(id).xcenter), num(edge(id).ycenter));
    game_frames(2);
    input_inject_mouse_button_down(0, mb_left);
    game_frame();
    input_inject_mouse_button_up(0, mb_left);
  }
};

TEST_F(PromoterOutcome, BetRefusesOneDollarShortAndDismissSavesThePopupClosedLeavingTheOffer) {
  // The player calls the visitor in with the ranch's summon button.
  game_frames(40);
  // Going through the summon button, not promoter_spawn, also sets RANCH_POPUP_SHOWING the way
  // play does, which the dismissal below must clear again.
  click("button_ranch_popup_summon");
  ASSERT_TRUE(tl_exists("promoter_ui"));
  const Value matchup = PROMOTER_MATCHUP;
  const double price = promoter_get_cost();
  CASH = price - 1;
  // Forty frames take the popup past the first half second, in which its buttons ignore presses.
  // The refused bet below is then down to the missing dollar alone.
  game_frames(40);
  ASSERT_TRUE(started_screen_save("skirmada_promoter", "promoter_offer.png"));
  const std::string body = cell_id("promoter_ui", -1);
  const std::string right = cell_id(Value(body), -1);
  const std::string buy_in = cell_id(Value(right), -1);
  EXPECT_EQ(tl_get_frame(buy_in)["name"], Value("Promoter Accept Button"));
  const std::string bet = cell_id(Value(buy_in), 0);
  EXPECT_EQ(text_in(tl_get_frame(bet)), "BET!");
  const Value cost_row = tl_get_frame(cell_id(Value(buy_in), 1));
  const Value price_text = cost_row["renderers"].at(1)["text"];
  // The price is a method, not a string, so it has to be called with its own row as the argument
  // to get the words on screen.
  EXPECT_EQ(string(method_call(price_text, Args(&cost_row, 1))), cash_to_text(price));
  press(bet);
  game_frames(15);
  EXPECT_TRUE(tl_exists("promoter_ui"));
  EXPECT_EQ(CASH, Value(price - 1));
  EXPECT_EQ(PROMOTER_FIGHTING, Value(false));
  // DISMISS, the last cell of the left panel, still answers.
  const std::string dismiss = cell_id(Value(cell_id(Value(cell_id(Value(body), 0)), -1)), 0);
  press(dismiss);
  game_frames(15);
  EXPECT_FALSE(tl_exists("promoter_ui"));
  EXPECT_EQ(RANCH_POPUP_SHOWING, Value(false));
  const Value saved = skd_json_read(save_file_location());
  EXPECT_EQ(saved["ranch_popup_showing"], Value(false));
  EXPECT_EQ(saved["promoter_state"], Value(0));
  // Dismissing is not refusing for good: the state stays 0 and the match object is kept, so
  // summoning him again brings the same opponents.
  EXPECT_TRUE(PROMOTER_MATCHUP.same(matchup));
  EXPECT_EQ(PROMOTER_STATE, Value(0));
}

TEST_F(PromoterOutcome, NeitherOfferButtonAnswersInItsFirstHalfSecond) {
  game_frames(40);
  click("button_ranch_popup_summon");
  ASSERT_TRUE(tl_exists("promoter_ui"));
  const double price = promoter_get_cost();
  // Exactly the price, so the bet is affordable and only the popup's youth can be what refuses it.
  CASH = price;
  // The main body's right panel ends with the buy-in, whose first cell is BET!; DISMISS is the
  // last cell of the left panel.
  const std::string body = cell_id("promoter_ui", -1);
  const std::string bet = cell_id(Value(cell_id(Value(cell_id(Value(body), -1)), -1)), 0);
  const std::string dismiss = cell_id(Value(cell_id(Value(cell_id(Value(body), 0)), -1)), 0);
  ASSERT_EQ(text_in(tl_get_frame(bet)), "BET!");
  // Both pressed as the popup pops in: nothing is paid, begun or closed.
  press(bet);
  // With three frames in each press and two after it, both attempts take ten frames, well inside
  // the thirty that make up the half second.
  game_frames(2);
  press(dismiss);
  game_frames(2);
  EXPECT_TRUE(tl_exists("promoter_ui"));
  EXPECT_EQ(CASH, Value(price));
  EXPECT_EQ(PROMOTER_FIGHTING, Value(false));
  EXPECT_EQ(RANCH_POPUP_SHOWING, Value(true));
  // Half a second on, the same press closes it.
  game_frames(30);
  press(dismiss);
  game_frames(15);
  EXPECT_FALSE(tl_exists("promoter_ui"));
  EXPECT_EQ(CASH, Value(price));
}

TEST_F(PromoterOutcome, ThePrizesStandAsCardsOverTheirButtonsInDrawOrder) {
  struct Case {
    std::vector<std::string> relics;
  };
  const Case cases[] = {{{"r_mouthguard", "r_ice_bath", "r_focus_mitts"}}, {{"r_heating_pad"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.relics.size());
    // A fresh array for each pass, filled in the order the cards are expected to stand.
    PROMOTER_RELICS = array_create(0);
    for (const std::string& id : c.relics) array_push(PROMOTER_RELICS, Value(id));
    PROMOTER_STATE = 1;
    promoter_spawn();
    ASSERT_TRUE(tl_exists("promoter_reward_ui"));
    game_frames(60);
    if (c.relics.size() == 3) {
      ASSERT_TRUE(started_screen_save("skirmada_promoter", "promoter_prizes.png"));
    }
    const Value rows = cells("promoter_reward_ui");
    ASSERT_EQ(array_length(rows), 3);
    EXPECT_EQ(text_in(rows.at(0)), "YA DID GOOD, PIG. Pick your prize!");
    // The header keeps the width of three cards whatever the number of prizes.
    EXPECT_NEAR(num(edge(string(rows.at(0)["id"])).width), 2440, 0.5);
    EXPECT_EQ(rows.at(1)["name"], Value("Relic Choice Row"));
    EXPECT_EQ(rows.at(2)["name"], Value("Relic Buttons Row"));
    ASSERT_EQ(array_length(cells(string(rows.at(1)["id"]))), static_cast<double>(c.relics.size()));
    ASSERT_EQ(array_length(cells(string(rows.at(2)["id"]))), static_cast<double>(c.relics.size()));
    for (int64_t i = 0; i < static_cast<int64_t>(c.relics.size()); ++i) {
      EXPECT_EQ(relic_of_card(i), c.relics[i]) << i;
      EXPECT_EQ(text_in(tl_get_frame(choose_button(i))), "CHOOSE") << i;
      // Each button sits under its card.
      const std::string card = cell_id(Value(cell_id("promoter_reward_ui", 1)), i);
      EXPECT_NEAR(num(edge(choose_button(i)).xcenter), num(edge(card).xcenter), 1) << i;
    }
    // Both passes use the same popup id, so the three-card popup must go before the single prize
    // is shown.
    tl_destroy("promoter_reward_ui");
  }
}

TEST_F(PromoterOutcome, OneChoiceSettlesTheVisitRefusesTheOtherPrizesAndThePopupShrinksAway) {
  // The counter is shared with the callback and not a plain local, because the probe frame
  // outlives this function if an ASSERT returns early.
  auto purchases = std::make_shared<int>(0);
  tl_parse(struct_create(
      {{"id", "probe"},
       {"callbacks",
        array_of({struct_create({{"event", "relic_purchase"},
                                 {"persistent", true},
                                 {"callback", function_value([purchases](const Value&, Args) {
                                    ++*purchases;
                                    return Value();
                                  })}})})}}));
  PROMOTER_RELICS = array_of({"r_mouthguard", "r_ice_bath", "r_focus_mitts"});
  const Value prizes = PROMOTER_RELICS;  // the same array: it is emptied in place
  PROMOTER_STATE = 1;
  promoter_spawn();
  game_frames(60);
  // Index 1 is r_ice_bath, the middle prize, so a button wired to the first or last card would
  // show up below.
  press(choose_button(1));
  int frames = 0;
  // The choice takes effect some frames after the press. Waiting for state 3 finds that moment,
  // and the limit of 60 frames stops a choice that never settles from hanging the test.
  while (PROMOTER_STATE != Value(3) && frames < 60) {
    game_frame();
    ++frames;
  }
  ASSERT_EQ(PROMOTER_STATE, Value(3));
  EXPECT_TRUE(relic_owned("r_ice_bath"));
  EXPECT_FALSE(relic_owned("r_mouthguard"));
  EXPECT_EQ(array_length(prizes), 0);
  EXPECT_EQ(PROMOTER_FIGHTING, Value(false));
  EXPECT_TRUE(PROMOTER_MATCHUP.is_undefined());
  // One purchase event for one choice; the count is checked again after the second press, as a
  // refused CHOOSE must not announce a purchase either.
  EXPECT_EQ(*purchases, 1);
  const Value saved = skd_json_read(save_file_location());
  EXPECT_EQ(saved["promoter_state"], Value(3));
  EXPECT_EQ(array_length(saved["promoter_relics"]), 0);
  // Still on screen a moment after the choice: another CHOOSE is refused.
  ASSERT_TRUE(tl_exists("promoter_reward_ui"));
  press(choose_button(0));
  game_frames(2);
  EXPECT_FALSE(relic_owned("r_mouthguard"));
  EXPECT_EQ(*purchases, 1);
  // The shrink begins, then the popup is gone, within about 0.29 seconds of the choice.
  bool shrank = false;
  int after = 3;
  while (tl_exists("promoter_reward_ui") && after < 60) {
    const Value scale = tl_frame(Value("promoter_reward_ui"))->visual["scale"];
    // The scale is read before the frame runs, while the popup is known to exist. Anything under
    // 0.95 counts as shrinking, which tells an animated exit from a popup that simply vanishes.
    if (scale.is_array() && real(scale.at(0)) < 0.95) shrank = true;
    game_frame();
    ++after;
  }
  EXPECT_TRUE(shrank);
  EXPECT_FALSE(tl_exists("promoter_reward_ui"));
  EXPECT_GE(after, 15);
  EXPECT_LE(after, 21);
  tl_destroy("probe");
}

TEST_F(PromoterOutcome, ThePrizePopupTakesItsColoursFromTheDarkSetting) {
  for (const bool dark : {false, true}) {
    DARK_UI_MODE = dark;
    PROMOTER_RELICS = array_of({"r_mouthguard"});
    PROMOTER_STATE = 1;
    promoter_spawn();
    const Value bg = tl_get_frame("promoter_reward_ui")["renderers"].at(0);
    // These numbers hold blue in the high byte and red in the low one: 0x2C00C5 is red 0xC5, green
    // 0 and blue 0x2C. The dark greys have three equal bytes and read the same either way.
    EXPECT_EQ(bg["main_color"], Value(dark ? 0x414141 : 0x2C00C5)) << dark;
    EXPECT_EQ(bg["border_color"], Value(dark ? 0x040404 : 0x00004A)) << dark;
    EXPECT_EQ(tl_get_frame(choose_button(0))["renderers"].at(1)["color"],
              Value(dark ? 0x040404 : 0x00004A))
        << dark;
    tl_destroy("promoter_reward_ui");
  }
}

TEST_F(PromoterOutcome, TheLossPopupIsSavedSettledBeforeItShowsAndItsButtonOnlyClosesIt) {
  // The fight flag, match and prize are all left over on purpose, so that each check after the
  // spawn proves something was cleared.
  PROMOTER_STATE = 2;
  PROMOTER_FIGHTING = true;
  PROMOTER_MATCHUP = struct_create();
  PROMOTER_RELICS = array_of({"r_mouthguard"});
  promoter_spawn();
  ASSERT_TRUE(tl_exists("promoter_dude_failure_ui"));
  EXPECT_EQ(PROMOTER_STATE, Value(3));
  EXPECT_EQ(PROMOTER_FIGHTING, Value(false));
  EXPECT_TRUE(PROMOTER_MATCHUP.is_undefined());
  EXPECT_EQ(array_length(PROMOTER_RELICS), 0);
  // The save already says 3 before any button is pressed, so quitting with the popup on screen
  // cannot bring the loss back.
  EXPECT_EQ(skd_json_read(save_file_location())["promoter_state"], Value(3));
  const Value rows = cells("promoter_dude_failure_ui");
  ASSERT_EQ(array_length(rows), 3);
  EXPECT_EQ(text_in(rows.at(1)),
            "Tough break, Dude. I can't get your Entry Fee back, but at least your Zarav are "
            "still in one piece! Better luck next time, I guess.");
  const std::string button = cell_id(Value(string(rows.at(2)["id"])), 0);
  EXPECT_EQ(text_in(tl_get_frame(button)), "MEH I SAY!");
  press(button);  // within its first 0.4 seconds: ignored
  // Three frames of pressing and these fifteen come to about 0.3 seconds, enough for an accepted
  // press to have acted yet still inside the 0.4.
  game_frames(15);
  ASSERT_TRUE(tl_exists("promoter_dude_failure_ui"));
  // The popup has settled the visit, so it does not hold up the next fight: FIGHT! is usable
  // and asking aloud shows no toast.
  EXPECT_TRUE(static_cast<bool>(tl_button_is_usable(Value(fight_button(0)))));
  // Passing true asks aloud, which is when a refusal would raise a toast, so this call has to come
  // before the toasts are checked.
  EXPECT_TRUE(fight_button_usable(true));
  EXPECT_TRUE(toasts_shown().empty());
  game_frames(40);  // the ranch has faded in
  ASSERT_TRUE(started_screen_save("skirmada_promoter", "promoter_loss.png"));
  press(button);
  game_frames(8);  // the button's activation delay
  EXPECT_FALSE(tl_exists("promoter_dude_failure_ui"));
  game_frames(2);
  EXPECT_TRUE(fight_button_usable(false));
  EXPECT_TRUE(static_cast<bool>(tl_button_is_usable(Value(fight_button(0)))));
  EXPECT_EQ(PROMOTER_STATE, Value(3));
  promoter_spawn();  // the visit is over
  EXPECT_FALSE(tl_exists("promoter_dude_failure_ui"));
  EXPECT_FALSE(tl_exists("promoter_ui"));
}

TEST_F(PromoterOutcome, FightPressedWhileTheLossPopupWaitsStartsTheBattle) {
  // SetUp emptied the zuvov, so a dude is generated here for the battle to start with.
  dude_generate("basic");
  PROMOTER_STATE = 2;
  promoter_spawn();
  ASSERT_TRUE(tl_exists("promoter_dude_failure_ui"));
  game_frames(40);  // past the FIGHT! button's own deafness
  // Clears earlier toasts, so any found after the press belong to it.
  toasts_clear();
  press(fight_button(0));
  EXPECT_TRUE(toasts_shown().empty());
  ASSERT_TRUE(game_run_until([] { return room() == room_battle(); }, 10));
  EXPECT_FALSE(tl_exists("promoter_dude_failure_ui"));  // the ranch took its popup with it
}

TEST_F(PromoterOutcome, TheLossPopupTakesItsColoursFromTheDarkSetting) {
  for (const bool dark : {false, true}) {
    DARK_UI_MODE = dark;
    // Set again on each pass, because opening the loss popup moves the state on to 3 and a second
    // spawn would then show nothing.
    PROMOTER_STATE = 2;
    promoter_spawn();
    const Value bg = tl_get_frame("promoter_dude_failure_ui")["renderers"].at(0);
    EXPECT_EQ(bg["main_color"], Value(dark ? 0x414141 : 0x2C00C5)) << dark;
    EXPECT_EQ(bg["border_color"], Value(dark ? 0x040404 : 0x00004A)) << dark;
    const Value body = cells("promoter_dude_failure_ui").at(1)["renderers"].at(0)["color"];
    // The text colour may be a single value or an array; for an array the first entry is compared.
    EXPECT_EQ(body.is_array() ? body.at(0) : body, Value(dark ? 0x040404 : 0x00004A)) << dark;
    const std::string button =
        cell_id(Value(string(cells("promoter_dude_failure_ui").at(2)["id"])), 0);
    EXPECT_EQ(tl_get_frame(button)["renderers"].at(1)["color"], Value(dark ? 0x171717 : 0x070079))
        << dark;
    tl_destroy("promoter_dude_failure_ui");
  }
}

TEST_F(PromoterOutcome, TheReturnOpensThePopupOfItsStateAndOtherwiseOnlyClears) {
  struct Case {
    double state;
    const char* opens;  // "" for none
  };
  const Case cases[] = {
      {0, ""}, {1, "promoter_reward_ui"}, {2, "promoter_dude_failure_ui"}, {3, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    PROMOTER_STATE = c.state;
    PROMOTER_FIGHTING = true;
    PROMOTER_MATCHUP = struct_create();
    PROMOTER_RELICS = array_of({"r_mouthguard"});
    // Unlike promoter_spawn, the return opens no offer at state 0, though this is his round. In
    // every state it drops the fight flag and the match.
    promoter_spawn_return();
    EXPECT_EQ(PROMOTER_FIGHTING, Value(false));
    EXPECT_TRUE(PROMOTER_MATCHUP.is_undefined());
    for (const char* id : {"promoter_reward_ui", "promoter_dude_failure_ui", "promoter_ui"}) {
      // Checks presence and absence together: with "" expected, all three ids must be missing, and
      // otherwise only the named one may exist.
      EXPECT_EQ(tl_exists(id), std::string(id) == c.opens) << id;
      // Removed at once, or the prize popup of state 1 would still be there when state 2 is
      // checked.
      if (tl_exists(id)) tl_destroy(id);
    }
  }
}

}  // namespace
