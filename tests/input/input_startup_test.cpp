// The input system as the start-up leaves it: the tables of the common start-up, the game's
// action table, the input object created right after it, and frames run headless with injected
// keys and pads.

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/io/environment.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/object.h"
#include "src/input/actions/input_state.h"
#include "src/input/actions/skd_inputs.h"
#include "src/platform/platform_checks.h"
#include "src/platform/steam_layer.h"
#include "tests/input/action_sequences.h"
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

  Value input_id;
  Value rooms[2];
};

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
  EXPECT_EQ(tap_buffered_frames(vk_escape, "back"), 11);
}

// The path of a key pressed in the window: SDL's event queue, the windowed platform's poll, the
// translation to key codes and the polling of the action table.
TEST_F(InputStartup, EveryDefaultKeyFromTheWindowsEventQueueDrivesItsAction) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  struct Case {
    const char* action;
    SDL_Scancode scancode;
    SDL_Keycode keycode;
  };
  const Case cases[] = {
      {"back", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE},
      {"back", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE},
      {"cursor_press", SDL_SCANCODE_RETURN, SDLK_RETURN},
      {"ui_right", SDL_SCANCODE_RIGHT, SDLK_RIGHT},
      {"ui_left", SDL_SCANCODE_LEFT, SDLK_LEFT},
      {"ui_up", SDL_SCANCODE_UP, SDLK_UP},
      {"ui_down", SDL_SCANCODE_DOWN, SDLK_DOWN},
      {"gameplay_pause", SDL_SCANCODE_SPACE, SDLK_SPACE},
      {"speed_slow", SDL_SCANCODE_Q, SDLK_q},
      {"speed_normal", SDL_SCANCODE_W, SDLK_w},
      {"speed_fast", SDL_SCANCODE_E, SDLK_e},
      {"c_dude_juice", SDL_SCANCODE_1, SDLK_1},
      {"c_healthpot", SDL_SCANCODE_2, SDLK_2},
      {"c_spores", SDL_SCANCODE_3, SDLK_3},
      {"c_phone", SDL_SCANCODE_4, SDLK_4},
      {"c_lightning", SDL_SCANCODE_5, SDLK_5},
      {"c_meteor", SDL_SCANCODE_6, SDLK_6},
  };
  SdlPlatform window;  // not opened: its event poll alone
  auto key = [&window](Uint32 type, const Case& c) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = c.scancode;
    e.key.keysym.sym = c.keycode;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    ASSERT_TRUE(window.poll_events());
    game_frame();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetScancodeName(c.scancode));
    key(SDL_KEYDOWN, c);
    EXPECT_EQ(state(c.action), InputState::pressed);
    key(SDL_KEYUP, c);
    EXPECT_EQ(state(c.action), InputState::released);
  }
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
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
  expect_focus_loss_clears_every_action([] { engine::detail::display_window_focus(false); },
                                        [] { engine::detail::display_window_focus(true); });
  expect_focus_loss_clears_every_action([] { TRELLANEFRAMES->focus_frame = "text_field"; },
                                        [] { TRELLANEFRAMES->focus_frame = undefined; });
}

// On a Steam Deck the window's focus is not asked, whichever system the Deck reports: a key
// still acts while the window says it has no focus.
TEST_F(InputStartup, OnASteamDeckTheWindowFocusIsNotAsked) {
  for (const double os : {os_windows, os_linux}) {
    SCOPED_TRACE(os);
    platform_set_os_type(os);
    steam_layer_stand_in(SteamStandIn{.steam_deck = true});
    ASSERT_TRUE(on_steam_deck());
    engine::detail::display_window_focus(false);
    input_inject_key_down(vk_escape);
    game_frame();
    EXPECT_EQ(state("back"), InputState::pressed);
    input_inject_key_up(vk_escape);
    game_frames(2);
    engine::detail::display_window_focus(true);
    steam_layer_stand_in(std::nullopt);
  }
  platform_set_os_type(Value());
}

}  // namespace
