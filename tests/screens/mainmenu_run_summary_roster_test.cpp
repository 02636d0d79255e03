// The main menu's summary of the run in progress with many class types on the roster, on the
// program's real start-up with the game's own sizing: the menu reached from the ranch by its back
// arrow and by Escape, and at a fresh start with the run saved, stands with the summary in it;
// every type's cell lies in the roster row between the mode icons, apart from the others and
// large enough to read, and the whole menu stays on the screen. Pictures of the menu are saved as
// PNGs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/input/mouse.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/graphics/o_colorfade.h"
#include "src/graphics/resolution.h"
#include "src/run/new_run_start.h"
#include "src/startup/game_globals.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "tests/screens/act_transition_skip.h"
#include "tests/screens/frame_search.h"
#include "tests/ui/started_screen.h"

using namespace engine;
using namespace skirmada;
namespace t = skirmada::testing;

namespace {

Value as_id(const Value& frame_or_id) {
  return frame_or_id.is_struct_value() ? frame_or_id["id"] : frame_or_id;
}

const TrellaneBox& edge_of(const Value& frame_or_id) {
  const Value frame = tl_get_frame(as_id(frame_or_id));
  return *struct_cast<TrellaneBox>(struct_cast<Trellane>(frame)->edge);
}

// The cells under id that stand for a dude type, in cell order, depth first.
void type_cells_under(const Value& id, std::vector<Value>& out) {
  const Value frame = tl_get_frame(id);
  if (frame.is_struct_value() && frame["properties"].is_struct_value() &&
      !frame["properties"]["dude_type_id"].is_undefined()) {
    out.push_back(frame);
  }
  const Value cells = tl_get_cells(id);
  for (size_t i = 0; i < array_length(cells); ++i) {
    type_cells_under(as_id(cells.at(static_cast<int64_t>(i))), out);
  }
}

bool inside(const TrellaneBox& a, const TrellaneBox& b) {
  return a.left.number() >= b.left.number() - 0.5 && a.right.number() <= b.right.number() + 0.5 &&
         a.top.number() >= b.top.number() - 0.5 && a.bottom.number() <= b.bottom.number() + 0.5;
}

bool on_screen(const TrellaneBox& a) {
  return a.left.number() >= 0 && a.top.number() >= 0 && a.right.number() <= GUIWIDTH &&
         a.bottom.number() <= GUIHEIGHT;
}

bool overlap(const TrellaneBox& a, const TrellaneBox& b) {
  return a.left.number() < b.right.number() - 0.5 && b.left.number() < a.right.number() - 0.5 &&
         a.top.number() < b.bottom.number() - 0.5 && b.top.number() < a.bottom.number() - 0.5;
}

class RunSummaryRoster : public ::testing::TestWithParam<int> {
 protected:
  void TearDown() override {
    if (opened_) t::started_screen_close();
  }

  // The real start-up to the main menu, the game sizing its screen as for a player.
  void launch() {
    ASSERT_NO_FATAL_FAILURE(
        t::started_screen_open(platform_, 1280, 720, &t::started_screen_without_splash));
    opened_ = true;
    t::exact_screen_end();
    resolution_set(1280, 820);
    ASSERT_NO_FATAL_FAILURE(until_menu());
  }

  // A classic run in its fifth round, in the ranch, with one dude of each of the first class
  // types added.
  void enter_ranch_with_types() {
    new_run_start("classic", 1);
    ASSERT_TRUE(
        game_run_until([] { return room() == room_ranch() && tl_exists("ranch_ui"); }, 300));
    t::act_transition_dismiss();
    WEEK = 5;
    int generated = 0;
    for (size_t i = 0; i < array_length(DUDE_TYPE_IDS) && generated < GetParam(); ++i) {
      const Value id = DUDE_TYPE_IDS.at(static_cast<int64_t>(i));
      if (id == Value("basic") || dude_type_is_temporary(id)) continue;
      dude_generate(id);
      ++generated;
    }
    game_frames(5);
    // The summary follows the roster's order, which the ranch keeps.
    for (size_t i = 0; i < array_length(ROSTER_ORDER); ++i) {
      const Value id = ROSTER_ORDER.at(static_cast<int64_t>(i));
      if (id != Value("basic")) types_.push_back(string(id));
    }
    ASSERT_EQ(types_.size(), size_t(GetParam()));
  }

