// The Business Dude from the program's real start-up, headless, at the ranch: the rounds he
// offers and returns on, the investment and its return with the Financial Calculator, the cash
// bar, the offer with its two packages, the confirmation, the return popup and its payout, and
// the run map's summary. Pictures of his popups are saved for a look.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/game.h"
#include "src/items/relics.h"
#include "src/meta/achievement_progress.h"
#include "src/ranch/business_dude.h"
#include "src/ranch/fight_button_usable.h"
#include "src/ranch/ranch_hub.h"
#include "src/run/round_schedule.h"
#include "src/run/run_map_hover.h"
#include "src/run/run_stats.h"
#include "src/run/save_files.h"
#include "src/run/tiers.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/startup/init_qlory.h"
#include "src/startup/o_persistent_controller.h"
#include "src/text/skd_loctext_phrases.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui/interface/tl_tree.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/zuvov_recalculate_stats.h"
#include "tests/ranch/ranch_fixture.h"
#include "tests/ui/started_screen.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

// The relic that adds a share to the return; it pays only together with finance dudes.
constexpr const char* kCalculator = "r_financial_calculator";

// A frame's renderers may be a single struct or a list. The text of the struct, or the first text
// found in the list, is returned, and an empty string when there is none.
std::string text_of(const Value& renderers) {
  if (renderers.is_struct_value()) {
    return renderers.get("text").is_string() ? renderers.get("text").str() : "";
  }
  for (const Value& r : array_items(renderers)) {
    if (r.is_struct_value() && r.get("text").is_string()) return r.get("text").str();
  }
  return "";
}

// The live frame ids under the frame whose name is the name, depth first.
void named_under(const Value& id, const std::string& name, std::vector<std::string>& out) {
  // The starting frame itself is not compared, only what lies below it. A match is added before
  // its own cells are searched, and earlier cells come first, so for the two packages index 0 is
  // the first one's button and index 1 the second one's.
  for (const Value& cell : array_items(tl_get_cells(id))) {
    if (cell["name"].is_string() && cell["name"].str() == name) out.push_back(string(cell["id"]));
    named_under(cell["id"], name, out);
  }
}
std::vector<std::string> named(const char* root, const std::string& name) {
  std::vector<std::string> out;
  named_under(Value(root), name, out);
  return out;
}

// Whether the frame's animator of the id is playing.
bool animator_playing(const char* frame, const char* id) {
  // The field may hold one animator or a list; a single one is wrapped so that the loop handles
  // both.
  const Value animators = tl_get_frame(frame)["visual"]["animators"];
  const Value list = animators.is_array() ? animators : array_of({animators});
  for (const Value& a : array_items(list)) {
    if (a.is_struct_value() && a["id"] == Value(id)) return static_cast<bool>(a["playing"]);
  }
  // A missing animator is reported as a failure, so the false returned here cannot pass for an
  // animator that is merely not playing.
  ADD_FAILURE() << frame << " has no animator " << id;
  return false;
}

// The tests follow one deal through its stages: the offer, the confirmation, the wait and the
// payout. The deal lives in the globals WEEK, CASH and BUSINESS_DUDE_INVESTMENT, which at_ranch
// sets before the ranch opens so that the popup due on that round comes up by itself.
class BusinessDudeRanch : public RanchScreen {
 protected:
  // The investment is cleared as well as the settings, since a stake left behind would stop the
  // next test's offer.
  void TearDown() override {
    DARK_UI_MODE = false;
    POPUP_ANIMATIONS_ENABLED = true;
    BUSINESS_DUDE_INVESTMENT = 0;
    RanchScreen::TearDown();
  }
  // A new run's ranch at the round with the popups due, its cash and investment (and the
  // state's changes) set before the screen is built.
  static void at_ranch(double round, double cash, double invested = 0,
                       const std::function<void()>& state = {}) {
    // The new run comes first because starting one sets up the run's own values; the lines after
    // it then replace those the test cares about.
    new_run_start("classic", 1);
    WEEK = round;
    RANCH_POPUP_SHOWING = true;
    CASH = cash;
    BUSINESS_DUDE_INVESTMENT = invested;
    // Runs last before the room opens, so it can add relics or dudes that the popup will take into
    // account when it is built.
    if (state) state();
    // A failed assertion here ends only this helper, not the test that called it.
    ASSERT_TRUE(game_run_until([] { return room() == room_ranch(); }, 5));
    act_transition_dismiss();
    // Written a second time because entering the ranch may change the cash, and the tests compare
    // exact amounts.
    CASH = cash;
  }
  // Adds to the roster already there; tests that need an exact number of finance dudes clear it
  // first.
  static void own_calculator(int finance_dudes) {
    struct_set(RELICS_OWNED, kCalculator, true);
    for (int i = 0; i < finance_dudes; ++i) dude_generate("finance");
    zuvov_recalculate_stats();
  }
  // Presses and releases in different frames, after the pointer has rested on the frame for two,
  // so that hover, press and release are each seen. The frames after it leave time for popups to
  // close or open. The frame must exist, as its edges are read at the start.
  static void press(const std::string& id) {
    input_inject_mouse_move_gui(0, num(edge(id).xcenter), num(edge(id).ycenter));
    game_frames(2);
    input_inject_mouse_button_down(0, mb_left);
    game_frame();
    input_inject_mouse_button_up(0, mb_left);
    game_frames(15);
  }
  // Reads the file itself, so a check on it shows what was really saved and not only what the
  // globals hold.
  static Value saved() { return skd_json_read(save_file_location()); }
};

