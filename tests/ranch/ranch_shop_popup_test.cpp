// The merchant's popup from the program's real start-up, headless, with the fixed frame time and
// a fixed seed: the road of a first shop (the popup, the refused dismissal, the free Dude Juice,
// two restocks, a relic bought, the dismissal and a new launch that loads the same stock), the
// saved pictures, and the popup's parts: price tags, the purchase panel, the restock row, the
// tooltip's header (its plate without a name too) and icon frames and a stock entry this build
// does not know.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/sprite.h"
#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/battle/economy.h"
#include "src/battle/round_end_rewards.h"
#include "src/input/actions/cursor.h"
#include "src/input/gamepad/gamepads.h"
#include "src/items/consumables/consumables.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/meta/achievement_progress.h"
#include "src/meta/best_runs.h"
#include "src/meta/collectibles.h"
#include "src/ranch/ranch_hub.h"
#include "src/ranch/ranch_shop.h"
#include "src/ranch/ranch_shop_popup.h"
#include "src/ranch/ranch_shop_price_tag.h"
#include "src/ranch/ranch_shop_purchase.h"
#include "src/ranch/ranch_shop_reroll.h"
#include "src/ranch/ranch_shop_tooltip.h"
#include "src/ranch/ranch_shop_tooltip_frames.h"
#include "src/run/new_run_start.h"
#include "src/run/run_load.h"
#include "src/run/run_stats.h"
#include "src/screens/round_end_screens.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/startup/init_qlory.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/formats/trellane_format_button.h"
#include "src/ui/interface/tl_hit_tests.h"
#include "src/ui/interface/tl_selection.h"
#include "src/ui/interface/tl_tags.h"
#include "src/ui_kit/tooltips.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/zuvov_recalculate_stats.h"
#include "tests/graphics/exact_screen.h"
#include "tests/ranch/ranch_fixture.h"
#include "tests/ui_kit/toasts.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

bool near_rgb(uint32_t a, uint32_t b, int tolerance = 6) {
  for (int shift : {0, 8, 16}) {
    const int x = static_cast<int>((a >> shift) & 0xFF), y = static_cast<int>((b >> shift) & 0xFF);
    if (std::abs(x - y) > tolerance) return false;
  }
  return true;
}

// The ids of the frames named so under the frame, depth first in cell order.
void find_named(const Value& id, const std::string& name, std::vector<std::string>& out) {
  const Value cells = tl_get_cells(id);
  for (const Value& c : array_items(cells)) {
    if (c["name"] == Value(name)) out.push_back(string(c["id"]));
    find_named(c["id"], name, out);
  }
}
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
std::vector<std::string> stock_relics() {
  std::vector<std::string> out;
  for (const Value& e : array_items(RANCH_SHOP_ITEMS)) {
    if (e["type"] == Value("relic")) out.push_back(string(e["value"]));
  }
  return out;
}

// The achievement's progress, 0 before any.
Value progress_of(const char* id) {
  const Value record = struct_get(ACHIEVEMENT_PROGRESS, id);
  return record.is_struct_value() ? record["progress"] : Value(0);
}

class ShopPopup : public RanchScreen {
 protected:
  void SetUp() override {
    RanchScreen::SetUp();
    BEST_RUN = 0;
  }
  // A new run entering the round through the round finish of a battle won the round before,
  // which stocks the shop; then the ranch with the merchant due.
  static void enter_shop(double round, double cash) {
    new_run_start("classic", 1);
    WEEK = round - 1;
    CASH = cash;
    victory_ui_spawn();
    // The claim, then past each chooser the round opens, to the chain's end.
    for (int step = 0; step < 4 && WEEK != Value(round); ++step) victory_ui_advance();
    ASSERT_EQ(WEEK, Value(round));
    victory_ui_despawn();
    RANCH_POPUP_SHOWING = true;
    ASSERT_TRUE(game_run_until([] { return room() == room_ranch(); }, 5));
    act_transition_dismiss();
    // Half a second after the ranch screen, on its main area.
    const double entered = real(TRELLANEFRAMES->total_seconds);
    ASSERT_TRUE(game_run_until([] { return tl_exists("ranch_shop_ui"); }, 60));
    EXPECT_NEAR(real(TRELLANEFRAMES->total_seconds) - entered, 0.5, 1.0 / 30);
    EXPECT_EQ(tl_frame("ranch_shop_ui")->parent["id"], Value("ranch_main_area"));
    game_frames(50);  // past the spawn animation and the DISMISS button's cooldown
  }
  // A frame definition attached to the ranch's main area and laid out.
  static std::string attach(const Value& definition) {
    const Value holder = struct_create({{"id", "test_holder"},
                                        {"size", array_of({1000, 600})},
                                        {"cells_type", "column"},
                                        {"cells", array_of({definition})}});
    tl_attach("ranch_main_area", holder);
    game_frames(2);
    return cell_id("test_holder", 0);
  }
  static std::string dismiss_button() { return named("ranch_shop_ui", "Dismiss Button"); }
  static std::string buy_button() { return named("ranch_shop_tooltip_container", "Buy Button"); }
};

