#pragma once
// A fresh UI registry with player 0's cursor and the game's input tables, a UI clock that the
// test advances as the driver would, and short ways to place frames and move the game cursor.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/input/input.h"
#include "engine/input/mouse.h"
#include "src/graphics/resolution.h"
#include "src/input/actions/cursor.h"
#include "src/input/actions/input_group.h"
#include "src/input/actions/input_handler.h"
#include "src/input/actions/input_state.h"
#include "src/input/gamepad/gamepads.h"
#include "src/startup/init_qlory.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/ql_scroller.h"
#include "src/ui/trellane_cursor.h"
#include "tests/input/input_tables_clear.h"
#include "tests/ui/trellane_fixture.h"

namespace skirmada::testing {

class TrellanePointerTest : public TrellaneTest {
 protected:
  void SetUp() override {
    TrellaneTest::SetUp();
    input_tables_clear();  // no action held over from an earlier test
    init_inputs();
    init_gamepad();
    RESOLUTION_SAFE_HEIGHT = 1000;
    reg().validate_cursors();
    reg().seconds_delta = kFrame;
  }

  static constexpr double kFrame = 1.0 / 60;

  // The UI clock steps as the driver steps it at the start of a frame.
  void tick(double dt = kFrame) {
    reg().seconds_delta = dt;
    reg().total_seconds = reg().total_seconds.number() + dt;
  }

  Cursor& game_cursor(double player = 0) { return *struct_cast<Cursor>(cursor_get(player)); }
  TrellaneCursor& ui_cursor(double player = 0, const Value& touch = Value()) {
    return *tl_cursor(player, touch);
  }
  // Moves player's game cursor and gives it a state, as the drawn cursor does each frame.
  void point(double x, double y, double state, double player = 0) {
    game_cursor(player).set_position(x, y);
    game_cursor(player).set_state(state);
  }
  // The driver's cursor stage: a clock step, then every cursor in player order.
  void cursors_frame(double dt = kFrame) {
    tick(dt);
    reg().validate_cursors();
    for (double i = 0; i < engine::array_length(reg().cursors); ++i) {
      struct_cast<TrellaneCursor>(reg().cursors.at(static_cast<int64_t>(i)))->update();
    }
  }
  // A new engine input frame with the queued device events applied.
  void devices_frame() { engine::input_frame_begin(); }

  // Holds (or lets go of) an input action for a player, registering the action first when the
  // input tables do not know it.
  static void hold_action(const char* action, double player, bool down = true) {
    if (input_get(action).is_undefined()) {
      input_group_create("test_actions", "test_actions");
      input_create(action, action, "test_actions");
    }
    input_set_state(action, player, down ? InputState::held : InputState::none);
  }

  // A definition of a frame whose edge box runs from (left, top) over w by h pixels.
  static Value at_box(const char* id, double left, double top, double w, double h,
                      Fields extra = {}) {
    Value d = def(
        {{"id", id}, {"size", pair(w, h)}, {"position", pair(left, top)}, {"origin", pair(0, 0)}});
    for (const auto& [k, v] : extra) d.set(k, v);
    return d;
  }
  // The same, interactive.
  static Value button_box(const char* id, double left, double top, double w, double h,
                          Fields extra = {}) {
    Value d = at_box(id, left, top, w, h, extra);
    d.set("interactive", true);
    return d;
  }

  // A frame far outside the GUI area that carries event listeners; each event heard appends its
  // name to the log.
  void listen(std::vector<std::string>& log, std::initializer_list<const char*> events) {
    if (!tl_exists("ears")) make(at_box("ears", -5000, -5000, 10, 10));
    for (const char* e : events) {
      tl_callback_register("ears", e, e, logger(log, e));
    }
  }
};

}  // namespace skirmada::testing
