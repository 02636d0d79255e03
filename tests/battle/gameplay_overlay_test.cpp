// The battle's drawing over the interface, in a battle begun from the real start-up and paused
// (the interface clock runs on): the kill-shot bars' spring, colours and darkening read off the
// drawn screen, and the developer hitboxes of a raised fighter.

#include "src/battle/gameplay_overlay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/matchup.h"
#include "src/battle/o_gameplay.h"
#include "src/battle/round_end_rewards.h"
#include "src/combat/combat_ui.h"
#include "src/combat/o_combatant.h"
#include "src/graphics/resolution.h"
#include "src/graphics/view_conversions.h"
#include "src/run/new_run_start.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_persistent_controller.h"
#include "src/zuvov/dude.h"
#include "tests/graphics/picture.h"
#include "tests/screens/act_transition_skip.h"
#include "tests/ui/started_screen.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

// A column of the screen that no interface cell covers at its top and bottom.
constexpr double kColumn = 150;

uint32_t rgb(double colour) {
  const uint32_t c = static_cast<uint32_t>(colour);
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

class GameplayOverlay : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(started_screen_open(platform_));
    random_set_seed(3);
    new_run_start("classic", 1);
    zuvov_clear();
    dude_generate("basic");
    ROUND_END_REWARDS = struct_create();
    matchup_begin(struct_create({{"enemies", struct_create({{"toddler", 1}})},
                                 {"arena_modifiers", array_create(0)},
                                 {"payout", 0}}));
    ASSERT_TRUE(game_run_until([] { return room() == room_battle(); }, 5));
    act_transition_dismiss();
    game_frames(2);
    pause_game();
    GAMEPLAY_STATE = Value::int64(1);
    // A kill shot unpauses the battle: it stands still at a speed of its own, so that the
    // pictures are of one moment of combat (the overlay runs on the UI clock).
    GAME_SPEED_OVERRIDE = 0;
  }
  void TearDown() override {
    GAME_SPEED_OVERRIDE = undefined;
    KILL_SHOT = false;
    DEBUG_HITBOXES_SHOWN = false;
    DARK_UI_MODE = false;
    started_screen_close();
  }
  static o_gameplay& gameplay() {
    return *instance_get<o_gameplay>(instance_find(o_gameplay_object(), 0));
  }
  // The colour of the drawn screen at a GUI point (the GUI measures the window here).
  static uint32_t at(double gx, double gy) {
    const std::vector<uint32_t> p = backbuffer_pixels();
    const int w = render_backbuffer_width();
    return p[static_cast<size_t>(static_cast<int>(gy) * w + static_cast<int>(gx))] & 0xFFFFFF;
  }
  // The bottom of the top bar at column gx: the first row from the top not in the colour.
  static int bar_bottom(double gx, uint32_t colour) {
    const std::vector<uint32_t> p = backbuffer_pixels();
    const int w = render_backbuffer_width(), h = render_backbuffer_height();
    int y = 0;
    while (y < h && (p[static_cast<size_t>(y * w + static_cast<int>(gx))] & 0xFFFFFF) == colour) {
      ++y;
    }
    return y;
  }
  OffscreenPlatform platform_;
};

TEST(KillShotBars, SpringToAnEighthOfTheScreenInOneSecondOvershootingOnTheWay) {
  const double eighth = GUIHEIGHT / 8;
  EXPECT_EQ(kill_shot_bar_height(0), 0);
  EXPECT_DOUBLE_EQ(kill_shot_bar_height(1), eighth);
  EXPECT_DOUBLE_EQ(kill_shot_bar_height(3), eighth);
  double highest = 0;
  for (double t = 0.01; t < 1; t += 0.01) highest = std::max(highest, kill_shot_bar_height(t));
  EXPECT_GT(highest, eighth * 1.05);
}

TEST_F(GameplayOverlay, KillShotBarsInCombatSpringAgainAtTheNextKillShot) {
  const uint32_t red = rgb(KILL_SHOT_BARS_COLOR);
  const double column = kColumn;
  game_frames(2);
  EXPECT_NE(at(column, 2), red);
  KILL_SHOT = true;
  game_frames(90);  // past the second of the spring
  const double eighth = GUIHEIGHT / 8;
  EXPECT_EQ(at(column, 2), red);
  EXPECT_EQ(at(column, GUIHEIGHT - 3), red);
  EXPECT_NEAR(bar_bottom(column, red), eighth, 1.5);
  EXPECT_NE(at(column, eighth + 4), red);
  EXPECT_NE(at(column, GUIHEIGHT - eighth - 4), red);
  EXPECT_DOUBLE_EQ(gameplay().cinematic_bars_transition_timer.number(), 0);
  // The kill shot ends: the bars go at once and their spring starts over at the next one.
  KILL_SHOT = false;
  game_frames(1);
  EXPECT_NE(at(column, 2), red);
  EXPECT_EQ(gameplay().cinematic_bars_timer.number(), 0);
  KILL_SHOT = true;
  game_frames(3);
  EXPECT_LT(bar_bottom(column, red), eighth * 0.9);
  EXPECT_NEAR(gameplay().cinematic_bars_timer.number(), 3.0 / 60, 1e-6);
}