TEST_F(BusinessDudeRanch, HeOffersOnRounds38To78AndReturnsFifteenOrEighteenRoundsLater) {
  enter_ranch(3, false);
  // He offers on rounds 38, 58 and 78 as long as nothing is invested, and comes back 15 rounds
  // later, on 53, 73 and 93, as long as something is; a stake of 1 is enough. Round 38 with 250
  // invested gives no second offer, and round 54 shows that he returns on that one round only.
  struct Case {
    double round, invested;
    bool offers, returns;
  } cases[] = {{38, 0, true, false},  {38, 250, false, false}, {58, 0, true, false},
               {78, 0, true, false},  {18, 0, false, false},   {98, 0, false, false},
               {48, 0, false, false}, {53, 0, false, false},   {53, 250, false, true},
               {73, 1, false, true},  {93, 5, false, true},    {54, 5, false, false}};
  for (const Case& c : cases) {
    WEEK = c.round;
    BUSINESS_DUDE_INVESTMENT = c.invested;
    EXPECT_EQ(business_dude_can_spawn(), c.offers) << c.round << " " << c.invested;
    EXPECT_EQ(returning_business_can_spawn(), c.returns) << c.round << " " << c.invested;
  }
  // A tier that adds 3 rounds to his absence.
  const Value info = TIER_INFO;
  // The list is indexed by the tier number, so tier 1 needs an empty entry before it.
  TIER_INFO = array_of(
      {Value(),
       struct_create({{"mutators", struct_create({{"mut_business_dude_return_time", 3}})}})});
  TIER = 1;
  BUSINESS_DUDE_INVESTMENT = 10;
  // With 3 more rounds away, an offer on 38 comes back on 38 + 18 = 56. The old round 53 must no
  // longer count.
  for (const double r : {53.0, 73.0, 93.0}) {
    WEEK = r;
    EXPECT_FALSE(returning_business_can_spawn()) << r;
    WEEK = r + 3;
    EXPECT_TRUE(returning_business_can_spawn()) << r + 3;
  }
  // The fixture's TearDown does not restore this table, so the test does it itself.
  TIER_INFO = info;
}

