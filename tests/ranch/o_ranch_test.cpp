// The ranch room's controller after the real start-up: the sidebar sizing rule, the figures'
// places, the camera framing over the free part of the screen, and a promoter fight flagged
// without its matchup.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/battle/arena.h"
#include "src/battle/matchup.h"
#include "src/combat/combatant_hp.h"
#include "src/core/instances/instance_create.h"
#include "src/graphics/o_colorfade.h"
#include "src/graphics/o_shadows.h"
#include "src/graphics/resolution.h"
#include "src/graphics/view.h"
#include "src/input/onscreen/o_ql_cursor.h"
#include "src/items/relics.h"
#include "src/ranch/gameplay_right_sidebar.h"
#include "src/ranch/o_ranch.h"
#include "src/ranch/promoter.h"
#include "src/run/item_acquisition_order.h"
#include "src/run/save_files.h"
#include "src/settings/skd_settings.h"
#include "src/startup/o_persistent_controller.h"
#include "src/startup/view_globals.h"
#include "src/ui/interface/tl_activation.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/o_ranch_dude.h"
#include "engine/core/json.h"
#include "src/battle/round_end_rewards.h"
#include "tests/core/log/debug_capture.h"
#include "tests/ranch/ranch_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

struct SizingCase {
  double gui_w, gui_h;
  bool adaptive;
  int items;
  double top_bar, per_column, icon;
};

TEST(GameplaySidebarSizes, FitTheGuiAndTheItemCountFromTheStartValuesEachCall) {
  const double w = GUIWIDTH, h = GUIHEIGHT;
  const Value adaptive = ADAPTIVE_ICONS, items = ITEM_ACQUISITION_ORDER;
  const SizingCase cases[] = {
      {1920, 1080, true, 40, 124, 7, 115},   // nothing shrinks up to 40 items
      {1920, 1080, true, 90, 124, 8, 99},    // icons at 0.8 before they fill the column
      {1920, 1080, false, 90, 124, 7, 115},  // the setting off: no shrinking
      {3840, 2160, false, 0, 124, 16, 112},  // the safe size
      {3840, 2300, false, 0, 124, 15, 129},  // tall only: larger icons, same top bar
      {4300, 2160, false, 0, 136, 14, 128},  // wide: larger icons and top bar
      {4224, 2160, false, 0, 124, 16, 112},  // exactly 1.1 x the safe width is not wide
      {1920, 200, false, 0, 124, 1, 1},      // too short for one icon: still one
      {1920, 1080, true, 1000, 124, 78, 1},  // icons shrunk past nothing: one pixel each
  };
  for (const SizingCase& c : cases) {
    GUIWIDTH = c.gui_w;
    GUIHEIGHT = c.gui_h;
    ADAPTIVE_ICONS = c.adaptive;
    ITEM_ACQUISITION_ORDER = array_create(0);
    for (int i = 0; i < c.items; ++i) array_push(ITEM_ACQUISITION_ORDER, struct_create());
    RANCH_TOP_BAR_HEIGHT = 1;
    GAMEPLAY_SIDEBAR_ICON_SIZE = 1;
    GAMEPLAY_SIDEBAR_ITEMS_PER_COLUMN = 1;
    gameplay_sidebar_refresh_sizes();
    const std::string at = std::to_string(c.gui_w) + "x" + std::to_string(c.gui_h) + " items " +
                           std::to_string(c.items);
    EXPECT_EQ(real(RANCH_TOP_BAR_HEIGHT), c.top_bar) << at;
    EXPECT_EQ(real(GAMEPLAY_SIDEBAR_ITEMS_PER_COLUMN), c.per_column) << at;
    EXPECT_EQ(real(GAMEPLAY_SIDEBAR_ICON_SIZE), c.icon) << at;
  }
  GUIWIDTH = w;
  GUIHEIGHT = h;
  ADAPTIVE_ICONS = adaptive;
  ITEM_ACQUISITION_ORDER = items;
}

