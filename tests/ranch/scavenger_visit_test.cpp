// The scavenger's visit and return from the program's real start-up, headless, with the fixed
// frame time and a fixed seed: the round finish into his round makes the offers, the popup opens
// half a second after the ranch screen, accepting lends the relics and records the promise,
// declining closes it and lets the ranch call him back; on his return round the fight waits and
// the take-back hands everything over, saved at once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/battle/economy.h"
#include "src/core/data/array_basics.h"
#include "src/items/relics.h"
#include "src/meta/achievement_progress.h"
#include "src/meta/best_runs.h"
#include "src/ranch/fight_button_usable.h"
#include "src/ranch/ranch_hub.h"
#include "src/ranch/scavenger.h"
#include "src/ranch/scavenger_popup.h"
#include "src/ranch/scavenger_return.h"
#include "src/run/item_acquisition_order.h"
#include "src/run/new_run_start.h"
#include "src/run/save_files.h"
#include "src/run/save_progress.h"
#include "src/run/scavenger_offers.h"
#include "src/screens/round_end_screens.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/startup/init_qlory.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/formats/trellane_format_button.h"
#include "src/ui/interface/tl_tags.h"
#include "src/zuvov/dude.h"
#include "tests/ranch/ranch_fixture.h"
#include "tests/support/engine_error_text.h"
#include "tests/ui_kit/toasts.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

void find_named(const Value& id, const std::string& name, std::vector<std::string>& out) {
  for (const Value& c : array_items(tl_get_cells(id))) {
    if (c["name"] == Value(name)) out.push_back(string(c["id"]));
    find_named(c["id"], name, out);
  }
}
// The id of the index-th frame so named under the root, depth first in cell order, or "".
std::string named(const char* root, const std::string& name, size_t index = 0) {
  std::vector<std::string> out;
  find_named(Value(root), name, out);
  return index < out.size() ? out[index] : "";
}
// A renderer field as drawn now: a method is called with the frame.
Value drawn(const std::string& id, int64_t renderer, const char* field) {
  const Value frame = tl_get_frame(Value(id));
  const Value v = frame["renderers"].at(renderer)[field];
  return v.is_method() ? method_call(v, Args(&frame, 1)) : v;
}
Value progress_of(const char* id) {
  const Value record = struct_get(ACHIEVEMENT_PROGRESS, id);
  return record.is_struct_value() ? record["progress"] : Value(0);
}
int64_t order_index(const Value& relic) {
  return static_cast<int64_t>(real(array_get_index(RELIC_ACQUISITION_ORDER, relic)));
}
bool item_entry_last(const Value& relic) {
  const int64_t n = static_cast<int64_t>(array_length(ITEM_ACQUISITION_ORDER));
  return n > 0 && ITEM_ACQUISITION_ORDER.at(n - 1)["id"] == relic &&
         ITEM_ACQUISITION_ORDER.at(n - 1)["type"] == Value("relic");
}
int64_t item_entries(const Value& relic) {
  int64_t n = 0;
  for (const Value& e : array_items(ITEM_ACQUISITION_ORDER)) n += e["id"] == relic ? 1 : 0;
  return n;
}
Value saved_run() { return skd_json_read(save_file_location()); }
double sum_of(const char* stat) {
  double total = 0;
  for (const Value& id : array_items(DUDE_IDS))
    total += real(struct_get(ZUVOV, string(id))["stats"][stat]);
  return total;
}
bool usable(const std::string& id) { return static_cast<bool>(tl_button_is_usable(Value(id))); }