TEST_F(BusinessDudeRanch, TheReturnDoublesTheStakeAndTheCalculatorAddsItsShareRoundedUp) {
  enter_ranch(3, false);
  zuvov_clear();
  relics_clear();
  struct Case {
    double invested;
    bool relic;
    int finance;
    double with_bonus, without, bonus;
  } cases[] = {
      {250, false, 0, 500, 500, 0}, {250, false, 2, 500, 500, 0}, {250, true, 1, 503, 500, 3},
      {37, true, 3, 76, 74, 2},     {250, true, 0, 500, 500, 0},  {0, true, 3, 0, 0, 0},
  };
  for (const Case& c : cases) {
    zuvov_clear();
    relics_clear();
    if (c.relic) struct_set(RELICS_OWNED, kCalculator, true);
    for (int i = 0; i < c.finance; ++i) dude_generate("finance");
    BUSINESS_DUDE_INVESTMENT = c.invested;
    EXPECT_EQ(business_get_return(), c.with_bonus) << c.invested << " " << c.finance;
    // The argument chooses whether the calculator's share is included; leaving it out means true.
    EXPECT_EQ(business_get_return(true), c.with_bonus);
    EXPECT_EQ(business_get_return(false), c.without);
    EXPECT_EQ(business_get_financial_calculator_bonus(), c.bonus) << c.invested << " " << c.finance;
  }
  // The roster is read when asked: a finance dude recruited after the deal raises the return.
  zuvov_clear();
  // The relic is still owned from the last case, but the roster is now empty, so the return starts
  // at the plain double.
  BUSINESS_DUDE_INVESTMENT = 250;
  EXPECT_EQ(business_get_return(), 500);
  dude_generate("finance");
  EXPECT_EQ(business_get_return(), 503);
}

TEST_F(BusinessDudeRanch, InvestingSpendsThePositiveStakeAndAddsEveryAmount) {
  enter_ranch(38, false);
  int spends = 0;
  // A small frame that exists only to hear the cash_spend event, so the test can count how often
  // money was spent.
  tl_parse(struct_create({{"id", "business_listener"}, {"size", 10}}));
  tl_callback_register("business_listener", "cash_spend", "count",
                       function_value([&spends](const Value&, Args) {
                         ++spends;
                         return Value();
                       }));
  CASH = 0;
  // A stake of 0 sends no spending event and leaves the investment at 0, which is why the offer
  // remains open.
  business_dude_invest(0);
  EXPECT_EQ(spends, 0);
  EXPECT_EQ(BUSINESS_DUDE_INVESTMENT, Value(0));
  EXPECT_TRUE(business_dude_can_spawn());  // nothing invested: he may be called again
  CASH = 100;
  business_dude_invest(40);
  business_dude_invest(10);
  EXPECT_EQ(spends, 2);
  EXPECT_EQ(CASH, Value(50));
  // A second investment is added to the first: 40 + 10 = 50, with the same amount gone from the
  // 100 in cash.
  EXPECT_EQ(BUSINESS_DUDE_INVESTMENT, Value(50));
  EXPECT_FALSE(business_dude_can_spawn());
}

TEST_F(BusinessDudeRanch, TheCashBarShowsTheAmountBetweenAnIconAndItsMirror) {
  enter_ranch(3, false);
  for (const bool dark : {false, true}) {
    DARK_UI_MODE = dark;
    const Value bar = business_dude_money_frame(0);
    // With only an amount given, the bar's size is [0, 0]; the second argument fills in the
    // height, as the 290 further down shows.
    EXPECT_TRUE(array_equals(bar["size"], array_of({0, 0})));
    EXPECT_EQ(bar["padding"], Value(20));
    EXPECT_EQ(bar["cells_gap"], Value(30));
    EXPECT_EQ(bar["renderers"].at(0)["color"], Value(dark ? 2565927 : 2624925));
    const Value cells = bar["cells"];
    ASSERT_EQ(array_length(cells), 3);
    const Value left = cells.at(0)["renderers"], right = cells.at(2)["renderers"];
    EXPECT_EQ(left["sprite"], asset_get_index("sp_cash"));
    EXPECT_EQ(right["sprite"], left["sprite"]);
    // The right icon is the same sprite turned over by a horizontal scale of -1, while the left
    // one carries no scale at all.
    EXPECT_TRUE(array_equals(right["scale"], array_of({-1, 1})));
    EXPECT_TRUE(left["scale"].is_undefined());
    EXPECT_TRUE(array_equals(cells.at(0)["size"], array_of({-1, 0.7})));
    const Value amount = cells.at(1)["renderers"].at(0);
    EXPECT_EQ(cells.at(1)["name"], Value("Cash Amount"));
    // An amount of 0 is written out like any other and does not leave the bar blank.
    EXPECT_EQ(amount["text"], Value(cash_to_text(0)));
    EXPECT_EQ(amount["color"], Value(13887992));
    EXPECT_EQ(amount["scale"], Value(2));
  }
  EXPECT_TRUE(array_equals(business_dude_money_frame(1234, 290)["size"], array_of({0, 290})));
  EXPECT_EQ(business_dude_money_frame(1234)["cells"].at(1)["renderers"].at(0)["text"],
            Value(cash_to_text(1234)));
}