class RanchRoom : public RanchScreen {
 protected:
  static void enter(double round, const std::function<void()>& state) {
    new_run_start("classic", 1);
    WEEK = round;
    RANCH_POPUP_SHOWING = false;
    state();
    ASSERT_TRUE(game_run_until([] { return room() == room_ranch(); }, 5));
  }
  static o_ranch* controller() { return instance_get<o_ranch>(instance_find(o_ranch_object(), 0)); }
};

TEST_F(RanchRoom, FiguresStandOnePerDudeTheUnconsciousBelowTheCentreAndAwayFromIt) {
  ASSERT_NO_FATAL_FAILURE(enter(4, [] {
    for (const std::string& id : struct_get_names_list(ZUVOV)) {
      struct_set(dude_get(Value(id)), "knockout_rounds", 2);
    }
  }));
  const double n = struct_names_count(ZUVOV);
  ASSERT_GT(n, 0);
  EXPECT_EQ(instance_number(o_ranch_dude_object()), n);
  int seen = 0;
  with(o_ranch_dude_object(), [&](Instance& i) {
    auto& f = static_cast<o_ranch_dude&>(i);
    const double dx = f.x - real(ARENA_CENTER_X);
    const double dy = (f.y - real(ARENA_CENTER_Y)) / real(ARENA_RATIO);
    EXPECT_GE(f.y, real(ARENA_CENTER_Y) - 1e-9);
    EXPECT_GE(std::hypot(dx, dy), real(RESOLUTION_SAFE_WIDTH) * 0.1 - 1e-6);
    EXPECT_TRUE(f.combatant_struct.is_struct_value());
    EXPECT_GT(real(f.radius), 1);
    ++seen;
  });
  EXPECT_EQ(seen, n);
}

TEST_F(RanchRoom, TheFirstHealthyFigureStandsAtTheCentreAndTheCameraFramesTheFreeArea) {
  ASSERT_NO_FATAL_FAILURE(enter(1, [] {}));
  const Value first = instance_find(o_ranch_dude_object(), 0);
  o_ranch_dude* f = instance_get<o_ranch_dude>(first);
  ASSERT_NE(f, nullptr);
  EXPECT_DOUBLE_EQ(f->x, real(ARENA_CENTER_X));
  EXPECT_DOUBLE_EQ(f->y, real(ARENA_CENTER_Y));
  game_frames(3);
  // The free area: below the cash tracker, above the matchup list, right of the left sidebar,
  // left of the open item sidebar.
  const double gl = num(edge("ranch_left_sidebar").right);
  const double gt = num(edge("cash_tracker").bottom);
  const double gb = num(edge("matchup_selection_frame").top);
  const double gr =
      tl_is_active("gameplay_right_sidebar") ? num(edge("gameplay_right_sidebar").left) : GUIWIDTH;
  const double z = real(VIEW_GUI_RATIO);
  EXPECT_GE(z, 1);
  // The figure's box is small: the zoom stays exactly 1 and its centre is the free centre.
  EXPECT_EQ(z, 1);
  const double left = f->x - real(f->radius), right = f->x + real(f->radius);
  const double top = f->y - real(f->height) - 250;
  const double bottom = f->y + real(f->radius) * real(ARENA_RATIO) + 20;
  EXPECT_NEAR(real(VIEW_LEFT) + z * (gl + gr) / 2, (left + right) / 2, 1e-6);
  EXPECT_NEAR(real(VIEW_TOP) + z * (gt + gb) / 2, (top + bottom) / 2, 1e-6);

  // Without figures the box keeps its start values, about 200000 wide: the view zooms far out.
  with(o_ranch_dude_object(), [](Instance& i) { instance_destroy(i.id.value()); });
  game_frames(2);
  EXPECT_GT(real(VIEW_GUI_RATIO), 50);
}

