// The screen as the real start-up leaves it on the virtual 1920 x 1080 display: the GUI at the
// safe size, a camera of that size in every room, and no further sizing once it is done.

#include <gtest/gtest.h>

#include "engine/core/date.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/display.h"
#include "engine/graphics/surface.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/graphics/resolution.h"
#include "src/graphics/view.h"
#include "src/startup/o_init.h"
#include "src/startup/view_globals.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/interface/tl_parse.h"
#include "tests/startup/fresh_launch.h"

using namespace engine;
using namespace skirmada;

namespace {

TEST(ScreenStartup, TheFirstSizingHappensInTheUserTransition) {
  date_set_clock([] { return 1740830400.0; });
  skirmada::testing::fresh_launch();
  ASSERT_TRUE(game_run_until([] { return room() == room_user_transition(); }, 10));
  ASSERT_TRUE(skirmada::testing::user_transition_loaded());
  EXPECT_EQ(GUIWIDTH, 3840);
  EXPECT_EQ(GUIHEIGHT, 2160);
  EXPECT_EQ(display_get_gui_width(), 3840);
  EXPECT_EQ(surface_get_width(application_surface), 3840);
  for (int r = 0; r < 200; ++r) {
    const Value room = Value::ref(RefType::Room, r);
    if (!room_exists(room)) continue;
    const double c = room_get_camera(room, 0);
    ASSERT_NE(c, -1) << room_get_name(room);
    EXPECT_EQ(camera_get_view_width(c), 3840);
    EXPECT_EQ(camera_get_view_height(c), 2160);
  }
  EXPECT_EQ(view_w(), 3840);
  // Nothing sizes the screen again while nothing changes.
  int changes = 0;
  tl_parse(struct_create({{"id", "resolution_probe"}}));
  tl_callback_register("resolution_probe", "resolution_change", "count",
                       function_value([&changes](const Value&, Args) {
                         ++changes;
                         return Value();
                       }));
  game_frames(60);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(VIEW_W, Value(3840));
  date_set_clock({});
  engine_reset();
}

}  // namespace
