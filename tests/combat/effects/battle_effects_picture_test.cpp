// A seeded battle of troopers from the real start-up, drawn offscreen: the beams between fighters
// (a static beam, a static discharge, a tractor beam onto a dashing dude, the troopers' own laser
// bolts), a lightning bolt on an enemy, an escort marker, the Divine Pulse and Orbital Strike
// rings, paused by the pause key and saved as a PNG file.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/math.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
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
#include "src/battle/o_enemy.h"
#include "src/combat/combat_ui.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/effects/eff_cleric_pulse.h"
#include "src/combat/effects/eff_lightning_bolt.h"
#include "src/combat/effects/eff_orbital_strike.h"
#include "src/combat/effects/eff_static_beam.h"
#include "src/combat/effects/eff_static_discharge.h"
#include "src/combat/effects/eff_tractor_beam.h"
#include "src/combat/effects/eff_trooper_laser.h"
#include "src/combat/effects/eff_vip_escort.h"
#include "src/combat/o_combatant.h"
#include "src/core/instances/instance_create.h"
#include "src/core/patterns/instance_pool.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/stat_template.h"
#include "tests/battle/offscreen_battle_picture.h"
#include "tests/battle/round_one_battle.h"

using namespace engine;
using namespace skirmada;
namespace fs = std::filesystem;

namespace {

// The beam as the alien's cast shows it: from its pool at the caster, started over from its
// create event, joining the caster to the beamed fighter.
void spawn_tractor_beam(const Value& caster, const Value& beamed) {
  const Instance* a = instance_get(caster);
  auto* beam = instance_get<eff_tractor_beam>(
      instance_create_pooled(a->x, a->y, eff_tractor_beam_object(), "tractor_beams"));
  beam->on_create();
  beam->caster = caster;
  beam->target_instance = beamed;
}

class BeamsBattlePicture : public skirmada::testing::OffscreenBattlePicture {
 protected:
  void drawing(bool on) { OffscreenBattlePicture::drawing(on, 1920, 1080); }
};

o_combatant* fighter_of(const char* type, int n) {
  return combatant_instance(combatant_get_instance(dude_type_get_dude_ids(type).at(n)));
}

o_combatant* enemy(int n) {
  o_combatant* found = nullptr;
  int i = 0;
  with<o_combatant>(o_enemy_object(), [&](o_combatant& e) {
    if (i++ == n) found = &e;
  });
  return found;
}

TEST_F(BeamsBattlePicture, APausedFrameShowsTheBeamsBoltsAndRings) {
  skirmada::testing::round_one_launch(21, [this] { drawing(true); });
  drawing(false);
  zuvov_clear();
  for (const char* type : {"trooper", "trooper", "basic", "basic"}) dude_generate(type);
  const Value type = "sturdy_target_400";
  if (!animal_type_get(type).is_struct_value()) {
    struct_remove(STAT_TEMPLATES, "sturdy_target_400");
    struct_new<AnimalType>(type, Value("Target"), struct_create({{"hpmax", 400}, {"dps", 0.05}}));
  }
  animals_clear();
  for (int i = 0; i < 6; ++i) animal_generate(type);
  room_goto(room_battle());
  ASSERT_TRUE(game_run_until([] { return MATCH_TIMER_SLOMO > Value(4); }, 60 * 20));
  o_combatant* a = fighter_of("basic", 0);
  o_combatant* b = fighter_of("basic", 1);
  o_combatant* t = fighter_of("trooper", 0);
  ASSERT_TRUE(a && b && t && enemy(0) && enemy(1) && enemy(2));
  // The effects through their own spawners, long enough to be seen on the paused frame.
  eff_spawn_static_beam(a->id.value(), enemy(0)->id.value(), asset_get_index("sp_static_beam"), 30);
  eff_spawn_static_discharge(b->id.value(), enemy(1)->id.value(), 30);
  // The trooper dashes at the farthest enemy, beamed there by the other dude.
  o_combatant* far = nullptr;
  with<o_combatant>(o_enemy_object(), [&](o_combatant& e) {
    if (!far || point_distance(t->x, t->y, e.x, e.y) > point_distance(t->x, t->y, far->x, far->y)) {
      far = &e;
    }
  });
  t->dash_target = far->id.value();
  spawn_tractor_beam(b->id.value(), t->id.value());
  const Value bolt = instance_create(eff_lightning_bolt_object());
  instance_get<eff_lightning_bolt>(bolt)->instance_target = enemy(2)->id.value();
  const Value marker = instance_create(a->x, a->y, eff_vip_escort_object());
  instance_get<eff_vip_escort>(marker)->instance_target = a->id.value();
  eff_cleric_pulse_create(b->x, b->y);
  instance_create(enemy(1)->x, enemy(1)->y, eff_orbital_strike_beam_object());
  instance_create(enemy(1)->x, enemy(1)->y, eff_orbital_strike_ground_object());
  // A few frames on, then the pause key: the frame stands still with everything on it.
  game_frames(3);
  input_inject_key_down(vk_space);
  game_frames(1);
  input_inject_key_up(vk_space);
  ASSERT_TRUE(game_run_until([] { return PAUSED == Value(true); }, 8));
  EXPECT_TRUE(t->dashing);
  const int lasers = instance_number(eff_trooper_laser_object());
  game_frames(5);
  // Paused, the slow-motion clock stands: the beams neither age nor fade.
  EXPECT_EQ(instance_number(eff_static_beam_object()), 1);
  EXPECT_EQ(instance_number(eff_static_discharge_object()), 1);
  ASSERT_EQ(instance_number(eff_tractor_beam_object()), 1);
  auto* tractor = instance_get<eff_tractor_beam>(instance_find(eff_tractor_beam_object(), 0));
  EXPECT_EQ(tractor->x_target, t->x);
  EXPECT_EQ(instance_number(eff_trooper_laser_object()), lasers);
  EXPECT_EQ(instance_number(eff_lightning_bolt_object()), 1);
  EXPECT_EQ(instance_number(eff_vip_escort_object()), 1);
  EXPECT_EQ(instance_number(eff_orbital_strike_beam_object()), 1);
  EXPECT_EQ(instance_number(eff_orbital_strike_ground_object()), 1);
  auto* beam = instance_get<eff_static_beam>(instance_find(eff_static_beam_object(), 0));
  EXPECT_NEAR(beam->z_source, a->z + a->height * 0.5, 1e-9);
  EXPECT_NEAR(beam->depth, (a->depth + enemy(0)->depth) / 2 - 1, 1e-9);
  drawing(true);
  game_frames(1);
  const fs::path dir = fs::temp_directory_path() / "skirmada_beams_battle";
  fs::create_directories(dir);
  file_set_save_area(dir.string());
  EXPECT_TRUE(screen_save("beams_battle_paused.png"));
  file_set_save_area("");
  EXPECT_TRUE(fs::exists(dir / "beams_battle_paused.png"));
  drawing(false);
}

}  // namespace
