// What follows a battle's end, from the real start-up on an offscreen window: the victory's
// bookkeeping by kind of battle and round, the reward chain's order and skips, the round finish,
// the loss screen's bookkeeping and buttons, a run reloaded mid underground match, and the roads
// of a won and a lost round 1 from the ranch with pictures saved for a look.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/render.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/battle/animal.h"
#include "src/battle/animal_type.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/matchup.h"
#include "src/battle/round_end_rewards.h"
#include "src/battle/scoreboard.h"
#include "src/combat/buffs.h"
#include "src/combat/global_buffs.h"
#include "src/core/data/struct_fields.h"
#include "src/input/onscreen/skd_cursor.h"
#include "src/items/relics.h"
#include "src/meta/achievement_progress.h"
#include "src/meta/best_runs.h"
#include "src/meta/collectibles.h"
#include "src/online/save_slots.h"
#include "src/platform/steam_layer.h"
#include "src/ranch/flyers.h"
#include "src/ranch/food_dude.h"
#include "src/ranch/promoter.h"
#include "src/ranch/ranch_hub.h"
#include "src/ranch/ranch_shop.h"
#include "src/run/rematch_mode.h"
#include "src/run/run_load.h"
#include "src/run/save_progress.h"
#include "src/run/tiers.h"
#include "src/screens/act_transition.h"
#include "src/screens/flyer_chooser.h"
#include "src/screens/loss_screen.h"
#include "src/screens/mainmenu.h"
#include "src/screens/new_run_ui.h"
#include "src/screens/round_end_screens.h"
#include "src/settings/skd_settings.h"
#include "src/text/loctext.h"
#include "src/tools/custom_matchup.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui/renderers/trellane_visual.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/roster_order.h"
#include "src/zuvov/undead_battle.h"
#include "tests/ranch/ranch_fixture.h"
#include "tests/screens/round_end_road.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

using Strings = std::vector<std::string>;

std::string text_of(const Value& frame, int renderer = 1) {
  return string(frame["renderers"].at(renderer)["text"]);
}
// The text of the header of a round-end screen.
std::string header_text(const char* root) {
  return text_of(tl_get_cells(tl_get_cells(root).at(0)["id"]).at(0));
}

class RoundEnd : public RanchScreen {
 protected:
  void SetUp() override {
    RanchScreen::SetUp();
    tier_set(1);
    steam_on();
    BEST_RUN = 20;  // the new-run modal opens instead of starting a run at once
    VICTORY_UI_TLID_CURRENT = "";
    collectible_changes_reset();
  }
  void TearDown() override {
    steam_layer_stand_in(std::nullopt);
    PROMOTER_FIGHTING = false;
    CUSTOM_MATCHUP_MODE = false;
    LOCTEXT->current_language = 0;
    GAMEPLAY_CALLBACKS = struct_create();
    RanchScreen::TearDown();
  }
  // A running Steam, with no timeline marks yet.
  static void steam_on() {
    SteamStandIn steam;
    steam.initialised = true;
    steam_layer_stand_in(steam);
  }
  // How often the gameplay event fires from now on.
  static std::shared_ptr<int> count_event(const char* event) {
    auto n = std::make_shared<int>(0);
    struct_set(GAMEPLAY_CALLBACKS, event, array_of({function_value([n](const Value&, Args) {
                 ++*n;
                 return Value();
               })}));
    return n;
  }
  static Strings marks() {
    Strings out;
    for (const auto& m : steam_layer_stand_in_get()->timeline_marks) {
      out.push_back(m.icon + " " + m.title + " " + std::to_string(int(m.start_offset)) + " " +
                    std::to_string(int(m.duration)));
    }
    return out;
  }
  // Every registered frame of the name.
  static std::vector<Value> frames_named(const std::string& name) {
    std::vector<Value> out;
    for (const std::string& id : struct_get_names_list(TRELLANEFRAMES->frames)) {
      const Value f = struct_get(TRELLANEFRAMES->frames, id);
      if (string(f["name"]) == name) out.push_back(f);
    }
    return out;
  }
  static Strings label_texts(const std::vector<Value>& frames) {
    Strings out;
    for (const Value& f : frames) out.push_back(text_of(f));
    return out;
  }
  static void set_collectible_changes(bool on) {
    collectible_changes_reset();
    if (on) {
      struct_set(COLLECTIBLE_CHANGES_BY_TIER.at(1), "knight",
                 struct_create({{"discovered", true}}));
    }
  }
};

