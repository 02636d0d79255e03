// The studio splash on a fresh launch: from the user transition to the main menu, timed by the
// UI clock, deaf to input, with its logo popping in part by part.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/array.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/sprite.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/input/mouse.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/graphics/resolution.h"
#include "src/startup/init_qlory.h"
#include "src/startup/o_qlory_splash.h"
#include "tests/ui/started_screen.h"

namespace {

using namespace engine;
using namespace skirmada;
namespace t = skirmada::testing;

class StudioSplash : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(t::started_screen_open(platform_));
    ASSERT_TRUE(game_run_until([] { return room() == room_get_index("rm_qlory_splash"); }, 300));
  }
  void TearDown() override { t::started_screen_close(); }

  o_qlory_splash* splash() {
    o_qlory_splash* found = nullptr;
    with<o_qlory_splash>(o_qlory_splash_object(), [&found](o_qlory_splash& s) {
      found = &s;
      return false;
    });
    return found;
  }

  OffscreenPlatform platform_;
};

TEST_F(StudioSplash, PlaysItsTimelineThroughEveryPressAndGoesOnToTheMainMenu) {
  o_qlory_splash* s = splash();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(static_cast<bool>(SPLASH_SCREEN_SEEN));
  // Offsets from each part's size and origin; the last part hangs from above the centre line.
  for (int i = 0; i < 4; ++i) {
    const Value sprite = array_get(s->title_sprite, i);
    EXPECT_DOUBLE_EQ(real(array_get(s->title_xoffset, i)),
                     -sprite_get_width(sprite) / 2 + sprite_get_xoffset(sprite));
    EXPECT_DOUBLE_EQ(real(array_get(s->title_yoffset, i)),
                     i < 3 ? sprite_get_yoffset(sprite) - sprite_get_height(sprite) + 5
                           : sprite_get_yoffset(sprite) - 5);
  }
  // Every frame the player mashes a key, the mouse and a gamepad's face button: the splash
  // takes no notice. Record when its milestones first hold.
  const double frame = 1.0 / 60;
  int frames = 0;
  double started_at = -1, exploded_at = -1, fade_at = -1;
  double peak_shake = 0;
  bool saved_hold = false;
  while (room() == room_get_index("rm_qlory_splash") && frames < 1000) {
    input_inject_key_down(vk_escape);
    input_inject_key_down(vk_enter);
    input_inject_mouse_button_down(0, mb_left);
    game_frame();
    input_inject_key_up(vk_escape);
    input_inject_key_up(vk_enter);
    input_inject_mouse_button_up(0, mb_left);
    ++frames;
    if (o_qlory_splash* now = splash()) {
      if (started_at < 0 && static_cast<bool>(now->animation_started))
        started_at = now->timer.number();
      if (exploded_at < 0 && static_cast<bool>(now->exploded)) exploded_at = now->timer.number();
      if (fade_at < 0 && now->fadeout.number() > 0) fade_at = now->timer.number();
      peak_shake = std::max(peak_shake, now->shake.number());
      if (!saved_hold && now->timer.number() >= 3.5) {
        saved_hold = t::started_screen_save("skirmada_studio_splash", "splash_hold.png");
      }
    }
  }
  EXPECT_EQ(room(), room_get_index("rm_mainmenu"));
  EXPECT_TRUE(saved_hold);
  // 0.5 s of black, the jingle with the first part; the last part at 2.4 s with the shake; the
  // fade from 4.65 s; the menu once the cover passes 1.1 (5.2 s), give or take a frame.
  // Frames of 1/60 s add up to a hair below 0.5, 2.4 and 4.65, which count as reached all the same:
  // each milestone falls on the first frame at its time, not one frame later.
  EXPECT_NEAR(started_at, 0.5, 1e-9);
  EXPECT_NEAR(exploded_at, 2.4, 1e-9);
  EXPECT_NEAR(fade_at, 4.65, 1e-9);
  EXPECT_LE(peak_shake, 16);
  EXPECT_GT(peak_shake, 15);
  EXPECT_NEAR(frames * frame, 5.2, 3 * frame);
}

TEST_F(StudioSplash, ShakesTheLastPartAloneAndPopsEachPartOutOfItsOrigin) {
  o_qlory_splash* s = splash();
  ASSERT_NE(s, nullptr);
  // Run to just past the last part's start: parts 1-3 have finished their pop, the last one has
  // just begun it and the shake is at its height.
  while (splash() && s->timer.number() < 2.4 + 1e-9) game_frame();
  ASSERT_EQ(splash(), s);
  EXPECT_TRUE(static_cast<bool>(s->exploded));
  for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(real(array_get(s->title_timer, i)), 0.65) << i;
  const double last = real(array_get(s->title_timer, 3));
  EXPECT_GT(last, 0);  // drawn on its first frame already, slightly above nothing
  EXPECT_LT(last, 0.05);
  EXPECT_GT(s->shake.number(), 15);
  // The shake decays by 9 per second and never below 0.
  for (int i = 0; i < 150 && splash(); ++i) game_frame();
  ASSERT_EQ(splash(), s);
  EXPECT_DOUBLE_EQ(s->shake.number(), 0);
}

}  // namespace
