#pragma once
// Tests of popups on the program's real start-up: the start-up on a 1920 x 1080 offscreen window
// without the studio splash, sized as a player's display sizes the game (a GUI at least 3840
// wide) and with popups that open at once, up to the main menu; and the helpers that read
// definitions and parsed frames and press the mouse and the back input as a player does.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/graphics/render.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/input/mouse.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/graphics/resolution.h"
#include "src/input/onscreen/skd_cursor.h"
#include "src/settings/settings_interpret.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/tooltips.h"
#include "tests/ui/started_screen.h"

namespace skirmada::testing {

// The cells of a definition, undefined ones included.
inline std::vector<engine::Value> definition_cells(const engine::Value& definition) {
  std::vector<engine::Value> out;
  const engine::Value cells = definition["cells"];
  for (size_t i = 0; cells.is_array() && i < engine::array_length(cells); ++i) {
    out.push_back(cells.at(static_cast<int64_t>(i)));
  }
  return out;
}

inline const TrellaneBox& edge_of(const engine::Value& frame) {
  return *engine::struct_cast<TrellaneBox>(engine::struct_cast<Trellane>(frame)->edge);
}

// The id of the top popup; undefined when none is open.
inline engine::Value top_popup() {
  const size_t n = engine::array_length(POPUP_TOOLTIP_STACK);
  return n == 0 ? engine::Value() : POPUP_TOOLTIP_STACK.at(static_cast<int64_t>(n - 1));
}

// A press of the left button on the frame's centre, then settle frames.
inline void click_frame(const engine::Value& frame, int settle = 6) {
  ASSERT_TRUE(frame.is_struct_value());
  const TrellaneBox& box = edge_of(frame);
  engine::input_inject_mouse_move_gui(0, engine::real(box.xcenter), engine::real(box.ycenter));
  engine::game_frames(2);
  engine::input_inject_mouse_button_down(0, engine::mb_left);
  engine::game_frame();
  engine::input_inject_mouse_button_up(0, engine::mb_left);
  engine::game_frames(settle);
}

inline void press_back() {
  engine::input_inject_key_down(engine::vk_escape);
  engine::game_frame();
  engine::input_inject_key_up(engine::vk_escape);
  engine::game_frames(5);
}

class PopupScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(
        started_screen_open(platform_, 1920, 1080, started_screen_without_splash));
    exact_screen_end();
    resolution_set(1920, 1180);
    POPUP_ANIMATIONS_ENABLED = false;
    ASSERT_TRUE(
        undrawn_until([] { return engine::room() == engine::room_get_index("rm_mainmenu"); }, 300));
  }
  void TearDown() override {
    DARK_UI_MODE = false;
    LARGE_UI_MODE = 0;
    POPUP_ANIMATIONS_ENABLED = true;
    popup_tooltips_clear_all();
    started_screen_close();
  }
  // Runs the game undrawn until the condition holds (at most frames), then draws again on a
  // screen of the same size; whether it held.
  bool undrawn_until(const std::function<bool()>& condition, int frames) {
    const int w = engine::render_backbuffer_width(), h = engine::render_backbuffer_height();
    engine::game_set_platform(nullptr);
    engine::render_close();
    const bool reached = engine::game_run_until(condition, frames);
    if (!platform_.open(w, h)) return false;
    engine::game_set_platform(&platform_);
    skd_cursor_spawn();
    return reached;
  }
  engine::OffscreenPlatform platform_;
};

}  // namespace skirmada::testing