TEST_F(RoundEnd, TheVictoryRecordsTheRoundByKindOfBattleAndRound) {
  const double g1 = real(gold_star_round(1));
  const double g3 = real(gold_star_round(3));
  struct Case {
    const char* kind;
    double tier, round;
    Strings marks;
    bool unlocks;
  };
  const Case rounds[] = {
      {"", 1, g1, {"steam_star VICTORY! -20 25"}, true},          {"", 1, g1 + 3, {}, true},
      {"", 1, 100, {"steam_achievement VICTORY! -20 25"}, false}, {"", 1, 101, {}, false},
      {"", 3, g3, {"steam_star VICTORY! -20 25"}, true},
  };
  for (const char* kind : {"ordinary", "promoter", "custom"}) {
    for (Case c : rounds) {
      const std::string what = std::string(kind) + " round " + std::to_string(int(c.round)) +
                               " tier " + std::to_string(int(c.tier));
      const bool promoter = std::string(kind) == "promoter";
      steam_on();
      tier_set(c.tier);
      WEEK = c.round;
      PROMOTER_FIGHTING = promoter;
      CUSTOM_MATCHUP_MODE = std::string(kind) == "custom";
      PROMOTER_STATE = 3;
      TIERS_UNLOCKED = array_of({true, true, false, false});
      SCOREBOARD_SECTION_WIDTH = 230;
      SHOP_REROLLS_USED = 2;
      SHOP_NEXT_REROLL_FREE = true;
      const Value food = FOOD_DUDE_OPTIONS;
      array_push(food, "burger");
      FOOD_DUDE_OPTION_SELECTED = 0;
      FOOD_CONSUMED = true;
      RANCH_POPUP_SHOWING = false;
      VICTORY_UI_TLID_CURRENT = "";
      FLYERS_POSTED = array_of({"western", "pirate", "knight", "chef", "finance"});
      REMATCH_DUDE_TYPES = array_create(0);
      CURRENT_MATCHUP = struct_create({{"payout", 77}});
      const auto victories = count_event("on_victory");
      victory_ui_spawn();
      EXPECT_EQ(PROMOTER_STATE, Value(promoter ? 3 : 0)) << what;
      EXPECT_EQ(marks(), c.marks) << what;
      EXPECT_EQ(array_length(REMATCH_DUDE_TYPES), 5) << what;
      EXPECT_EQ(*victories, 1) << what;
      const double next = std::min(3.0, c.tier + 1);
      EXPECT_EQ(TIERS_UNLOCKED.at(next), Value(c.unlocks)) << what;
      EXPECT_EQ(array_length(TIERS_UNLOCKED), 4) << what;
      EXPECT_EQ(SCOREBOARD_SECTION_WIDTH, Value(220)) << what;
      EXPECT_EQ(SHOP_REROLLS_USED, Value(0)) << what;
      EXPECT_EQ(SHOP_NEXT_REROLL_FREE, Value(false)) << what;
      EXPECT_EQ(array_length(food), 0) << what << ": emptied in place";
      EXPECT_EQ(FOOD_DUDE_OPTION_SELECTED, Value(-1)) << what;
      EXPECT_EQ(FOOD_CONSUMED, Value(false)) << what;
      EXPECT_EQ(RANCH_POPUP_SHOWING, Value(true)) << what;
      EXPECT_EQ(VICTORY_UI_TLID_CURRENT, Value("victory_ui")) << what;
      ASSERT_TRUE(tl_exists("victory_ui")) << what;
      EXPECT_EQ(header_text("victory_ui"), "VICTORY!") << what;
      const auto payout = frames_named("Payout");
      ASSERT_EQ(payout.size(), promoter ? 0u : 1u) << what;
      if (!promoter) {
        EXPECT_EQ(text_of(payout[0]), "Earned $77") << what;
      }
      EXPECT_EQ(frames_named("Choose Reward Button").size(), 1u) << what;
      victory_ui_despawn();
    }
  }
  // Russian words want wider columns.
  LOCTEXT->current_language = 6;
  victory_ui_spawn();
  EXPECT_EQ(SCOREBOARD_SECTION_WIDTH, Value(260));
}

