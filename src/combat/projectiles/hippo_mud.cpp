/*
 * Moves a mud ball along its arc and turns the landing into a burst with a buff around it. The
 * step integrates height first and, on landing, hands over to mud_burst, which plays the effects,
 * buffs fighters in reach and sets finished. The end step then pools the ball. Its emitter is made
 * once at creation and stays with it until clean-up.
 */
#include "src/combat/projectiles/hippo_mud.h"

#include <algorithm>

#include "engine/core/compare.h"
#include "engine/core/math.h"
#include "engine/core/struct.h"
#include "engine/graphics/sprite.h"
#include "engine/world/object.h"
#include "engine/world/self_scope.h"
#include "src/assets/sprites.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/battle/traits.h"
#include "src/combat/buffs.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/o_all_zuvov.h"
#include "src/combat/o_combatant.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/random/chance.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/camera.h"

namespace skirmada {

using namespace engine;

namespace {

const Value kMudPool("dg_mug");

}  // namespace

Value o_hippo_mud_register() {
  return object_register<o_hippo_mud>(
      "o_hippo_mud",
      {.vars = {ENGINE_VAR(o_hippo_mud, z), ENGINE_VAR(o_hippo_mud, z_speed),
                ENGINE_VAR(o_hippo_mud, move_direction), ENGINE_VAR(o_hippo_mud, move_speed),
                ENGINE_VAR(o_hippo_mud, caster_instance), ENGINE_VAR(o_hippo_mud, emitter),
                ENGINE_VAR(o_hippo_mud, rotation), ENGINE_VAR(o_hippo_mud, color),
                ENGINE_VAR(o_hippo_mud, finished)}});
}

Value o_hippo_mud_object() { return object_of<o_hippo_mud>(); }

void o_hippo_mud::on_create() {
  sprite_index = assets_sprite_find("sp_hippo_mud_ball");
  // With height and vertical speed both 0, the ball counts as landed on its next running step, so
  // a throw has to set its launch values before then.
  z = 0;
  z_speed = 0;
  move_direction = 0;
  move_speed = 0;
  caster_instance = -4;
  emitter = combat_emitter_create();
  rotation = 0;
  color = 3032920;
  finished = false;
  depth = -y;
}

void o_hippo_mud::on_step() {
  const double dt = real(SLOMO_SECONDS);
  z = std::max(0.0, z + z_speed * dt);
  // The speed test lets a ball launched upwards from height 0 leave the ground. From height 5 at
  // -600, a 0.02 second frame reaches -7, which is clamped to 0 and bursts.
  if (real_le(z, 0) && real_le(z_speed, 0) && real_gt(real(SPD), 0)) {
    mud_burst();
    // Returning here skips the ground motion, so the burst happens where the previous step left
    // the ball.
    return;
  }
  z_speed -= real(GRAVITY_PER_FRAME);
  const double s = move_speed * dt;
  x += lengthdir_x(s, move_direction);
  y += lengthdir_y(s, move_direction);
  rotation += 360 * dt;
  depth = -y;
}

void o_hippo_mud::on_end_step() {
  if (finished) instance_add_to_pool(id, kMudPool, true);
}

void o_hippo_mud::on_draw() {
  draw_sprite_ext(sprite_index, 0, x, y - z, 1, 1, rotation, 16777215, 1);
}

void o_hippo_mud::on_clean_up() { sonavel_emitter_cleanup(emitter, 8); }

void o_hippo_mud::mud_burst() {
  // A method of the mud: its splat sounds on its own emitter, whoever calls.
  const SelfScope as_self(*this);
  // A second call before the ball is reused does nothing, so the effects and buff are not
  // repeated.
  if (finished) return;
  camera_shake(0.3);
  eff_spawn_explosion(x, y, 100, 0.6, color, false, 0);
  combatant_sound_play(sound_fallback("sfx_combat_hippo_mud_splat", "sfx_combat_fireball_explode"));
  // Without its thrower the ball still shakes, explodes and sounds, but gives no buff.
  if (instance_exists(caster_instance)) {
    const Value buff = trait_get("trait_mudslinger")["effects"]["variables"]["buff_struct"];
    // The definition is built at the round start; before it there is nothing to give.
    if (buff.is_struct_value() && struct_exists(buff, "id")) {
      const double bx = x, by = y;
      with<o_combatant>(o_all_zuvov_object(), [&](o_combatant& d) {
        if (!real_gt(d.record_hp(), 0) || d.invulnerable) return;
        // Subtracting the radius measures to the body's edge: a fighter 340 away with radius 50
        // counts as 290 and is buffed, while one at 350 counts as 300 and is not.
        if (real_lt(point_distance(d.x, d.y, bx, by) - d.radius, 300)) {
          buff_apply(d.combatant_id, buff);
        }
      });
    }
  }
  // This only marks the ball; on_end_step does the pooling, after the burst has finished using its
  // fields.
  finished = true;
}

}  // namespace skirmada
