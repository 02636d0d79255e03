/*
 * Flies, draws and explodes a lobbed shell whose ground position moves in a straight line while
 * its height z rises and falls under gravity. The shooter places it, sets height, damage and
 * caster, clears finished, and then calls fly_towards_target, which derives the speeds. Steps
 * advance the flight until the ground is reached; burst then deals the damage and sets finished,
 * and the end step parks the shell in its pool. Particle systems and the emitter are made in
 * on_create and kept between shots.
 */
#include "src/battle/bosses/vevizodaz_mortar.h"

#include <algorithm>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/particles.h"
#include "engine/world/game.h"
#include "engine/world/object.h"
#include "src/assets/sprites.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/battle/arena.h"
#include "src/battle/bosses/vevizodaz.h"
#include "src/combat/area_damage.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/effects/eff_shrinking_particles.h"
#include "src/combat/effects/eff_smoke.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/random/chance.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/arc_flight.h"
#include "src/graphics/camera.h"
#include "src/graphics/perspective.h"
#include "src/graphics/ql_particle_tracker.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kBlastRadius = 400;
constexpr double kFleckSpeed = 2500;  // px per second
constexpr double kLineSpeed = 4000;   // px per second

}  // namespace

Value o_vevizodaz_mortar_register() {
  using M = o_vevizodaz_mortar;
  return object_register<M>(
      "o_vevizodaz_mortar",
      {.vars = {ENGINE_VAR(M, z), ENGINE_VAR(M, z_speed), ENGINE_VAR(M, move_direction),
                ENGINE_VAR(M, move_speed), ENGINE_VAR(M, damage), ENGINE_VAR(M, caster_instance),
                ENGINE_VAR(M, emitter), ENGINE_VAR(M, rotation), ENGINE_VAR(M, spin_speed),
                ENGINE_VAR(M, smoke_trail), ENGINE_VAR(M, smoke_trail_ps),
                ENGINE_VAR(M, smoke_trail_pt), ENGINE_VAR(M, flecks_ps), ENGINE_VAR(M, flecks_pt),
                ENGINE_VAR(M, lines_ps), ENGINE_VAR(M, lines_ps2), ENGINE_VAR(M, lines_pt),
                ENGINE_VAR(M, finished), ENGINE_VAR(M, radius)}});
}

Value o_vevizodaz_mortar_object() { return object_of<o_vevizodaz_mortar>(); }

// A parked shell keeps its fields, so whatever must differ from shot to shot has to be written by
// the shooter and not here.
void o_vevizodaz_mortar::on_create() {
  sprite_index = assets_sprite_find("sp_vevizodaz_mortar_shell");
  z = 0;
  z_speed = 0;
  move_direction = 0;
  move_speed = 0;
  damage = 1;
  caster_instance = noone;
  depth = -y;
  emitter = combat_emitter_create();
  rotation = 0;
  spin_speed = random_range(-1000, 1000);
  smoke_trail = eff_smoke_create_ps(0, true, 20, 40, false);
  smoke_trail_ps = smoke_trail.at(0);
  smoke_trail_pt = smoke_trail.at(1);
  finished = false;

  flecks_ps = qlpt_create_system();
  flecks_pt = qlpt_create_type(flecks_ps);
  part_type_sprite(flecks_pt, assets_sprite_find("sp_vevizodaz_mortar_fleck"), false, false, true);
  part_type_orientation(flecks_pt, 0, 360, 0, 0, true);
  // Colours are packed with red in the lowest byte: yellow (65535), then red (255), then black
  // (0).
  qlpt_type_color(flecks_pt, array_of({65535, 255, 0}));
  qlpt_type_alpha(flecks_pt, array_of({1}));
  part_type_blend(flecks_pt, false);

  lines_ps = qlpt_create_system();
  lines_ps2 = qlpt_create_system();
  lines_pt = qlpt_create_type(lines_ps);
  part_type_sprite(lines_pt, assets_sprite_find("sp_vevizodaz_mortar_line"), true, true, false);
  part_type_orientation(lines_pt, 0, 0, 0, 0, true);
  qlpt_type_color(lines_pt, array_of({16777215}));
  qlpt_type_alpha(lines_pt, array_of({1}));
  part_type_blend(lines_pt, false);
  part_type_size(lines_pt, 1, 1, 0, 0);
  part_type_scale(lines_pt, 1, 1);
  qlpt_type_life(lines_pt, 0.12, 0.17);
}