TEST_F(RanchRoom, TheFramingTakesEachFrameIntoAccountAndZoomsOutOnlyToFit) {
  struct Case {
    const char* what;
    double round;
    bool sidebar_off, spread;
  };
  const Case cases[] = {
      {"round 2: the open sidebar bounds the right", 2, false, false},
      {"round 2, the sidebar collapsed: the GUI's right edge", 2, true, false},
      {"round 3: the consumables row may bound the left", 3, false, false},
      {"figures far apart: zoomed out just to fit", 2, false, true},
  };
  for (const Case& c : cases) {
    ASSERT_NO_FATAL_FAILURE(go_to("rm_user_transition"));
    // A relic owned, so that the item sidebar stands (a run without items has none).
    ASSERT_NO_FATAL_FAILURE(enter(c.round, [] { relic_acquire("bonfire"); }));
    ASSERT_TRUE(tl_exists("gameplay_right_sidebar"));
    if (c.sidebar_off) tl_set_active("gameplay_right_sidebar", false);
    if (c.spread) {
      double dx = -2500;
      with(o_ranch_dude_object(), [&](Instance& i) {
        i.x = real(ARENA_CENTER_X) + dx;
        dx = -dx;
      });
      if (instance_number(o_ranch_dude_object()) < 2) {
        instance_create(real(ARENA_CENTER_X) + 2500, real(ARENA_CENTER_Y), o_ranch_dude_object());
      }
    }
    game_frames(3);
    double gl = num(edge("ranch_left_sidebar").right);
    if (c.round > 2 && tl_exists("consumables_ranch_row")) {
      gl = std::max(gl, num(edge("consumables_ranch_row").right));
    }
    const double gt = num(edge("cash_tracker").bottom);
    const double gb = num(edge("matchup_selection_frame").top);
    const bool open = tl_is_active("gameplay_right_sidebar");
    EXPECT_EQ(open, !c.sidebar_off) << c.what;
    const double gr = open ? num(edge("gameplay_right_sidebar").left) : GUIWIDTH;
    double left = 1e5, right = -1e5, top = 1e5, bottom = -1e5;
    with(o_ranch_dude_object(), [&](Instance& i) {
      auto& f = static_cast<o_ranch_dude&>(i);
      left = std::min(left, f.x - real(f.radius));
      right = std::max(right, f.x + real(f.radius));
      top = std::min(top, f.y - real(f.height) - 250);
      bottom = std::max(bottom, f.y + real(f.radius) * real(ARENA_RATIO) + 20);
    });
    const double z = std::max({1.0, (right - left) / (gr - gl), (bottom - top) / (gb - gt)});
    EXPECT_NEAR(real(VIEW_GUI_RATIO), z, 1e-9) << c.what;
    if (c.spread) {
      EXPECT_GT(z, 1) << c.what;
    }
    EXPECT_NEAR(real(VIEW_LEFT) + z * (gl + gr) / 2, (left + right) / 2, 1e-6) << c.what;
    EXPECT_NEAR(real(VIEW_TOP) + z * (gt + gb) / 2, (top + bottom) / 2, 1e-6) << c.what;
  }
}

TEST_F(RanchRoom, AtRoundTwoEveryFigureIsDrawnInsideTheFreeArea) {
  ASSERT_NO_FATAL_FAILURE(enter(2, [] {}));
  game_frames(40);  // past the fade-in
  ASSERT_TRUE(started_screen_save("skirmada_ranch_room", "ranch_room.png"));
  const double gl = num(edge("ranch_left_sidebar").right);
  const double gt = num(edge("cash_tracker").bottom);
  const double gb = num(edge("matchup_selection_frame").top);
  const double gr =
      tl_is_active("gameplay_right_sidebar") ? num(edge("gameplay_right_sidebar").left) : GUIWIDTH;
  const double z = real(VIEW_GUI_RATIO);
  int seen = 0;
  with(o_ranch_dude_object(), [&](Instance& i) {
    const double gx = (i.x - real(VIEW_LEFT)) / z, gy = (i.y - real(VIEW_TOP)) / z;
    EXPECT_GE(gx, gl);
    EXPECT_LE(gx, gr);
    EXPECT_GE(gy, gt);
    EXPECT_LE(gy, gb);
    ++seen;
  });
  EXPECT_GT(seen, 0);
}

