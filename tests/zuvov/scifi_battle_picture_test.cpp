// A seeded battle of the sci-fi dudes from the real start-up, drawn offscreen: paused by the
// pause key while Time Anomalies circle the Time dude's neighbours and the Quantum dude's echo
// fights, saved as PNG files (the whole field and a closer look at an anomaly's host).

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/ds.h"
#include "engine/core/struct.h"
#include "engine/graphics/display.h"
#include "engine/graphics/surface.h"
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
#include "src/combat/combatant.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/o_combatant.h"
#include "src/graphics/view_conversions.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/o_time_anomaly.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/stat_template.h"
#include "tests/battle/offscreen_battle_picture.h"
#include "tests/battle/round_one_battle.h"

using namespace engine;
using namespace skirmada;
namespace fs = std::filesystem;

namespace {

// Plays one seeded battle from the real launch, stops it with a simulated key press once two
// anomalies sit on live hosts, and saves two pictures. Drawing is turned off after the launch and
// comes back only when the pause holds, so the long waits run without it. The order matters:
// roster and enemies are replaced before the battle room is entered, and a frame must be drawn
// before anything is saved.
class ScifiBattlePicture : public skirmada::testing::OffscreenBattlePicture {
 protected:
  void drawing(bool on) { OffscreenBattlePicture::drawing(on, 1920, 1080); }
};

int anomalies_on_hosts() {
  int n = 0;
  with<o_time_anomaly>(o_time_anomaly_object(), [&](o_time_anomaly& a) {
    if (instance_exists(a.target_instance) && a.spawn_timer >= 0.4) ++n;
  });
  return n;
}

TEST_F(ScifiBattlePicture, APausedFrameShowsTheAnomaliesAroundTheirHosts) {
  skirmada::testing::round_one_launch(17, [this] { drawing(true); });
  drawing(false);
  zuvov_clear();
  for (const char* type : {"cyborg", "time", "mutant", "psionic", "quantum"}) dude_generate(type);
  const Value type = "sturdy_target_40";
  if (!animal_type_get(type).is_struct_value()) {
    // A stat template left under this id would make the constructor below fail its duplicate
    // assertion.
    struct_remove(STAT_TEMPLATES, "sturdy_target_40");
    struct_new<AnimalType>(type, Value("Target"), struct_create({{"hpmax", 40}, {"dps", 0.05}}));
  }
  animals_clear();
  for (int i = 0; i < 8; ++i) animal_generate(type);
  room_goto(room_battle());
  // The second argument bounds the wait, so a battle that never gets this far fails instead of
  // hanging.
  ASSERT_TRUE(game_run_until([] { return MATCH_TIMER_SLOMO > Value(1); }, 60 * 20));
  ASSERT_TRUE(game_run_until([] { return anomalies_on_hosts() >= 2; }, 60 * 10));
  // The key stays down for a frame so that the game can read the press before the release.
  input_inject_key_down(vk_space);
  game_frames(1);
  input_inject_key_up(vk_space);
  EXPECT_TRUE(game_run_until([] { return PAUSED == Value(true); }, 8));
  // Counted again because the battle may have moved on between the wait and the pause.
  EXPECT_GE(anomalies_on_hosts(), 2);
  EXPECT_GE(array_length(dude_type_get_dude_ids("echo")), 1);
  Value host_id = noone;
  // Each match overwrites the one before, so the last live host visited is pictured.
  with<o_time_anomaly>(o_time_anomaly_object(), [&](o_time_anomaly& a) {
    if (instance_exists(a.target_instance)) host_id = a.target_instance;
  });
  drawing(true);
  game_frames(1);
  const fs::path dir = fs::temp_directory_path() / "skirmada_scifi_battle";
  fs::create_directories(dir);
  file_set_save_area(dir.string());
  EXPECT_TRUE(screen_save("scifi_battle_paused.png"));
  const o_combatant* h = combatant_instance(host_id);
  ASSERT_NE(h, nullptr);
  // k turns GUI units into window pixels: a 1920 window over a 960 GUI gives 2, so GUI x 500
  // becomes 1000 and the crop runs from 800 to 1200.
  const double k = window_get_width() / display_get_gui_width();
  EXPECT_TRUE(screen_save_part("scifi_battle_anomaly_host.png", x_to_gui(h->x) * k - 200,
                               y_to_gui(h->y) * k - 300, 400, 380));
  file_set_save_area("");
  EXPECT_TRUE(fs::exists(dir / "scifi_battle_paused.png"));
  drawing(false);
}

}  // namespace