void o_vevizodaz_mortar::fly_towards_target(double tx, double ty) {
  const double g = real(GRAVITY);
  // A launch speed of 0.2 times gravity takes about 0.2 seconds to reach the top, whatever the
  // gravity is. The flight time depends on this speed and on z, so the height must be set before
  // the call. A target 1200 px away and a flight of 0.6 seconds give a ground speed of 2000 px per
  // second.
  z_speed = vary(g * 0.2, 0.15);
  const double t = get_time_in_flight(real(z), 0, real(z_speed), g);
  move_speed = t > 0 ? point_distance(x, y, tx, ty) / t : 0;
  move_direction = point_direction(x, y, tx, ty);
}

void o_vevizodaz_mortar::on_step() {
  const double dt = real(SLOMO_SECONDS);
  const double old_x = x, old_top = y - real(z);
  z = std::max(0.0, real(z) + real(z_speed) * dt);
  const bool running = real_gt(real(SPD), 0);
  // Bursts only while game time runs and the shell is not rising. The return skips the ground
  // movement, so the explosion happens where the previous step left x and y.
  if (real_le(real(z), 0) && real_le(real(z_speed), 0) && running) {
    burst();
    return;
  }
  z_speed = real(z_speed) - real(GRAVITY_PER_FRAME);
  x += lengthdir_x(real(move_speed) * dt, real(move_direction));
  y += lengthdir_y(real(move_speed) * dt, real(move_direction));
  // The angle follows the drawn point, height included, so the shell tips over along its arc. With
  // time stopped there is no movement to take a direction from.
  if (running) rotation = point_direction(old_x, old_top, x, y - real(z));
  depth = -y;
  part_system_depth(smoke_trail_ps, -y + 2);
  if (running && random_per_second(70 * real(SPD))) {
    eff_spawn_shrinking_particles(smoke_trail_ps, smoke_trail_pt, x, y - real(z), 0.25, 0.35, 0.9,
                                  1, 1);
  }
}

void o_vevizodaz_mortar::on_end_step() {
  if (static_cast<bool>(finished)) instance_add_to_pool(id.value(), VEVIZODAZ_MORTAR_POOL, true);
}

void o_vevizodaz_mortar::on_draw() {
  rotation = real(rotation) + real(spin_speed) * real(SLOMO_SECONDS);
  draw_sprite_ext(sprite_index, 0, x, y - real(z), 1, 1, real(rotation), 16777215, 1);
}

void o_vevizodaz_mortar::on_clean_up() {
  sonavel_emitter_cleanup(emitter, 8);
  // Parking does not free these; they go only when the instance itself is cleaned up.
  for (const Value& ps : {flecks_ps, lines_ps, lines_ps2, smoke_trail_ps}) qlpt_destroy_ps(ps, 1);
}

void o_vevizodaz_mortar::burst() {
  if (static_cast<bool>(finished)) return;
  camera_shake(0.7);
  eff_spawn_explosion(x, y, 100, 1, 255, false);
  flecks_particle_burst();
  lines_particle_burst();
  combatant_sound_play(
      sound_fallback("sfx_vevizodaz_mortar_explode", "sfx_combat_fireball_explode"));
  deal_aoe_damage(caster_instance, damage, x, y, kBlastRadius, -1, undefined, undefined,
                  VEVIZODAZ_MORTAR_SCOREBOARD_SOURCE, false);
  finished = true;
}

void o_vevizodaz_mortar::flecks_particle_burst() {
  // 45 to 135 degrees is a fan centred on straight up.
  qlpt_type_direction(flecks_pt, 45, 135, 0);
  qlpt_type_speed(flecks_pt, kFleckSpeed, 1.5 * kFleckSpeed, 0);
  part_system_depth(flecks_ps, -y - 2);
  eff_spawn_shrinking_particles(flecks_ps, flecks_pt, x, y, 0.25, 0.3, 1, 1.2, 30);
}

void o_vevizodaz_mortar::lines_particle_burst() {
  part_system_depth(lines_ps, -y - 100);
  part_system_depth(lines_ps2, -y + 100);
  const double ratio = real(ARENA_RATIO);
  // Steps of 8 to 18 degrees give 20 to 45 lines. The one particle type is rewritten before each
  // line, which works because a particle takes its speed and direction when it is created.
  // Squishing the speed by the arena ratio lays the ring flat on the ground. Two systems are
  // needed because depth belongs to a system, not to a particle.
  for (double a = 0; a < 360; a += random_range(8, 18)) {
    const double d =
        perspective_squish_distance_in_direction(random_range(0.95, 1) * kLineSpeed, a, ratio);
    qlpt_type_speed(lines_pt, d, d, 0);
    qlpt_type_direction(lines_pt, a, a, 0);
    part_particles_create(a <= 180 ? lines_ps : lines_ps2, x, y - 20, lines_pt, 1);
  }
}

}  // namespace skirmada
