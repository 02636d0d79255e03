// The ensemble mode from the real start-up at the main menu: the open slots and the selectable
// dude types, and the ensemble screen reached through the new-run modal and the tier modal's
// choose button, driven by clicks: the grid's cells and their toasts, the flyer panel with POST
// and REMOVE, the team slots (open, locked, filled, popping), RESET, the per-tier memory and
// BEGIN!, which starts the run with the pre-posted flyers. Pictures saved as PNGs.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/meta/best_runs.h"
#include "src/meta/collectibles.h"
#include "src/meta/unlockables.h"
#include "src/ranch/flyers.h"
#include "src/run/ensemble_mode.h"
#include "src/run/ensemble_mode_grid.h"
#include "src/run/game_modes.h"
#include "src/run/new_run_start.h"
#include "src/run/tier_selector_button_choose.h"
#include "src/run/tiers.h"
#include "src/screens/new_run_ui.h"
#include "src/startup/game_globals.h"
#include "src/ui/formats/trellane_format_button.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/tooltips.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_tags.h"
#include "src/zuvov/dude_type.h"
#include "tests/meta/meta_screen_frames.h"
#include "tests/ui_kit/toasts.h"

using namespace engine;
using namespace skirmada;
namespace t = skirmada::testing;
using t::cells_of;
using t::click;
using t::frame_of;

namespace {

constexpr double kCream = 13887992;

class EnsembleMode : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(t::meta_screen_open(platform_));
    // Teams of an earlier launch in this process come back with the global save.
    for (int tier = 1; tier <= 3; ++tier) {
      array_set(ENSEMBLE_FLYERS_CACHE_BY_TIER, tier, array_create(0));
    }
    for (int64_t i = 0; i < static_cast<int64_t>(array_length(ENSEMBLE_FLYER_UNLOCKS)); ++i) {
      benchmarks_.push_back(unlock(i)->benchmark);
    }
  }
  void TearDown() override {
    for (size_t i = 0; i < benchmarks_.size(); ++i) {
      unlock(static_cast<int64_t>(i))->benchmark = benchmarks_[i];
    }
    DARK_UI_MODE = false;
    BEST_RUN = 0;
    if (!discoveries_required_.is_undefined()) {
      struct_cast<GameMode>(struct_get(GAME_MODES, "custom"))->discoveries_required =
          discoveries_required_;
    }
    t::started_screen_close();
  }
  static UnlockableItem* unlock(int64_t i) {
    return struct_cast<UnlockableItem>(ENSEMBLE_FLYER_UNLOCKS.at(i));
  }
  // Opens the slot rewards whose flags are set (a benchmark of 0 is always reached).
  void open_slots(std::vector<bool> open) {
    for (size_t i = 0; i < open.size(); ++i) {
      unlock(static_cast<int64_t>(i))->benchmark = open[i] ? Value(0) : Value(1000000);
    }
  }
  // The tier's collectible record of the id, made when missing (in tier 1 that discovers it).
  static Value record(const Value& id, double tier) {
    const Value map = COLLECTIBLES_BY_TIER.at(static_cast<int64_t>(tier));
    if (!struct_exists(map, string(id))) struct_set(map, string(id), struct_create({{"id", id}}));
    return struct_get(map, string(id));
  }
  static Value shown_types(int64_t family) {
    const Value out = array_create(0);
    const Value types = dude_tag_get_dude_types(DUDE_TAG_IDS.at(family));
    for (int64_t i = 0; i < static_cast<int64_t>(array_length(types)); ++i) {
      if (!dude_type_is_temporary(types.at(i))) array_push(out, types.at(i));
    }
    return out;
  }
  // The grid cell of the type on the open screen.
  static Value grid_cell(const Value& type) {
    const Value rows = cells_of("ensemble_flyers_available");
    for (int64_t r = 0; r < static_cast<int64_t>(array_length(rows)); ++r) {
      const Value cells = cells_of(rows.at(r));
      for (int64_t c = 1; c < static_cast<int64_t>(array_length(cells)); ++c) {
        if (cells.at(c)["properties"]["variables"]["dude_type_id"] == type) return cells.at(c);
      }
    }
    ADD_FAILURE() << "no cell for " << string(type);
    return Value();
  }
  static Value find_named(const Value& id, const std::string& name) {
    const Value children = tl_get_children(id);
    for (int64_t i = 0; i < static_cast<int64_t>(array_length(children)); ++i) {
      const Value f = frame_of(children.at(i));
      if (string(f["name"]) == name) return f;
      const Value inner = find_named(f["id"], name);
      if (!inner.is_undefined()) return inner;
    }
    return Value();
  }
  static Value panel_button() { return find_named("ensemble_flyers_left", "Button"); }
  static std::string label_of(const Value& button) {
    return string(method_call(button["renderers"].at(1)["text"], Args(&button, 1)));
  }
  static Value slot(int i) { return tl_get_frame("ensemble_flyer_slot_" + std::to_string(i)); }
  static bool popping(int i) {
    // Any animator: a filled slot's button bounce counts as well.
    const Value animators = slot(i)["visual"]["animators"];
    for (int64_t k = 0; k < static_cast<int64_t>(array_length(animators)); ++k) {
      if (static_cast<bool>(animators.at(k)["playing"])) return true;
    }
    return false;
  }
  static std::string team() { return json_stringify(ENSEMBLE_FLYERS_TO_POST); }
  // Opens the new-run modal and chooses the ensemble mode there with clicks.
  void open_from_new_run_modal() {
    GameMode* custom = struct_cast<GameMode>(struct_get(GAME_MODES, "custom"));
    ASSERT_NE(custom, nullptr);
    discoveries_required_ = custom->discoveries_required;
    custom->discoveries_required = 0;  // the mode unlocked
    BEST_RUN = 18;
    new_run_modal_spawn();
    game_frames(2);
    click("new_run_selector_custom");
    click(cells_of("new_run_ui_right").at(2)["id"]);
    game_frames(30);  // past the popup's zoom, which moves every cell
  }
  OffscreenPlatform platform_;
  std::vector<Value> benchmarks_;
  Value discoveries_required_;
};

