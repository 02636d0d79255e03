// A seeded battle of agents and cave dudes from the real start-up, drawn offscreen: paused by the
// pause key on a frame with an Asset's marker over a protected dude and a Bunga rock in the air,
// saved as a PNG file.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/struct.h"
#include "engine/graphics/display.h"
#include "engine/graphics/render.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/io/file.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/animal.h"
#include "src/battle/animal_type.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/combat_ui.h"
#include "src/combat/effects/eff_vip_escort.h"
#include "src/combat/projectiles/o_bunga.h"
#include "src/items/relics.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/stat_template.h"
#include "tests/battle/offscreen_battle_picture.h"
#include "tests/battle/round_one_battle.h"

using namespace engine;
using namespace skirmada;
namespace fs = std::filesystem;

namespace {

// Launches a seeded round, replaces its dudes, enemies and relics with a fixed set, and runs the
// battle undrawn until an escort marker and a flying rock exist in the same frame. An injected key
// press then pauses it, and both are checked again because frames pass between the match and the
// pause. Drawing is switched on only for the one frame that is saved as a PNG under the temporary
// directory. The class itself only fixes the drawing size.
class AgentCaveBattlePicture : public skirmada::testing::OffscreenBattlePicture {
 protected:
  void drawing(bool on) { OffscreenBattlePicture::drawing(on, 1920, 1080); }
};

// A rock counts while it is unfinished and higher than 20; with several rocks one match is enough,
// and with none the result is false.
bool rock_in_the_air() {
  bool found = false;
  with<o_bunga>(o_bunga_object(), [&](o_bunga& b) { found = found || (!b.finished && b.z > 20); });
  return found;
}

TEST_F(AgentCaveBattlePicture, APausedFrameShowsAnAssetsMarkerAndABungaInTheAir) {
  skirmada::testing::round_one_launch(8, [this] { drawing(true); });
  drawing(false);
  zuvov_clear();
  for (const char* type : {"agent", "agent", "cave", "cave", "basic", "basic"}) {
    dude_generate(type);
  }
  const Value type = "sturdy_target_30";
  if (!animal_type_get(type).is_struct_value()) {
    // Reached only when the type is not registered yet, so a stat template already stored under
    // this name is dropped before the type is created.
    struct_remove(STAT_TEMPLATES, "sturdy_target_30");
    struct_new<AnimalType>(type, Value("Target"), struct_create({{"hpmax", 30}, {"dps", 0.3}}));
  }
  animals_clear();
  for (int i = 0; i < 8; ++i) animal_generate(type);
  for (const char* r : {"r_cuffed_briefcase", "r_earpiece", "r_skull_drum", "r_spare_rock"}) {
    relic_acquire(r);
  }
  room_goto(room_battle());
  // Gives up after 3600 frames; the assertion ends the test there, since the picture needs both
  // the marker and the rock.
  ASSERT_TRUE(game_run_until(
      [] {
        return GAMEPLAY_STATE == Value(1) && instance_number(eff_vip_escort_object()) > 0 &&
               rock_in_the_air();
      },
      60 * 60));
  input_inject_key_down(vk_space);
  // One frame has to run while the key is down, or the press and release would fall between two
  // frames.
  game_frames(1);
  input_inject_key_up(vk_space);
  EXPECT_TRUE(game_run_until([] { return PAUSED == Value(true); }, 8));
  EXPECT_GT(instance_number(eff_vip_escort_object()), 0);
  EXPECT_TRUE(rock_in_the_air());
  drawing(true);
  game_frames(1);
  const fs::path dir = fs::temp_directory_path() / "skirmada_agent_cave_battle";
  fs::create_directories(dir);
  file_set_save_area(dir.string());
  EXPECT_TRUE(screen_save("agent_cave_battle_paused.png"));
  file_set_save_area("");
  EXPECT_TRUE(fs::exists(dir / "agent_cave_battle_paused.png"));
  drawing(false);
}

}  // namespace
