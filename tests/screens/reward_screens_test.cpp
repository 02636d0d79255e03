// The tier victory, free dudes and consumables steps of the reward chain from the real start-up:
// what each screen shows by tier, settings and rewards, what its buttons do, and the road of a
// won winning round through all three with pictures saved for a look.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/audio/sonavel/sonavel_sound_control.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/round_end_rewards.h"
#include "src/graphics/resolution.h"
#include "src/items/consumables/consumables.h"
#include "src/meta/collectibles.h"
#include "src/ranch/flyers.h"
#include "src/run/global_save.h"
#include "src/run/round_schedule.h"
#include "src/run/tiers.h"
#include "src/screens/round_end_screens.h"
#include "src/screens/tier_victory.h"
#include "src/screens/victory_consumables.h"
#include "src/screens/victory_freedudes.h"
#include "src/settings/setting_values.h"
#include "src/settings/settings_interpret.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/tools/custom_matchup.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui/interface/tl_tree.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "tests/core/log/debug_capture.h"
#include "tests/screens/round_end_road.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

constexpr const char* kPictures = "skirmada_reward_screens";
const char* const kScreens[] = {"victory_ui_gold", "victory_freedude_ui", "victory_consumables_ui",
                                "probe"};

// The text of the frame's first text renderer, "" without one.
std::string text_in(const Value& frame) {
  for (const Value& r : array_items(frame["renderers"])) {
    if (r.is_struct_value() && r.get("text").is_string()) return r.get("text").str();
  }
  return "";
}
// The fill of the frame's background renderer (its first renderer).
Value fill_of(const Value& frame) {
  const Value r = frame["renderers"].at(0);
  const Value c = struct_exists(r, "main_color") ? r.get("main_color") : r.get("color");
  return c.is_array() ? c.at(0) : c;  // a plain fill keeps its centre and edge colours
}

// The regular dudes of the roster.
double basic_dudes() {
  double n = 0;
  for (const std::string& id : struct_get_names_list(ZUVOV)) {
    if (struct_get(ZUVOV, id)["type"] == Value("basic")) ++n;
  }
  return n;
}

class RewardScreens : public RoundEndRoad {
 protected:
  void SetUp() override {
    RoundEndRoad::SetUp();
    enter_ranch(4, false);
    tier_set(1);
    collectible_changes_reset();
    VICTORY_UI_TLID_CURRENT = "";
  }
  void TearDown() override {
    for (const char* id : kScreens) {
      if (tl_exists(id)) tl_destroy(id);
    }
    DARK_UI_MODE = false;
    setting_set_value("uisc", 0);
    settings_interpret();
    GAMEPLAY_CALLBACKS = struct_create();
    RoundEndRoad::TearDown();
  }
  static Value cells(const std::string& id) { return tl_get_cells(Value(id)); }
  static std::string cell(const std::string& id, int64_t i) { return cell_id(Value(id), i); }
  // Gold stars in tier 1 for the first n dude types, or none.
  static void gold_stars(int n) {
    const Value tier1 = struct_create();
    array_set(COLLECTIBLES_BY_TIER, 1, tier1);
    for (int i = 0; i < n; ++i) {
      const Value id = DUDE_TYPE_IDS.at(i);
      struct_set(tier1, string(id), struct_create({{"id", id}, {"gold_star", true}}));
    }
  }
};