class ScavengerVisit : public RanchScreen {
 protected:
  void SetUp() override {
    RanchScreen::SetUp();
    BEST_RUN = 0;
  }
  // A run owning the two relics entering round 26 through a won round's finish, then the ranch
  // with the scavenger due, his popup open, past its animation and the buttons' cooldown.
  static void enter_visit() {
    new_run_start("classic", 1);
    relic_acquire("healthcare");
    relic_acquire("motivational_poster");
    WEEK = 25;
    victory_ui_spawn();
    for (int step = 0; step < 4 && WEEK != Value(26); ++step) victory_ui_advance();
    ASSERT_EQ(WEEK, Value(26));
    victory_ui_despawn();
    RANCH_POPUP_SHOWING = true;
    ASSERT_TRUE(game_run_until([] { return room() == room_ranch(); }, 5));
    act_transition_dismiss();
    const double entered = real(TRELLANEFRAMES->total_seconds);
    ASSERT_TRUE(game_run_until([] { return tl_exists("scavenger_ui"); }, 60));
    EXPECT_NEAR(real(TRELLANEFRAMES->total_seconds) - entered, 0.5, 1.0 / 30);
    game_frames(50);
  }
  static std::string accept_button(size_t card) {
    return named("trainer_right_panel", "Accept Button", card);
  }
};

