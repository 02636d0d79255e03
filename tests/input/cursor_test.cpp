/*
 * Checks how a player's cursor record takes a position and a state, and what the free cursor
 * functions then answer about it. A position comes in as GUI coordinates, is clamped to the GUI,
 * and is stored together with its room position through view 0's camera. A state goes in as a
 * number, which the held and pressed queries read back for one player or for all of them.
 */
#include "src/input/actions/cursor.h"

#include <gtest/gtest.h>

#include "engine/core/method.h"
#include "engine/graphics/display.h"
#include "src/graphics/resolution.h"
#include "src/graphics/view_conversions.h"
#include "src/input/actions/input_state.h"
#include "tests/input/input_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

class CursorTest : public InputTables {
 protected:
  void SetUp() override {
    InputTables::SetUp();
    engine::detail::display_reset();
    GUIWIDTH = 3840;
    GUIHEIGHT = 2160;
    // A view of 1920 x 1080 at (100, 50): the room is half the GUI's scale.
    view_camera[0] = camera_create_view(100, 50, 1920, 1080);
  }
  void TearDown() override {
    engine::detail::display_reset();
    InputTables::TearDown();
  }
  // Needs a player that has a cursor: cursor_get answers undefined for one outside the tables, as
  // for player 7 below.
  Cursor& cursor(double p = 0) { return static_cast<Cursor&>(cursor_get(p).struct_ref()); }
};

TEST_F(CursorTest, GuiToRoomGoesThroughTheView) {
  EXPECT_DOUBLE_EQ(gui_to_x(1920), 1060);
  EXPECT_DOUBLE_EQ(gui_to_y(1080), 590);
  EXPECT_DOUBLE_EQ(gui_to_x(0), 100);
}

TEST_F(CursorTest, PositionsAreClampedToTheGuiAndMappedOnce) {
  struct Case {
    double x, y, gx, gy;
  };
  // Both limits are inclusive, so 3840 stays 3840 while 5000 comes down to it, and fractions are
  // kept.
  const Case cases[] = {{-10, 5000, 0, 2160},
                        {3840, 0, 3840, 0},
                        {1920, 1080, 1920, 1080},
                        {5000, -1, 3840, 0},
                        {3839.5, 0.25, 3839.5, 0.25}};
  for (const Case& c : cases) {
    cursor().set_position(c.x, c.y);
    EXPECT_EQ(cursor().x, Value(c.gx)) << c.x;
    EXPECT_EQ(cursor().y, Value(c.gy)) << c.y;
    EXPECT_DOUBLE_EQ(real(cursor().x_world), 100 + c.gx / 2) << c.x;
    EXPECT_DOUBLE_EQ(real(cursor().y_world), 50 + c.gy / 2) << c.y;
  }
  // The room position is taken when the cursor moves, not when the view does.
  camera_set_view_pos(view_camera[0], 500, 500);
  // Still the last case under the old view: 100 + 3839.5 / 2 = 2019.75, not 500 + 1919.75.
  EXPECT_DOUBLE_EQ(real(cursor().x_world), 100 + 3839.5 / 2);
  // The method is shared through the type's statics, callable by name.
  const Value args[] = {10, 20};
  method_call_with(static_get(cursor_get(0))["set_position"], cursor_get(0), args);
  EXPECT_EQ(cursor_x(0), Value(10));
  EXPECT_EQ(cursor_y(0), Value(20));
  // The new move reads the moved view: 500 + 10 / 2 = 505.
  EXPECT_DOUBLE_EQ(real(cursor().x_world), 505);
}

TEST_F(CursorTest, AStateOtherThanNoneResetsTheIdleTimer) {
  INPUT_IDLE_TIMER = 5;
  cursor().set_state(InputState::none);
  EXPECT_EQ(INPUT_IDLE_TIMER, Value(5));
  cursor().set_state(InputState::released);
  EXPECT_EQ(INPUT_IDLE_TIMER, Value(0));
  EXPECT_EQ(cursor_state(0), Value(InputState::released));
  INPUT_IDLE_TIMER = 3;
  // An undefined player means player 0, as the state read back shows.
  cursor_set_state(undefined, InputState::pressed);
  EXPECT_EQ(INPUT_IDLE_TIMER, Value(0));
  EXPECT_EQ(cursor_state(0), Value(InputState::pressed));
}

TEST_F(CursorTest, HeldAndPressedAskOnePlayerOrAny) {
  // Three players, so that cursors 1 and 2 exist for the cases.
  input_tables_reset(3);
  struct Case {
    double s0, s1, s2;
    bool held_any, pressed_any, held0, pressed0;
  };
  // State 1 counts as both pressed and held, 2 as held only, 0 and 3 as neither. In the last row
  // player 0's 2 makes held true, and no 1 leaves pressed false.
  const Case cases[] = {
      {0, 0, 0, false, false, false, false}, {0, 2, 0, true, false, false, false},
      {0, 0, 1, true, true, false, false},   {3, 3, 0, false, false, false, false},
      {1, 0, 0, true, true, true, true},     {2, 3, 0, true, false, true, false},
  };
  for (const Case& c : cases) {
    cursor(0).set_state(c.s0);
    cursor(1).set_state(c.s1);
    cursor(2).set_state(c.s2);
    EXPECT_EQ(cursor_held(-1), c.held_any) << c.s0 << c.s1 << c.s2;
    EXPECT_EQ(cursor_pressed(-1), c.pressed_any) << c.s0 << c.s1 << c.s2;
    EXPECT_EQ(cursor_held(), c.held0) << c.s0;
    EXPECT_EQ(cursor_pressed(), c.pressed0) << c.s0;
    EXPECT_EQ(cursor_held(1), c.s1 == 1 || c.s1 == 2);
  }
  EXPECT_TRUE(cursor_get(7).is_undefined());
  EXPECT_FALSE(cursor_held(7));
}

}  // namespace
