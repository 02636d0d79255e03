#pragma once
// The program's real start-up, headless, with the game's own sizing (a 3840 x 2160 GUI drawn on
// a 1280 x 720 offscreen window), and a new classic run put at a round of the test's choice
// before the ranch room is entered; clicks with player 0's mouse on a frame's centre; a listener
// on the gameplay bus.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/input/mouse.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/matchup.h"
#include "src/graphics/resolution.h"
#include "src/ranch/ranch_hub.h"
#include "src/run/new_run_start.h"
#include "src/run/run_load.h"
#include "src/run/save_files.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_persistent_controller.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "tests/graphics/exact_screen.h"
#include "tests/screens/act_transition_skip.h"
#include "tests/ui/started_screen.h"
#include "tests/ui/trellane_fixture.h"

namespace skirmada::testing {

class RanchScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(started_screen_open(platform_));
    exact_screen_end();
    resolution_set();
    engine::random_set_seed(5);
  }
  void TearDown() override { started_screen_close(); }

  // A new classic tier-1 run at the round, entered into the ranch room; with_frames false
  // stops right after the room's create event, before the screen has stepped.
  static void enter_ranch(double round, bool popup_showing = true) {
    new_run_start("classic", 1);
    WEEK = round;
    RANCH_POPUP_SHOWING = popup_showing;
    ASSERT_TRUE(engine::game_run_until([] { return engine::room() == room_ranch(); }, 5));
    ASSERT_TRUE(tl_exists("ranch_ui"));
    act_transition_dismiss();
  }
  static void go_to(const char* room_name) {
    const engine::Value target = engine::room_get_index(room_name);
    engine::room_goto(target);
    ASSERT_TRUE(engine::game_run_until([target] { return engine::room() == target; }, 5));
  }
  static const TrellaneBox& edge(const std::string& id) {
    return box(tl_frame(engine::Value(id))->edge);
  }
  // Player 0's mouse clicks the frame's centre.
  static void click(const std::string& id) {
    ASSERT_TRUE(tl_exists(engine::Value(id))) << id;
    click_at(num(edge(id).xcenter), num(edge(id).ycenter));
  }
  // Player 0's mouse clicks the GUI point, then settle frames run.
  static void click_at(double gui_x, double gui_y, int settle = 15) {
    engine::input_inject_mouse_move_gui(0, gui_x, gui_y);
    engine::game_frames(2);
    engine::input_inject_mouse_button_down(0, engine::mb_left);
    engine::game_frame();
    engine::input_inject_mouse_button_up(0, engine::mb_left);
    engine::game_frames(settle);
  }
  // The back input, as a press of Escape.
  static void press_back() {
    engine::input_inject_key_down(engine::vk_escape);
    engine::game_frame();
    engine::input_inject_key_up(engine::vk_escape);
    engine::game_frames(5);
  }
  // The id of the cell at the index of the frame's cells (negative from the end), or "".
  static std::string cell_id(const engine::Value& parent, int64_t index) {
    const engine::Value cells = tl_get_cells(parent);
    const int64_t n = static_cast<int64_t>(engine::array_length(cells));
    if (index < 0) index += n;
    if (index < 0 || index >= n) return "";
    return engine::string(cells.at(index)["id"]);
  }
  // The frames of the matchup list: the cards and, on a boss round first, the arena modifier
  // panel, in order; the FIGHT! button of the card at the index of those cells.
  static std::string matchup_cell(int64_t index) {
    return cell_id(engine::Value(cell_id("matchup_selection_frame", 0)), index);
  }
  static std::string fight_button(int64_t index) {
    return cell_id(engine::Value(cell_id(engine::Value(matchup_cell(index)), 0)), 1);
  }
  // The "DISMISS" button of a visitor popup built with the shared dismiss row; the merchant's
  // dismiss row ends the popup's left section.
  static std::string dismiss_button_of(const char* popup) {
    const std::string row = std::string(popup) == "ranch_shop_ui"
                                ? cell_id("ranch_shop_left_panel", -1)
                                : cell_id(popup, -1);
    return cell_id(engine::Value(row), 0);
  }
  // A listener on the gameplay bus that records every payload of the event, until the bus is
  // rebuilt.
  static void listen(const char* event, const engine::Value& log) {
    const engine::Value hooks = engine::struct_get(GAMEPLAY_CALLBACKS, event);
    const engine::Value list = hooks.is_array() ? hooks : engine::array_create(0);
    engine::array_push(list, engine::function_value([log](const engine::Value&, engine::Args args) {
                         engine::array_push(log, args.size() > 0 ? args[0] : engine::Value());
                         return engine::Value();
                       }));
    engine::struct_set(GAMEPLAY_CALLBACKS, event, list);
  }
  // The GUI pixels of the frame outside the band of its inner frame (the rows above and below
  // it), a few pixels apart: what a figure drawn inside the inner frame must leave alone.
  static std::vector<uint32_t> pixels_around(const std::string& frame, const std::string& inner) {
    const TrellaneBox& c = edge(frame);
    const TrellaneBox& f = edge(inner);
    std::vector<uint32_t> out;
    for (double y = num(c.top) + 2; y < num(c.bottom) - 2; y += 3) {
      if (y >= num(f.top) && y <= num(f.bottom)) continue;
      for (double x = num(c.left) + 2; x < num(c.right) - 2; x += 3) out.push_back(gui_pixel(x, y));
    }
    return out;
  }
  // How many of two such pictures' pixels differ; all of them when their sizes differ.
  static size_t pixels_differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    if (a.size() != b.size()) return std::max(a.size(), b.size());
    size_t differ = 0;
    for (size_t k = 0; k < a.size(); ++k) differ += a[k] != b[k];
    return differ;
  }
  // The flag as the run save on disk holds it.
  static engine::Value saved_popup_flag() {
    const engine::Value data = skd_json_read(save_file_location());
    return data.is_struct_value() ? data["ranch_popup_showing"] : engine::Value();
  }
  engine::OffscreenPlatform platform_;
};

}  // namespace skirmada::testing