TEST_F(ShopPopup, TheFirstShopFromOpeningToANewLaunch) {
  ASSERT_NO_FATAL_FAILURE(enter_shop(5, 700));
  // Dude juice, two relics and a consumable; a cell each, the first selected with its tooltip.
  ASSERT_EQ(array_length(RANCH_SHOP_ITEMS), 4);
  EXPECT_EQ(RANCH_SHOP_ITEMS.at(0)["value"], Value("dude_juice"));
  EXPECT_EQ(stock_relics().size(), 2u);
  EXPECT_EQ(array_length(tl_get_cells("ranch_shop_purchasable_items")), 4);
  EXPECT_TRUE(static_cast<bool>(tl_get_frame("ranch_shop_item_0")["selected"]));
  ASSERT_EQ(array_length(tl_get_cells("ranch_shop_tooltip_container")), 1);
  EXPECT_EQ(drawn(named("ranch_shop_tooltip_container", "Buy Button"), 1, "text"), Value("GET"));
  // Sizes: 2320 wide, sections 1100 wide and 0.48 of the safe height high.
  EXPECT_NEAR(real(edge("ranch_shop_ui").width), 2320, 0.5);
  EXPECT_NEAR(real(edge("ranch_shop_left_panel").width), 1100, 0.5);
  EXPECT_NEAR(real(edge("ranch_shop_tooltip_container").width), 1100, 0.5);
  EXPECT_NEAR(real(edge("ranch_shop_left_panel").height), real(RESOLUTION_SAFE_HEIGHT) * 0.48, 0.5);

  // DISMISS is refused while the free juice waits: a toast, the popup stays, nothing is saved.
  click(dismiss_button());
  EXPECT_TRUE(tl_exists("ranch_shop_ui"));
  ASSERT_FALSE(toasts_shown().empty());
  EXPECT_EQ(toasts_shown().back().text, "You forgot your free Dude Juice!");
  EXPECT_EQ(RANCH_POPUP_SHOWING, Value(true));

  // GET takes the juice for nothing and marks it done.
  const double owned = real(consumable_get_num_owned("dude_juice"));
  click(buy_button());
  EXPECT_EQ(CASH, Value(700));
  EXPECT_TRUE(static_cast<bool>(RANCH_SHOP_ITEMS.at(0)["purchased"]));
  EXPECT_TRUE(static_cast<bool>(FREE_DUDE_JUICE_ACQUIRED));
  EXPECT_EQ(consumable_get_num_owned("dude_juice"), Value(owned + 1));
  const std::string juice_tag = named("ranch_shop_item_0", "Price Display");
  EXPECT_EQ(drawn(juice_tag, 1, "active"), Value(true));   // the done mark
  EXPECT_EQ(drawn(juice_tag, 0, "active"), Value(false));  // no price
  EXPECT_FALSE(static_cast<bool>(tl_button_is_usable(Value(buy_button()))));

  // RESTOCK costs 25, then 50, and never brings back a relic of the stock it replaces.
  for (double price : {25.0, 50.0}) {
    const std::vector<std::string> before = stock_relics();
    const double cash = real(CASH);
    click(named("ranch_shop_ui", "Reroll Button"));
    EXPECT_EQ(CASH, Value(cash - price));
    for (const std::string& r : stock_relics()) {
      EXPECT_EQ(std::count(before.begin(), before.end(), r), 0) << r;
    }
    EXPECT_EQ(array_length(tl_get_cells("ranch_shop_purchasable_items")),
              array_length(RANCH_SHOP_ITEMS));
    EXPECT_TRUE(static_cast<bool>(tl_get_frame("ranch_shop_item_0")["selected"]));
  }
  EXPECT_EQ(SHOP_REROLLS_USED, Value(2));
  EXPECT_EQ(drawn(named("ranch_shop_ui", "Reroll Text"), 1, "text"), Value("$75"));

  // Buying a relic owns it and drops the rewards rolled in advance.
  ROUND_END_REWARDS = struct_create({{"relics", array_of({"healthcare"})}});
  int64_t relic_index = -1;
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(RANCH_SHOP_ITEMS)); ++i) {
    if (RANCH_SHOP_ITEMS.at(i)["type"] == Value("relic") && relic_index < 0) relic_index = i;
  }
  ASSERT_GE(relic_index, 0);
  const Value relic = RANCH_SHOP_ITEMS.at(relic_index)["value"];
  const double cost = ranch_shop_item_get_cost(RANCH_SHOP_ITEMS.at(relic_index));
  const double cash = real(CASH);
  ASSERT_GE(cash, cost);
  click("ranch_shop_item_" + std::to_string(relic_index));
  click(buy_button());
  EXPECT_TRUE(relic_owned(relic));
  EXPECT_EQ(CASH, Value(cash - cost));
  EXPECT_EQ(struct_names_count(ROUND_END_REWARDS), 0);

  // The picture: the popup's fill, the sections, the portrait and four cells.
  game_frame();
  ASSERT_TRUE(started_screen_save("skirmada_ranch_shop", "ranch_shop_popup.png"));
  const TrellaneBox& root = edge("ranch_shop_ui");
  EXPECT_TRUE(
      near_rgb(gui_pixel(real(root.left) + 20, real(root.ycenter)), backbuffer_rgb(2883781)));
  const TrellaneBox& right = edge("ranch_shop_tooltip_container");
  EXPECT_TRUE(
      near_rgb(gui_pixel(real(right.left) + 10, real(right.ycenter)), backbuffer_rgb(2624925)));
  Value portrait_frame;
  const Value children = tl_get_children("ranch_shop_ui");
  for (const Value& c : array_items(children)) {
    if (c["name"] == Value("Shopkeeper Sprite")) portrait_frame = c;
  }
  ASSERT_TRUE(portrait_frame.is_struct_value());
  const TrellaneBox& portrait = box(portrait_frame["edge"]);
  // The portrait sticks out of the popup's top-left corner; where it overlaps the popup, some
  // of it is drawn over the fill.
  EXPECT_LT(real(portrait.left), real(root.left));
  EXPECT_LT(real(portrait.top), real(root.top));
  int drawn_over = 0;
  for (int i = 0; i < 10; ++i) {
    for (int j = 0; j < 10; ++j) {
      const double x = real(root.left) + 4 + (real(portrait.right) - real(root.left) - 8) * i / 9;
      const double y = real(root.top) + 4 + (real(portrait.bottom) - real(root.top) - 8) * j / 9;
      if (!near_rgb(gui_pixel(x, y), backbuffer_rgb(2883781), 20)) ++drawn_over;
    }
  }
  EXPECT_GT(drawn_over, 5);
  const Value cells = tl_get_cells("ranch_shop_purchasable_items");
  ASSERT_EQ(array_length(cells), 4);
  for (const Value& c : array_items(cells)) {
    const TrellaneBox& b = box(c["edge"]);
    EXPECT_TRUE(near_rgb(gui_pixel(real(b.left) + 14, real(b.ycenter)), backbuffer_rgb(74)))
        << string(c["id"]);
  }

  // Dismissing saves the flag false and brings back the summon button.
  const std::string stock = json_stringify(RANCH_SHOP_ITEMS);
  click(dismiss_button());
  EXPECT_FALSE(tl_exists("ranch_shop_ui"));
  EXPECT_EQ(saved_popup_flag(), Value(false));
  EXPECT_TRUE(tl_exists("button_ranch_popup_summon"));

  // A new launch loads the same stock and marks, and the popup shows them.
  started_screen_close();
  ASSERT_NO_FATAL_FAILURE(started_screen_open(platform_));
  exact_screen_end();
  resolution_set();
  load_global_progress();
  load_progress();
  EXPECT_EQ(json_stringify(RANCH_SHOP_ITEMS), stock);
  ASSERT_TRUE(game_run_until([] { return room() == room_ranch(); }, 5) ||
              (room_goto(room_ranch()), game_run_until([] { return room() == room_ranch(); }, 5)));
  ranch_shop_spawn();
  game_frames(2);
  // The restocks replaced the taken juice; the relic bought since keeps its done mark.
  ASSERT_TRUE(static_cast<bool>(RANCH_SHOP_ITEMS.at(relic_index)["purchased"]));
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(RANCH_SHOP_ITEMS)); ++i) {
    const std::string tag =
        named(("ranch_shop_item_" + std::to_string(i)).c_str(), "Price Display");
    EXPECT_EQ(drawn(tag, 1, "active"), RANCH_SHOP_ITEMS.at(i)["purchased"]) << i;
  }
}

