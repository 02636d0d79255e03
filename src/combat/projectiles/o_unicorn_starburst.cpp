/*
 * Carries a lobbed star through its arc and bursts it on landing, with the flight itself left to
 * the shared lob_ methods. on_step asks lob_fall whether the star is down and either bursts it or
 * glides, spins and trails sparkles. The burst sets finished, and on_end_step calls lob_park with
 * the star's pool. Pulse and frame cycling advance in on_draw, on the same slowed clock.
 */
#include "src/combat/projectiles/o_unicorn_starburst.h"

#include "engine/core/compare.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/graphics/particles.h"
#include "engine/graphics/sprite.h"
#include "engine/world/self_scope.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/traits.h"
#include "src/combat/area_damage.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/o_all_zuvov.h"
#include "src/combat/o_combatant.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/camera.h"
#include "src/graphics/ql_particle_tracker.h"

namespace skirmada {

using namespace engine;

namespace {

const Value kPool("dg_starburst");
constexpr double kBurstRadius = 300;
constexpr double kMostHit = 10;
constexpr double kFrameSeconds = 0.1;
// The burst's explosion colours, drawn with equal odds.
constexpr double kColours[] = {2203876, 5356734, 10858101, 5658607, 7493212};

}  // namespace

Value o_unicorn_starburst_register() {
  using S = o_unicorn_starburst;
  return object_register<S>(
      "o_unicorn_starburst",
      {.vars = lob_vars<S>({ENGINE_VAR(S, subimage), ENGINE_VAR(S, subimage_timer)})});
}

Value o_unicorn_starburst_object() { return object_of<o_unicorn_starburst>(); }

void o_unicorn_starburst::on_create() {
  // Has to run first: the frame pick and the sparkles below read sprite_index.
  lob_create("sp_starburst_star");
  subimage = irandom(sprite_get_number(sprite_index) - 1);
  subimage_timer = 0;
  // Sparkles: one random frame of the star each, any heading and turn, added light.
  smoke_trail_ps = qlpt_create_system(-4);
  smoke_trail_pt = qlpt_create_type(smoke_trail_ps);
  part_type_sprite(smoke_trail_pt, sprite_index, false, true, true);
  part_type_direction(smoke_trail_pt, 0, 360, 0, 0);
  part_type_orientation(smoke_trail_pt, 0, 360, 0, 0, false);
  part_type_blend(smoke_trail_pt, true);
  part_type_colour1(smoke_trail_pt, 16777215);
  part_type_alpha1(smoke_trail_pt, 1);
  qlpt_type_life(smoke_trail_pt, 0.4, 0.5);
  qlpt_type_speed(smoke_trail_pt, 0, 30, 0);
}

void o_unicorn_starburst::on_step() {
  // On the landing frame the star bursts without a further glide, turn or sparkle.
  if (lob_fall()) {
    starburst_burst();
    return;
  }
  lob_glide();
  rotation += 360 * real(SLOMO_SECONDS);
  lob_trail(30, 0.3, 0.3, 0.5, 0.6);
}

void o_unicorn_starburst::on_end_step() { lob_park(kPool); }

void o_unicorn_starburst::on_draw() {
  const double dt = real(SLOMO_SECONDS);
  timer += dt;
  const double s = lob_pulse(timer);
  subimage_timer += dt;
  if (real_ge(subimage_timer, kFrameSeconds)) {
    // Subtracting keeps the overshoot, so 0.12 s shows the next frame and leaves 0.02 s towards
    // the one after.
    subimage_timer -= kFrameSeconds;
    subimage += 1;
    if (subimage >= sprite_get_number(sprite_index)) subimage = 0;
  }
  draw_sprite_ext(sprite_index, subimage, x, y - z, s, s * yscale, rotation, 16777215, 1);
}

void o_unicorn_starburst::on_clean_up() { lob_release(); }

void o_unicorn_starburst::starburst_burst() {
  // A method of the star: its burst sounds on its own emitter, whoever calls.
  const SelfScope as_self(*this);
  if (finished) return;
  camera_shake(0.3);
  eff_spawn_explosion(x, y, 100, 1, kColours[static_cast<int>(irandom(4))], false, 0);
  combatant_sound_play(
      sound_fallback("sfx_combat_unicorn_starburst_explode", "sfx_combat_fireball_explode"));
  // With the caster gone the burst is still seen and heard, but throws and hurts nobody.
  if (instance_exists(caster_instance)) {
    const double bx = x, by = y;
    with<o_combatant>(o_all_zuvov_object(), [&](o_combatant& d) {
      if (!real_gt(d.record_hp(), 0) || d.invulnerable) return;
      // A dude of radius 40 at 330 gives 290 and is thrown; at 345 he gives 305 and is not. Full
      // throw resistance skips the throw alone, not the damage call below.
      if (real_lt(point_distance(d.x, d.y, bx, by) - d.radius, kBurstRadius) &&
          real_lt(d.throw_resistance_realtime, 1)) {
        d.get_thrown(point_direction(bx, by, d.x, d.y));
      }
    });
    // Damage follows the throws because a dude it knocks out would no longer pass the hit-point
    // test above.
    deal_aoe_damage(caster_instance, damage, x, y, kBurstRadius, -1, undefined, undefined,
                    trait_get("t_starburst")["scoreboard_source"], false, kMostHit);
  }
  finished = true;
}

}  // namespace skirmada