TEST_F(ScavengerVisit, AcceptingLendsTheRelicsAndDecliningLetsHimBeCalledBack) {
  ASSERT_NO_FATAL_FAILURE(enter_visit());
  // Two offers, each lending one of the two owned relics, promising two other relics.
  ASSERT_EQ(array_length(SCAVENGER_OFFERS), 2);
  const Value first = SCAVENGER_OFFERS.at(0), second = SCAVENGER_OFFERS.at(1);
  const Value lent_a = first["relics_to_borrow"].at(0), gain_b = first["relic_to_gain"];
  const Value lent_c = second["relics_to_borrow"].at(0), gain_d = second["relic_to_gain"];
  EXPECT_NE(lent_a, lent_c);
  EXPECT_NE(gain_b, gain_d);
  EXPECT_FALSE(relic_owned(gain_b));
  EXPECT_EQ(tl_frame("scavenger_ui")->parent["id"], Value("ranch_main_area"));

  // 2320 wide; the panels 1100 wide and 0.48 of the safe height + 50 high; the portrait 200
  // square reaching 40 beyond the popup's left and top edges; two cards of equal height.
  const double body = real(RESOLUTION_SAFE_HEIGHT) * 0.48 + 50;
  EXPECT_NEAR(real(edge("scavenger_ui").width), 2320, 0.5);
  for (const char* panel : {"scavenger_left_panel", "trainer_right_panel"}) {
    EXPECT_NEAR(real(edge(panel).width), 1100, 0.5) << panel;
    EXPECT_NEAR(real(edge(panel).height), body, 0.5) << panel;
  }
  const Value portrait = tl_frame("scavenger_ui")->attachments.at(0);
  const TrellaneBox& picture = box(tl_frame(portrait["id"])->edge);
  EXPECT_NEAR(real(picture.width), 200, 0.5);
  EXPECT_NEAR(real(picture.left), real(edge("scavenger_ui").left) - 40, 0.5);
  EXPECT_NEAR(real(picture.top), real(edge("scavenger_ui").top) - 40, 0.5);
  const Value cards = tl_get_cells("trainer_right_panel");
  ASSERT_EQ(array_length(cards), 2);
  EXPECT_NEAR(real(edge(string(cards.at(0)["id"])).height),
              real(edge(string(cards.at(1)["id"])).height), 0.5);
  const std::string tile = cell_id(Value(named("trainer_right_panel", "Borrow Row")), 1);
  EXPECT_NEAR(real(edge(tile).width), 160, 0.5);
  EXPECT_EQ(tl_get_frame(Value(tile))["properties"]["relic_id"], lent_a);
  // The middle paragraph tells the 11 rounds.
  const std::string middle =
      cell_id(Value(named("scavenger_ui", "Scavenger Description Frame")), 1);
  EXPECT_NE(string(drawn(middle, 0, "text")).find("for 11 rounds"), std::string::npos);

  // Accepting the first offer lends its relic at once: gone from the owned relics and from the
  // dudes' stats, kept in both orders; the promise goes last in both orders, not owned.
  // The item sidebar shows the owned relics, not yet the promised one.
  EXPECT_EQ(array_length(tl_tag_search(Value("relic_icon_" + string(lent_a)))), 1);
  EXPECT_EQ(array_length(tl_tag_search(Value("relic_icon_" + string(gain_b)))), 0);
  const double hp_with = sum_of("hpmax"), damage_with = sum_of("damage");
  const int64_t place_a = order_index(lent_a);
  const int64_t entries_a = item_entries(lent_a);
  ASSERT_GE(place_a, 0);
  click(accept_button(0));
  EXPECT_EQ(first["accepted"], Value(true));
  ASSERT_EQ(array_length(SCAVENGER_OFFERS_ACCEPTED), 1);
  EXPECT_TRUE(SCAVENGER_OFFERS_ACCEPTED.at(0).same(first));
  EXPECT_FALSE(relic_owned(lent_a));
  EXPECT_TRUE(relic_owned_or_loaned(lent_a));
  EXPECT_EQ(order_index(lent_a), place_a);
  EXPECT_EQ(item_entries(lent_a), entries_a);
  EXPECT_EQ(order_index(gain_b), static_cast<int64_t>(array_length(RELIC_ACQUISITION_ORDER)) - 1);
  EXPECT_TRUE(item_entry_last(gain_b));
  EXPECT_FALSE(relic_owned(gain_b));
  EXPECT_EQ(progress_of("fair_trade"), Value(1));
  // The sidebar keeps the lent relic's icon and shows the promised one's as well.
  EXPECT_EQ(array_length(tl_tag_search(Value("relic_icon_" + string(lent_a)))), 1);
  EXPECT_EQ(array_length(tl_tag_search(Value("relic_icon_" + string(gain_b)))), 1);
  const bool lent_health = lent_a == Value("healthcare");
  EXPECT_LT(sum_of(lent_health ? "hpmax" : "damage"), lent_health ? hp_with : damage_with);
  EXPECT_DOUBLE_EQ(sum_of(lent_health ? "damage" : "hpmax"), lent_health ? damage_with : hp_with);
  // The save holds the loan.
  const Value saved = saved_run();
  ASSERT_TRUE(saved.is_struct_value());
  EXPECT_EQ(array_length(saved["scavenger_offers_accepted"]), 1);
  EXPECT_FALSE(struct_exists(saved["relics_owned"], string(lent_a)));
  // Its button shows the done mark and refuses a second press; the other offer stays open.
  game_frames(2);
  EXPECT_FALSE(usable(accept_button(0)));
  EXPECT_EQ(drawn(accept_button(0), 1, "active"), Value(false));
  EXPECT_EQ(drawn(accept_button(0), 2, "active"), Value(true));
  EXPECT_TRUE(usable(accept_button(1)));
  EXPECT_EQ(drawn(accept_button(1), 1, "text"), Value("ACCEPT"));
  click(accept_button(0));
  EXPECT_EQ(array_length(SCAVENGER_OFFERS_ACCEPTED), 1);
  EXPECT_TRUE(tl_exists("scavenger_ui"));

  // The fight waits while the popup is open.
  EXPECT_FALSE(fight_button_usable(false));

  // Declining closes the popup and saves; the offers stay; the ranch offers to call him back,
  // and he comes back with the accepted offer still done.
  click(named("scavenger_left_panel", "Dismiss Button"));
  EXPECT_FALSE(tl_exists("scavenger_ui"));
  EXPECT_EQ(RANCH_POPUP_SHOWING, Value(false));
  EXPECT_EQ(saved_popup_flag(), Value(false));
  EXPECT_EQ(array_length(SCAVENGER_OFFERS), 2);
  EXPECT_EQ(array_length(SCAVENGER_OFFERS_ACCEPTED), 1);
  game_frames(30);
  ASSERT_TRUE(tl_exists("button_ranch_popup_summon"));
  click("button_ranch_popup_summon");
  ASSERT_TRUE(tl_exists("scavenger_ui"));
  game_frames(40);
  EXPECT_FALSE(usable(accept_button(0)));
  EXPECT_TRUE(usable(accept_button(1)));

  // The second offer: both accepted in order, both relics lent, both stats back to the base.
  click(accept_button(1));
  ASSERT_EQ(array_length(SCAVENGER_OFFERS_ACCEPTED), 2);
  EXPECT_TRUE(SCAVENGER_OFFERS_ACCEPTED.at(1).same(second));
  EXPECT_FALSE(relic_owned(lent_c));
  EXPECT_LT(sum_of("hpmax"), hp_with);
  EXPECT_LT(sum_of("damage"), damage_with);
  // Opening him again while his popup is open is refused by the framework's frame registry.
  EXPECT_EQ(thrown_text([] { scavenger_spawn(); }),
            "A trellane with ID scavenger_ui already exists! ");
  EXPECT_TRUE(tl_exists("scavenger_ui"));
  click(named("scavenger_left_panel", "Dismiss Button"));
  EXPECT_FALSE(tl_exists("scavenger_ui"));
}