TEST_F(ShopPopup, DismissingALaterShopNeedsNoJuiceAndAnEmptyStockStillOpens) {
  ASSERT_NO_FATAL_FAILURE(enter_shop(10, 0));
  EXPECT_FALSE(static_cast<bool>(FREE_DUDE_JUICE_ACQUIRED));
  click(dismiss_button());
  EXPECT_FALSE(tl_exists("ranch_shop_ui"));
  EXPECT_EQ(RANCH_POPUP_SHOWING, Value(false));
  // An empty stock: no cell, nothing selected, an empty tooltip area.
  RANCH_SHOP_ITEMS = array_create(0);
  ranch_shop_spawn();
  game_frames(2);
  EXPECT_EQ(array_length(tl_get_cells("ranch_shop_purchasable_items")), 0);
  EXPECT_EQ(array_length(tl_get_cells("ranch_shop_tooltip_container")), 0);
  // Large interface: the sections grow by 100.
  tl_destroy("ranch_shop_ui");
  LARGE_UI_MODE = 1;
  ranch_shop_spawn();
  game_frames(2);
  EXPECT_NEAR(real(edge("ranch_shop_left_panel").height), real(RESOLUTION_SAFE_HEIGHT) * 0.48 + 100,
              0.5);
  LARGE_UI_MODE = 0;
}

