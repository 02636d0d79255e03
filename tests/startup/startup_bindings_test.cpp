// The input names as the real start-up leaves them: the languages' input names stay where the
// languages' start-up filed them.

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

}  // namespace