TEST_F(BusinessDudeRanch, TheOfferOpensAtTheRanchWithBothPackagesAndItsDismissalSaves) {
  at_ranch(38, 7);
  game_frames(40);
  ASSERT_TRUE(tl_exists("business_dude_ui"));
  EXPECT_TRUE(animator_playing("business_dude_ui", "spawn"));  // 0.8 s: still under way
  // Makes 75 frames in all, the wait the other tests also use before they examine a popup or press
  // its buttons.
  game_frames(35);
  const Value popup = tl_get_frame("business_dude_ui");
  EXPECT_EQ(popup["size"].at(0), Value(2320));
  EXPECT_EQ(popup["priority"], Value(2));
  const double panel = real(RESOLUTION_SAFE_HEIGHT) * 0.48;
  EXPECT_DOUBLE_EQ(real(tl_get_frame("business_left_panel")["size"].at(1)), panel);
  EXPECT_DOUBLE_EQ(real(tl_get_frame("business_right_panel")["size"].at(1)), panel);
  const Value description = tl_get_cells("business_left_panel").at(0);
  EXPECT_EQ(description["name"], Value("Business Description Frame"));
  EXPECT_EQ(text_of(tl_get_cells(description["id"]).at(1)["renderers"]),
            "I can DOUBLE your investment in just 15 rounds!");
  // Stakes at build: half of 7 rounded up, and all of it.
  const Value packages = tl_get_cells("business_right_panel");
  ASSERT_EQ(array_length(packages), 2);
  // With 7 in cash the first package takes half, 3.5 rounded up to 4, and the second takes all 7.
  const std::vector<double> stakes = {4, 7};
  for (int i = 0; i < 2; ++i) {
    // In each package the second cell is the cash bar, and in the bar the amount stands between
    // the two icons, so it is cell 1 in both steps.
    const Value bar = tl_get_cells(packages.at(i)["id"]).at(1);
    EXPECT_EQ(text_of(tl_get_cells(bar["id"]).at(1)["renderers"]), cash_to_text(stakes[i]));
  }
  const std::vector<std::string> invest = named("business_right_panel", "Invest Button");
  ASSERT_EQ(invest.size(), 2u);
  EXPECT_EQ(tl_get_frame(invest[0])["properties"]["variables"]["baller"], Value(false));
  EXPECT_EQ(tl_get_frame(invest[1])["properties"]["variables"]["baller"], Value(true));
  ASSERT_TRUE(started_screen_save("skirmada_business_dude", "business_offer.png"));
  // The fight is held back while the offer is waiting for an answer; once it is dismissed the same
  // question is answered with true.
  EXPECT_FALSE(fight_button_usable(false));

  const std::vector<std::string> dismiss = named("business_dude_ui", "Dismiss Button");
  ASSERT_EQ(dismiss.size(), 1u);
  press(dismiss[0]);
  EXPECT_FALSE(tl_exists("business_dude_ui"));
  EXPECT_EQ(RANCH_POPUP_SHOWING, Value(false));
  // The dismissal is written to the file, so the popup no longer counts as due there either.
  EXPECT_EQ(saved()["ranch_popup_showing"], Value(false));
  EXPECT_EQ(CASH, Value(7));
  // Turning the offer down invests nothing, so on the same round he can still be called back.
  EXPECT_TRUE(business_dude_can_spawn());
  EXPECT_TRUE(fight_button_usable(false));
  // The summon button calls him back.
  game_frames(30);
  click("button_ranch_popup_summon");
  EXPECT_TRUE(tl_exists("business_dude_ui"));
}