TEST_F(ShopPopup, AStockEntryThisBuildLacksStaysInTheStockWithoutACell) {
  new_run_start("classic", 1);
  WEEK = 5;
  RANCH_SHOP_ITEMS = array_of({ranch_shop_item_create("relic", "r_from_another_version"),
                               ranch_shop_item_create("consumable", "dude_juice")});
  RANCH_POPUP_SHOWING = false;
  ASSERT_TRUE(game_run_until([] { return room() == room_ranch(); }, 5));
  act_transition_dismiss();
  ranch_shop_spawn();
  game_frames(2);
  EXPECT_EQ(array_length(RANCH_SHOP_ITEMS), 2);
  const Value cells = tl_get_cells("ranch_shop_purchasable_items");
  ASSERT_EQ(array_length(cells), 1);
  EXPECT_EQ(cells.at(0)["id"], Value("ranch_shop_item_1"));
  // A restock rebuilds the grid the same way.
  tl_event_emit("shop_reroll");
  EXPECT_EQ(array_length(tl_get_cells("ranch_shop_purchasable_items")), 1);
}

TEST_F(ShopPopup, PriceTagStatesFollowCashThePurchaseAndTheCoupon) {
  enter_ranch(3, false);
  CASH = 100;
  const Value juice = ranch_shop_item_create("consumable", "dude_juice");
  const Value relic = ranch_shop_item_create("relic", "healthcare");
  const double relic_cost = ranch_shop_item_get_cost(relic);
  struct Case {
    const char* what;
    Value entry;
    double cash;
    bool bought;
    const char* text;
    double fill, text_color;
  } cases[] = {
      {"free juice", juice, 0, false, "FREE", 2624925, 13887992},
      {"juice taken", juice, 0, true, nullptr, 6907769, 13887992},
      {"exact cash", relic, relic_cost, false, nullptr, 2624925, 13887992},
      {"one short", relic, relic_cost - 1, false, nullptr, 6907769, 10331831},
  };
  for (const Case& c : cases) {
    c.entry.set("purchased", c.bought);
    CASH = c.cash;
    const std::string tag = attach(ranch_shop_item_price_frame(c.entry, 140));
    const std::string display = cell_id(Value(tag), 0);
    EXPECT_EQ(drawn(tag, 0, "color"), Value(c.fill)) << c.what;
    EXPECT_EQ(drawn(display, 0, "color"), Value(c.text_color)) << c.what;
    EXPECT_EQ(drawn(display, 0, "active"), Value(!c.bought)) << c.what;
    EXPECT_EQ(drawn(display, 1, "active"), Value(c.bought)) << c.what;
    if (c.text) {
      EXPECT_EQ(drawn(display, 0, "text"), Value(c.text)) << c.what;
    }
    EXPECT_EQ(array_length(tl_get_cells(Value(tag))), 1) << c.what;  // no brackets
    EXPECT_NEAR(real(edge(tag).width), 300, 0.5) << c.what;
    tl_destroy("test_holder");
  }
  // A coupon relic on sale is bracketed; its price is recomputed on "relic_purchase" only.
  relic.set("purchased", false);
  CASH = 1000;
  struct_set(RELICS_OWNED, "r_coupon", true);
  struct_set(RELIC_VARIABLES, "r_coupon", struct_create({{"discount", 0.5}}));
  COUPON_RELICS = array_of({"healthcare"});
  const std::string tag = attach(ranch_shop_item_price_frame(relic, 100, 0.4, 458873));
  ASSERT_EQ(array_length(tl_get_cells(Value(tag))), 3);
  EXPECT_EQ(tl_get_cells(Value(tag)).at(0)["name"], Value("Left Discount Bracket"));
  EXPECT_NEAR(real(edge(tag).width), 400, 0.5);
  EXPECT_EQ(drawn(tag, 0, "color"), Value(458873));
  const std::string display = cell_id(Value(tag), 1);
  const Value sale = tl_get_frame(Value(display))["properties"]["cost"];
  EXPECT_EQ(sale, Value(std::ceil(relic_cost * 0.5)));
  COUPON_RELICS = array_create(0);
  EXPECT_EQ(tl_get_frame(Value(display))["properties"]["cost"], sale);
  tl_event_emit("relic_purchase");
  EXPECT_EQ(tl_get_frame(Value(display))["properties"]["cost"], Value(relic_cost));
  EXPECT_EQ(tl_get_frame(Value(tag))["properties"]["cost"], Value(relic_cost));
  struct_remove(RELICS_OWNED, "r_coupon");
}

