#pragma once
// Input tables made afresh for each test: empty registries, one or more player slots, an empty
// gamepad list and a UI registry whose input mode the test chooses; optionally a room with the
// input object in it, stepped one headless frame (1/60 s) at a time.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/error.h"
#include "engine/core/struct.h"
#include "engine/graphics/display.h"
#include "engine/input/input.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/core/log/echo.h"
#include "src/graphics/set_depth_to_top.h"
#include "src/input/actions/input_group.h"
#include "src/input/actions/input_handler.h"
#include "src/input/actions/o_input.h"
#include "src/input/actions/skd_inputs.h"
#include "src/input/gamepad/gamepads.h"
#include "src/platform/platform_checks.h"
#include "src/platform/steam_layer.h"
#include "src/startup/registration_table.h"
#include "src/ui/core/trellane_frames.h"
#include "tests/input/input_tables_clear.h"
#include "tests/startup/fresh_launch.h"

namespace engine {
inline void PrintTo(const Value& v, std::ostream* os) { *os << string(v); }
}  // namespace engine

namespace skirmada::testing {

// The input globals as the program has them when it loads.
inline void input_tables_reset(double players = 1) {
  input_tables_clear();
  init_inputs(players);
  init_gamepad();
  trellaneframes_unit_start();
}

inline std::string str(const engine::Value& v) { return engine::string(v); }

// The text of the engine error (an assertion's) that the call raises.
inline std::string failure_of(const std::function<void()>& f) {
  try {
    f();
  } catch (const engine::EngineThrow& e) {
    return engine::string(e.value());
  }
  return "<no failure>";
}

class InputTables : public ::testing::Test {
 protected:
  // The tables as the program starts: no action, no text (an action's name is its text key).
  void SetUp() override {
    ECHO_ENABLED = false;
    input_tables_reset();
    loctext_tables_fresh();
  }
  void TearDown() override {
    PLATFORM_TEST_MODE = 0;
    platform_set_os_type(engine::undefined);
    steam_layer_stand_in(std::nullopt);
    TRELLANEFRAMES = nullptr;
  }
  // A root group and actions in it with only an id, a name and the group.
  void group_with(const char* group, std::initializer_list<const char*> actions) {
    input_group_create(group, group);
    for (const char* a : actions) input_create(a, a, group);
  }
  void set_mode(double mode) { TRELLANEFRAMES->input_mode = mode; }
};

// The tables, a room and the input object, as the start-up leaves them (without the game's
// action table unless a test registers it).
class InputWorld : public InputTables {
 protected:
  void SetUp() override {
    engine::engine_reset();
    registration_table_run();
    InputTables::SetUp();
    engine::detail::display_window_focus(true);
    room = engine::room_register("rm_input_test", 640, 480);
    engine::game_start(room);
    ALWAYS_ON_TOP = engine::ds_list_create();  // as the common start-up makes it
    input_id = engine::instance_create_depth(0, 0, 0, o_input_object());
  }
  void TearDown() override {
    engine::engine_reset();
    engine::detail::display_window_focus(true);
    InputTables::TearDown();
  }
  o_input& object() { return *engine::instance_get<o_input>(input_id); }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) engine::game_frame();
  }
  // A gamepad connected and listed at the next position of ACTIVE_GAMEPADS (taking player 0's
  // place when the gamepad activation left a -1 there); its slot.
  double add_pad(const char* description = "Xbox Controller") {
    const double slot = engine::input_inject_gamepad_connect(description);
    if (engine::ds_list_size(ACTIVE_GAMEPADS) == 1 &&
        engine::ds_list_find_value(ACTIVE_GAMEPADS, 0) == engine::Value(-1)) {
      engine::ds_list_replace(ACTIVE_GAMEPADS, 0, slot);
    } else {
      engine::ds_list_add(ACTIVE_GAMEPADS, slot);
    }
    return slot;
  }

  engine::Value room;
  engine::Value input_id;
};

}  // namespace skirmada::testing