TEST_F(RoundEnd, TheScreenIsInteractiveOnTopWithoutAPayoutBoxWhenNoMatchupIsFought) {
  WEEK = 4;
  CURRENT_MATCHUP = Value();
  POPUP_ANIMATIONS_ENABLED = false;
  DARK_UI_MODE = true;
  victory_ui_spawn();
  const Value root = tl_get_frame("victory_ui");
  EXPECT_EQ(root["priority"], Value(2));
  EXPECT_EQ(root["interactive"], Value(true));
  EXPECT_EQ(root["renderers"].at(0)["main_color"], Value(0x414141));
  EXPECT_EQ(root["renderers"].at(0)["highlightable_border"], Value(false));
  EXPECT_TRUE(frames_named("Payout").empty());
  game_frames(1);
  EXPECT_DOUBLE_EQ(struct_cast<TrellaneVisual>(tl_frame("victory_ui")->visual)->scale.get(0), 1);
  DARK_UI_MODE = false;
  POPUP_ANIMATIONS_ENABLED = true;
}

TEST_F(RoundEnd, TheChainOpensTheStepsWhoseConditionsHoldWhenReached) {
  struct Case {
    const char* what;
    double round;
    Value rewards;
    bool changes;
    const char* stops_at;  // the step left open, or "" when the round finished
    int moves;             // calls of victory_ui_advance from the claim on
  };
  const double g = real(gold_star_round());
  const Case cases[] = {
      {"a flyer round", 1, struct_create(), false, "flyer_chooser_ui", 3},
      {"nothing to reward", 4, struct_create(), false, "", 9},
      {"a free dude and consumables: the free dude's screen comes first", 4,
       struct_create({{"regular_dude", true}, {"consumables", array_of({"cons_pocket_dice"})}}),
       false, "victory_freedude_ui", 5},
      {"consumables alone: their screen, the last step", 4,
       struct_create({{"regular_dude", false}, {"consumables", array_of({"cons_pocket_dice"})}}),
       false, "victory_consumables_ui", 8},
      {"a free relic", 2,
       struct_create({{"relics", array_of({array_of(
                                     {"motivational_poster", "healthcare", "winged_shoes"})})}}),
       false, "relic_chooser_ui", 6},
      {"the winning round with collectible changes", g, struct_create(), true,
       "run_end_collectibles_ui", 1},
  };
  for (const Case& c : cases) {
    WEEK = c.round;
    ROUND_END_REWARDS = variable_clone(c.rewards);
    victory_ui_spawn();
    set_collectible_changes(c.changes);
    const int spawns = RUN_END_COLLECTIBLES_UI_SPAWNS;
    const double before = real(VICTORY_UI_ADVANCE_CALLS);
    victory_ui_advance();  // the claim
    EXPECT_FALSE(tl_exists("victory_ui")) << c.what;
    if (VICTORY_UI_TLID_CURRENT == Value("victory_recruitment_ui")) {
      // Every victory past the flyer step stops at the recruits until one is taken: here after
      // the claim and the three steps before it, passed.
      EXPECT_EQ(real(VICTORY_UI_ADVANCE_CALLS) - before, 4) << c.what;
      EXPECT_TRUE(tl_exists("victory_recruitment_ui")) << c.what;
      EXPECT_EQ(WEEK, Value(c.round)) << c.what;
      victory_ui_advance();  // as a RECRUIT button ends its action
      EXPECT_FALSE(tl_exists("victory_recruitment_ui")) << c.what;
    }
    EXPECT_EQ(real(VICTORY_UI_ADVANCE_CALLS) - before, c.moves) << c.what;
    if (std::string(c.stops_at).empty()) {
      EXPECT_EQ(WEEK, Value(c.round + 1)) << c.what;
      EXPECT_EQ(VICTORY_UI_TLID_CURRENT, Value("victory_consumables_ui")) << c.what;
    } else {
      EXPECT_EQ(WEEK, Value(c.round)) << c.what;
      EXPECT_EQ(VICTORY_UI_TLID_CURRENT, Value(c.stops_at)) << c.what;
    }
    if (std::string(c.stops_at) == "run_end_collectibles_ui") {
      EXPECT_EQ(RUN_END_COLLECTIBLES_UI_SPAWNS, spawns + 1);
    } else if (*c.stops_at != '\0') {
      EXPECT_TRUE(tl_exists(c.stops_at)) << c.what;
      tl_destroy(c.stops_at);
    }
    set_collectible_changes(false);
  }
}