TEST_F(ShopPopup, BuyingByKindWithItsStatisticsAchievementAndEvents) {
  enter_ranch(3, false);
  struct Case {
    const char* what;
    const char* type;
    const char* id;
    bool coupon;
    const char* label;
    const char* stat;
    const char* event;
  } cases[] = {
      {"paid juice", "consumable", "dude_juice", false, "BUY", "dude_juice_spending",
       "consumable_purchased"},
      {"consumable", "consumable", "cons_pocket_dice", false, "BUY", "consumable_spending",
       "consumable_purchased"},
      {"relic on sale", "relic", "healthcare", true, "BUY", "relic_spending", "relic_purchase"},
      {"relic", "relic", "winged_shoes", false, "BUY", "relic_spending", "relic_purchase"},
  };
  FREE_DUDE_JUICE_ACQUIRED = true;  // the juice has its price
  for (const Case& c : cases) {
    const Value entry = ranch_shop_item_create(c.type, c.id);
    if (c.coupon) {
      struct_set(RELICS_OWNED, "r_coupon", true);
      struct_set(RELIC_VARIABLES, "r_coupon", struct_create({{"discount", 0.5}}));
      COUPON_RELICS = array_of({c.id});
    }
    const double cost = ranch_shop_item_get_cost(entry);
    ASSERT_GT(cost, 0) << c.what;
    int events = 0;
    tl_parse(struct_create({{"id", "listener"},
                            {"size", 1},
                            {"callbacks", array_of({struct_create(
                                              {{"event", c.event},
                                               {"callback", function_value([&](const Value&, Args) {
                                                  ++events;
                                                  return Value();
                                                })}})})}}));
    ACHIEVEMENT_PROGRESS = struct_create();
    const double coupons = 0;
    const double stat = real(run_stat_get_value(c.stat));
    ROUND_END_REWARDS = struct_create({{"cash", 5}});
    CASH = cost - 1;  // refused: one short
    const std::string panel = attach(ranch_shop_purchase_frame(entry));
    const std::string button = cell_id(Value(panel), 0);
    EXPECT_EQ(drawn(button, 1, "text"), Value(c.label)) << c.what;
    EXPECT_EQ(drawn(button, 1, "color"), Value(10331831)) << c.what;
    click(button);
    EXPECT_FALSE(static_cast<bool>(entry["purchased"])) << c.what;
    EXPECT_EQ(CASH, Value(cost - 1)) << c.what;
    // Exactly enough buys it once.
    CASH = cost;
    EXPECT_EQ(drawn(button, 1, "color"), Value(458873)) << c.what;
    click(button);
    click(button);
    EXPECT_TRUE(static_cast<bool>(entry["purchased"])) << c.what;
    EXPECT_EQ(CASH, Value(0)) << c.what;
    EXPECT_EQ(events, 1) << c.what;
    EXPECT_EQ(run_stat_get_value(c.stat), Value(stat + cost)) << c.what;
    EXPECT_EQ(progress_of("coupon_clipper"), Value(coupons + (c.coupon ? 1 : 0))) << c.what;
    EXPECT_EQ(struct_names_count(ROUND_END_REWARDS), 0) << c.what;
    if (string(Value(c.type)) == "relic") {
      EXPECT_TRUE(relic_owned(c.id)) << c.what;
    }
    EXPECT_EQ(drawn(button, 1, "color"), Value(10331831)) << c.what;
    tl_destroy("test_holder");
    tl_destroy("listener");
    COUPON_RELICS = array_create(0);
  }
}

TEST_F(ShopPopup, RestockPricesTheFreeFlagTheLoyaltyCardAndThePocketDiceCell) {
  enter_ranch(3, false);
  WEEK = 10;
  ranch_shop_populate();
  struct Case {
    const char* what;
    bool free_flag, loyalty;
    double rerolls, cash;
    bool pays;
    double cash_after, rerolls_after;
    bool free_after, purchase_sound;
  } cases[] = {
      {"exact cash", false, false, 0, 25, true, 0, 1, false, true},
      {"third restock", false, false, 2, 100, true, 25, 3, false, true},
      {"one short", false, false, 1, 49, false, 49, 1, false, false},
      {"free", true, false, 3, 0, true, 0, 3, false, false},
      {"loyalty card", false, true, 0, 0, true, 0, 1, false, false},
  };
  for (const Case& c : cases) {
    SHOP_NEXT_REROLL_FREE = c.free_flag;
    SHOP_REROLLS_USED = c.rerolls;
    if (c.loyalty) struct_set(RELICS_OWNED, "loyalty_card", true);
    CASH = c.cash;
    const std::string row = attach(ranch_shop_reroll_frame());
    const std::string button = cell_id(Value(row), 0);
    int rerolls = 0;
    tl_parse(struct_create({{"id", "listener"},
                            {"size", 1},
                            {"callbacks", array_of({struct_create(
                                              {{"event", "shop_reroll"},
                                               {"callback", function_value([&](const Value&, Args) {
                                                  ++rerolls;
                                                  return Value();
                                                })}})})}}));
    EXPECT_EQ(drawn(button, 1, "color"), Value(c.pays ? 458873 : 10331831)) << c.what;
    ACHIEVEMENT_PROGRESS = struct_create();
    const double out_of_stock = 0;
    audio_stop_all();
    click(button);
    EXPECT_EQ(audio_is_playing(asset_get_index("sfx_ui_purchase")), c.purchase_sound) << c.what;
    EXPECT_EQ(audio_is_playing(asset_get_index("sfx_ui_shop_restock")), c.pays) << c.what;
    EXPECT_EQ(CASH, Value(c.cash_after)) << c.what;
    EXPECT_EQ(SHOP_REROLLS_USED, Value(c.rerolls_after)) << c.what;
    EXPECT_EQ(rerolls, c.pays ? 1 : 0) << c.what;
    EXPECT_EQ(progress_of("out_of_stock"), Value(out_of_stock + (c.pays ? 1 : 0))) << c.what;
    EXPECT_EQ(static_cast<bool>(SHOP_NEXT_REROLL_FREE), c.free_after) << c.what;
    tl_destroy("test_holder");
    tl_destroy("listener");
    struct_remove(RELICS_OWNED, "loyalty_card");
  }
  // The free box reads "FREE".
  SHOP_NEXT_REROLL_FREE = true;
  const std::string row = attach(ranch_shop_reroll_frame());
  EXPECT_EQ(drawn(cell_id(Value(row), 1), 1, "text"), Value("FREE"));
  // The Pocket Dice cell comes with the first one bought, once.
  EXPECT_EQ(array_length(tl_get_cells(Value(row))), 2);
  consumable_acquire("cons_pocket_dice");
  tl_event_emit("consumable_purchased");
  tl_event_emit("consumable_purchased");
  ASSERT_EQ(array_length(tl_get_cells(Value(row))), 3);
  EXPECT_EQ(cell_id(Value(row), 2), "pocket_dice_shop");
  tl_destroy("test_holder");
  // Owned when the row is built: the third cell from the start.
  EXPECT_EQ(array_length(tl_get_cells(Value(attach(ranch_shop_reroll_frame())))), 3);
}