TEST_F(EnsembleMode, OpenSlotsCountEachRewardOnItsOwnAndSelectableTypesNeedTheStarBelow) {
  ASSERT_EQ(array_length(ENSEMBLE_FLYER_UNLOCKS), 3u);
  EXPECT_EQ(ENSEMBLE_STARTING_FLYERS, Value(2));
  struct Case {
    std::vector<bool> open;
    double slots;
  };
  for (const Case& c : {Case{{false, false, false}, 2}, Case{{true, true, true}, 5},
                        Case{{false, false, true}, 3}, Case{{true, false, false}, 3}}) {
    open_slots(c.open);
    EXPECT_EQ(ensemble_flyers_get_unlocked(), c.slots);
  }
  const Value types = shown_types(0);
  const Value seen = types.at(0), starred = types.at(1), unseen = types.at(2);
  ASSERT_FALSE(collectible_is_discovered(unseen));
  record(seen, 1);
  struct_set(record(starred, 1), "gold_star", true);
  struct Pick {
    Value type;
    int tier;
    bool selectable;
  };
  for (const Pick& p : {Pick{seen, 1, true}, Pick{seen, 2, false}, Pick{starred, 2, true},
                        Pick{starred, 3, false}, Pick{unseen, 1, false}}) {
    EXPECT_EQ(dude_is_selectable_in_ensemble_mode(p.type, p.tier), p.selectable)
        << string(p.type) << " tier " << p.tier;
  }
}

