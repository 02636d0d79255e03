// A seeded battle of two knights from the real start-up, drawn offscreen, with the Belted
// Greaves and the Scroll of Mockery owned: the greaves' sidebar icon counts the two knights, the
// knights have taunted, and the paused frame is saved as a PNG file.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/struct.h"
#include "engine/graphics/display.h"
#include "engine/graphics/surface.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/io/file.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/o_enemy.h"
#include "src/combat/buffs.h"
#include "src/combat/combat_ui.h"
#include "src/combat/o_combatant.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/zuvov/dude.h"
#include "tests/battle/offscreen_battle_picture.h"
#include "tests/battle/round_one_battle.h"

using namespace engine;
using namespace skirmada;
namespace fs = std::filesystem;

namespace {

class KnightBattlePicture : public skirmada::testing::OffscreenBattlePicture {};

TEST_F(KnightBattlePicture, TwoKnightsTauntAndTheGreavesCountThem) {
  skirmada::testing::round_one_launch(46, [this] { drawing(true, 1920, 1080); });
  drawing(false);
  dude_generate("knight");
  dude_generate("knight");
  relic_acquire("belted_greaves");
  relic_acquire("scroll_of_mockery");
  GAMEPLAY_FRAME_COUNTERS = struct_create();
  drawing(true, 1920, 1080);
  room_goto(room_battle());
  ASSERT_TRUE(game_run_until([] { return GAMEPLAY_STATE == Value(1); }, 60 * 20));
  // Within a period and a half every knight has taunted: the scroll's mark on a taunted enemy.
  ASSERT_TRUE(game_run_until(
      [] {
        bool exposed = false;
        with<o_combatant>(o_enemy_object(), [&](o_combatant& e) {
          exposed = exposed || entity_has_buff(e.combatant_id, "scroll_of_mockery");
        });
        return exposed;
      },
      60 * 3));
  EXPECT_EQ(GAMEPLAY_FRAME_COUNTERS["belted_greaves"], Value(2));
  input_inject_key_down(vk_space);
  game_frames(1);
  input_inject_key_up(vk_space);
  EXPECT_TRUE(game_run_until([] { return PAUSED == Value(true); }, 8));
  game_frames(1);
  const fs::path dir = fs::temp_directory_path() / "skirmada_knight_battle";
  fs::create_directories(dir);
  file_set_save_area(dir.string());
  EXPECT_TRUE(screen_save("knight_battle_paused.png"));
  file_set_save_area("");
  EXPECT_TRUE(fs::exists(dir / "knight_battle_paused.png"));
  drawing(false);
  relics_clear();
}

}  // namespace