TEST_F(ShopPopup, SelectingCellsShowsOneTooltipAndReselectingRebuildsNothing) {
  ASSERT_NO_FATAL_FAILURE(enter_shop(10, 0));
  const Value first = tl_get_cells("ranch_shop_tooltip_container").at(0);
  click("ranch_shop_item_0");
  EXPECT_EQ(tl_get_cells("ranch_shop_tooltip_container").at(0)["id"], first["id"]);
  click("ranch_shop_item_1");
  ASSERT_EQ(array_length(tl_get_cells("ranch_shop_tooltip_container")), 1);
  const Value second = tl_get_cells("ranch_shop_tooltip_container").at(0);
  EXPECT_NE(second["id"], first["id"]);
  const std::string header = named("ranch_shop_tooltip_container", "Name and Filigree");
  EXPECT_EQ(drawn(cell_id(Value(header), 0), 1, "text"),
            Value(ranch_shop_item_get_name(RANCH_SHOP_ITEMS.at(1))));
  // Moving the selection to a button keeps the tooltip.
  click(named("ranch_shop_ui", "Reroll Button"));  // no cash: refused
  EXPECT_EQ(tl_get_cells("ranch_shop_tooltip_container").at(0)["id"], second["id"]);
}

TEST_F(ShopPopup, HeaderPaddingRoundsHalvesToEvenAndIconFramesCarryTheirBadges) {
  enter_ranch(3, false);
  struct Scale {
    Value scale;
    double padding;
  } scales[] = {{undefined, 30}, {1.2, 36}, {0.75, 22}, {0.85, 26}};
  const Value relic = ranch_shop_item_create("relic", "healthcare");
  for (const Scale& s : scales) {
    const Value plate = ranch_shop_tooltip_header(relic, s.scale)["cells"].at(0);
    EXPECT_EQ(plate["padding"].at(0), Value(s.padding)) << real(s.padding);
    EXPECT_EQ(plate["renderers"].at(1)["text"], Value(relic_get_name("healthcare")));
  }
  const Value dude_type = DUDE_TYPE_IDS.at(0);
  EXPECT_EQ(ranch_shop_tooltip_header(ranch_shop_item_create("dude", dude_type))["cells"]
                .at(0)["renderers"]
                .at(1)["text"],
            Value(dude_type_get_name(dude_type)));
  EXPECT_EQ(ranch_shop_tooltip_header(ranch_shop_item_create("trinket", "x"))["cells"]
                .at(0)["renderers"]
                .at(1)["text"],
            Value(""));
  // The icon frames by kind: the dude's portrait, the floating icon with its badges.
  const Value dude = ranch_shop_icon_tooltip_frame(ranch_shop_item_create("dude", dude_type), 450);
  EXPECT_EQ(dude["name"], Value("Dude Sprite"));
  EXPECT_EQ(dude["size"].at(1), Value(450));
  const Value icon = ranch_shop_icon_tooltip_frame(relic);
  EXPECT_EQ(icon["name"], Value("Icon Tooltip Frame"));
  EXPECT_EQ(icon["attachments"].at(0)["renderers"].at(1)["sprite"], relic_get_icon("healthcare"));
  EXPECT_TRUE(icon["attachments"].at(1).is_struct_value());  // the collectible badge
  EXPECT_TRUE(
      ranch_shop_icon_tooltip_frame(relic, 0, 1, false)["attachments"].at(1).is_undefined());
  const Value other = ranch_shop_icon_tooltip_frame(ranch_shop_item_create("trinket", "x"));
  EXPECT_EQ(other["attachments"].at(0)["renderers"].at(1)["sprite"], Value(-1));
  EXPECT_TRUE(other["attachments"].at(2).is_undefined());
  // Two icons built together move out of step.
  const Value a = ranch_shop_icon_tooltip_frame(relic)["attachments"].at(0)["properties"];
  const Value b = ranch_shop_icon_tooltip_frame(relic)["attachments"].at(0)["properties"];
  EXPECT_NE(a["timer_offset"], b["timer_offset"]);
  // The description frame of the thing.
  EXPECT_TRUE(ranch_shop_tooltip_description_frame(relic).is_struct_value());
}

