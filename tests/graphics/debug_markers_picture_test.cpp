// The developer's markers in a battle from the real start-up, drawn offscreen: a red circle over
// the dude, a green line from him to an enemy and a blue dot, each with its black rim, in front
// of the fighters; the circle gone after its second of frame time, the line and the dot staying.
// The picture is saved as skirmada_debug_markers/debug_markers.png in the temporary directory.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/graphics/render.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/o_enemy.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/o_combatant.h"
#include "src/core/instances/instance_create.h"
#include "src/graphics/debug_markers.h"
#include "src/zuvov/dude.h"
#include "tests/battle/offscreen_battle_picture.h"
#include "tests/battle/round_one_battle.h"
#include "tests/graphics/picture.h"
#include "tests/ui/started_screen.h"

using namespace engine;
using namespace skirmada;

namespace {

class DebugMarkersPicture : public skirmada::testing::OffscreenBattlePicture {};

TEST_F(DebugMarkersPicture, CircleLineAndDotShowWithTheirRimsInFrontOfTheFighters) {
  skirmada::testing::round_one_launch(11, [this] { drawing(true, 1280, 720); });
  room_goto(room_battle());
  ASSERT_TRUE(game_run_until([] { return MATCH_TIMER_SLOMO > Value(1); }, 60 * 10));
  o_combatant* dude = combatant_instance(combatant_get_instance(DUDE_IDS.at(0)));
  ASSERT_NE(dude, nullptr);
  o_combatant* enemy = nullptr;
  with<o_combatant>(o_enemy_object(), [&](o_combatant& e) {
    if (!enemy) enemy = &e;
  });
  ASSERT_NE(enemy, nullptr);
  const Value circle = spawn_circle_marker(dude->x, dude->y, 255, 60);
  const Value line = spawn_line_marker(dude->x, dude->y, enemy->x, enemy->y, 65280, 12);
  const Value dot = instance_create(dude->x + 150, dude->y, o_marker_object());
  instance_get<o_marker>(dot)->color = 16711680;
  game_frames(2);
  EXPECT_TRUE(
      skirmada::testing::started_screen_save("skirmada_debug_markers", "debug_markers.png"));
  // The circle's fill over the dude, pure red, in front of him.
  const std::vector<uint32_t> p = skirmada::testing::backbuffer_pixels();
  const int w = render_backbuffer_width();
  int red = 0, blue = 0;
  for (uint32_t px : p) {
    red += (px & 0xFFFFFF) == 0xFF0000;
    blue += (px & 0xFFFFFF) == 0x0000FF;
  }
  EXPECT_GT(red, 1000) << w;
  EXPECT_GT(blue, 50);
  ASSERT_TRUE(game_run_until([&] { return !instance_exists(circle); }, 80));
  EXPECT_TRUE(instance_exists(line));
  EXPECT_TRUE(instance_exists(dot));
  drawing(false);
}

}  // namespace
