// From the program's real start-up, without the test asking for it: the drawn cursor stands on
// the main menu and follows the mouse, and every screen reached from there that shows a pointer
// brings one back when it is missing (the pointer is persistent, so a screen entered with one
// keeps it, one instance with one image).

#include <gtest/gtest.h>

#include "engine/core/array.h"
#include "engine/input/input.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/input/actions/cursor.h"
#include "src/input/onscreen/o_ql_cursor.h"
#include "tests/startup/fresh_launch.h"

namespace {

using namespace engine;
using namespace skirmada;

class CursorEveryScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    skirmada::testing::fresh_launch();
    ASSERT_TRUE(skirmada::testing::user_transition_entered());
    ASSERT_TRUE(game_run_until([] { return room() == room_get_index("rm_mainmenu"); }, 600));
    game_frames(10);
  }
  void TearDown() override { engine_reset(); }
  static double pointers() { return instance_number(o_ql_cursor_object()); }
  static double images() {
    auto* c = instance_get<o_ql_cursor>(instance_find(o_ql_cursor_object(), 0));
    return c ? array_length(c->cursor_sprites.at(0)) : -1;
  }
};

TEST_F(CursorEveryScreen, EachScreenMakesSureOfOnePointerThatTheMouseDrives) {
  ASSERT_EQ(pointers(), 1);
  EXPECT_EQ(images(), 1);
  input_inject_mouse_move_gui(0, 400, 300);
  game_frames(2);
  EXPECT_EQ(cursor_x(0), Value(400));
  EXPECT_EQ(cursor_y(0), Value(300));

  for (const char* name : {"rm_settings", "rm_best_runs", "rm_achievements", "rm_mainmenu"}) {
    SCOPED_TRACE(name);
    // Entered with the pointer: it stays the one pointer.
    room_goto(room_get_index(name));
    game_frames(5);
    ASSERT_EQ(room(), room_get_index(name));
    EXPECT_EQ(pointers(), 1);
    EXPECT_EQ(images(), 1);
    // Without it: the screen's own start makes it again, and the mouse reaches it.
    instance_destroy(instance_find(o_ql_cursor_object(), 0));
    game_frame();
    room_restart();
    game_frames(5);
    EXPECT_EQ(pointers(), 1);
    EXPECT_EQ(images(), 1);
    input_inject_mouse_move_gui(0, 500, 350);
    game_frames(2);
    EXPECT_EQ(cursor_x(0), Value(500));
    input_inject_mouse_move_gui(0, 400, 300);
    game_frames(2);
  }
}

}  // namespace