// Each spend that takes the run's spending to a multiple of 500 gives Tax Break its stack at
// once: the sidebar counter and the dudes' max HP show it before anything else is spent, whether
// the spend is a purchase at the merchant's (which adds its price after it pays), a restock or a
// visitor's (which count the price as they pay).
TEST_F(ShopPopup, TaxBreakGainsItsStackAtOnceOnEverySpend) {
  ASSERT_NO_FATAL_FAILURE(enter_ranch(5, false));
  relic_acquire("r_tax_break");
  // Back into the ranch, so that its sidebar shows the relic.
  ASSERT_NO_FATAL_FAILURE(go_to("rm_user_transition"));
  room_goto(room_ranch());
  ASSERT_TRUE(game_run_until([] { return room() == room_ranch(); }, 5));
  game_frames(2);
  FREE_DUDE_JUICE_ACQUIRED = true;  // the juice has its price
  const Value type = ROSTER_ORDER.at(0);
  auto hpmax = [&] { return real(stat_template_get(type)["stats"]["hpmax"]); };
  struct Case {
    const char* what;
    const char* type;  // a stock entry's kind; "restock" or a visitor's statistic otherwise
    const char* id;
  } cases[] = {
      {"paid juice", "consumable", "dude_juice"}, {"consumable", "consumable", "cons_pocket_dice"},
      {"relic", "relic", "winged_shoes"},         {"restock", "restock", ""},
      {"food dude", "food_spending", ""},
  };
  double target = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    target += 1000;
    const std::string kind = c.type;
    const bool entry_kind = kind == "consumable" || kind == "relic";
    const Value entry = entry_kind ? ranch_shop_item_create(c.type, c.id) : Value();
    const double cost = entry_kind ? ranch_shop_item_get_cost(entry) : 25;
    ASSERT_GT(cost, 0);
    // Spent up to the price short of the next stack but one.
    run_stat_increment("consumable_spending",
                       target - cost - real(run_stat_get_value("money_spent")));
    zuvov_recalculate_stats();
    const double before = hpmax();
    CASH = 100000;
    SHOP_REROLLS_USED = 0;
    SHOP_NEXT_REROLL_FREE = false;
    if (entry_kind) {
      click(cell_id(Value(attach(ranch_shop_purchase_frame(entry))), 0));
      ASSERT_TRUE(static_cast<bool>(entry["purchased"]));
    } else if (kind == "restock") {
      click(cell_id(Value(attach(ranch_shop_reroll_frame())), 0));
    } else {
      cash_spend(cost, true, c.type);
      game_frame();
    }
    ASSERT_EQ(run_stat_get_value("money_spent"), Value(target));
    const Value ids = tl_tag_search(gameplay_frame_get_id("r_tax_break", false));
    ASSERT_EQ(array_length(ids), 1);
    EXPECT_EQ(tl_get_frame_properties(ids.at(0))["counter"], Value(target / 500));
    const double after = hpmax();
    EXPECT_GT(after, before);
    zuvov_recalculate_stats();
    EXPECT_EQ(after, hpmax());
    if (tl_exists("test_holder")) tl_destroy("test_holder");
    game_frame();
  }
}

// The dude's hover card shows the type's figure inside its own frame: a figure taller than the
// frame is drawn smaller, so that the card's pixels above and below that frame (the name, the
// description) look the same with the figure taken away.
TEST_F(ShopPopup, TheDudeCardsFigureStaysInsideItsFrame) {
  enter_ranch(3, false);
  const Value type = "zombie";
  const Value sprite = dude_type_get(type)["sprite"];
  ASSERT_TRUE(sprite_exists(sprite));
  // Taller than the frame of 450 can hold from 55 below its centre.
  ASSERT_GT(sprite_get_yoffset(sprite) - sprite_get_bbox_top(sprite), 300);
  tl_attach("ranch_main_area",
            struct_create({{"id", "test_holder"},
                           {"size", array_of({1100, 900})},
                           {"cells_alignment", array_of({1, 1})},
                           {"cells", array_of({item_hover_frame("dude", type)})}}));
  game_frames(60);  // the ranch's fade-in is over
  ASSERT_TRUE(started_screen_save("skirmada_dude_card", "dude_card.png"));
  const std::string card = named("test_holder", "Item Tooltip Frame");
  const std::string figure = named("test_holder", "Dude Sprite");
  ASSERT_FALSE(card.empty());
  ASSERT_FALSE(figure.empty());
  auto outside_figure = [&] { return pixels_around(card, figure); };
  // The figure's bob spans a few seconds: its top and bottom reach are met on some frame.
  std::vector<std::vector<uint32_t>> with_figure;
  for (int i = 0; i < 8; ++i) {
    with_figure.push_back(outside_figure());
    game_frames(20);
  }
  tl_get_frame(Value(figure))["renderers"].at(1).set("dude_sprite", -1);
  game_frames(1);
  const std::vector<uint32_t> without = outside_figure();
  for (const std::vector<uint32_t>& seen : with_figure) {
    EXPECT_EQ(pixels_differing(seen, without), 0u);
  }
}

