// The new-run modal on the program's real start-up, headless, laid out on the GUI the game
// chooses for a small offscreen window: the gate on the best round, the tree with "classic"
// selected and described, the right panel refilled per selection with the roster rows, the
// selectors' rows (an empty roster's row too), the start button's flows, its locked toast, the
// summary that a click on an icon of the described roster opens, and a picture of the modal.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/input/input.h"
#include "engine/input/mouse.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/graphics/resolution.h"
#include "src/meta/best_runs.h"
#include "src/run/daily_challenge.h"
#include "src/run/game_modes.h"
#include "src/run/new_run_start.h"
#include "src/run/rematch_mode.h"
#include "src/screens/mainmenu.h"
#include "src/screens/new_run_ui.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/formats/trellane_format_button.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_selection.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/skd_confirmation.h"
#include "src/ui_kit/tooltips.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "tests/graphics/exact_screen.h"
#include "tests/screens/frame_search.h"
#include "tests/ui/started_screen.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

class NewRunModal : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(
        started_screen_open(platform_, 960, 540, &started_screen_without_splash));
    ASSERT_TRUE(game_run_until([] { return tl_exists("mainmenu_ui"); }, 5));
    // The game's own sizing: the modal is laid out for the GUI the game picks.
    exact_screen_end();
    resolution_set();
    WEEK = 1;
    BEST_RUN = 18;
    REMATCH_DUDE_TYPES = array_create(0);
  }
  void TearDown() override {
    BEST_RUN = 0;
    WEEK = 1;
    REMATCH_DUDE_TYPES = array_create(0);
    started_screen_close();
  }
  static Value cells_of(const char* id) {
    const Value out = array_create(0);
    const Value cells = tl_get_cells(id);
    for (size_t i = 0; i < array_length(cells); ++i) {
      Value c = cells.at(static_cast<int64_t>(i));
      array_push(out, c.is_struct_value() ? c : tl_get_frame(c));
    }
    return out;
  }
  static std::vector<std::string> right_panel_names() {
    std::vector<std::string> names;
    const Value cells = cells_of("new_run_ui_right");
    for (size_t i = 0; i < array_length(cells); ++i) {
      // The roster row has no name of its own (the framework makes one up).
      const std::string n = engine::string(cells.at(static_cast<int64_t>(i))["name"]);
      const bool named =
          n == "Header Container" || n == "Description Frame" || n == "Game Mode Choose Button";
      names.push_back(named ? n : std::string("(row)"));
    }
    return names;
  }
  static const TrellaneBox& edge(const Value& frame) {
    return *struct_cast<TrellaneBox>(struct_cast<Trellane>(frame)->edge);
  }
  // Player 0's mouse clicks the frame's centre.
  static void click(const Value& frame) {
    ASSERT_TRUE(frame.is_struct_value());
    input_inject_mouse_move_gui(0, real(edge(frame).xcenter), real(edge(frame).ycenter));
    game_frames(2);
    input_inject_mouse_button_down(0, mb_left);
    game_frame();
    input_inject_mouse_button_up(0, mb_left);
    game_frames(15);
  }
  OffscreenPlatform platform_;
};

TEST_F(NewRunModal, BelowTheGateARunStartsAtOnceAndFromItTheModalOpensOnTheStandardMode) {
  BEST_RUN = 17;
  const int starts = NEW_RUN_START_CALLS;
  new_run_modal_spawn();
  EXPECT_EQ(NEW_RUN_START_CALLS, starts + 1);
  EXPECT_FALSE(tl_exists("new_run_modal"));
  room_goto(room_get_index("rm_mainmenu"));
  game_frames(2);
  BEST_RUN = 18;
  WEEK = 1;
  new_run_modal_spawn();
  game_frames(2);
  ASSERT_TRUE(tl_exists("new_run_modal"));
  EXPECT_EQ(NEW_RUN_START_CALLS, starts + 1);
  EXPECT_TRUE(popup_tooltip_exists());
  EXPECT_EQ(tl_get_frame("new_run_modal")["priority"], Value(3));
  EXPECT_NEAR(real(edge(tl_get_frame("new_run_modal")).width), 2900, 0.5);
  // Three selectors without a rematch roster; "classic" selected and described.
  EXPECT_EQ(array_length(cells_of("new_run_ui_left")), 3u);
  EXPECT_FALSE(tl_exists("new_run_selector_rematch"));
  EXPECT_TRUE(static_cast<bool>(tl_get_frame("new_run_selector_classic")["selected"]));
  EXPECT_EQ(right_panel_names(), (std::vector<std::string>{"Header Container", "Description Frame",
                                                           "Game Mode Choose Button"}));
  const Value description = cells_of("new_run_ui_right").at(1);
  EXPECT_EQ(description["renderers"].at(1)["text"], Value(gamemode_get_description("classic")));
  game_frames(30);  // past the menu's fade in from black and the modal's zoom
  ASSERT_TRUE(started_screen_save("skirmada_new_run_modal", "new_run_modal.png"));
}