TEST_F(RewardScreens, TheEmperorSpeaksByTierWithTheTipOnlyWhileTierTwoIsLocked) {
  struct Case {
    const char* what;
    double tier;
    int stars;             // tier-1 gold stars on record
    bool unlocked_before;  // the stale flag the refresh must correct
    const char* speech;    // "" for none
    bool tip;
  };
  const Case cases[] = {
      {"tier 1, tier 2 locked with four stars", 1, 4, true, "victory_emperor_t1_no_t2", true},
      {"tier 1, the fifth star unlocks tier 2", 1, 5, false, "victory_emperor_t1", false},
      {"tier 2", 2, 5, true, "victory_emperor_t2", false},
      {"tier 3", 3, 0, false, "victory_emperor_t3", false},
      {"a tier outside 1 to 3", 4, 0, false, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gold_stars(c.stars);
    array_set(TIERS_UNLOCKED, 2, c.unlocked_before);
    TIER = c.tier;
    victory_ui_gold_spawn();
    ASSERT_TRUE(tl_exists("victory_ui_gold"));
    EXPECT_EQ(static_cast<bool>(array_get(TIERS_UNLOCKED, 2)), c.stars >= 5);
    const Value rows = cells("victory_ui_gold");
    ASSERT_EQ(array_length(rows), c.tip ? 5 : 4);
    EXPECT_EQ(text_in(rows.at(1)), *c.speech ? loctext(c.speech) : "");
    if (c.tip) {
      EXPECT_EQ(text_in(rows.at(2)), loctext("victory_gold_stars_tip"));
    }
    // The Endless box and the button row close the panel whatever the tier.
    const Value endless = cells(string(rows.at(c.tip ? 3 : 2)["id"]));
    ASSERT_EQ(array_length(endless), 2);
    EXPECT_EQ(text_in(endless.at(0)), "Do you want to continue this run in Endless mode?");
    EXPECT_EQ(text_in(endless.at(1)),
              "Note: Endless Mode doesn't grant credit toward Collectibles.");
    const Value buttons = rows.at(-1 + static_cast<int64_t>(array_length(rows)));
    EXPECT_EQ(buttons["name"], Value("Victory UI Gold Buttons Frame"));
    tl_destroy("victory_ui_gold");
  }
  TIER = 1;
}

TEST_F(RewardScreens, TheTierVictoryPanelTakesItsColoursFromTheDarkSetting) {
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark);
    DARK_UI_MODE = dark;
    gold_stars(0);
    victory_ui_gold_spawn();
    const Value root = tl_get_frame("victory_ui_gold");
    EXPECT_EQ(fill_of(root), Value(dark ? 0x414141 : 0x2C00C5));
    const Value rows = cells("victory_ui_gold");
    EXPECT_EQ(fill_of(rows.at(1)), Value(dark ? 0x040404 : 0x00004A));  // speech
    EXPECT_EQ(fill_of(rows.at(2)), Value(dark ? 0x272727 : 0x280D9D));  // tip
    EXPECT_EQ(fill_of(rows.at(3)), Value(dark ? 0x272727 : 0x280D9D));  // Endless
    EXPECT_EQ(rows.at(1)["renderers"].at(1)["color"], Value(0xD3E9F8));
    const std::string row = string(rows.at(4)["id"]);
    std::vector<std::string> labels;
    for (const Value& b : array_items(cells(row))) {
      labels.push_back(text_in(b));
      EXPECT_EQ(b["renderers"].at(1)["color"], Value(dark ? 0x171717 : 0x070079));
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"END RUN", "CONTINUE"}));
    tl_destroy("victory_ui_gold");
  }
}

TEST_F(RewardScreens, ContinueMovesTheChainOnAfterThePopInAndEndRunLeavesForTheMainMenu) {
  WEEK = gold_star_round();
  ROUND_END_REWARDS = struct_create();
  VICTORY_UI_TLID_CURRENT = "victory_ui_gold";
  victory_ui_gold_spawn();
  const std::string row =
      string(cells("victory_ui_gold")
                 .at(-1 + static_cast<int64_t>(array_length(cells("victory_ui_gold"))))["id"]);
  const double before = real(VICTORY_UI_ADVANCE_CALLS);
  // A click while the panel pops in is ignored.
  click(cell(row, 1));
  EXPECT_TRUE(tl_exists("victory_ui_gold"));
  EXPECT_EQ(real(VICTORY_UI_ADVANCE_CALLS), before);
  game_frames(30);
  click(cell(row, 1));
  EXPECT_FALSE(tl_exists("victory_ui_gold"));
  EXPECT_GE(real(VICTORY_UI_ADVANCE_CALLS), before + 1);
  EXPECT_NE(VICTORY_UI_TLID_CURRENT, Value("victory_ui_gold"));
  EXPECT_FALSE(static_cast<bool>(RUN_ENDED));
  for (const char* id : {"flyer_chooser_ui", "victory_recruitment_ui"}) {
    if (tl_exists(id)) tl_destroy(id);
  }

  // END RUN: the run is over and the main menu clears it; no later step opens.
  VICTORY_UI_TLID_CURRENT = "victory_ui_gold";
  victory_ui_gold_spawn();
  game_frames(40);
  const double calls = real(VICTORY_UI_ADVANCE_CALLS);
  const Value week = WEEK;
  const std::string row2 =
      string(cells("victory_ui_gold")
                 .at(-1 + static_cast<int64_t>(array_length(cells("victory_ui_gold"))))["id"]);
  click(cell(row2, 0));
  ASSERT_TRUE(game_run_until([] { return room() == room_get_index("rm_mainmenu"); }, 60));
  game_frames(5);
  EXPECT_EQ(real(VICTORY_UI_ADVANCE_CALLS), calls);
  EXPECT_FALSE(static_cast<bool>(RUN_ENDED));  // the main menu cleared the ended run
  EXPECT_EQ(WEEK, Value(1));
  EXPECT_NE(WEEK, week);
}

