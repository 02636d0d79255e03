// The input names and the action table as the real start-up leaves them: the languages' input
// names stay where the languages' start-up filed them, the interface actions have no gamepad
// button of their own (so none can be rebound on the pad) while a pad still works the menus, and
// the pause keeps its pad button.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/struct.h"
#include "engine/graphics/display.h"
#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/input/actions/input_getters.h"
#include "src/input/actions/input_handler.h"
#include "src/input/actions/input_rebind.h"
#include "src/input/actions/input_state.h"
#include "src/input/gamepad/gamepads.h"
#include "src/startup/o_init.h"
#include "src/text/loctext.h"
#include "src/text/loctext_info.h"
#include "tests/startup/fresh_launch.h"

using namespace engine;
using namespace skirmada;

namespace {

// 2025-03-01 12:00:00 UTC.
constexpr double kBindingsUnixTime = 1740830400;

class StartupBindings : public ::testing::Test {
 protected:
  void SetUp() override {
    date_set_clock([] { return kBindingsUnixTime; });
    skirmada::testing::fresh_launch();
    engine::detail::display_window_focus(true);
    ASSERT_TRUE(game_run_until([] { return room() == room_user_transition(); }, 10));
  }
  void TearDown() override {
    date_set_clock({});
    engine_reset();
    engine::detail::display_window_focus(true);
  }
  static double key_position(const char* key) { return array_get_index(LOCTEXT->keys, Value(key)); }
  static double state(const char* id) { return real(input_get_state(id)); }
};

TEST_F(StartupBindings, TheMouseButtonsNamesStayTheLanguagesInputNames) {
  // The languages' start-up files its eight input names in one run, under "keybinds".
  const char* const names[] = {"left_mouse", "right_mouse", "up", "dn", "lf", "rt", "sp", "kd_en"};
  const double first = key_position("left_mouse");
  ASSERT_GE(first, 0);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(key_position(names[i]), first + i) << names[i];
    const auto& info = static_cast<LocTextInfo&>(struct_get(LOCTEXT->info, names[i]).struct_ref());
    EXPECT_EQ(string(info.sort_key), "keybinds") << names[i];
    EXPECT_EQ(string(info.description).rfind("The name of an input", 0), 0u) << names[i];
  }
  EXPECT_EQ(loctext("left_mouse"), "Left Mouse");
  EXPECT_EQ(loctext("right_mouse"), "Right Mouse");
}

TEST_F(StartupBindings, OnlyThePauseHasAPadButtonYetThePadWorksTheMenus) {
  struct Row {
    const char* id;
    double gamepad;
  };
  const Row rows[] = {
      {"back", -1},         {"cursor_press", -1}, {"ui_right", -1},          {"ui_left", -1},
      {"ui_up", -1},        {"ui_down", -1},      {"gameplay_pause", 32771}, {"speed_slow", -1},
      {"speed_normal", -1}, {"speed_fast", -1},   {"c_dude_juice", -1},      {"c_healthpot", -1},
      {"c_spores", -1},     {"c_phone", -1},      {"c_lightning", -1},       {"c_meteor", -1}};
  ASSERT_EQ(array_length(INPUT_ORDER), 16);
  for (const Row& r : rows) {
    const Value h = input_get(r.id);
    EXPECT_EQ(h["gamepad"], Value(r.gamepad)) << r.id;
    EXPECT_EQ(h["gamepad_default"], Value(r.gamepad)) << r.id;
    EXPECT_EQ(input_is_gamepad_rebindable(r.id), r.gamepad != -1) << r.id;
  }
  // The interface actions are fixed on the pad: a rebind is refused and changes nothing.
  EXPECT_FALSE(input_rebind_gamepad("cursor_press", 32772));
  EXPECT_FALSE(input_rebind_gamepad("ui_up", 32772));
  EXPECT_EQ(input_get("cursor_press")["gamepad"], Value(-1));

  // A pad's confirm button presses, the other face button goes back, the d-pad moves; the
  // pause keeps its own button.
  const double pad = input_inject_gamepad_connect("Xbox Controller");
  game_frames(3);
  input_inject_gamepad_button(pad, gp_start, true);  // its first press makes it the player's
  game_frame();
  input_inject_gamepad_button(pad, gp_start, false);
  game_frames(3);
  const std::pair<double, const char*> presses[] = {
      {gp_face1, "cursor_press"},  {gp_face2, "back"},   {gp_padu, "ui_up"},
      {gp_padd, "ui_down"},        {gp_padl, "ui_left"}, {gp_padr, "ui_right"},
      {gp_face3, "gameplay_pause"}};
  for (const auto& [button, id] : presses) {
    input_inject_gamepad_button(pad, button, true);
    game_frame();
    EXPECT_EQ(state(id), InputState::pressed) << id;
    input_inject_gamepad_button(pad, button, false);
    game_frame();
    EXPECT_EQ(state(id), InputState::released) << id;
    game_frame();
  }
}

}  // namespace
