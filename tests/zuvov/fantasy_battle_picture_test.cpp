// A battle of a paladin, a warlock and three regular dudes from the real start-up, drawn
// offscreen: paused by the pause key once two dudes carry the Blessing's glow and the warlock
// holds pending Pact damage, saved as a PNG file.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iostream>

#include "engine/core/date.h"
#include "engine/core/struct.h"
#include "engine/graphics/display.h"
#include "engine/graphics/render.h"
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
#include "src/combat/buffs.h"
#include "src/combat/combat_ui.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/damage_over_time.h"
#include "src/combat/effects/eff_bless.h"
#include "src/combat/o_combatant.h"
#include "src/startup/o_persistent_controller.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/stat_template.h"
#include "tests/battle/offscreen_battle_picture.h"
#include "tests/battle/round_one_battle.h"

using namespace engine;
using namespace skirmada;
namespace fs = std::filesystem;

namespace {

class FantasyBattlePicture : public skirmada::testing::OffscreenBattlePicture {};

// The glows standing on a live blessed fighter.
int glows_on_dudes() {
  int n = 0;
  with<eff_bless>(eff_bless_object(), [&](eff_bless& g) {
    const o_combatant* f = combatant_instance(g.instance_target);
    if (f && entity_has_buff(f->combatant_id, "bless")) ++n;
  });
  return n;
}

// The warlock's pending Pact damage as a share of his full health.
double pending_pact() {
  double pact = 0;
  with(o_roster_dude_object(), [&] {
    auto* f = dynamic_cast<o_combatant*>(self_instance());
    if (!f || f->type != Value("warlock")) return;
    if (auto* s = struct_cast<DamageOverTime>(f->get("pact"))) {
      pact = s->damage.number() / real(f->record()->stats["hpmax"]);
    }
  });
  return pact;
}

TEST_F(FantasyBattlePicture, APausedFrameShowsTwoGlowsAndThePendingPact) {
  skirmada::testing::round_one_launch(11, [this] { drawing(true); });
  drawing(false);
  zuvov_clear();
  for (const char* type : {"paladin", "warlock", "basic", "basic", "basic"}) dude_generate(type);
  if (!animal_type_get("picture_brute").is_struct_value()) {
    struct_remove(STAT_TEMPLATES, "picture_brute");
    struct_new<AnimalType>(Value("picture_brute"), Value("Brute"),
                           struct_create({{"hpmax", 1.5}, {"dps", 0.6}}));
  }
  animals_clear();
  for (int i = 0; i < 6; ++i) animal_generate("picture_brute");
  room_goto(room_battle());
  game_frames(1);
  int frames = 0;
  while (frames < 60 * 60 && !(frames >= 300 && glows_on_dudes() == 2 && pending_pact() > 0.15)) {
    game_frames(1);
    ++frames;
  }
  ASSERT_EQ(glows_on_dudes(), 2);
  ASSERT_GT(pending_pact(), 0.15);
  input_inject_key_down(vk_space);
  game_frames(1);
  input_inject_key_up(vk_space);
  game_frames(6);
  EXPECT_EQ(PAUSED, Value(true));
  EXPECT_EQ(glows_on_dudes(), 2);
  const double pact = pending_pact();
  EXPECT_GT(pact, 0.1);
  drawing(true);
  game_frames(1);
  EXPECT_EQ(pending_pact(), pact);  // paused: nothing ticks
  const fs::path dir = fs::temp_directory_path() / "skirmada_fantasy_battle";
  fs::create_directories(dir);
  file_set_save_area(dir.string());
  EXPECT_TRUE(screen_save("fantasy_battle_paused.png"));
  file_set_save_area("");
  EXPECT_TRUE(fs::exists(dir / "fantasy_battle_paused.png"));
  std::cout << "saved " << (dir / "fantasy_battle_paused.png").string() << " after " << frames
            << " frames, pact " << pact * 100 << "% of his health\n";
  drawing(false);
}

}  // namespace