TEST_F(RewardScreens, TheTierVictoryPanelComesBackToTheCentreAfterAResolutionChange) {
  victory_ui_gold_spawn();
  tl_set_position("victory_ui_gold", 10, 10);
  resolution_set();
  game_frames(2);
  const Value position = tl_frame(Value("victory_ui_gold"))->position;
  EXPECT_EQ(position.at(0), Value(GUI_XCENTER));
  EXPECT_EQ(position.at(1), Value(GUI_YCENTER));
}

TEST_F(RewardScreens, TheFreeDudeJoinsOnlyOnTheClickAnnouncedBeforeTheChainMovesOn) {
  zuvov_clear();
  dude_generate("basic");
  // What the roster and the chain stand at when "on_recruit" fires.
  std::vector<std::string> heard;
  const double clips = array_length(sonavel_sound_get_clips("sfx_dude_regular_recruit"));
  struct_set(GAMEPLAY_CALLBACKS, "on_recruit",
             array_of({function_value([&heard, clips](const Value&, Args args) {
               // The recruit sound is heard first.
               const bool sounded =
                   array_length(sonavel_sound_get_clips("sfx_dude_regular_recruit")) > clips;
               heard.push_back(string(args.size() > 0 ? args[0] : Value()) + " " +
                               (sounded ? "sounded " : "silent ") +
                               std::to_string(static_cast<int>(basic_dudes())) + " " +
                               std::to_string(static_cast<int>(real(VICTORY_UI_ADVANCE_CALLS))));
               return Value();
             })}));
  VICTORY_UI_TLID_CURRENT = "victory_freedude_ui";
  ROUND_END_REWARDS = struct_create();
  WEEK = 4;
  victory_ui_freedudes_spawn();
  ASSERT_TRUE(tl_exists("victory_freedude_ui"));
  const Value rows = cells("victory_freedude_ui");
  ASSERT_EQ(array_length(rows), 3);
  EXPECT_EQ(text_in(rows.at(0)), "A Regular Dude wandered into your Ranch!");
  const Value cards = cells(string(rows.at(1)["id"]));
  ASSERT_EQ(array_length(cards), 1);
  EXPECT_EQ(cards.at(0)["properties"]["dude_type_id"], Value("basic"));
  EXPECT_EQ(text_in(rows.at(2)), "A Free Dude? SWEET.");
  game_frames(40);
  EXPECT_EQ(basic_dudes(), 1);  // nothing granted while the screen shows
  const double calls = real(VICTORY_UI_ADVANCE_CALLS);
  click(string(rows.at(2)["id"]));
  EXPECT_EQ(basic_dudes(), 2);
  EXPECT_FALSE(tl_exists("victory_freedude_ui"));
  EXPECT_EQ(heard, (std::vector<std::string>{"basic sounded 2 " + std::to_string(int(calls))}));
  EXPECT_GE(real(VICTORY_UI_ADVANCE_CALLS), calls + 1);
  EXPECT_TRUE(array_contains(ROSTER_ORDER, Value("basic")));
}

TEST_F(RewardScreens, TheFreeDudeButtonGrantsTheCountItCarries) {
  zuvov_clear();
  VICTORY_UI_TLID_CURRENT = "probe";  // outside the chain: the advance finishes the round
  tl_parse(struct_create({{"id", "probe"},
                          {"position", array_of({GUI_XCENTER, GUI_YCENTER})},
                          {"size", array_of({-1, -1})},
                          {"cells", array_of({button_victory_freedude_confirm(3)})}}));
  game_frames(5);
  click(cell("probe", 0));
  EXPECT_EQ(basic_dudes(), 3);
}

TEST_F(RewardScreens, TheFreeDudePanelTakesItsColoursFromTheDarkSetting) {
  for (const bool dark : {false, true}) {
    DARK_UI_MODE = dark;
    victory_ui_freedudes_spawn();
    const Value root = tl_get_frame("victory_freedude_ui");
    EXPECT_EQ(fill_of(root), Value(dark ? 0x414141 : 0x2C00C5)) << dark;
    EXPECT_EQ(root["renderers"].at(0)["border_color"], Value(0x21A0E4)) << dark;
    EXPECT_EQ(cells("victory_freedude_ui").at(2)["renderers"].at(1)["color"],
              Value(dark ? 0x171717 : 0x070079))
        << dark;
    tl_destroy("victory_freedude_ui");
  }
}

