// The input system as the start-up leaves it: the tables of the common start-up, the game's
// action table, the input object created right after it, and frames run headless with injected
// keys and pads.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/world/object.h"
#include "src/input/actions/input_state.h"
#include "src/input/actions/skd_inputs.h"
#include "tests/input/input_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

// Made after the input object: its begin step runs after the polling of the same frame.
class o_input_probe : public Instance {
 public:
  std::vector<double> back_states;
  void on_begin_step() override { back_states.push_back(real(input_get_state("back"))); }
};

class InputStartup : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_reset();
    registration_table_run();
    object_register<o_input_probe>("o_input_probe");
    ECHO_ENABLED = false;
    engine::detail::display_window_focus(true);
    input_tables_reset();  // the empty tables as the program loads them
    // The common start-up: the input tables with one player slot, the gamepads, the UI.
    init_inputs(1);
    init_gamepad();
    trellaneframes_unit_start();
    // The start-up object: the game's action table, then the input object.
    init_skd_inputs();
    input_id = instance_create_depth(0, 0, 0, o_input_object());
    rooms[0] = room_register("rm_input_startup_a", 640, 480);
    rooms[1] = room_register("rm_input_startup_b", 640, 480);
    game_start(rooms[0]);
    TRELLANEFRAMES->input_mode = 0;
  }
  void TearDown() override {
    engine_reset();
    engine::detail::display_window_focus(true);
    TRELLANEFRAMES = nullptr;
  }
  double state(const char* id) { return real(input_get_state(id)); }
  // The states of an action over frames in which the key goes down, stays, comes up.
  std::vector<double> press_sequence(double key, const char* id) {
    std::vector<double> out;
    game_frame();
    out.push_back(state(id));
    input_inject_key_down(key);
    game_frame();
    out.push_back(state(id));
    game_frame();
    out.push_back(state(id));
    input_inject_key_up(key);
    game_frame();
    out.push_back(state(id));
    game_frame();
    out.push_back(state(id));
    return out;
  }

  Value input_id;
  Value rooms[2];
};

const std::vector<double> kPressSequence = {InputState::none, InputState::pressed, InputState::held,
                                            InputState::released, InputState::none};

TEST_F(InputStartup, TheActionTableIsActiveAndThePollingPersistent) {
  EXPECT_EQ(str(INPUT_ORDER),
            "[ \"back\",\"cursor_press\",\"ui_right\",\"ui_left\",\"ui_up\",\"ui_down\","
            "\"gameplay_pause\",\"speed_slow\",\"speed_normal\",\"speed_fast\",\"c_dude_juice\","
            "\"c_healthpot\",\"c_spores\",\"c_phone\",\"c_lightning\",\"c_meteor\" ]");
  EXPECT_EQ(str(INPUTS_ACTIVE), str(INPUT_ORDER));
  EXPECT_EQ(instance_number(o_input_object()), 1);
  EXPECT_EQ(input_get_name("back"), "Back");
  room_goto(rooms[1]);
  game_frame();
  EXPECT_EQ(room(), rooms[1]);
  EXPECT_TRUE(instance_exists(input_id));
  EXPECT_EQ(press_sequence(vk_escape, "back"), kPressSequence);
}

TEST_F(InputStartup, EscapeBackspaceAndEnterDriveTheirActions) {
  EXPECT_EQ(press_sequence(vk_escape, "back"), kPressSequence);
  EXPECT_EQ(press_sequence(vk_backspace, "back"), kPressSequence);
  EXPECT_EQ(press_sequence(vk_enter, "cursor_press"), kPressSequence);
  EXPECT_EQ(state("back"), InputState::none);

  // A one-frame tap: pressed once, then a buffered press for 0.2 s (twelve frames).
  input_inject_key_down(vk_escape);
  input_inject_key_up(vk_escape);
  game_frame();
  EXPECT_TRUE(input_pressed("back"));
  int buffered_frames = 0;
  for (int i = 0; i < 20; ++i) {
    game_frame();
    EXPECT_FALSE(input_pressed("back"));
    if (input_pressed("back", true)) ++buffered_frames;
  }
  EXPECT_EQ(buffered_frames, 11);
}

TEST_F(InputStartup, LaterObjectsSeeTheSameFramesStates) {
  auto* probe = instance_get<o_input_probe>(
      instance_create_depth(0, 0, 0, object_get_index("o_input_probe")));
  input_inject_key_down(vk_escape);
  game_frame();
  input_inject_key_up(vk_escape);
  game_frame();
  EXPECT_EQ(probe->back_states, (std::vector<double>{InputState::pressed, InputState::released}));
}

TEST_F(InputStartup, AGamepadPausesWhileKeysAreIgnoredInGamepadMode) {
  const double slot = input_inject_gamepad_connect("Xbox Wireless Controller");
  ds_list_add(ACTIVE_GAMEPADS, slot);
  TRELLANEFRAMES->input_mode = 1;
  input_inject_key_down(vk_space);
  game_frame();
  EXPECT_EQ(state("gameplay_pause"), InputState::none);
  input_inject_gamepad_button(slot, gp_face3, true);
  game_frame();
  EXPECT_EQ(state("gameplay_pause"), InputState::pressed);
  game_frame();
  EXPECT_EQ(state("gameplay_pause"), InputState::held);
  input_inject_gamepad_button(slot, gp_face3, false);
  game_frame();
  EXPECT_EQ(state("gameplay_pause"), InputState::released);
  // Keys stay ignored: Escape does nothing in gamepad mode.
  input_inject_key_down(vk_escape);
  game_frame();
  EXPECT_EQ(state("back"), InputState::none);
}

TEST_F(InputStartup, LosingFocusOrAFocusedFrameClearsEveryAction) {
  for (double key : {vk_escape, vk_enter, vk_left, vk_space, 81.0, 54.0})
    input_inject_key_down(key);
  game_frame();
  EXPECT_TRUE(input_pressed("back") && input_pressed("cursor_press") && input_pressed("c_meteor"));
  for (int how = 0; how < 2; ++how) {
    if (how == 0) {
      engine::detail::display_window_focus(false);
    } else {
      TRELLANEFRAMES->focus_frame = "text_field";
    }
    game_frame();
    for (const Value& id : array_items(INPUTS_ACTIVE)) {
      EXPECT_FALSE(input_held(id) || input_pressed(id, true) || input_released(id))
          << string(id) << " " << how;
    }
    engine::detail::display_window_focus(true);
    TRELLANEFRAMES->focus_frame = undefined;
    game_frame();
    EXPECT_TRUE(input_held("back") && !input_pressed("back", true)) << how;
  }
}

}  // namespace