TEST_F(RoundEnd, AnIdOutsideTheChainFinishesTheRoundAndThePanelComesOnlyOnLeavingTheVictory) {
  // A bare combat HUD for the roster panel to attach to.
  tl_parse(struct_create({{"id", "combat_ui"}, {"size", array_of({1, 1})}}));
  for (const char* id : {"", "no_such_step"}) {
    WEEK = 4;
    VICTORY_UI_TLID_CURRENT = id;
    victory_ui_advance();
    EXPECT_EQ(WEEK, Value(5)) << id;
    EXPECT_FALSE(tl_exists("victory_roster")) << id;
  }
  WEEK = 1;  // a flyer round
  ROUND_END_REWARDS = struct_create();
  victory_ui_spawn();
  victory_ui_advance();
  EXPECT_TRUE(tl_exists("victory_roster"));
  tl_destroy("victory_roster");
  victory_ui_advance();  // the flyer chooser done: on to the recruits
  EXPECT_TRUE(tl_exists("victory_recruitment_ui"));
  EXPECT_EQ(WEEK, Value(1));
  victory_ui_advance();  // a recruit taken: on to the end
  EXPECT_EQ(WEEK, Value(2));
  EXPECT_FALSE(tl_exists("victory_roster"));

  // The underground match and a custom battle: the claim finishes at once, without a panel.
  for (const bool promoter : {true, false}) {
    WEEK = 22;
    PROMOTER_FIGHTING = promoter;
    CUSTOM_MATCHUP_MODE = !promoter;
    const Value matchups = MATCHUPS;
    victory_ui_spawn();
    const double before = real(VICTORY_UI_ADVANCE_CALLS);
    victory_ui_advance();
    EXPECT_EQ(real(VICTORY_UI_ADVANCE_CALLS) - before, 1) << promoter;
    EXPECT_FALSE(tl_exists("victory_roster")) << promoter;
    EXPECT_EQ(WEEK, Value(22)) << promoter;
    EXPECT_TRUE(MATCHUPS == matchups) << promoter;
    EXPECT_EQ(engine::detail::room_pending(),
              promoter ? room_ranch().number() : room_get_index("rm_custom_matchup").number());
    if (promoter) {
      EXPECT_EQ(PROMOTER_STATE, Value(1));
    }
    CUSTOM_MATCHUP_MODE = false;
  }
}

TEST_F(RoundEnd, TheRoundFinishCountsKnockOutsDownAndReturnsToTheRanch) {
  zuvov_clear();
  const Value resting = dude_generate("basic");
  resting.set("hp", 0);
  resting.set("knockout_rounds", 2);
  const Value recovered = dude_generate("basic");
  recovered.set("hp", 0);
  recovered.set("knockout_rounds", 0);
  const Value awake = dude_generate("basic");
  awake.set("knockout_rounds", 3);  // a conscious dude's stale count
  const Value fought = array_of({struct_create({{"week", 20}})});
  MATCHUPS = fought;
  ROUND_END_REWARDS = struct_create({{"regular_dude", true}});
  ACT_TRANSITIONS_SPAWNED = array_create(0);
  const auto returns = count_event("on_ranch_return");
  WEEK = 20;
  victory_ui_round_finish();
  EXPECT_EQ(WEEK, Value(21));
  EXPECT_EQ(resting["knockout_rounds"], Value(1));
  EXPECT_EQ(recovered["knockout_rounds"], Value(0));
  EXPECT_EQ(awake["knockout_rounds"], Value(3));
  EXPECT_TRUE(PRIOR_MATCHUPS == fought);
  EXPECT_EQ(array_length(MATCHUPS), 0);
  EXPECT_TRUE(struct_is_empty(ROUND_END_REWARDS));
  EXPECT_EQ(*returns, 1);
  EXPECT_EQ(engine::detail::room_pending(), room_ranch().number());
  EXPECT_EQ(json_stringify(ACT_TRANSITIONS_SPAWNED), "[1]");  // round 21 opens the second act

  // Within an act, and into the endless act past the winning round: no transition.
  for (const double round : {5.0, real(gold_star_round())}) {
    ACT_TRANSITIONS_SPAWNED = array_create(0);
    WEEK = round;
    victory_ui_round_finish();
    EXPECT_EQ(array_length(ACT_TRANSITIONS_SPAWNED), 0) << round;
  }

  // The underground match and a custom battle leave the round, the matchups and the counts.
  for (const bool promoter : {true, false}) {
    WEEK = 22;
    MATCHUPS = fought;
    resting.set("knockout_rounds", 2);
    PROMOTER_FIGHTING = promoter;
    CUSTOM_MATCHUP_MODE = !promoter;
    PROMOTER_STATE = 0;
    PROMOTER_PRIOR_DUDE_STATES = struct_create();
    victory_ui_round_finish();
    EXPECT_EQ(WEEK, Value(22)) << promoter;
    EXPECT_TRUE(MATCHUPS == fought) << promoter;
    EXPECT_EQ(resting["knockout_rounds"], Value(2)) << promoter;
    EXPECT_EQ(PROMOTER_STATE, Value(promoter ? 1 : 0)) << promoter;
    CUSTOM_MATCHUP_MODE = false;
  }
}