// The chain moved on from the recruitment screen as its button does: the free dude screen and
// the consumables screen each say they open, once, as they open: the free dude's line before the
// click, the consumables' line before the first grant and once however many entries there are.
// A record without the dude or without consumables, the custom matchup mode and echo turned off
// write neither line.
TEST_F(RewardScreens, TheFreeDudeAndConsumablesScreensAnnounceThemselvesAsTheyOpen) {
  const char* const dude_line = "Spawning free dude UI";
  const char* const consumables_line = "Spawning free consumables reward UI";
  struct Case {
    const char* what;
    bool regular_dude;
    std::vector<std::string> consumables;
    bool echo_on, custom;
    std::vector<std::string> on_open;   // the lines as the chain leaves the recruitment screen
    std::vector<std::string> on_click;  // and after the free dude's button, when it shows
  };
  const Case cases[] = {
      {"dude and two potions", true, {"health_potion", "health_potion"}, true, false,
       {dude_line}, {dude_line, consumables_line}},
      {"consumables only", false, {"cons_pocket_dice"}, true, false, {consumables_line}, {}},
      {"dude only", true, {}, true, false, {dude_line}, {dude_line}},
      {"nothing", false, {}, true, false, {}, {}},
      {"echo off", true, {"health_potion"}, false, false, {}, {}},
      {"custom matchup", true, {"health_potion"}, true, true, {}, {}},
  };
  // The screens' lines among the captured ones, each as echo writes it but its closing blank.
  const auto spawned = [](const DebugCapture& capture) {
    std::vector<std::string> out;
    for (const std::string& m : echo_messages(capture.lines)) {
      if (m.starts_with("Spawning")) out.push_back(m);
    }
    return out;
  };
  WEEK = 4;
  ASSERT_FALSE(round_has_free_relic(WEEK));
  ASSERT_FALSE(round_has_free_trinket(WEEK));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CONSUMABLES_OWNED = struct_create();
    Value ids = array_create(0);
    for (const std::string& id : c.consumables) array_push(ids, id);
    ROUND_END_REWARDS = struct_create({{"regular_dude", c.regular_dude}, {"consumables", ids}});
    CUSTOM_MATCHUP_MODE = c.custom;
    DebugCapture capture(c.echo_on);
    // How many consumables' lines were written as each grant is announced.
    std::vector<int64_t> at_grant;
    tl_parse(struct_create(
                 {{"id", "probe"},
                  {"callbacks",
                   array_of({struct_create(
                       {{"event", "consumable_acquired"},
                        {"persistent", true},
                        {"callback", function_value([&](const Value&, Args) {
                           const std::vector<std::string> lines = spawned(capture);
                           at_grant.push_back(
                               std::count(lines.begin(), lines.end(), consumables_line));
                           return Value();
                         })}})})}}),
             undefined);
    VICTORY_UI_TLID_CURRENT = "victory_recruitment_ui";
    victory_ui_advance();
    CUSTOM_MATCHUP_MODE = false;
    EXPECT_EQ(spawned(capture), c.on_open);
    if (tl_exists("victory_freedude_ui")) {
      game_frames(40);
      EXPECT_EQ(spawned(capture), c.on_open);
      click(first_named("Free Dude Confirm"));
      EXPECT_EQ(spawned(capture), c.on_click);
    }
    // Every grant came after the consumables' line, which was written once.
    for (const int64_t n : at_grant) EXPECT_EQ(n, c.echo_on ? 1 : 0);
    EXPECT_EQ(at_grant.size(), c.custom ? 0 : c.consumables.size());
    for (const char* id : kScreens) {
      if (tl_exists(id)) tl_destroy(id);
    }
  }
}

