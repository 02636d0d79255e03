// Battles from the real start-up, drawn offscreen and saved as PNG files: a paladin, a warlock
// and three regular dudes, paused by the pause key once two dudes carry the Blessing's glow and
// the warlock holds pending Pact damage; and a warlock with the Dark Wand, paused while its beam
// strikes an enemy, drawn with the wand's own sprite.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <iostream>
#include <string>

#include "engine/core/date.h"
#include "engine/core/math.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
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
#include "src/combat/effects/eff_static_beam.h"
#include "src/combat/o_combatant.h"
#include "src/items/relics.h"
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

class FantasyBattlePicture : public skirmada::testing::OffscreenBattlePicture {
 protected:
  // A launch drawn offscreen, then undrawn: the roster's dudes and the relics against `brutes`
  // enemies of one and a half times the usual health that hit hard, one frame into the battle.
  void start(std::initializer_list<const char*> roster, int brutes,
             std::initializer_list<const char*> relics = {}) {
    skirmada::testing::round_one_launch(11, [this] { drawing(true); });
    drawing(false);
    zuvov_clear();
    for (const char* type : roster) dude_generate(type);
    if (!animal_type_get("picture_brute").is_struct_value()) {
      struct_remove(STAT_TEMPLATES, "picture_brute");
      struct_new<AnimalType>(Value("picture_brute"), Value("Brute"),
                             struct_create({{"hpmax", 1.5}, {"dps", 0.6}}));
    }
    animals_clear();
    for (int i = 0; i < brutes; ++i) animal_generate("picture_brute");
    for (const char* relic : relics) relic_acquire(relic);
  }
  // Pauses the battle with the pause key.
  static void pause() {
    input_inject_key_down(vk_space);
    game_frames(1);
    input_inject_key_up(vk_space);
    game_frames(6);
    EXPECT_EQ(PAUSED, Value(true));
  }
  // Saves the frame last drawn under the name in the temporary folder, and says where.
  static void save(const char* name, const std::string& note) {
    const fs::path dir = fs::temp_directory_path() / "skirmada_fantasy_battle";
    fs::create_directories(dir);
    file_set_save_area(dir.string());
    EXPECT_TRUE(screen_save(name));
    file_set_save_area("");
    EXPECT_TRUE(fs::exists(dir / name));
    std::cout << "saved " << (dir / name).string() << " " << note << "\n";
  }
};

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
  start({"paladin", "warlock", "basic", "basic", "basic"}, 6);
  room_goto(room_battle());
  game_frames(1);
  int frames = 0;
  while (frames < 60 * 60 && !(frames >= 300 && glows_on_dudes() == 2 && pending_pact() > 0.15)) {
    game_frames(1);
    ++frames;
  }
  ASSERT_EQ(glows_on_dudes(), 2);
  ASSERT_GT(pending_pact(), 0.15);
  pause();
  EXPECT_EQ(glows_on_dudes(), 2);
  const double pact = pending_pact();
  EXPECT_GT(pact, 0.1);
  drawing(true);
  game_frames(1);
  EXPECT_EQ(pending_pact(), pact);  // paused: nothing ticks
  save("fantasy_battle_paused.png", "after " + std::to_string(frames) + " frames, pact " +
                                        std::to_string(pact * 100) + "% of his health");
  drawing(false);
}

// The beam the warlock's Dark Wand strike drew, while it shows; null when none does. Every beam
// from a warlock on the way is checked to be the wand's own.
eff_static_beam* dark_wand_beam() {
  eff_static_beam* found = nullptr;
  with<eff_static_beam>(eff_static_beam_object(), [&](eff_static_beam& b) {
    const o_combatant* from = combatant_instance(b.instance_source);
    if (!from || from->type != Value("warlock")) return;
    EXPECT_EQ(b.sprite, asset_get_index("sp_dark_wand_beam"));
    EXPECT_NE(b.sprite, asset_get_index("sp_static_beam"));
    if (real_lt(b.timer, b.duration)) found = &b;
  });
  return found;
}

TEST_F(FantasyBattlePicture, TheDarkWandStrikesUnderABeamOfItsOwn) {
  start({"warlock", "basic", "basic"}, 4, {"r_dark_wand"});
  struct_set(relic_get_variables("r_dark_wand"), "chance", 1);  // every expulsion fires it
  room_goto(room_battle());
  game_frames(1);
  // A strike on an enemy some way from the warlock, but near enough that the picture holds the
  // whole beam across the ground between them.
  const auto short_beam = [] {
    const eff_static_beam* b = dark_wand_beam();
    if (!b) return false;
    const double d = point_distance(b->x_source, b->y_source, b->x_target, b->y_target);
    return d > 250 && d < 600;
  };
  int frames = 0;
  while (frames < 60 * 60 && !short_beam()) {
    game_frames(1);
    ++frames;
  }
  ASSERT_TRUE(short_beam()) << "no Dark Wand strike close by in a minute";
  eff_static_beam* beam = dark_wand_beam();
  ASSERT_TRUE(instance_exists(beam->instance_target));
  EXPECT_EQ(combatant_instance(beam->instance_target)->team, 1);
  // Held on screen while the game pauses, for the picture.
  beam->duration = 1e9;
  pause();
  drawing(true);
  game_frames(1);
  ASSERT_NE(dark_wand_beam(), nullptr);
  save("dark_wand_beam.png", "after " + std::to_string(frames) + " frames");
  drawing(false);
}

}  // namespace