TEST_F(GameplayOverlay, TheLastBlowsBarsDarkenOverASecondInEitherScheme) {
  // The victory pause is held so that no end screen covers the bars.
  array_set(gameplay().state_maxtimes, 2, Value(-1));
  struct Case {
    bool dark;
    double start, after;
  };
  for (const Case& c : {Case{false, KILL_SHOT_BARS_COLOR, KILL_SHOT_BARS_AFTER_COLOR},
                        Case{true, KILL_SHOT_BARS_COLOR_DARK, KILL_SHOT_BARS_AFTER_COLOR_DARK}}) {
    DARK_UI_MODE = c.dark;
    gameplay().cinematic_bars_transition_timer = 0;
    GAMEPLAY_STATE = Value::int64(1);
    KILL_SHOT = true;
    game_frames(2);
    EXPECT_EQ(at(kColumn, 2), rgb(c.start)) << c.dark;
    // Combat is over: half a second in, halfway between; after a second, the after colour.
    GAMEPLAY_STATE = Value::int64(2);
    game_frames(30);
    const uint32_t half = at(kColumn, 2);
    for (int shift : {0, 8, 16}) {
      const double from = (rgb(c.start) >> shift) & 0xFF, to = (rgb(c.after) >> shift) & 0xFF;
      EXPECT_NEAR((half >> shift) & 0xFF, (from + to) / 2, 3) << c.dark << " " << shift;
    }
    if (c.dark) {
      ASSERT_TRUE(started_screen_save("skirmada_gameplay_overlay", "bars_darkening.png"));
    }
    game_frames(40);
    EXPECT_EQ(at(kColumn, 2), rgb(c.after)) << c.dark;
    EXPECT_EQ(at(kColumn, GUIHEIGHT - 3), rgb(c.after)) << c.dark;
    EXPECT_DOUBLE_EQ(gameplay().cinematic_bars_transition_timer.number(), 1);
    // In combat the bars take their plain colour; the darkening's clock does not go back.
    GAMEPLAY_STATE = Value::int64(1);
    game_frames(2);
    EXPECT_DOUBLE_EQ(gameplay().cinematic_bars_transition_timer.number(), 1);
    EXPECT_EQ(at(kColumn, 2), rgb(c.start)) << c.dark;
    KILL_SHOT = false;
    game_frames(1);
  }
}

TEST_F(GameplayOverlay, HitboxesFrameEachFighterRaisedByItsHeightAboveTheGround) {
  o_combatant* enemy = nullptr;
  with<o_combatant>(o_combatant_object(), [&](o_combatant& f) {
    if (f.type == Value("toddler")) enemy = &f;
  });
  ASSERT_NE(enemy, nullptr);
  enemy->z = 150;
  // The box in GUI units through the view of the frame last drawn (the camera eases).
  double left = 0, right = 0, top = 0, bottom = 0, mid_x = 0, mid_y = 0;
  const auto measure = [&] {
    left = x_to_gui(enemy->x - enemy->radius);
    right = x_to_gui(enemy->x + enemy->radius);
    top = y_to_gui(enemy->y - enemy->z - enemy->height);
    bottom = y_to_gui(enemy->y - enemy->z);
    mid_x = (left + right) / 2;
    mid_y = (top + bottom) / 2;
  };
  const uint32_t green = rgb(HITBOX_COLOR);
  game_frames(1);
  measure();
  ASSERT_GT(right - left, 20);
  ASSERT_GT(bottom - top, 20);
  EXPECT_NE(at(mid_x, bottom), green);
  DEBUG_HITBOXES_SHOWN = true;
  game_frames(1);
  measure();
  // Green along the four sides, a black rim just outside the green stroke, raised with z.
  EXPECT_EQ(at(mid_x, top), green);
  EXPECT_EQ(at(mid_x, bottom), green);
  EXPECT_EQ(at(left, mid_y), green);
  EXPECT_EQ(at(right, mid_y), green);
  EXPECT_EQ(at(mid_x, bottom + 3.5), 0u);
  EXPECT_NE(at(mid_x, y_to_gui(enemy->y)), green);
  ASSERT_TRUE(started_screen_save("skirmada_gameplay_overlay", "hitboxes.png"));
  KILL_SHOT = true;
  game_frames(70);
  ASSERT_TRUE(started_screen_save("skirmada_gameplay_overlay", "kill_shot_bars.png"));
}

}  // namespace