TEST_F(RoundEnd, TheLossScreenKeepsItsBookkeepingToTheRunAndShowsItsButtonsByCase) {
  struct Case {
    bool promoter, custom, changes;
    const char* header;
    Strings buttons;
    bool booked, nice_try;
  };
  const Case cases[] = {
      {false, false, false, "WE RAN OUTTA ZUVOV!", {"MAIN MENU", "LET'S GO AGAIN!"}, true, true},
      {false, false, true, "WE RAN OUTTA ZUVOV!", {"VIEW COLLECTIBLES"}, true, true},
      {false, true, false, "WE RAN OUTTA ZUVOV!", {"DANG IT.", "MAIN MENU"}, false, false},
      {false, true, true, "WE RAN OUTTA ZUVOV!", {"DANG IT.", "VIEW COLLECTIBLES"}, false, true},
      {true, false, false, "HORRIBLE. JUST HORRIBLE.", {"DANG IT."}, false, true},
      {true, false, true, "HORRIBLE. JUST HORRIBLE.", {"DANG IT."}, false, true},
  };
  for (const Case& c : cases) {
    const std::string what =
        std::to_string(c.promoter) + std::to_string(c.custom) + std::to_string(c.changes);
    steam_on();
    PROMOTER_FIGHTING = c.promoter;
    CUSTOM_MATCHUP_MODE = c.custom;
    set_collectible_changes(c.changes);
    CURRENT_MATCHUP = c.nice_try ? struct_create({{"payout", 5}}) : Value();
    FORCE_NEXT_SYNC_ATTEMPT = false;
    WEEK = 7;
    file_delete(save_file_location());
    loss_ui_spawn();
    EXPECT_EQ(header_text("loss_ui"), c.header) << what;
    EXPECT_EQ(label_texts(frames_named("Loss UI End Button")), c.buttons) << what;
    EXPECT_EQ(frames_named("Payout").size(), c.nice_try ? 1u : 0u) << what;
    EXPECT_EQ(FORCE_NEXT_SYNC_ATTEMPT, Value(c.booked)) << what;
    EXPECT_EQ(file_exists(save_file_location()), c.booked) << what;
    EXPECT_EQ(marks(), c.booked ? Strings{"steam_death WE RAN OUTTA ZUVOV! -20 25"} : Strings{})
        << what;
    const Value root = tl_get_frame("loss_ui");
    EXPECT_EQ(root["priority"], Value(1)) << what;
    EXPECT_NE(root["interactive"], Value(true)) << what;
    // The functions themselves, outside the screen.
    EXPECT_EQ(button_loss_ui_promoter_and_custom_end().is_undefined(), !c.promoter && !c.custom);
    loss_ui_despawn();
    EXPECT_FALSE(tl_exists("loss_ui")) << what;
  }
  loss_ui_despawn();  // nothing standing: nothing happens
}

TEST_F(RoundEnd, TheLossButtonsGoWhereTheySay) {
  const auto click_action = [](const Value& button) {
    method_call(button["format"]["action"], Args());
  };
  // A custom battle's DANG IT. goes back to the editor, closing the screen.
  CUSTOM_MATCHUP_MODE = true;
  loss_ui_spawn();
  click_action(button_loss_ui_promoter_and_custom_end());
  EXPECT_FALSE(tl_exists("loss_ui"));
  EXPECT_EQ(engine::detail::room_pending(), room_get_index("rm_custom_matchup").number());
  CUSTOM_MATCHUP_MODE = false;
  // VIEW COLLECTIBLES closes the screen and opens the run's collectibles.
  set_collectible_changes(true);
  loss_ui_spawn();
  const int spawns = RUN_END_COLLECTIBLES_UI_SPAWNS;
  click_action(button_loss_ui_view_collectibles());
  EXPECT_FALSE(tl_exists("loss_ui"));
  EXPECT_EQ(RUN_END_COLLECTIBLES_UI_SPAWNS, spawns + 1);
  set_collectible_changes(false);
  // MAIN MENU leaves the screen to the room's end.
  loss_ui_spawn();
  click_action(button_loss_mainmenu());
  EXPECT_TRUE(tl_exists("loss_ui"));
  EXPECT_EQ(engine::detail::room_pending(), room_get_index("rm_mainmenu").number());
}