// The open merchant popup showing an entry of no known kind (the header of a stock entry that
// names none of the three kinds): its name plate shows no text and keeps its 30 pixels of padding
// left and right in the plate colour, as the same plate on the item hover card does; a named
// entry's plate fits its name under the cap.
TEST_F(ShopPopup, APlateWithoutANameKeepsItsPaddingAndColour) {
  DARK_UI_MODE = true;
  ASSERT_NO_FATAL_FAILURE(enter_shop(10, 0));
  const auto plate = [] {
    return cell_id(Value(named("ranch_shop_tooltip_container", "Name and Filigree")), 0);
  };
  ranch_shop_tooltip_populate(ranch_shop_item_create("trinket", "x"));
  game_frames(5);
  const std::string blank = plate();
  EXPECT_EQ(drawn(blank, 1, "text"), Value(""));
  EXPECT_NEAR(real(edge(blank).width), 60, 0.5);
  EXPECT_GT(real(edge(blank).height), 0);
  EXPECT_EQ(gui_pixel(real(edge(blank).xcenter), real(edge(blank).ycenter)), 0x272727u);
  EXPECT_TRUE(started_screen_save("skirmada_shop_plate", "unknown_kind.png"));
  // The same plate on the hover card of the thing.
  const std::string card = attach(item_hover_frame("trinket", "x"));
  std::vector<std::string> plates;
  find_named(Value(card), "Name and Filigree", plates);
  ASSERT_EQ(plates.size(), 1u);
  EXPECT_NEAR(real(edge(cell_id(Value(plates[0]), 0)).width), 60, 0.5);
  // A relic's name: the plate fits it, under 90 % of the header.
  ranch_shop_tooltip_populate(ranch_shop_item_create("relic", "healthcare"));
  game_frames(5);
  const std::string header = named("ranch_shop_tooltip_container", "Name and Filigree");
  EXPECT_GT(real(edge(plate()).width), 60);
  EXPECT_LE(real(edge(plate()).width), 0.9 * real(edge(header).width) + 0.5);
  DARK_UI_MODE = false;
}

// With the pad, the merchant opened from the summon button has the focus on his first item, not
// on the roster frame under the button pressed; the d-pad walks on from there.
TEST_F(ShopPopup, APadOpeningTheShopFindsTheFocusOnTheFirstItem) {
  ASSERT_NO_FATAL_FAILURE(enter_ranch(10, false));
  ASSERT_TRUE(tl_exists("button_ranch_popup_summon"));
  input_inject_mouse_move_gui(0, real(edge("button_ranch_popup_summon").xcenter),
                              real(edge("button_ranch_popup_summon").ycenter));
  game_frames(3);
  const double pad = input_inject_gamepad_connect("Xbox Controller");
  const auto press = [pad](double button) {
    input_inject_gamepad_button(pad, button, true);
    game_frame();
    input_inject_gamepad_button(pad, button, false);
    game_frames(12);
  };
  press(gp_start);
  ASSERT_TRUE(static_cast<bool>(GAMEPAD_ACTIVE));
  game_frames(20);
  RANCH_SHOP_ITEMS = array_of({ranch_shop_item_create("relic", "healthcare"),
                               ranch_shop_item_create("relic", "winged_shoes"),
                               ranch_shop_item_create("consumable", "cons_pocket_dice")});
  // The item whose frame, or a frame inside it, the focus rests on; "" for none.
  const auto focused_item = [] {
    for (Value f = tl_get_at_position(real(cursor_x(0)), real(cursor_y(0))); f.is_struct_value();
         f = f["parent"]) {
      const std::string id = f["id"].is_string() ? f["id"].str() : "";
      if (id.rfind("ranch_shop_item_", 0) == 0) return id;
    }
    return std::string();
  };
  press(gp_face1);
  game_frames(60);
  ASSERT_TRUE(tl_exists("ranch_shop_ui"));
  EXPECT_TRUE(tl_is_selected("ranch_shop_item_0"));
  EXPECT_EQ(focused_item(), "ranch_shop_item_0");
  press(gp_padd);
  EXPECT_EQ(focused_item(), "ranch_shop_item_1");
  EXPECT_TRUE(tl_is_selected("ranch_shop_item_1"));
  input_inject_gamepad_disconnect(pad);
  game_frames(2);
}

}  // namespace