TEST_F(EnsembleMode, TheScreenPostsRemovesAndResetsTheTeamWithItsSlotsFollowing) {
  open_slots({true, true, true});
  const Value types = shown_types(0);
  const Value a = types.at(0), b = types.at(1), c = types.at(2), unseen = types.at(3);
  ASSERT_FALSE(collectible_is_discovered(unseen));
  for (const Value& id : {a, b, c}) record(id, 1);
  ENSEMBLE_FLYERS_TO_POST = array_of({"left", "over"});  // replaced by the tier's empty cache
  open_from_new_run_modal();
  ASSERT_TRUE(tl_exists("ensemble_mode_popup"));
  EXPECT_EQ(tl_get_frame("ensemble_mode_popup")["properties"]["tier"], Value(1));
  EXPECT_EQ(team(), "[]");
  EXPECT_EQ(ENSEMBLE_FLYERS_NUM_UNLOCKED, Value(5));
  EXPECT_EQ(array_length(tl_get_children("ensemble_flyers_left")), 0u);
  EXPECT_EQ(array_length(cells_of("ensemble_flyers_available")), array_length(DUDE_TAG_IDS));
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(slot(i)["interactive"], Value(false)) << i;
    EXPECT_FALSE(popping(i)) << i;
  }
  // An undiscovered type explains itself; its cell has no background.
  click(grid_cell(unseen)["id"]);
  ASSERT_EQ(t::toasts_shown().size(), 1u);
  EXPECT_EQ(t::toasts_shown()[0].text, "Can't pre-post Flyers for undiscovered Dude Types!");
  EXPECT_EQ(array_length(grid_cell(unseen)["renderers"]), 1u);
  EXPECT_EQ(array_length(tl_get_children("ensemble_flyers_left")), 0u);
  // Posting fills slot 0 without a pop; the tier's cache follows at once.
  click(grid_cell(a)["id"]);
  Value button = panel_button();
  ASSERT_FALSE(button.is_undefined());
  EXPECT_EQ(label_of(button), "POST");
  click(button["id"]);
  EXPECT_EQ(team(), "[\"" + string(a) + "\"]");
  EXPECT_EQ(json_stringify(ENSEMBLE_FLYERS_CACHE_BY_TIER.at(1)), team());
  EXPECT_EQ(slot(0)["properties"]["variables"]["dude_type_id"], a);
  EXPECT_FALSE(popping(0));
  EXPECT_EQ(label_of(panel_button()), "REMOVE");
  // The type's border turns cream in the grid, the slot's stays ink.
  const auto border = [](const Value& frame) {
    Value f = frame;
    return method_call(f["renderers"].at(0)["border_color"], Args(&f, 1));
  };
  EXPECT_EQ(border(grid_cell(a)), Value(kCream));
  EXPECT_EQ(border(grid_cell(b)), Value(74));
  EXPECT_EQ(border(slot(0)), Value(74));
  EXPECT_EQ(border(cells_of(cells_of("ensemble_flyers_available").at(0)).at(0)), Value(kCream));
  for (const Value& id : {b, c}) {
    click(grid_cell(id)["id"]);
    click(panel_button()["id"]);
  }
  EXPECT_EQ(team(), "[\"" + string(a) + "\",\"" + string(b) + "\",\"" + string(c) + "\"]");
  game_frames(30);
  ASSERT_TRUE(t::started_screen_save("skirmada_ensemble_mode", "ensemble_three_flyers.png"));
  // Removing the first moves the others left; only slot 2, empty again, pops.
  click(grid_cell(a)["id"]);
  click(panel_button()["id"]);
  EXPECT_EQ(team(), "[\"" + string(b) + "\",\"" + string(c) + "\"]");
  EXPECT_EQ(slot(0)["properties"]["variables"]["dude_type_id"], b);
  EXPECT_EQ(slot(1)["properties"]["variables"]["dude_type_id"], c);
  EXPECT_TRUE(popping(2));
  EXPECT_FALSE(popping(3));
  EXPECT_EQ(label_of(panel_button()), "POST");
  // RESET empties the team and the tier's cache; the emptied slots pop.
  game_frames(60);
  click(cells_of(find_named("ensemble_flyers_right", "Housing")).at(0)["id"]);  // RESET
  EXPECT_EQ(team(), "[]");
  EXPECT_EQ(json_stringify(ENSEMBLE_FLYERS_CACHE_BY_TIER.at(1)), "[]");
  EXPECT_TRUE(popping(0));
  EXPECT_TRUE(popping(1));
  EXPECT_EQ(label_of(panel_button()), "POST");
}

TEST_F(EnsembleMode, SlotsBeyondTheOpenOnesAreLockedAndBeginStartsTheRunWithTheTeam) {
  open_slots({false, false, false});
  const Value types = shown_types(0);
  const Value a = types.at(0), b = types.at(1), c = types.at(2);
  for (const Value& id : {a, b, c}) record(id, 1);
  open_from_new_run_modal();
  ASSERT_TRUE(tl_exists("ensemble_mode_popup"));
  const Value housing = find_named("ensemble_flyers_right", "Housing");
  const Value reset = cells_of(housing).at(0), begin = cells_of(housing).at(1);
  EXPECT_EQ(tl_button_is_usable(reset["id"]), Value(false));
  EXPECT_EQ(tl_button_is_usable(begin["id"]), Value(false));
  click(begin["id"]);
  EXPECT_TRUE(tl_exists("ensemble_mode_popup"));  // refused
  // Slots 2 to 4 are locked; a click pops the slot and says how slots open.
  EXPECT_EQ(slot(1)["interactive"], Value(false));
  EXPECT_EQ(array_length(slot(3)["renderers"]), 2u);
  click(slot(3)["id"]);
  EXPECT_TRUE(popping(3));
  EXPECT_FALSE(popping(2));
  ASSERT_FALSE(t::toasts_shown().empty());
  EXPECT_EQ(t::toasts_shown().back().text, "Unlocked via reaching Collectible benchmarks!");
  // Two open slots: a third type is refused, a posted one can still be removed.
  for (const Value& id : {a, b, c}) {
    click(grid_cell(id)["id"]);
    click(panel_button()["id"]);
  }
  EXPECT_EQ(team(), "[\"" + string(a) + "\",\"" + string(b) + "\"]");
  EXPECT_EQ(tl_button_is_usable(panel_button()["id"]), Value(false));
  // A filled slot opens its type's panel like its grid cell.
  click(slot(1)["id"]);
  EXPECT_EQ(label_of(panel_button()), "REMOVE");
  EXPECT_EQ(tl_button_is_usable(panel_button()["id"]), Value(true));
  DARK_UI_MODE = true;  // border functions follow the setting at once
  Value cell = grid_cell(c);
  EXPECT_EQ(method_call(cell["renderers"].at(0)["border_color"], Args(&cell, 1)), Value(263172));
  DARK_UI_MODE = false;
  game_frames(30);
  ASSERT_TRUE(t::started_screen_save("skirmada_ensemble_mode", "ensemble_locked_slots.png"));
  const int starts = NEW_RUN_START_CALLS;
  click(begin["id"]);
  EXPECT_EQ(NEW_RUN_START_CALLS, starts + 1);
  EXPECT_EQ(GAME_MODE, Value("custom"));
  EXPECT_EQ(json_stringify(FLYERS_POSTED), team());
  EXPECT_EQ(json_stringify(ENSEMBLE_FLYERS_POSTED), team());
  EXPECT_TRUE(array_contains(ROSTER_ORDER, a));
  EXPECT_TRUE(array_contains(ROSTER_ORDER, b));
  EXPECT_FALSE(tl_exists("ensemble_mode_popup"));
}