// A run saved during the underground match loads with the match still under way, for the ranch
// to fight it again: the matchup, the roster's states from before it and the popup flag as saved.
TEST_F(RoundEnd, ARunSavedDuringTheUndergroundMatchLoadsWithTheMatchUnderWay) {
  zuvov_clear();
  const Value dude = dude_generate("basic");
  dude.set("knockout_rounds", 2);
  WEEK = 22;
  promoter_dude_states_store();
  PROMOTER_FIGHTING = true;
  PROMOTER_MATCHUP = Value(struct_new<Matchup>(31, true, false, true));
  dude.set("knockout_rounds", 0);  // what the match did to it
  RANCH_POPUP_SHOWING = false;
  save_progress();
  const int64_t pending = engine::detail::room_pending();
  load_progress();
  EXPECT_EQ(PROMOTER_FIGHTING, Value(true));
  EXPECT_EQ(PROMOTER_STATE, Value(0));
  ASSERT_TRUE(PROMOTER_MATCHUP.is_struct_value());
  EXPECT_EQ(PROMOTER_MATCHUP["week"], Value(31));
  EXPECT_FALSE(struct_is_empty(PROMOTER_PRIOR_DUDE_STATES));
  EXPECT_EQ(RANCH_POPUP_SHOWING, Value(false));
  EXPECT_EQ(WEEK, Value(22));
  const Value loaded = dude_get(dude["id"]);
  ASSERT_TRUE(loaded.is_struct_value());
  EXPECT_EQ(loaded["knockout_rounds"], Value(0));
  EXPECT_EQ(engine::detail::room_pending(), pending);  // no room change
  // An ordinary saved run loads as it was.
  PROMOTER_FIGHTING = false;
  PROMOTER_MATCHUP = Value();
  PROMOTER_STATE = 0;
  save_progress();
  load_progress();
  EXPECT_EQ(PROMOTER_STATE, Value(0));
  EXPECT_EQ(PROMOTER_FIGHTING, Value(false));
}

// Round 1 against ten toddlers, from the ranch, with a roster that wins it.
class RoundOneRoad : public RoundEndRoad {};

TEST_F(RoundOneRoad, AWonRoundPaysOnceShowsTheVictoryAndEndsInTheRanchAtRoundTwo) {
  ASSERT_NO_FATAL_FAILURE(fight(4, 3));
  ASSERT_EQ(GAMEPLAY_STATE, Value(3));
  EXPECT_EQ(CASH, Value(cash_ + 100));
  ASSERT_TRUE(tl_exists("victory_ui"));
  EXPECT_EQ(text_of(tl_get_frame(first_named("Payout"))), "Earned $100");
  EXPECT_TRUE(started_screen_save("skirmada_round_end", "victory.png"));
  game_frames(30);
  EXPECT_EQ(CASH, Value(cash_ + 100));  // paid once
  click(first_named("Choose Reward Button"));
  EXPECT_FALSE(tl_exists("victory_ui"));
  EXPECT_TRUE(tl_exists("victory_roster"));
  ASSERT_TRUE(tl_exists("flyer_chooser_ui"));
  EXPECT_TRUE(started_screen_save("skirmada_round_end", "flyer_step.png"));
  const double roster = struct_names_count(ZUVOV);
  click(cell_id("flyers_buttons_row", 0));
  // The flyer's answer: one card of the posted type, and RECRUIT under it.
  ASSERT_TRUE(tl_exists("victory_recruitment_ui"));
  const Value posted = FLYERS_POSTED.at(static_cast<int64_t>(array_length(FLYERS_POSTED)) - 1);
  const std::string rewards = cell_id("victory_recruitment_ui", 1);
  ASSERT_EQ(array_length(tl_get_cells(Value(rewards))), 1);
  EXPECT_EQ(tl_get_cells(Value(rewards)).at(0)["properties"]["dude_type_id"], posted);
  EXPECT_EQ(WEEK, Value(1));
  game_frames(40);  // the pop-in settles
  EXPECT_TRUE(started_screen_save("skirmada_round_end", "recruitment.png"));
  click(cell_id(cell_id(cell_id("victory_recruitment_ui", 2), 0), 0));
  ASSERT_TRUE(game_run_until([] { return room() == room_ranch(); }, 10));
  EXPECT_EQ(struct_names_count(ZUVOV), roster + 1);
  EXPECT_TRUE(array_contains(ROSTER_ORDER, posted));
  EXPECT_EQ(WEEK, Value(2));
  // The ranch found no matchups pending and generated round 2's.
  EXPECT_FALSE(MATCHUPS == round_matchups_);
  EXPECT_TRUE(struct_is_empty(ROUND_END_REWARDS));
  game_frames(30);
  EXPECT_TRUE(started_screen_save("skirmada_round_end", "ranch_round_two.png"));
}

