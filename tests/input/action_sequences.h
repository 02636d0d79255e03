#pragma once
// Keys injected over headless frames and what the input actions make of them, for the tests
// that run the input object frame by frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/value.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/world/game.h"
#include "src/input/actions/input_handler.h"
#include "src/input/actions/input_state.h"

namespace skirmada::testing {

// What an action reads over the five frames of press_sequence.
inline const std::vector<double> kPressSequence = {InputState::none, InputState::pressed,
                                                   InputState::held, InputState::released,
                                                   InputState::none};

// The states of an action over five frames: before the key, as it goes down, while it stays
// down, as it comes up, and after.
inline std::vector<double> press_sequence(double key, const char* id) {
  const auto state = [id] { return engine::real(input_get_state(id)); };
  std::vector<double> out;
  engine::game_frame();
  out.push_back(state());
  engine::input_inject_key_down(key);
  engine::game_frame();
  out.push_back(state());
  engine::game_frame();
  out.push_back(state());
  engine::input_inject_key_up(key);
  engine::game_frame();
  out.push_back(state());
  engine::game_frame();
  out.push_back(state());
  return out;
}

// A tap within one frame: the action reads pressed in that frame and never after; answers in
// how many of the next 20 frames a buffered press is still read.
inline int tap_buffered_frames(double key, const char* id) {
  engine::input_inject_key_down(key);
  engine::input_inject_key_up(key);
  engine::game_frame();
  EXPECT_TRUE(input_pressed(id));
  int buffered = 0;
  for (int i = 0; i < 20; ++i) {
    engine::game_frame();
    EXPECT_FALSE(input_pressed(id));
    if (input_pressed(id, true)) ++buffered;
  }
  return buffered;
}

// Keys held down (Escape, Enter, Left, Space, Q, 6); then `lose` takes the focus away (the
// window's, or a frame's) for one frame and `restore` gives it back: every active action reads
// nothing while the focus is away, and a key still down reads held at once when it is back.
// The keys come up at the end.
template <class Lose, class Restore>
void expect_focus_loss_clears_every_action(Lose&& lose, Restore&& restore) {
  const double keys[] = {
      engine::vk_escape, engine::vk_enter, engine::vk_left, engine::vk_space, 81, 54};
  for (double key : keys) engine::input_inject_key_down(key);
  engine::game_frame();
  EXPECT_TRUE(input_pressed("back") && input_pressed("cursor_press") && input_pressed("c_meteor"));
  lose();
  engine::game_frame();
  for (const engine::Value& id : engine::array_items(INPUTS_ACTIVE)) {
    EXPECT_FALSE(input_held(id) || input_pressed(id, true) || input_released(id))
        << engine::string(id);
  }
  restore();
  engine::game_frame();
  EXPECT_TRUE(input_held("back") && !input_pressed("back", true));
  for (double key : keys) engine::input_inject_key_up(key);
  engine::game_frame();
}

}  // namespace skirmada::testing