TEST_F(EnsembleMode, EachTierKeepsItsTeamAndTheTierModalOpensTheScreenForItsTier) {
  open_slots({true, true, true});
  const Value types = shown_types(0);
  const Value a = types.at(0), others = shown_types(1);
  const Value starless = others.at(0), unseen = others.at(1);
  // Five other types with their tier-1 gold stars make tier 2 playable in this mode.
  int starred = 0;
  for (int64_t i = 0; starred < 5 && i < static_cast<int64_t>(array_length(DUDE_TYPE_IDS)); ++i) {
    const Value id = DUDE_TYPE_IDS.at(i);
    if (dude_type_is_temporary(id) || id == a || array_contains(others, id)) continue;
    struct_set(record(id, 1), "gold_star", true);
    ++starred;
  }
  struct_set(record(a, 1), "gold_star", true);
  record(starless, 1);
  ASSERT_FALSE(collectible_is_discovered(unseen));
  array_set(TIERS_UNLOCKED, 2, true);
  ensemble_mode_spawn_selector(1);
  game_frames(30);
  click(grid_cell(a)["id"]);
  click(panel_button()["id"]);
  ASSERT_EQ(team(), "[\"" + string(a) + "\"]");
  popup_tooltips_clear_all();
  game_frames(2);
  // The tier modal's choose button for tier 2 opens the screen for tier 2, whose team is empty.
  tl_parse(struct_create({{"id", "choose_stand"},
                          {"size", array_of({600, -1})},
                          {"cells", array_of({tier_selector_button_choose(2, "custom")})}}));
  game_frames(2);
  click(cells_of("choose_stand").at(0)["id"]);
  game_frames(30);
  ASSERT_TRUE(tl_exists("ensemble_mode_popup"));
  EXPECT_EQ(tl_get_frame("ensemble_mode_popup")["properties"]["tier"], Value(2));
  EXPECT_EQ(team(), "[]");
  // In tier 2 a type without its tier-1 gold star is refused for the tier, before discovery.
  t::toasts_clear();
  for (const Value& id : {starless, unseen}) {
    click(grid_cell(id)["id"]);
    ASSERT_FALSE(t::toasts_shown().empty());
    EXPECT_EQ(t::toasts_shown().back().text,
              "Requires a Gold Star for this Dude Type in the prior Tier.");
  }
  EXPECT_EQ(array_length(tl_get_children("ensemble_flyers_left")), 0u);
  click(grid_cell(a)["id"]);
  EXPECT_FALSE(panel_button().is_undefined());
  popup_tooltips_clear_all();
  tl_destroy("choose_stand");
  game_frames(2);
  // Closing without a run kept tier 1's team for its next opening.
  ensemble_mode_spawn_selector(1);
  game_frames(2);
  EXPECT_EQ(team(), "[\"" + string(a) + "\"]");
  EXPECT_EQ(slot(0)["properties"]["variables"]["dude_type_id"], a);
  DARK_UI_MODE = true;
  popup_tooltips_clear_all();
  ensemble_mode_spawn_selector(1);
  game_frames(30);
  EXPECT_EQ(tl_get_frame("ensemble_mode_popup")["renderers"].at(0)["main_color"], Value(4276545));
  ASSERT_TRUE(t::started_screen_save("skirmada_ensemble_mode", "ensemble_dark.png"));
}

}  // namespace
