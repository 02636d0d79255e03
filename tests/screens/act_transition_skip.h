#pragma once
// The act transition that opens every run and every new act covers the screen until its runners
// have left. Tests of the screens beneath take it away at once; tests that walk the game's roads
// skip it as a player does, with the back input once it has started, and wait for its fade.

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/world/game.h"
#include "src/core/patterns/state_manager.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"

namespace skirmada::testing {

// Removes a standing act transition and its fade at once.
inline void act_transition_dismiss() {
  for (const char* id : {"act_transition", "transition_fadeout"}) {
    if (tl_exists(id)) tl_destroy(id);
  }
}

// The transition's state, -1 when none stands.
inline double act_transition_state() {
  if (!tl_exists("act_transition")) return -1;
  const engine::Value controller = tl_get_frame_properties("act_transition")["controller"];
  const StateManager* states =
      controller.is_struct_value() ? engine::struct_cast<StateManager>(controller["states"])
                                   : nullptr;
  return states ? states->state.number() : -1;
}

// Presses Escape once the transition has begun and runs the game until it and its fade are gone.
inline void act_transition_skip_as_player() {
  if (!tl_exists("act_transition")) return;
  ASSERT_TRUE(engine::game_run_until([] { return act_transition_state() != 0; }, 300));
  engine::input_inject_key_down(engine::vk_escape);
  engine::game_frame();
  engine::input_inject_key_up(engine::vk_escape);
  ASSERT_TRUE(engine::game_run_until(
      [] { return !tl_exists("act_transition") && !tl_exists("transition_fadeout"); }, 600));
}

}  // namespace skirmada::testing