TEST_F(ScavengerVisit, OnHisReturnTheFightWaitsUntilTheRelicsAreTakenBack) {
  ASSERT_NO_FATAL_FAILURE(enter_visit());
  ASSERT_EQ(array_length(SCAVENGER_OFFERS), 2);
  const Value first = SCAVENGER_OFFERS.at(0), second = SCAVENGER_OFFERS.at(1);
  const Value lent_a = first["relics_to_borrow"].at(0), gain_b = first["relic_to_gain"];
  const Value lent_c = second["relics_to_borrow"].at(0), gain_d = second["relic_to_gain"];
  const int64_t place_a = order_index(lent_a);
  // Both offers accepted, the first first, and the popup declined.
  ASSERT_TRUE(tl_button_execute(Value(accept_button(0))));
  ASSERT_TRUE(tl_button_execute(Value(accept_button(1))));
  ASSERT_TRUE(tl_button_execute(Value(named("scavenger_left_panel", "Dismiss Button"))));
  ASSERT_EQ(array_length(SCAVENGER_OFFERS_ACCEPTED), 2);
  EXPECT_FALSE(tl_exists("scavenger_ui"));

  // His return round: the fight waits from the screen's first frame, before the popup opens.
  WEEK = 37;
  RANCH_POPUP_SHOWING = true;
  save_progress();
  go_to("rm_mainmenu");
  toasts_clear();
  room_goto(room_ranch());
  ASSERT_TRUE(game_run_until([] { return room() == room_ranch(); }, 5));
  act_transition_dismiss();
  EXPECT_FALSE(tl_exists("scavenger_returning_popup"));
  EXPECT_FALSE(fight_button_usable(true));
  ASSERT_FALSE(toasts_shown().empty());
  EXPECT_EQ(toasts_shown().back().text, "Grab your Relics first!");
  const double entered = real(TRELLANEFRAMES->total_seconds);
  ASSERT_TRUE(game_run_until([] { return tl_exists("scavenger_returning_popup"); }, 60));
  EXPECT_NEAR(real(TRELLANEFRAMES->total_seconds) - entered, 0.5, 1.0 / 30);
  const std::string take_back = named("scavenger_returning_popup", "Dismiss Button");
  // A press inside the button's first half second is ignored.
  click(take_back);
  EXPECT_EQ(array_length(SCAVENGER_OFFERS_ACCEPTED), 2);
  game_frames(40);
  EXPECT_FALSE(fight_button_usable(false));
  // 1900 wide; 128 of the portrait's 160 pixels stand above the popup; the tiles in the order
  // of acceptance, the plural heading.
  EXPECT_NEAR(real(edge("scavenger_returning_popup").width), 1900, 0.5);
  const Value npc = tl_frame("scavenger_returning_popup")->attachments.at(0);
  const TrellaneBox& npc_box = box(tl_frame(npc["id"])->edge);
  EXPECT_NEAR(real(npc_box.height), 160, 0.5);
  EXPECT_NEAR(real(edge("scavenger_returning_popup").top) - real(npc_box.top), 128, 0.5);
  const Value boxes =
      tl_get_cells(Value(named("scavenger_returning_popup", "Scavenger Main Body")));
  ASSERT_EQ(array_length(boxes), 2);
  const Value returned_row = tl_get_cells(boxes.at(0)["id"]).at(1)["id"];
  const Value bonus_row = tl_get_cells(boxes.at(1)["id"]).at(1)["id"];
  EXPECT_EQ(drawn(string(tl_get_cells(boxes.at(0)["id"]).at(0)["id"]), 0, "text"),
            Value("You can have these back..."));
  ASSERT_EQ(array_length(tl_get_cells(returned_row)), 2);
  EXPECT_EQ(tl_get_cells(returned_row).at(0)["properties"]["relic_id"], lent_a);
  EXPECT_EQ(tl_get_cells(returned_row).at(1)["properties"]["relic_id"], lent_c);
  EXPECT_EQ(tl_get_cells(bonus_row).at(0)["properties"]["relic_id"], gain_b);
  EXPECT_EQ(tl_get_cells(bonus_row).at(1)["properties"]["relic_id"], gain_d);

  // The take-back: each offer's lent relic is owned before its bonus relic is granted.
  std::vector<std::string> seen;
  tl_attach("ranch_main_area",
            struct_create(
                {{"id", "acquire_probe"},
                 {"callbacks",
                  array_of({struct_create({{"event", "relic_acquire"},
                                           {"callback", function_value([&](const Value&, Args) {
                                              seen.push_back(std::to_string(relic_owned(lent_a)) +
                                                             std::to_string(relic_owned(gain_b)) +
                                                             std::to_string(relic_owned(lent_c)) +
                                                             std::to_string(relic_owned(gain_d)));
                                              return Value();
                                            })}})})}}));
  const int64_t place_c = order_index(lent_c), place_b = order_index(gain_b),
                place_d = order_index(gain_d);
  const double length = array_length(RELIC_ACQUISITION_ORDER);
  input_inject_mouse_move_gui(0, num(edge(take_back).xcenter), num(edge(take_back).ycenter));
  game_frames(2);
  input_inject_mouse_button_down(0, mb_left);
  game_frame();
  input_inject_mouse_button_up(0, mb_left);
  const double clicked = real(TRELLANEFRAMES->total_seconds);
  ASSERT_TRUE(game_run_until([] { return array_empty(SCAVENGER_OFFERS_ACCEPTED); }, 30));
  EXPECT_EQ(seen, (std::vector<std::string>{"1100", "1111"}));
  for (const Value& r : {lent_a, gain_b, lent_c, gain_d}) EXPECT_TRUE(relic_owned(r)) << string(r);
  EXPECT_EQ(order_index(lent_a), place_a);
  EXPECT_EQ(order_index(lent_c), place_c);
  EXPECT_EQ(order_index(gain_b), place_b);
  EXPECT_EQ(order_index(gain_d), place_d);
  EXPECT_EQ(array_length(RELIC_ACQUISITION_ORDER), length);
  EXPECT_EQ(item_entries(gain_b), 1);
  // Saved at once, before the popup closes.
  EXPECT_TRUE(tl_exists("scavenger_returning_popup"));
  const Value after = saved_run();
  EXPECT_EQ(array_length(after["scavenger_offers_accepted"]), 0);
  for (const Value& r : {lent_a, gain_b, lent_c, gain_d}) {
    EXPECT_TRUE(struct_exists(after["relics_owned"], string(r))) << string(r);
  }
  // It shrinks from about 0.3 s after the click and is gone at about 0.39 s.
  bool shrank = false;
  while (tl_exists("scavenger_returning_popup") &&
         real(TRELLANEFRAMES->total_seconds) - clicked < 1) {
    const Value scale = tl_frame("scavenger_returning_popup")->visual["scale"];
    if (scale.is_array() && real(scale.at(0)) < 0.95) shrank = true;
    game_frame();
  }
  EXPECT_TRUE(shrank);
  EXPECT_FALSE(tl_exists("scavenger_returning_popup"));
  EXPECT_NEAR(real(TRELLANEFRAMES->total_seconds) - clicked, 0.39, 2.0 / 60);
  // The popup flag is left alone; the fight goes ahead.
  EXPECT_EQ(RANCH_POPUP_SHOWING, Value(true));
  EXPECT_TRUE(fight_button_usable(false));
  EXPECT_FALSE(returning_scavenger_can_spawn());
  tl_destroy("acquire_probe");
}

}  // namespace
