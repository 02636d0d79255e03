// A seeded battle from the real start-up drawn offscreen: blood splatters stay on the floor,
// blood bursts fly and damage numbers rise over the fighters; a series of frames is saved as PNG
// files.

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/graphics/display.h"
#include "engine/io/file.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/animal.h"
#include "src/battle/animal_type.h"
#include "src/battle/gameplay_globals.h"
#include "src/graphics/decals.h"
#include "src/graphics/eff_popuptext.h"
#include "src/settings/setting_values.h"
#include "src/settings/settings_interpret.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/stat_template.h"
#include "tests/battle/offscreen_battle_picture.h"
#include "tests/battle/round_one_battle.h"
#include "tests/graphics/tracked_particles.h"

using namespace engine;
using namespace skirmada;
namespace fs = std::filesystem;

namespace {

class BattleEffectsPicture : public skirmada::testing::OffscreenBattlePicture {};

TEST_F(BattleEffectsPicture, BloodBurstsAndDamageNumbersShowInABattle) {
  skirmada::testing::round_one_launch(5, [this] { drawing(true); });
  // Popup combat text is off by default; the player turns it on in the settings.
  EXPECT_EQ(POPUP_TEXT_ENABLED, Value(false));
  setting_set_value("popup_numbers", 1);
  settings_interpret();
  ASSERT_EQ(POPUP_TEXT_ENABLED, Value(1));
  zuvov_clear();
  for (const char* type : {"basic", "basic", "basic", "basic"}) dude_generate(type);
  animals_clear();
  for (int i = 0; i < 8; ++i) animal_generate("test_pup");
  room_goto(room_battle());
  game_frames(1);
  const fs::path dir = fs::temp_directory_path() / "skirmada_battle_effects";
  fs::create_directories(dir);
  file_set_save_area(dir.string());
  int frames = 0, saved = 0, most_popups = 0;
  double most_particles = 0;
  bool blood = false;
  while (frames < 60 * 40 && saved < 4 && GAMEPLAY_STATE != Value(3) &&
         GAMEPLAY_STATE != Value(5)) {
    game_frames(1);
    ++frames;
    const int popups = static_cast<int>(instance_number(eff_popuptext_object()));
    const double particles = skirmada::testing::tracked_particle_count();
    most_popups = std::max(most_popups, popups);
    most_particles = std::max(most_particles, particles);
    blood = blood || array_length(struct_get_names(DECAL_SURFACES)) > 0;
    // A frame with numbers in the air, and, once someone has burst, blood on the floor and in
    // the air; a second apart.
    const bool worth = popups >= 2 && (saved < 1 || (blood && particles > 0));
    if (worth && frames >= 60 * (saved + 1)) {
      const std::string name = "battle_effects_" + std::to_string(++saved) + ".png";
      EXPECT_TRUE(screen_save(name));
      std::cout << "saved " << (dir / name).string() << " at frame " << frames << ": " << popups
                << " popups, " << particles << " particles\n";
    }
  }
  file_set_save_area("");
  EXPECT_GE(most_popups, 2);
  EXPECT_GT(most_particles, 0);
  EXPECT_TRUE(blood);
  EXPECT_GE(saved, 2);
  drawing(false);
}

}  // namespace