TEST_F(NewRunModal, EachSelectionRefillsTheRightPanelWithItsRoster) {
  REMATCH_DUDE_TYPES = array_of({"basic", "basic", "wizard"});
  new_run_modal_spawn();
  game_frames(2);
  ASSERT_TRUE(tl_exists("new_run_selector_rematch"));
  // The rematch and daily selectors show their rosters at 130 px, not clickable; the rematch
  // row in order, duplicates included.
  const Value rematch_row = cells_of("new_run_selector_rematch").at(1);
  const Value row_cells = rematch_row["cells"];
  ASSERT_EQ(array_length(row_cells), 3u);
  for (int i = 0; i < 3; ++i) {
    const Value cell = row_cells.at(i);
    EXPECT_EQ(cell["properties"]["dude_type_id"], REMATCH_DUDE_TYPES.at(i)) << i;
    EXPECT_EQ(cell["interactive"], Value(false));
  }
  struct Case {
    const char* mode;
    size_t roster;  // 0: no row
  };
  const Case cases[] = {
      {"rematch", 3},
      {"daily_challenge", static_cast<size_t>(array_length(daily_challenge_get_roster()))},
      {"custom", 0},
      {"classic", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    tl_select(Value(new_run_selector_tlid(c.mode)));
    game_frames(2);
    std::vector<std::string> expected{"Header Container"};
    if (c.roster > 0) expected.push_back("(row)");
    expected.insert(expected.end(), {"Description Frame", "Game Mode Choose Button"});
    EXPECT_EQ(right_panel_names(), expected);
    if (c.roster == 0) continue;
    const Value row = cells_of("new_run_ui_right").at(1);
    const Value icons = tl_get_cells(row["id"]);
    ASSERT_EQ(array_length(icons), c.roster);
    Value first = icons.at(0);
    if (!first.is_struct_value()) first = tl_get_frame(first);
    EXPECT_NEAR(real(edge(first).width), 200, 0.5);
    EXPECT_EQ(first["interactive"], Value(true));
  }
}

TEST_F(NewRunModal, ChooseStartsTheModeOnTierOneAndALockedEnsembleOnlyToasts) {
  new_run_modal_spawn();
  game_frames(2);
  const auto choose_id = [] { return cells_of("new_run_ui_right").at(2)["id"]; };
  // "classic" with no run in progress: a tier-1 run through the new-run prompt.
  const int starts = NEW_RUN_START_CALLS;
  ASSERT_TRUE(tl_button_execute(choose_id()));
  EXPECT_EQ(NEW_RUN_START_CALLS, starts + 1);
  EXPECT_EQ(GAME_MODE, Value("classic"));
  EXPECT_FALSE(tl_exists("new_run_modal"));  // the prompt cleared the popups
  // "custom" with a run in progress: the ensemble screen opens for tier 1; no run starts yet.
  room_goto(room_get_index("rm_mainmenu"));
  game_frames(2);
  new_run_modal_spawn();
  game_frames(2);
  WEEK = 6;
  tl_select("new_run_selector_custom");
  game_frames(2);
  ASSERT_TRUE(tl_button_execute(choose_id()));
  EXPECT_TRUE(tl_exists("ensemble_mode_popup"));
  EXPECT_FALSE(skd_confirmation_exists());
  EXPECT_EQ(NEW_RUN_START_CALLS, starts + 1);
  // The start button's callbacks: only a locked ensemble is unusable, and its failure shows the
  // locked toast.
  popup_tooltip_destroy_top();
  GameMode* custom = struct_cast<GameMode>(struct_get(GAME_MODES, "custom"));
  ASSERT_NE(custom, nullptr);
  const Value required = custom->discoveries_required;
  custom->discoveries_required = 100000;
  tl_select("new_run_selector_classic");
  tl_select("new_run_selector_custom");
  game_frames(2);
  EXPECT_EQ(tl_button_is_usable(choose_id()), Value(false));
  tl_select("new_run_selector_classic");
  game_frames(2);
  EXPECT_EQ(tl_button_is_usable(choose_id()), Value(true));
  const Value format = button_new_run_choose("custom")["format"];
  EXPECT_EQ(format["fail_sound"], Value("sfx_ui_click"));
  method_call(format["fail_action"], Args());
  game_frame();
  const Value toasts = tl_get_cells("infostream_container");
  ASSERT_EQ(array_length(toasts), 1u);
  Value toast = toasts.at(0);
  if (!toast.is_struct_value()) toast = tl_get_frame(toast);
  EXPECT_EQ(toast["properties"]["text"],
            Value("Unlock this mode by discovering more Collectibles!"));
  EXPECT_EQ(NEW_RUN_START_CALLS, starts + 1);
  custom->discoveries_required = required;
  EXPECT_EQ(button_new_run_choose()["format"]["variables"]["game_mode"], Value("classic"));
}

TEST_F(NewRunModal, ClickingAnIconOfTheDescribedRosterOpensThatTypesSummary) {
  REMATCH_DUDE_TYPES = array_of({"basic", "wizard"});
  new_run_modal_spawn();
  game_frames(40);  // past the modal's zoom
  const char* modes[] = {"rematch", "daily_challenge"};
  for (const char* mode : modes) {
    SCOPED_TRACE(mode);
    ASSERT_NO_FATAL_FAILURE(click(tl_get_frame(Value(new_run_selector_tlid(mode)))));
    const Value row = cells_of("new_run_ui_right").at(1);
    const Value icons = cells_of(engine::string(row["id"]).c_str());
    ASSERT_GE(array_length(icons), 2u);
    // The last icon, which is no regular dude in either roster.
    const Value icon = icons.at(static_cast<int64_t>(array_length(icons)) - 1);
    const Value type = icon["properties"]["dude_type_id"];
    ASSERT_NE(type, Value("basic"));
    ASSERT_NO_FATAL_FAILURE(click(icon));
    ASSERT_TRUE(tl_exists("dude_summary"));
    const Value name = frame_named_under("dude_summary", "Header");
    ASSERT_TRUE(name.is_struct_value());
    EXPECT_EQ(name["renderers"].at(1)["text"], Value(dude_type_get_name(type)));
    // The summary stands above the modal; closing it leaves the modal as it was.
    popup_tooltip_destroy_top();
    game_frames(2);
    EXPECT_FALSE(tl_exists("dude_summary"));
    EXPECT_TRUE(tl_exists("new_run_modal"));
    EXPECT_TRUE(static_cast<bool>(tl_get_frame(Value(new_run_selector_tlid(mode)))["selected"]));
  }
}

// A day whose roster draws no dude type (every type is hidden, so none is a candidate): the
// daily selector's row and the row of its description hold no icon, and each is its background
// with its 10-pixel padding, a strip 20 high across its parent.
TEST_F(NewRunModal, ARowOfAnEmptyRosterIsItsBackgroundWithItsPadding) {
  std::vector<Value> shown;
  for (const Value& id : array_items(DUDE_TYPE_IDS)) {
    const Value type = dude_type_get(id);
    if (!static_cast<bool>(type.get("hidden"))) {
      shown.push_back(type);
      type.set("hidden", true);
    }
  }
  ASSERT_EQ(array_length(daily_challenge_get_roster()), 0u);
  new_run_modal_spawn();
  game_frames(40);  // past the modal's zoom
  const Value selector = tl_get_frame(Value(new_run_selector_tlid("daily_challenge")));
  const Value in_selector = cells_of(new_run_selector_tlid("daily_challenge").c_str()).at(1);
  ASSERT_NO_FATAL_FAILURE(click(selector));
  const Value described = cells_of("new_run_ui_right").at(1);
  const Value panel = tl_get_frame("new_run_ui_right");
  struct Case {
    const char* where;
    Value row, parent;
  };
  for (const Case& c :
       {Case{"selector", in_selector, selector}, Case{"description", described, panel}}) {
    SCOPED_TRACE(c.where);
    EXPECT_EQ(array_length(tl_get_cells(c.row["id"])), 0u);
    EXPECT_NEAR(real(edge(c.row).height), 20, 0.5);
    EXPECT_NEAR(real(edge(c.row).width),
                real(struct_cast<TrellaneBox>(struct_cast<Trellane>(c.parent)->canvas)->width),
                0.5);
  }
  for (const Value& type : shown) type.set("hidden", false);
}

}  // namespace