// Bag of Bones answers the round finish's "on_ranch_return" through the bus the battle built:
// the lich's knocked-out thralls wake on the way back to the ranch. Round 1's offers are the prior
// ones until the ranch has made round 2's.
TEST_F(RoundOneRoad, BagOfBonesRevivesTheKnockedOutThrallsOnTheWayBackToTheRanch) {
  std::vector<Value> thralls;
  ASSERT_NO_FATAL_FAILURE(fight(2, 3, 1, struct_create(), [&] {
    dude_generate("lich");
    ROSTER_ORDER = array_of({Value("lich"), Value("basic")});
    for (int i = 0; i < 2; ++i) {
      const Value d = dude_generate("basic");
      d.set("hp", 0);
      d.set("hp_percent", 0);
      d.set("knockout_rounds", 3);
      thralls.push_back(d["id"]);
    }
    relic_acquire("r_bag_of_bones");
    relic_get_variables("r_bag_of_bones").set("chance", 1);
  }));
  ASSERT_EQ(GAMEPLAY_STATE, Value(3));
  ASSERT_EQ(lich_get_thrall_target(), Value("basic"));
  for (const Value& id : thralls) ASSERT_TRUE(dude_is_knocked_out(id));
  victory_ui_round_finish();  // the reward chain's last step
  // Round 1's offers wait for the repeat check of round 2's, which the ranch makes on entering.
  EXPECT_TRUE(PRIOR_MATCHUPS == round_matchups_);
  ASSERT_TRUE(game_run_until([] { return room() == room_ranch(); }, 10));
  for (const Value& id : thralls) EXPECT_FALSE(dude_is_knocked_out(id)) << string(id);
  EXPECT_GT(array_length(MATCHUPS), 0);
  EXPECT_EQ(array_length(PRIOR_MATCHUPS), 0);  // emptied once the offers are made
}

// The enemy records live until the battle room ends: the round-end screen was built from them,
// the knock-out achievements counted them as the fight ended, and the scoreboard keeps its own
// counts, so nothing of the battle's enemies is left in the registries at the ranch.
TEST_F(RoundOneRoad, TheEnemyRecordsEndWithTheBattleRoomAndTheScreensAndScoreboardKeepTheEnemies) {
  const double toddlers_before = achievement_progress_get_value("toddlers");
  ASSERT_NO_FATAL_FAILURE(fight(4, 3));
  ASSERT_EQ(GAMEPLAY_STATE, Value(3));
  ASSERT_TRUE(tl_exists("victory_ui"));
  EXPECT_EQ(array_length(struct_get(ANIMAL_IDS_BY_TYPE, "toddler")), 10);
  EXPECT_FALSE(first_named(animal_type_get_name("toddler") + " End Frame").empty());
  EXPECT_EQ(struct_get(SCOREBOARD_ENEMY_COUNTS, "toddler"), Value(10));
  EXPECT_EQ(achievement_progress_get_value("toddlers"), toddlers_before + 10);
  victory_ui_round_finish();  // the reward chain's last step
  ASSERT_TRUE(game_run_until([] { return room() == room_ranch(); }, 10));
  for (const Value* registry :
       {&ANIMALS, &ANIMAL_IDS_BY_TYPE, &ANIMALS_CONSCIOUS, &NUM_ANIMALS_REMAINING_BY_TYPE}) {
    EXPECT_TRUE(registry->is_struct_value() && struct_is_empty(*registry));
  }
  EXPECT_EQ(struct_get(SCOREBOARD_ENEMY_COUNTS, "toddler"), Value(10));
  // A global buff on every enemy, refreshed at the ranch, finds no enemy to mark.
  ENTITIES_NEEDING_BUFF_VALUE_REFRESH = struct_create();
  global_buff_type_mark_entities_for_refresh("enemy");
  global_buff_type_mark_entities_for_refresh("toddler");
  EXPECT_TRUE(struct_is_empty(ENTITIES_NEEDING_BUFF_VALUE_REFRESH));
}