TEST_F(RanchRoom, APendingPromoterFightBeginsInCreateWhichRunsOnToItsEndWithTheRunSaved) {
  new_run_start("classic", 1);
  WEEK = 3;
  RANCH_POPUP_SHOWING = false;
  Value fight = Value(struct_new<Matchup>(3));
  fight.set("enemies", struct_create({{"toddler", 2}}));
  PROMOTER_FIGHTING = true;
  PROMOTER_MATCHUP = fight;
  // Stop on the frame whose room start made the controller: everything its Create did is
  // there, the battle room not yet.
  ASSERT_TRUE(game_run_until([] { return instance_exists(o_ranch_object()); }, 5));
  EXPECT_EQ(room(), room_ranch());
  o_ranch* r = controller();
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(tl_exists("ranch_ui"));
  EXPECT_EQ(instance_number(o_ql_cursor_object()), 1);
  EXPECT_EQ(instance_number(o_ranch_dude_object()), struct_names_count(ZUVOV));
  EXPECT_EQ(instance_number(o_shadows_object()), 1);
  EXPECT_EQ(instance_number(o_colorfade_object()), 1);
  EXPECT_EQ(CURRENT_MATCHUP, fight);            // the fight began in Create
  EXPECT_EQ(real(r->dude_height_offset), 250);  // and Create ran on past it
  ASSERT_TRUE(game_run_until([] { return room() == room_battle(); }, 5));
  // The run was saved with the fight pending, so that a reload resumes it.
  EXPECT_TRUE(game_run_until(
      [] { return skd_json_read(save_file_location())["promoter_fighting"] == Value(true); }, 60));
}

TEST_F(RanchRoom, APromoterFightSavedWithoutItsMatchupStaysAtTheRanchWithTheDudesPutBack) {
  // Two dudes as the match left them: one knocked out before it (2 rounds to go) but standing
  // at full health now, one conscious before it but knocked out at 0 health in it.
  std::string out_before, out_in_match;
  ASSERT_NO_FATAL_FAILURE(enter(3, [&] {
    if (struct_names_count(ZUVOV) < 2) dude_generate("basic");
    const std::vector<std::string> ids = struct_get_names_list(ZUVOV);
    ASSERT_GE(ids.size(), 2u);
    out_before = ids[0];
    out_in_match = ids[1];
    const Value standing = dude_get(Value(out_before));
    standing.set("knockout_rounds", 0);
    combatant_hp_set_percent(standing, 1.0);
    const Value fallen = dude_get(Value(out_in_match));
    fallen.set("knockout_rounds", 1);
    combatant_hp_set_percent(fallen, 0);
    PROMOTER_FIGHTING = true;
    PROMOTER_MATCHUP = undefined;
    PROMOTER_PRIOR_DUDE_STATES = struct_create({{out_before, 2}, {out_in_match, 0}});
  }));
  game_frames(5);
  EXPECT_EQ(room(), room_ranch());
  EXPECT_FALSE(static_cast<bool>(PROMOTER_FIGHTING));
  EXPECT_EQ(struct_names_count(PROMOTER_PRIOR_DUDE_STATES), 0);
  const Value before = dude_get(Value(out_before)), in_match = dude_get(Value(out_in_match));
  EXPECT_EQ(real(before["knockout_rounds"]), 2);
  EXPECT_EQ(real(before["hp"]), 0);
  EXPECT_EQ(real(in_match["knockout_rounds"]), 0);
  EXPECT_EQ(real(in_match["hp_percent"]), 1);
  EXPECT_GT(real(in_match["hp"]), 0);
}

}  // namespace

// Entering the ranch writes the round's rewards to the console after the run is saved: a heading
// line, then the rewards as JSON text on a line of their own.
TEST_F(RanchRoom, EnteringWritesTheRoundEndRewardsToTheConsole) {
  DebugCapture capture;
  enter(4, [] {
    ROUND_END_REWARDS = struct_create({{"cash", 7}, {"relics", array_of({"lucky_coin"})}});
  });
  const std::vector<std::string> lines = echo_messages(capture.lines);
  const auto heading = std::find(lines.begin(), lines.end(), "Round end rewards at ranch:");
  ASSERT_NE(heading, lines.end()) << ::testing::PrintToString(lines);
  ASSERT_NE(heading + 1, lines.end());
  EXPECT_EQ(heading[1], string(json_stringify(ROUND_END_REWARDS)));
  EXPECT_EQ(json_parse(heading[1])["cash"], Value(7));
}
