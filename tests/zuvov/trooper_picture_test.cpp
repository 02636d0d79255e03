// A seeded battle of troopers from the real start-up, drawn offscreen: paused by the pause key
// on the frame of an Orbital Strike, with the strike's beam and ring at the impact point and
// three Floofballs circling a trooper, saved as a PNG file.

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/core/date.h"
#include "engine/core/ds.h"
#include "engine/core/struct.h"
#include "engine/graphics/display.h"
#include "engine/graphics/render.h"
#include "engine/graphics/surface.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/io/file.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/animal.h"
#include "src/battle/animal_type.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/combat_ui.h"
#include "src/combat/combatant.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/effects/eff_orbital_strike.h"
#include "src/combat/o_combatant.h"
#include "src/graphics/view_conversions.h"
#include "src/startup/o_persistent_controller.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/mutant_dude.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/o_mutant_ball.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/stat_template.h"
#include "tests/battle/offscreen_battle_picture.h"
#include "tests/battle/round_one_battle.h"

using namespace engine;
using namespace skirmada;
namespace fs = std::filesystem;

namespace {

class TrooperBattlePicture : public skirmada::testing::OffscreenBattlePicture {
 protected:
  void drawing(bool on) { OffscreenBattlePicture::drawing(on, 1920, 1080); }
};

o_combatant* fighter_of(const char* type, int n) {
  return combatant_instance(combatant_get_instance(dude_type_get_dude_ids(type).at(n)));
}

TEST_F(TrooperBattlePicture, APausedStrikeFrameShowsTheBeamTheRingAndThreeFloofballs) {
  skirmada::testing::round_one_launch(21, [this] { drawing(true); });
  drawing(false);
  zuvov_clear();
  for (const char* type : {"trooper", "trooper", "trooper", "basic"}) dude_generate(type);
  const Value type = "sturdy_target_40";
  if (!animal_type_get(type).is_struct_value()) {
    struct_remove(STAT_TEMPLATES, "sturdy_target_40");
    struct_new<AnimalType>(type, Value("Target"), struct_create({{"hpmax", 40}, {"dps", 0.05}}));
  }
  animals_clear();
  for (int i = 0; i < 8; ++i) animal_generate(type);
  room_goto(room_battle());
  // Into the combat state, past the first strikes.
  ASSERT_TRUE(game_run_until([] { return MATCH_TIMER_SLOMO > Value(8.5); }, 60 * 20));
  // The regular dude makes Floofballs the way the Mutant does, three on the first trooper.
  o_combatant* caster = fighter_of("basic", 0);
  o_combatant* host = fighter_of("trooper", 0);
  ASSERT_TRUE(caster && host);
  caster->set("mutant_ball_healing", 1);
  caster->set("mutant_ball_max", 3);
  caster->set("mutant_balls_burst", 0);
  // Only the host has room for balls while the other dudes are held at 0 hit points.
  std::vector<o_combatant*> others = {caster};
  for (int n = 1; n < 3; ++n) others.push_back(fighter_of("trooper", n));
  for (o_combatant* f : others) f->record()->hp = 0;
  for (int i = 0; i < 3; ++i) with(caster->id.value(), [] { mutant_create_ball(); });
  for (o_combatant* f : others) f->record()->hp = f->record()->stats["hpmax"];
  const Value balls = instance_get<o_dude>(host->id.value())->mutant_balls;
  ASSERT_EQ(ds_list_size(balls), 3);
  // The host is kept well, so that his balls wait, until the frame of the next strike.
  const Value host_id = host->id.value();
  auto keep_well = [&] {
    if (o_combatant* h = instance_exists(host_id) ? combatant_instance(host_id) : nullptr) {
      h->record()->hp = h->record()->stats["hpmax"];
      h->record()->hp_percent = 1;
    }
  };
  int frames = 0;
  while (frames < 60 * 5 && instance_number(eff_orbital_strike_beam_object()) == 0) {
    game_frames(1);
    keep_well();
    ++frames;
  }
  ASSERT_GT(instance_number(eff_orbital_strike_beam_object()), 0);
  input_inject_key_down(vk_space);
  game_frames(1);
  keep_well();
  input_inject_key_up(vk_space);
  EXPECT_TRUE(game_run_until([] { return PAUSED == Value(true); }, 8));
  EXPECT_GT(instance_number(eff_orbital_strike_beam_object()), 0);
  EXPECT_GT(instance_number(eff_orbital_strike_ground_object()), 0);
  ASSERT_EQ(ds_list_size(balls), 3);
  std::vector<double> offsets;
  for (double i = 0; i < 3; ++i) {
    offsets.push_back(
        instance_get<o_mutant_ball>(ds_list_find_value(balls, i))->directional_offset);
  }
  EXPECT_NEAR(offsets[1] - offsets[0], 120, 1e-6);
  EXPECT_NEAR(offsets[2] - offsets[0], 240, 1e-6);
  drawing(true);
  game_frames(1);
  const fs::path dir = fs::temp_directory_path() / "skirmada_trooper_battle";
  fs::create_directories(dir);
  file_set_save_area(dir.string());
  EXPECT_TRUE(screen_save("trooper_battle_paused.png"));
  // A closer look: the host with his three balls.
  const o_combatant* h = combatant_instance(host_id);
  ASSERT_NE(h, nullptr);
  const double k = window_get_width() / display_get_gui_width();
  EXPECT_TRUE(screen_save_part("trooper_battle_host.png", x_to_gui(h->x) * k - 160,
                               y_to_gui(h->y) * k - 240, 320, 300));
  file_set_save_area("");
  EXPECT_TRUE(fs::exists(dir / "trooper_battle_paused.png"));
  drawing(false);
}

}  // namespace