TEST_F(RewardScreens, TheConsumablesAreGrantedAsTheScreenOpensOneCardPerEntry) {
  struct Case {
    const char* what;
    std::vector<std::string> ids;
    bool large;
    double block;  // the confirm block's width
  };
  const Case cases[] = {
      {"one", {"health_potion"}, false, 950},
      {"three, side by side", {"health_potion", "clumpy_potion", "cons_pocket_dice"}, false, 2930},
      {"the same id twice, in the large interface", {"dude_juice", "dude_juice"}, true, 2140},
  };
  // How often the framework hears "consumable_acquired".
  auto acquired = std::make_shared<int>(0);
  tl_parse(struct_create(
      {{"id", "probe"},
       {"callbacks",
        array_of({struct_create({{"event", "consumable_acquired"},
                                 {"persistent", true},
                                 {"callback", function_value([acquired](const Value&, Args) {
                                    ++*acquired;
                                    return Value();
                                  })}})})}}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setting_set_value("uisc", c.large ? 1 : 0);
    settings_interpret();
    CONSUMABLES_OWNED = struct_create();
    *acquired = 0;
    const Value ids = array_create(0);
    for (const std::string& id : c.ids) array_push(ids, Value(id));
    victory_ui_consumables_spawn(ids);
    ASSERT_TRUE(tl_exists("victory_consumables_ui"));
    // Owned already, before any click.
    double owned = 0;
    for (const std::string& id : c.ids) owned += id == c.ids[0] ? 1 : 0;
    EXPECT_EQ(consumable_get_num_owned(Value(c.ids[0])), owned);
    EXPECT_EQ(*acquired, static_cast<int>(c.ids.size()));
    game_frames(40);
    const Value rows = cells("victory_consumables_ui");
    EXPECT_EQ(text_in(rows.at(0)), "You found some crap!");
    const std::string row = string(rows.at(1)["id"]);
    ASSERT_EQ(array_length(cells(row)), static_cast<double>(c.ids.size()));
    for (int64_t i = 0; i < static_cast<int64_t>(c.ids.size()); ++i) {
      // Every card as wide as a flyer and half the safe height tall, whatever it holds.
      const TrellaneBox& card = edge(cell(row, i));
      EXPECT_NEAR(num(card.width), real(FLYER_WIDTH), 0.5) << i;
      EXPECT_NEAR(num(card.height), 1080, 0.5) << i;
      // Its type strip, at the interface's scale.
      const Value strip = cells(cell(row, i)).at(2);
      EXPECT_EQ(text_in(cells(string(strip["id"])).at(0)), "Consumable");
      // And under it the consumable's description, wrapped into the card.
      EXPECT_GT(num(edge(string(cells(cell(row, i)).at(3)["id"])).height), 40) << i;
    }
    EXPECT_EQ(real(FLYER_WIDTH), c.large ? 1050 : 950);
    const std::string block = string(rows.at(2)["id"]);
    EXPECT_NEAR(num(edge(block).width), c.block, 0.5);
    EXPECT_NEAR(num(edge(cell(block, 0)).width), c.block / 2, 0.5);
    EXPECT_EQ(text_in(tl_get_frame(cell(block, 0))), "Dude. NICE!");
    tl_destroy("victory_consumables_ui");
  }
}

TEST_F(RewardScreens, ConfirmingTheConsumablesGrantsNothingMoreAndFinishesTheRound) {
  CONSUMABLES_OWNED = struct_create();
  WEEK = 4;
  ROUND_END_REWARDS = struct_create({{"consumables", array_of({"health_potion"})}});
  VICTORY_UI_TLID_CURRENT = "victory_consumables_ui";
  victory_ui_consumables_spawn(array_of({"health_potion"}));
  const std::string block = string(cells("victory_consumables_ui").at(2)["id"]);
  click(cell(block, 0));  // during the pop-in: ignored
  EXPECT_TRUE(tl_exists("victory_consumables_ui"));
  EXPECT_EQ(WEEK, Value(4));
  game_frames(30);
  click(cell(block, 0));
  EXPECT_FALSE(tl_exists("victory_consumables_ui"));
  EXPECT_EQ(WEEK, Value(5));
  EXPECT_EQ(consumable_get_num_owned("health_potion"), 1);
  EXPECT_TRUE(game_run_until([] { return room() == room_ranch(); }, 30));
}

TEST_F(RewardScreens, TheConsumablesPanelFollowsTheDarkSettingAndTheCentre) {
  for (const bool dark : {false, true}) {
    DARK_UI_MODE = dark;
    victory_ui_consumables_spawn(array_of({"health_potion"}));
    const Value root = tl_get_frame("victory_consumables_ui");
    EXPECT_EQ(fill_of(root), Value(dark ? 0x414141 : 0x2C00C5)) << dark;
    EXPECT_EQ(root["renderers"].at(0)["border_color"], Value(0x21A0E4)) << dark;
    const std::string card = cell(string(cells("victory_consumables_ui").at(1)["id"]), 0);
    const Value card_bg = tl_get_frame(card)["renderers"].at(0);
    EXPECT_EQ(card_bg["main_color"], Value(dark ? 0x272727 : 0x280D9D)) << dark;
    EXPECT_EQ(card_bg["border_color"], Value(dark ? 0x040404 : 0x00004A)) << dark;
    const std::string block = string(cells("victory_consumables_ui").at(2)["id"]);
    EXPECT_EQ(tl_get_frame(cell(block, 0))["renderers"].at(1)["color"],
              Value(dark ? 0x171717 : 0x070079))
        << dark;
    tl_set_position("victory_consumables_ui", 10, 10);
    resolution_set();
    game_frames(2);
    const Value position = tl_frame(Value("victory_consumables_ui"))->position;
    EXPECT_EQ(position.at(0), Value(GUI_XCENTER)) << dark;
    EXPECT_EQ(position.at(1), Value(GUI_YCENTER)) << dark;
    tl_destroy("victory_consumables_ui");
  }
}

// The winning round of tier 1 won from the ranch, with a free dude and two consumables in its
// rewards: every screen of the chain passed by its button, as a player does, back to the ranch.
class WinningRoundRoad : public RoundEndRoad {};

TEST_F(WinningRoundRoad, TheTierVictoryFreeDudeAndConsumablesScreensLeadBackToTheRanch) {
  tier_set(1);
  collectible_changes_reset();
  const double round = real(gold_star_round());
  CONSUMABLES_OWNED = struct_create();
  ASSERT_NO_FATAL_FAILURE(
      fight(4, 3, round,
            struct_create({{"regular_dude", true},
                           {"consumables", array_of({"health_potion", "cons_pocket_dice"})}})));
  ASSERT_TRUE(tl_exists("victory_ui"));
  std::vector<std::string> seen;
  for (int step = 0; step < 12 && room() != room_ranch(); ++step) {
    std::string id;
    for (const char* s : {"victory_ui", "run_end_collectibles_ui", "victory_ui_gold",
                          "flyer_chooser_ui", "victory_recruitment_ui", "victory_freedude_ui",
                          "relic_chooser_ui", "trinket_chooser_ui", "victory_consumables_ui"}) {
      if (tl_exists(s)) id = s;
    }
    if (id.empty()) {
      game_frames(30);
      continue;
    }
    seen.push_back(id);
    game_frames(40);  // the pop-in settles, the buttons take presses
    std::string button;
    if (id == "victory_ui") {
      button = first_named("Choose Reward Button");
    } else if (id == "run_end_collectibles_ui") {
      button = first_named("Continue with New Run Start Button");
    } else if (id == "victory_ui_gold") {
      EXPECT_TRUE(started_screen_save(kPictures, "tier_victory.png"));
      button = first_named("Continue in Endless Mode");
    } else if (id == "flyer_chooser_ui") {
      button = cell_id("flyers_buttons_row", 0);
    } else if (id == "victory_recruitment_ui") {
      button = cell_id(cell_id(cell_id("victory_recruitment_ui", 2), 0), 0);
    } else if (id == "victory_freedude_ui") {
      EXPECT_TRUE(started_screen_save(kPictures, "free_dude.png"));
      button = first_named("Free Dude Confirm");
    } else if (id == "relic_chooser_ui") {
      button = cell_id("relic_chooser_buttons_row", 0);
    } else if (id == "victory_consumables_ui") {
      // Granted as the screen opened.
      EXPECT_EQ(consumable_get_num_owned("health_potion"), 1);
      EXPECT_EQ(consumable_get_num_owned("cons_pocket_dice"), 1);
      EXPECT_TRUE(started_screen_save(kPictures, "consumables.png"));
      button = first_named("Confirm Button");
    } else {
      break;  // a step this road does not know how to pass
    }
    const double dudes = basic_dudes();
    click(button);
    if (id == "victory_freedude_ui") {
      EXPECT_EQ(basic_dudes(), dudes + 1);
    }
  }
  ASSERT_TRUE(game_run_until([] { return room() == room_ranch(); }, 60)) << seen.size();
  for (const char* id : {"victory_ui_gold", "victory_freedude_ui", "victory_consumables_ui"}) {
    EXPECT_NE(std::find(seen.begin(), seen.end(), id), seen.end()) << id;
  }
  EXPECT_EQ(WEEK, Value(round + 1));  // the run goes on past its winning round
  EXPECT_EQ(consumable_get_num_owned("health_potion"), 1);
}

}  // namespace