  static void click(const Value& frame) {
    ASSERT_TRUE(frame.is_struct_value());
    const TrellaneBox& b = edge_of(frame);
    input_inject_mouse_move_gui(0, b.xcenter.number(), b.ycenter.number());
    game_frames(2);
    input_inject_mouse_button_down(0, mb_left);
    game_frame();
    input_inject_mouse_button_up(0, mb_left);
  }
  static void press_escape() {
    input_inject_key_down(vk_escape);
    game_frame();
    input_inject_key_up(vk_escape);
  }
  static void until_menu() {
    ASSERT_TRUE(game_run_until([] { return tl_exists("mainmenu_ui"); }, 300));
    game_frames(3);
  }

  // The menu's summary holds a cell for each roster type, in roster order, each inside the
  // roster row and between its mode icons, apart from the others and at least 90 pixels square;
  // the menu's column lies on the screen.
  void summary_shows_the_roster(const std::string& picture) {
    SCOPED_TRACE(picture);
    const Value summary = t::frame_named_under("mainmenu_ui", "Mainmenu Run Summary");
    ASSERT_TRUE(summary.is_struct_value());
    const TrellaneBox& panel = edge_of(summary);
    const Value row = tl_get_cells(summary["id"]).at(1);
    const TrellaneBox& row_box = edge_of(row);
    EXPECT_TRUE(inside(row_box, panel));
    const Value row_cells = tl_get_cells(as_id(row));
    const TrellaneBox& first_icon = edge_of(row_cells.at(0));
    const TrellaneBox& last_icon =
        edge_of(row_cells.at(static_cast<int64_t>(array_length(row_cells)) - 1));
    std::vector<Value> cells;
    type_cells_under(summary["id"], cells);
    ASSERT_EQ(cells.size(), types_.size());
    for (size_t i = 0; i < cells.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(string(cells[i]["properties"]["dude_type_id"]), types_[i]);
      const TrellaneBox& b = edge_of(cells[i]);
      EXPECT_TRUE(inside(b, row_box));
      EXPECT_GE(b.left.number(), first_icon.right.number());
      EXPECT_LE(b.right.number(), last_icon.left.number());
      EXPECT_GE(b.width.number(), 90);
      EXPECT_NEAR(b.width.number(), b.height.number(), 0.5);
      for (size_t j = 0; j < i; ++j) EXPECT_FALSE(overlap(b, edge_of(cells[j]))) << j;
    }
    const TrellaneBox& column = edge_of(t::frame_named_under("mainmenu_ui", "Main Button Column"));
    EXPECT_TRUE(on_screen(column));
    EXPECT_TRUE(on_screen(edge_of(t::frame_named_under("mainmenu_ui", "Title"))));
    with(o_colorfade_object(), [] { instance_destroy(); });
    game_frames(2);
    EXPECT_TRUE(t::started_screen_save("skirmada_mainmenu_run_summary",
                                       picture + "_" + std::to_string(GetParam()) + ".png"));
  }

  OffscreenPlatform platform_;
  bool opened_ = false;
  std::vector<std::string> types_;  // the class types in roster order
};

TEST_P(RunSummaryRoster, TheMenuReachedFromTheRanchOrAFreshStartShowsEveryType) {
  ASSERT_NO_FATAL_FAILURE(launch());
  ASSERT_NO_FATAL_FAILURE(enter_ranch_with_types());
  // The ranch's back arrow.
  ASSERT_NO_FATAL_FAILURE(click(t::frame_named_under("ranch_ui", "Back Button")));
  ASSERT_NO_FATAL_FAILURE(until_menu());
  ASSERT_NO_FATAL_FAILURE(summary_shows_the_roster("back_arrow"));
  // CONTINUE RUN, and Escape in the ranch.
  ASSERT_NO_FATAL_FAILURE(click(tl_get_frame("button_play")));
  ASSERT_TRUE(game_run_until([] { return room() == room_ranch() && tl_exists("ranch_ui"); }, 300));
  t::act_transition_dismiss();
  game_frames(5);
  press_escape();
  ASSERT_NO_FATAL_FAILURE(until_menu());
  ASSERT_NO_FATAL_FAILURE(summary_shows_the_roster("escape"));
  // A fresh start finds the run saved; nothing of it is left in memory.
  t::started_screen_close();
  opened_ = false;
  WEEK = 1;
  ROSTER_ORDER = array_create(0);
  ASSERT_NO_FATAL_FAILURE(launch());
  ASSERT_EQ(WEEK, Value(5));
  ASSERT_NO_FATAL_FAILURE(summary_shows_the_roster("fresh_start"));
}

// Six is the fewest class types that the summary's single line of cells cannot hold; 42 is every
// class type of the game.
INSTANTIATE_TEST_SUITE_P(ClassTypes, RunSummaryRoster, ::testing::Values(6, 7, 12, 42),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Types" + std::to_string(info.param);
                         });

}  // namespace
