/*
 * Flies a pooled projectile along a ballistic arc and settles what its landing does.
 * _fireball_fly_towards_target turns a ground point into speeds, on_step integrates them and calls
 * fireball_burst once the ball is down, and the burst either marks the ball finished or launches
 * it again from where it lies. on_end_step then pools a finished ball. Flight speeds are per
 * second of the slowed clock, while particle speeds are per frame. make_particle_systems has to
 * run before the first step or burst, because both use what it creates.
 */
#include "src/combat/projectiles/o_fireball.h"

#include <cmath>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/graphics/particles.h"
#include "engine/graphics/sprite.h"
#include "engine/world/game.h"
#include "engine/world/object.h"
#include "engine/world/self_scope.h"
#include "src/assets/sprites.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/battle/arena.h"
#include "src/combat/area_damage.h"
#include "src/combat/buffs.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/effects/eff_shrinking_particles.h"
#include "src/combat/effects/eff_smoke.h"
#include "src/combat/o_all_zuvov.h"
#include "src/combat/o_combatant.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/random/chance.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/arc_flight.h"
#include "src/graphics/camera.h"
#include "src/graphics/perspective.h"
#include "src/graphics/ql_particle_tracker.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/zuvov/wizard.h"

namespace skirmada {

using namespace engine;

namespace {

// Names used on every flight, made once.
const engine::Value kFireballs("fireballs");
const engine::Value kRArcaneMonocle("r_arcane_monocle");
const engine::Value kREmberStaff("r_ember_staff");
const engine::Value kRLavaPendant("r_lava_pendant");
const engine::Value kSfxCombatFireballExplode("sfx_combat_fireball_explode");
const engine::Value kSfxUiCombatFinalPunch("sfx_ui_combat_final_punch");

}  // namespace

Value o_fireball_register() {
  return object_register<o_fireball>("o_fireball",
                                     {.vars = {ENGINE_VAR(o_fireball, z),
                                               ENGINE_VAR(o_fireball, z_speed),
                                               ENGINE_VAR(o_fireball, move_direction),
                                               ENGINE_VAR(o_fireball, move_speed),
                                               ENGINE_VAR(o_fireball, radius),
                                               ENGINE_VAR(o_fireball, damage),
                                               ENGINE_VAR(o_fireball, caster_instance),
                                               ENGINE_VAR(o_fireball, emitter),
                                               ENGINE_VAR(o_fireball, rotation),
                                               ENGINE_VAR(o_fireball, yscale),
                                               ENGINE_VAR(o_fireball, timer),
                                               ENGINE_VAR(o_fireball, yscale_flip_cooldown),
                                               ENGINE_VAR(o_fireball, finished),
                                               ENGINE_VAR(o_fireball, smoke_trail),
                                               ENGINE_VAR(o_fireball, smoke_trail_ps),
                                               ENGINE_VAR(o_fireball, smoke_trail_pt),
                                               ENGINE_VAR(o_fireball, flecks_ps),
                                               ENGINE_VAR(o_fireball, flecks_pt),
                                               ENGINE_VAR(o_fireball, lines_ps),
                                               ENGINE_VAR(o_fireball, lines_ps2),
                                               ENGINE_VAR(o_fireball, lines_pt)}});
}

Value o_fireball_object() { return object_of<o_fireball>(); }

void o_fireball::on_create() {
  sprite_index = assets_sprite_find("sp_fireball");
  z = 0;
  z_speed = 0;
  move_direction = 0;
  move_speed = 0;
  radius = 100;
  damage = 1;
  caster_instance = -4;
  emitter = combat_emitter_create();
  rotation = 0;
  // The random flip here and the random wobble phase below keep balls made together from
  // flickering in step.
  yscale = real(choose({-1, 1}));
  timer = random(10);
  yscale_flip_cooldown = 0;
  depth = -y;
  finished = false;
  make_particle_systems();
}

void o_fireball::make_particle_systems() {
  smoke_trail = eff_smoke_create_ps(0, true, 20, 40, false);
  smoke_trail_ps = smoke_trail.at(0);
  smoke_trail_pt = smoke_trail.at(1);
  flecks_ps = qlpt_create_system();
  flecks_pt = qlpt_create_type(flecks_ps);
  part_type_sprite(flecks_pt, assets_sprite_find("sp_fireball_fleck"), false, false, true);
  part_type_orientation(flecks_pt, 0, 360, 0, 0, true);
  qlpt_type_color(flecks_pt, array_of({65535, 255, 0}));
  part_type_alpha1(flecks_pt, 1);
  part_type_blend(flecks_pt, false);
  lines_ps = qlpt_create_system();
  // Depth belongs to a particle system and not to a particle type, so lines at two depths need two
  // systems; both emit the single type made below.
  lines_ps2 = qlpt_create_system();
  lines_pt = qlpt_create_type(lines_ps);
  part_type_sprite(lines_pt, assets_sprite_find("sp_speed_line"), true, true, false);
  part_type_orientation(lines_pt, 0, 0, 0, 0, true);
  part_type_colour1(lines_pt, 16777215);
  part_type_alpha1(lines_pt, 1);
  part_type_blend(lines_pt, false);
  part_type_size(lines_pt, 1, 1, 0, 0);
  part_type_scale(lines_pt, 1, 1);
  qlpt_type_life(lines_pt, 0.12, 0.17);
}

void o_fireball::_fireball_fly_towards_target(double tx, double ty) {
  const double g = real(GRAVITY);
  z_speed = real(vary(g * 0.3, 0.2));
  // The flight time follows from height and upward speed alone, and the ground speed is then
  // fitted to it: 600 units in 0.8 s needs 750 a second. With no flight time the ball gets no
  // ground speed, which also avoids a division by zero.
  const double t = get_time_in_flight(z, 0, z_speed, g);
  const double d = point_distance(x, y, tx, ty);
  move_speed = t > 0 ? d / t : 0;
  move_direction = point_direction(x, y, tx, ty);
}

void o_fireball::on_step() {
  const double dt = real(SLOMO_SECONDS);
  // The drawn position before this step's move, height included; the angle further down is
  // measured from it.
  const double px = x, py = y - z;
  z = std::max(0.0, z + z_speed * dt);
  const bool running = real_gt(real(SPD), 0);
  // Landing needs the ball on the ground and no longer rising, so one just launched from height 0
  // does not burst at once.
  if (real_le(z, 0) && real_le(z_speed, 0) && running) {
    fireball_burst();
    // Gravity and ground motion are skipped after a burst, so a bounced ball enters the next step
    // with its full launch speed.
    return;
  }
  z_speed -= real(GRAVITY_PER_FRAME);
  const double s = move_speed * dt;
  x += lengthdir_x(s, move_direction);
  y += lengthdir_y(s, move_direction);
  // While nothing moves the two points coincide and hold no direction, so the last angle is kept.
  if (running) rotation = point_direction(px, py, x, y - z);
  depth = -y;
  // Two units deeper than the ball, so the smoke is drawn behind it.
  part_system_depth(smoke_trail_ps, -y + 2);
  // The puff rate scales with the battle speed: 70 a second at speed 1, 35 at one half.
  if (running && random_per_second(70 * real(SPD))) {
    eff_spawn_shrinking_particles(smoke_trail_ps, smoke_trail_pt, x, y - z, 0.25, 0.35, 0.9, 1, 1,
                                  undefined);
  }
}

void o_fireball::on_end_step() {
  // The burst only sets the flag, and pooling waits for this event, so the step that burst can
  // finish with the instance still active.
  if (finished) instance_add_to_pool(id, kFireballs, true);
}

// Two sines of different pace, each worth a tenth, keep the factor between 0.88 and 1.32; at timer
// 0 it is exactly 1.1.
double o_fireball::wobble_scale() const {
  return 1.1 * (1 + 0.1 * std::sin(3 * timer) + 0.1 * std::sin(10 * timer));
}

void o_fireball::on_draw() {
  const double dt = real(SLOMO_SECONDS);
  timer += dt;
  const double s = wobble_scale() * (1 + random_range(-0.03, 0.03));
  yscale_flip_cooldown -= dt;
  // The cooldown is set anew and not added to, so a long frame causes one flip, not several. It is
  // above zero after each flip, so a clock that stands still brings no further flips.
  if (real_le(yscale_flip_cooldown, 0)) {
    yscale_flip_cooldown = random_range(0.03, 0.05);
    yscale = -yscale;
  }
  // The flip goes into the vertical scale alone, so the sprite still points along its path.
  draw_sprite_ext(sprite_index, 0, x, y - z, s, s * yscale, rotation, 16777215, 1);
}

void o_fireball::on_clean_up() {
  sonavel_emitter_cleanup(emitter, 8);
  for (const Value* ps : {&flecks_ps, &lines_ps, &lines_ps2, &smoke_trail_ps}) {
    // A system still at -1 was not made and has nothing to destroy.
    if (!(*ps == Value(-1))) qlpt_destroy_ps(*ps, 1);
  }
}

void o_fireball::flecks_particle_burst() {
  part_type_direction(flecks_pt, 45, 135, 0, 0);
  // Particle speeds are per frame: at 60 frames a second this is about 42, and the fastest flecks
  // get about 62.
  const double s = 2500 / game_get_speed(gamespeed_fps);
  part_type_speed(flecks_pt, s, s * 1.5, 0, 0);
  part_system_depth(flecks_ps, -y - 2);
  eff_spawn_shrinking_particles(flecks_ps, flecks_pt, x, y, 0.25, 0.3, 1, 1.2, 30, false);
}

void o_fireball::lines_particle_burst() {
  part_system_depth(lines_ps, -y - 100);
  part_system_depth(lines_ps2, -y + 100);
  const double v = 4000 / game_get_speed(gamespeed_fps);
  // The random gaps give between 20 lines (all gaps 18) and 45 (all gaps 8), unevenly spread.
  for (double dir = 0; dir < 360; dir += random_range(8, 18)) {
    // The speed is scaled by direction with the arena's ratio, so the burst spreads as a circle
    // lying on the ground would look.
    const double speed =
        perspective_squish_distance_in_direction(random_range(0.95, 1) * v, dir, real(ARENA_RATIO));
    // The shared type is set again before each single particle, with minimum and maximum equal, so
    // each line gets exactly this speed and direction.
    part_type_speed(lines_pt, speed, speed, 0, 0);
    part_type_direction(lines_pt, dir, dir, 0, 0);
    part_particles_create(dir <= 180 ? lines_ps : lines_ps2, x, y - 20, lines_pt, 1);
  }
}

void o_fireball::fireball_burst() {
  // A method of the fireball: its blast sounds on its own emitter, whoever calls.
  const SelfScope as_self(*this);
  // The method is public and may be called outside the landing check; without this guard a second
  // call before pooling would deal the damage twice.
  if (finished) return;
  camera_shake(0.7);
  // The landing's own shake is the whole of it: its explosion shakes no further.
  eff_spawn_explosion(x, y, 100, 0.7, 4235519, false, 0);
  flecks_particle_burst();
  lines_particle_burst();
  combatant_sound_play(sound_fallback(kSfxCombatFireballExplode, kSfxUiCombatFinalPunch));
  // The landing point and radius are copied here so that the edge check at the end measures the
  // same blast, whatever the relic steps between do.
  const double r = radius, bx = x, by = y;
  deal_aoe_damage(caster_instance, damage, x, y, r, -1, undefined, undefined,
                  FIREBALL_SCOREBOARD_INFO, false, 10, undefined, undefined, undefined);
  bool bounced = false;
  // Ownership is tested first, so without the relic neither its variables are read nor the dice
  // rolled. Each landing rolls again with no limit on bounces: a one in four chance averages a
  // third of an extra landing per throw, as long as targets are found.
  if (relic_owned(kRLavaPendant) &&
      random_roll(relic_get_variables(kRLavaPendant)["bounce_chance"])) {
    const Value target = wizard_fireball_get_target_instance();
    // Without a living instance to aim at, bounced stays false and the ball ends here despite the
    // lucky roll. A bounce keeps caster, damage and radius, so the next landing hits as this one
    // did.
    if (const Instance* t = instance_exists(target) ? instance_get(target) : nullptr) {
      bounced = true;
      gameplay_frame_flash(kRLavaPendant);
      _fireball_fly_towards_target(t->x, t->y);
    }
  }
  if (relic_owned(kREmberStaff)) {
    // The caster may have left during the flight; then the buff is simply not given. A bouncing
    // ball applies it at each landing.
    if (const o_combatant* caster =
            instance_exists(caster_instance) ? combatant_instance(caster_instance) : nullptr) {
      buff_apply(caster->combatant_id, relic_get_variables(kREmberStaff)["buff_struct"]);
    }
  }
  if (relic_owned(kRArcaneMonocle)) {
    const Value buff = relic_get_variables(kRArcaneMonocle)["buff_struct"];
    // Every dude caught, the edge included (the blast itself needs a foe strictly inside).
    with<o_combatant>(o_all_zuvov_object(), [&](o_combatant& d) {
      // Adding the dude's own radius counts its edge: with a blast of 100 and a dude of 30, a
      // centre 130 away is still caught.
      if (d.alive && real_gt(d.record_hp(), 0) &&
          real_le(point_distance(d.x, d.y, bx, by), r + d.radius)) {
        buff_apply(d.combatant_id, buff);
      }
    });
  }
  // Set last, since it hands the ball to the pool at End Step; a bounced ball must stay unfinished
  // or it would vanish before its next arc.
  if (!bounced) finished = true;
}

}  // namespace skirmada
