#pragma once
// The started game at the main menu, sized as the game sizes its screen; reading and clicking
// the frames of a screen on it: a frame from its id or definition, its cells as frames, and a
// click of player 0's mouse on a frame's centre.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "engine/core/array.h"
#include "engine/core/value.h"
#include "engine/input/input.h"
#include "engine/input/mouse.h"
#include "engine/world/game.h"
#include "src/graphics/resolution.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/interface/tl_lookup.h"
#include "tests/graphics/exact_screen.h"
#include "tests/ui/started_screen.h"

namespace skirmada::testing {

// Call with ASSERT_NO_FATAL_FAILURE: the real start-up up to the main menu on a 1280 x 820
// window, the GUI then chosen for it as the game chooses.
inline void meta_screen_open(engine::OffscreenPlatform& platform) {
  ASSERT_NO_FATAL_FAILURE(started_screen_open(platform, 1280, 820, started_screen_without_splash));
  ASSERT_TRUE(engine::game_run_until([] { return tl_exists("mainmenu_ui"); }, 300));
  exact_screen_end();
  resolution_set(1280, 820);
  engine::game_frames(5);
}

inline engine::Value frame_of(const engine::Value& cell) {
  return cell.is_struct_value() ? cell : tl_get_frame(cell);
}

inline engine::Value cells_of(const engine::Value& frame_or_id) {
  const engine::Value out = engine::array_create(0);
  const engine::Value cells = frame_of(frame_or_id)["cells"];
  for (size_t i = 0; cells.is_array() && i < engine::array_length(cells); ++i) {
    engine::array_push(out, frame_of(cells.at(static_cast<int64_t>(i))));
  }
  return out;
}

inline void click(const engine::Value& id) {
  ASSERT_TRUE(tl_exists(id)) << engine::string(id);
  const TrellaneBox& e = *engine::struct_cast<TrellaneBox>(tl_frame(id)->edge);
  engine::input_inject_mouse_move_gui(0, engine::real(e.xcenter), engine::real(e.ycenter));
  engine::game_frames(2);
  engine::input_inject_mouse_button_down(0, engine::mb_left);
  engine::game_frame();
  engine::input_inject_mouse_button_up(0, engine::mb_left);
  engine::game_frames(10);
}

}  // namespace skirmada::testing