TEST_F(BusinessDudeRanch, TheCowardPackageInvestsHalfAndTheConfirmationSaysAllRight) {
  at_ranch(38, 7);
  game_frames(75);
  // Taken beforehand so the check below compares against the progress already there, whatever its
  // value.
  const double yolo = achievement_progress_get_value("yolo");
  const std::vector<std::string> invest = named("business_right_panel", "Invest Button");
  ASSERT_EQ(invest.size(), 2u);
  press(invest[0]);
  EXPECT_FALSE(tl_exists("business_dude_ui"));
  ASSERT_TRUE(tl_exists("business_dude_confirmation_ui"));
  // The stake of 4 is taken at once: 7 - 4 = 3 stays in cash. As something is left, this does not
  // count for yolo.
  EXPECT_EQ(CASH, Value(3));
  EXPECT_EQ(BUSINESS_DUDE_INVESTMENT, Value(4));
  EXPECT_EQ(achievement_progress_get_value("yolo"), yolo);
  const Value cells = tl_get_cells("business_dude_confirmation_ui");
  ASSERT_EQ(array_length(cells), 3);
  EXPECT_EQ(text_of(cells.at(0)["renderers"]), "All right...");
  const Value column = tl_get_cells(cells.at(1)["id"]);
  const Value bar = column.at(1);
  EXPECT_EQ(text_of(tl_get_cells(bar["id"]).at(1)["renderers"]), cash_to_text(4));
  EXPECT_EQ(text_of(column.at(2)["renderers"]), "See you in 15 rounds!");
  // An open confirmation keeps no fight back.
  EXPECT_TRUE(fight_button_usable(false));
  game_frames(75);
  ASSERT_TRUE(started_screen_save("skirmada_business_dude", "business_confirmation.png"));
  // Closing the confirmation is only a goodbye; cash and stake must stay as the investment left
  // them.
  press(named("business_dude_confirmation_ui", "Dismiss Button").at(0));
  EXPECT_FALSE(tl_exists("business_dude_confirmation_ui"));
  EXPECT_EQ(CASH, Value(3));
  EXPECT_EQ(BUSINESS_DUDE_INVESTMENT, Value(4));
}

TEST_F(BusinessDudeRanch, TheBallerPackageTakesEverythingCountsForYoloAndSaysGoodChoice) {
  struct Case {
    double cash;
    int package;
    double left, invested;
    bool yolo;
  } cases[] = {{7, 1, 0, 7, true}, {1, 0, 0, 1, true}, {0, 1, 0, 0, false}};
  for (const Case& c : cases) {
    at_ranch(38, c.cash);
    game_frames(75);
    // Cleared in each round of the loop, or the progress of an earlier case would make the check
    // pass or fail on its own.
    achievement_progress_clear("yolo");
    const std::vector<std::string> invest = named("business_right_panel", "Invest Button");
    ASSERT_EQ(invest.size(), 2u) << c.cash;
    press(invest[c.package]);
    EXPECT_EQ(CASH, Value(c.left)) << c.cash;
    EXPECT_EQ(BUSINESS_DUDE_INVESTMENT, Value(c.invested)) << c.cash;
    EXPECT_EQ(achievement_progress_get_value("yolo") > 0, c.yolo) << c.cash;
    ASSERT_TRUE(tl_exists("business_dude_confirmation_ui")) << c.cash;
    EXPECT_EQ(text_of(tl_get_cells("business_dude_confirmation_ui").at(0)["renderers"]),
              "Good choice!");
    // Leaves the ranch so that the next at_ranch waits for a real change of room; while still in
    // the ranch its wait would be satisfied at once.
    go_to("rm_mainmenu");
  }
}

