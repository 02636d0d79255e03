/*
 * Drives a lobbed ball through the shared arc helpers and adds its own heading, flicker and blast.
 * on_step either bursts the ball on landing or glides it, turns it along its path and trails
 * smoke. The burst sets finished, and the end step then parks the ball in its pool.
 */
#include "src/combat/projectiles/o_demongoat_fireball.h"

#include "engine/core/compare.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/graphics/sprite.h"
#include "engine/world/self_scope.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/traits.h"
#include "src/combat/area_damage.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/effects/eff_smoke.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/camera.h"

namespace skirmada {

using namespace engine;

namespace {

const Value kPool("dg_fireballs");
constexpr double kBurstRadius = 300;
constexpr double kMostHit = 10;
constexpr double kExplosionColour = 15750012;  // red 124, green 83, blue 240

}  // namespace

Value o_demongoat_fireball_register() {
  using F = o_demongoat_fireball;
  return object_register<F>(
      "o_demongoat_fireball",
      {.vars = lob_vars<F>({ENGINE_VAR(F, yscale_flip_cooldown), ENGINE_VAR(F, smoke_trail)})});
}

Value o_demongoat_fireball_object() { return object_of<o_demongoat_fireball>(); }

void o_demongoat_fireball::on_create() {
  lob_create("sp_hellfire_fireball");
  yscale_flip_cooldown = 0;
  smoke_trail = eff_smoke_create_ps(0, true, 20, 40, false);
  // The shared trail and release helpers work on these two fields, so they must be filled before
  // the first step.
  smoke_trail_ps = smoke_trail[0];
  smoke_trail_pt = smoke_trail[1];
}

void o_demongoat_fireball::on_step() {
  // Taken before the ball moves, with height included, so the heading follows the visible arc and
  // not just the ground track. While the battle is stopped there is no movement to read, and the
  // old rotation is kept.
  const double px = x, py = y - z;
  if (lob_fall()) {
    demongoat_fireball_burst();
    return;
  }
  lob_glide();
  if (real(SPD) > 0) rotation = point_direction(px, py, x, y - z);
  lob_trail(50, 0.25, 0.35, 1.1, 1.2);
}

void o_demongoat_fireball::on_end_step() { lob_park(kPool); }

void o_demongoat_fireball::on_draw() {
  const double dt = real(SLOMO_SECONDS);
  timer += dt;
  // The pulse keeps the size between about 1.01 and 1.61.
  const double s = 1.3 * lob_pulse(timer);
  yscale_flip_cooldown -= dt;
  if (real_le(yscale_flip_cooldown, 0)) {
    yscale_flip_cooldown = random_range(0.03, 0.05);
    // Only the sign changes, so the ball is mirrored at the same size: a scale of 1.43 becomes
    // -1.43 across its heading.
    yscale = -yscale;
  }
  draw_sprite_ext(sprite_index, 0, x, y - z, s, s * yscale, rotation, 16777215, 1);
}

void o_demongoat_fireball::on_clean_up() { lob_release(); }

void o_demongoat_fireball::demongoat_fireball_burst() {
  // A method of the ball: its blast sounds on its own emitter, whoever calls.
  const SelfScope as_self(*this);
  if (finished) return;
  camera_shake(0.3);
  eff_spawn_explosion(x, y, 100, 1, kExplosionColour, false, 0);
  combatant_sound_play("sfx_combat_fireball_explode");
  // Only the damage needs the caster. Without one, the shake, explosion and sound still play and
  // the ball still finishes.
  if (instance_exists(caster_instance)) {
    deal_aoe_damage(caster_instance, damage, x, y, kBurstRadius, -1, undefined, undefined,
                    trait_get("t_hellfire")["scoreboard_source"], false, kMostHit);
  }
  finished = true;
}

}  // namespace skirmada