TEST_F(RoundOneRoad, ALostRoundShowsTheLossScreenAndGoingAgainOpensTheNewRunModal) {
  ASSERT_NO_FATAL_FAILURE(fight(1, 4));
  ASSERT_EQ(GAMEPLAY_STATE, Value(5));
  ASSERT_TRUE(tl_exists("loss_ui"));
  collectible_changes_reset();  // as a run without collectible changes ends
  loss_ui_spawn();              // built again for that case
  game_frames(60);
  EXPECT_EQ(header_text("loss_ui"), "WE RAN OUTTA ZUVOV!");
  EXPECT_EQ(text_of(tl_get_frame(first_named("Payout"))), "Nice Try!");
  std::vector<Value> buttons;
  for (const std::string& id : struct_get_names_list(TRELLANEFRAMES->frames)) {
    const Value f = struct_get(TRELLANEFRAMES->frames, id);
    if (string(f["name"]) == "Loss UI End Button") buttons.push_back(f);
  }
  Strings labels;
  for (const Value& b : buttons) labels.push_back(text_of(b));
  EXPECT_EQ(labels, (Strings{"MAIN MENU", "LET'S GO AGAIN!"}));
  EXPECT_TRUE(started_screen_save("skirmada_round_end", "loss.png"));
  const double modals = real(NEW_RUN_MODAL_SPAWNS);
  ASSERT_EQ(buttons.size(), 2u);
  click(string(buttons[1]["id"]));
  EXPECT_FALSE(tl_exists("combat_ui"));
  EXPECT_EQ(real(NEW_RUN_MODAL_SPAWNS), modals + 1);
  EXPECT_TRUE(tl_exists("loss_ui"));
  EXPECT_TRUE(started_screen_save("skirmada_round_end", "loss_new_run.png"));
}

// The round-end screens mark the round on Steam's timeline after a real battle: a won round of
// the gold star with the star, a lost round with the skull, both over the 20 seconds before the
// end and 5 after, without description, at priority 10 and clip priority 2.
class SteamMarkedRoad : public RoundEndRoad {
 protected:
  void TearDown() override {
    steam_layer_stand_in(std::nullopt);
    RoundEndRoad::TearDown();
  }
  static void steam_on() {
    SteamStandIn steam;
    steam.initialised = true;
    steam_layer_stand_in(steam);
  }
  // The timeline events Steam was sent (the controller pumps Steam as well).
  static Strings steam_calls() {
    Strings out;
    for (const std::string& c : steam_layer_stand_in_get()->calls) {
      if (c.rfind("timeline_add_event ", 0) == 0) out.push_back(c);
    }
    return out;
  }
};

TEST_F(SteamMarkedRoad, AWonGoldStarRoundReachesTheVictoryAndItsStar) {
  const double round = real(gold_star_round(1));
  steam_on();
  ASSERT_NO_FATAL_FAILURE(fight(4, 3, round));
  ASSERT_EQ(GAMEPLAY_STATE, Value(3));
  ASSERT_TRUE(tl_exists("victory_ui"));
  EXPECT_EQ(steam_calls(), Strings{"timeline_add_event steam_star|VICTORY!||10|-20|25|2"});
}

TEST_F(SteamMarkedRoad, AnOrdinaryWonRoundLeavesTheTimelineAlone) {
  steam_on();
  ASSERT_NO_FATAL_FAILURE(fight(4, 3));
  ASSERT_EQ(GAMEPLAY_STATE, Value(3));
  ASSERT_TRUE(tl_exists("victory_ui"));
  EXPECT_TRUE(steam_calls().empty());
}

TEST_F(SteamMarkedRoad, ALostRoundReachesTheLossScreenAndItsMark) {
  steam_on();
  ASSERT_NO_FATAL_FAILURE(fight(1, 4));
  ASSERT_EQ(GAMEPLAY_STATE, Value(5));
  ASSERT_TRUE(tl_exists("loss_ui"));
  EXPECT_EQ(steam_calls(),
            Strings{"timeline_add_event steam_death|WE RAN OUTTA ZUVOV!||10|-20|25|2"});
}

}  // namespace