TEST_F(BusinessDudeRanch, TheReturnShowsTheBaseReturnAndTheShareAndNicePaysItOut) {
  at_ranch(53, 20, 100, [] { own_calculator(3); });  // 100 x 2.03 = 203: 200 base, 3 more
  // Both statistics are noted before the payout so that only what the payout adds is measured.
  const double earnings = real(run_stat_get_value("investment_earnings"));
  const double fincalc = real(run_stat_get_value("fincalc_earnings"));
  EXPECT_FALSE(fight_button_usable(false));  // the return is due before it opens
  game_frames(75);
  ASSERT_TRUE(tl_exists("business_dude_profit_ui"));
  const Value cells = tl_get_cells("business_dude_profit_ui");
  ASSERT_EQ(array_length(cells), 3);
  EXPECT_EQ(text_of(cells.at(0)["renderers"]), "Your investment paid off!");
  const Value panel = tl_get_cells(cells.at(1)["id"]);
  ASSERT_EQ(array_length(panel), 3);
  EXPECT_TRUE(array_equals(tl_get_frame(panel.at(1)["id"])["size"], array_of({0, 290})));
  // The bar shows the base return of 200 without the calculator's 3, which get a line of their own
  // below it.
  EXPECT_EQ(text_of(tl_get_cells(panel.at(1)["id"]).at(1)["renderers"]), cash_to_text(200));
  EXPECT_EQ(panel.at(2)["name"], Value("Financial Calculator Payout"));
  EXPECT_EQ(text_of(tl_get_cells(panel.at(2)["id"]).at(0)["renderers"]), "+" + cash_to_text(3));
  game_frames(75);
  ASSERT_TRUE(started_screen_save("skirmada_business_dude", "business_return.png"));
  press(named("business_dude_profit_ui", "Dismiss Button").at(0));
  EXPECT_FALSE(tl_exists("business_dude_profit_ui"));
  // The payout is the whole 203 on top of the 20 in cash, and the stake is cleared so that it
  // cannot be paid twice.
  EXPECT_EQ(CASH, Value(223));
  EXPECT_EQ(BUSINESS_DUDE_INVESTMENT, Value(0));
  // Earnings count the profit on the base return, 200 - 100 = 100. The calculator's 3 go to their
  // own statistic and are not counted here.
  EXPECT_EQ(real(run_stat_get_value("investment_earnings")), earnings + 100);
  EXPECT_EQ(real(run_stat_get_value("fincalc_earnings")), fincalc + 3);
  // Set to the run's investment profit, held within its goal.
  EXPECT_EQ(achievement_progress_get_value("profit_driven_dude"),
            std::min(real(achievement_get_goal("profit_driven_dude")),
                     real(run_stat_get_value("investment_earnings"))));
  EXPECT_GT(achievement_progress_get_value("profit_driven_dude"), 0);
  const Value file = saved();
  EXPECT_EQ(file["cash"], Value(223));
  EXPECT_EQ(file["business_dude_investment"], Value(0));
  EXPECT_TRUE(fight_button_usable(false));
  business_dude_spawn_profit();  // no longer due
  EXPECT_FALSE(tl_exists("business_dude_profit_ui"));
}

TEST_F(BusinessDudeRanch, WithoutTheCalculatorsShareThePanelHasNoLineAndNothingIsCounted) {
  for (const int finance : {-1, 0}) {  // -1: no relic; 0: the relic and no finance dude
    // Relics and roster are cleared first, so the share can come only from what this pass adds.
    at_ranch(53, 0, 100, [finance] {
      zuvov_clear();
      relics_clear();
      if (finance >= 0) own_calculator(finance);
    });
    const double fincalc = real(run_stat_get_value("fincalc_earnings"));
    game_frames(75);
    ASSERT_TRUE(tl_exists("business_dude_profit_ui")) << finance;
    const Value panel = tl_get_cells(tl_get_cells("business_dude_profit_ui").at(1)["id"]);
    // The third cell, the calculator's payout line, is left out altogether when its share is 0.
    EXPECT_EQ(array_length(panel), 2) << finance;
    press(named("business_dude_profit_ui", "Dismiss Button").at(0));
    EXPECT_EQ(CASH, Value(200)) << finance;
    EXPECT_EQ(real(run_stat_get_value("fincalc_earnings")), fincalc) << finance;
    go_to("rm_mainmenu");
  }
  // Off his return round nothing opens.
  at_ranch(54, 0, 100);
  business_dude_spawn_profit();
  EXPECT_FALSE(tl_exists("business_dude_profit_ui"));
}

TEST_F(BusinessDudeRanch, TheOfferAndItsConfirmationTakeTheDarkColoursAndTheAnimationSetting) {
  at_ranch(38, 10, 0);
  // Changed after the ranch is entered but before the frames in which the popup opens, since
  // colours and animation are chosen when the popup is built.
  DARK_UI_MODE = true;
  POPUP_ANIMATIONS_ENABLED = false;
  game_frames(75);
  ASSERT_TRUE(tl_exists("business_dude_ui"));
  const Value bg = tl_get_frame("business_dude_ui")["renderers"].at(0);
  EXPECT_EQ(bg["main_color"], Value(4276545));
  EXPECT_EQ(bg["border_color"], Value(263172));
  EXPECT_EQ(bg["highlightable_border"], Value(false));
  // With the setting off the animator is still attached to the popup but does not play.
  EXPECT_FALSE(animator_playing("business_dude_ui", "spawn"));
  // Built by direct calls, these definitions follow the dark setting at the moment of the call, so
  // the same function gives the light colour a few lines below.
  const Value row = business_dude_invest_frame(5);
  EXPECT_EQ(row["cells"].at(0)["renderers"].at(1)["color"], Value(263172));
  const Value card = business_dude_investment_cell(0);
  EXPECT_EQ(card["renderers"].at(0)["color"], Value(263172));
  DARK_UI_MODE = false;
  EXPECT_EQ(business_dude_invest_frame(5)["cells"].at(0)["renderers"].at(1)["color"], Value(74));
  EXPECT_EQ(
      business_dude_investment_cell(3)["cells"].at(1)["cells"].at(1)["renderers"].at(0)["text"],
      Value(cash_to_text(10)));  // any index but 0 is the baller package
}

TEST_F(BusinessDudeRanch, TheRunMapSummaryShowsTheStakeTheReturnAndTheShareByScale) {
  enter_ranch(40, false);
  zuvov_clear();
  relics_clear();
  BUSINESS_DUDE_INVESTMENT = 250;
  const Value plain = business_dude_summary_tooltip_frame();
  const Value payoff = plain["cells"].at(2);
  EXPECT_EQ(payoff["name"], Value("Payoff Info"));
  ASSERT_EQ(array_length(payoff["cells"]), 4);
  // The list keeps its four places without the calculator: the share's text and the relic's icon
  // are undefined, not removed, so the indexes stay the same in both cases.
  EXPECT_TRUE(payoff["cells"].at(2).is_undefined());
  EXPECT_TRUE(payoff["cells"].at(3).is_undefined());
  EXPECT_EQ(payoff["cells"].at(1)["renderers"]["text"], Value(cash_to_text(500)));
  EXPECT_EQ(payoff["cells"].at(0)["size_max"].at(0), Value(0.5));
  // One finance dude on 250 makes 502.5, rounded up to 503, so the share shown below is 3 next to
  // a base of 500.
  own_calculator(1);
  struct Case {
    double scale, padding, gap, row_gap;
  } cases[] = {{1, 20, 10, 10}, {1.2, 24, 12, 12}, {1.25, 25, 12, 12.5}};
  for (const Case& c : cases) {
    const Value f = business_dude_summary_tooltip_frame(c.scale);
    EXPECT_EQ(f["padding"], Value(c.padding)) << c.scale;
    EXPECT_EQ(f["cells_gap"], Value(c.gap)) << c.scale;
    const Value row = f["cells"].at(2);
    EXPECT_TRUE(array_equals(row["padding"], array_of({c.padding, c.gap}))) << c.scale;
    EXPECT_DOUBLE_EQ(real(row["cells_gap"]), c.row_gap) << c.scale;
    EXPECT_EQ(row["cells"].at(1)["renderers"]["text"], Value(cash_to_text(500)));
    EXPECT_EQ(row["cells"].at(2)["renderers"]["text"], Value("+" + cash_to_text(3)));
    EXPECT_EQ(row["cells"].at(2)["renderers"]["color"], Value(2203876));
    // The icon's height grows with the scale without rounding: 75 x 1.25 = 93.75.
    EXPECT_DOUBLE_EQ(real(row["cells"].at(3)["size"].at(1)), 75 * c.scale);
    EXPECT_EQ(row["cells"].at(3)["renderers"]["sprite"], relic_get_icon(kCalculator));
  }
  // The run map's tooltip of the return round carries it as its last cell.
  const Value tooltip = _run_map_hover_frame("investment_summary", 53);
  const Value last = tooltip["cells"].at(array_length(tooltip["cells"]) - 1);
  EXPECT_EQ(last["cells"].at(1)["name"], Value("Investment Info"));
  for (const bool dark : {false, true}) {
    DARK_UI_MODE = dark;
    // Built anew in each pass, because the colours are fixed when the definition is made.
    const Value f = business_dude_summary_tooltip_frame();
    EXPECT_EQ(f["renderers"].at(0)["main_color"], Value(dark ? 2565927 : 2624925));
    EXPECT_EQ(f["renderers"].at(0)["border_color"], Value(dark ? 263172 : 74));
    EXPECT_EQ(f["cells"].at(1)["renderers"].at(0)["color"], Value(dark ? 263172 : 74));
  }
}

}  // namespace
