/*
 * Throws a piece of debris through a simple bouncing flight. on_create draws a random launch,
 * on_end_step moves the piece and settles each landing, and on_draw adds the spin. A landing
 * either turns the fall into a weaker rise or calls explode, which ends the flight and hands the
 * piece back to the pool. The emitter made in on_create is released only in on_clean_up.
 */
#include "src/combat/effects/eff_giblet.h"

#include <algorithm>

#include <cmath>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/graphics/sprite.h"
#include "engine/world/object.h"
#include "engine/world/self_scope.h"
#include "src/assets/sprites.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/battle/gameplay_globals.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/random/chance.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/visual_effects.h"
#include "src/settings/skd_settings.h"

namespace skirmada {

using namespace engine;

Value eff_giblet_register() {
  return object_register<eff_giblet>(
      "eff_giblet",
      {.vars = {ENGINE_VAR(eff_giblet, z), ENGINE_VAR(eff_giblet, z_speed),
                ENGINE_VAR(eff_giblet, scale), ENGINE_VAR(eff_giblet, knock_speed),
                ENGINE_VAR(eff_giblet, knock_direction), ENGINE_VAR(eff_giblet, rotation),
                ENGINE_VAR(eff_giblet, radius), ENGINE_VAR(eff_giblet, rotation_speed),
                ENGINE_VAR(eff_giblet, bounces), ENGINE_VAR(eff_giblet, emitter)}});
}

Value eff_giblet_object() { return object_of<eff_giblet>(); }

void eff_giblet::on_create() {
  emitter = combat_emitter_create();
  z = 0;
  z_speed = random_range(0.2, 0.3) * real(GRAVITY);
  scale = 1;
  knock_speed = random_range(400, 1600);
  knock_direction = random_range(0, 360);
  rotation = 0;
  radius = 60;
  // Spins either way, at up to 720 degrees a second.
  rotation_speed = random_range(-360, 360) * 2;
  image_speed = 0;
  bounces = 0;
  sprite_index =
      assets_sprite_find(static_cast<bool>(GORE) ? "sp_giblets" : "sp_giblets_bloodless");
  image_index = irandom(std::max(0.0, sprite_get_number(assets_sprite_find("sp_giblets")) - 1));
}

void eff_giblet::on_end_step() {
  const double dt = real(SLOMO_SECONDS);
  z = z + z_speed * Value(dt);
  z_speed = z_speed - GRAVITY_PER_FRAME;
  x += lengthdir_x(real(knock_speed) * dt, real(knock_direction));
  y += lengthdir_y(real(knock_speed) * dt, real(knock_direction));
  depth = -y;
  // z is not put back to 0 on a bounce, so the test for falling keeps a piece that is still at or
  // below the ground, but rising, from landing again at once.
  if (z <= Value(0) && z_speed <= Value(0)) {
    // bounces is tested before it is raised: 0, 1 and 2 pass, so a fourth landing always bursts. A
    // fall of -300 rebounds at 270, and a knock speed of 1000 drops to 600.
    if (random(1) > 0.5 && bounces <= Value(2)) {
      bounces = bounces + 1;
      z_speed = -z_speed * Value(0.9);
      knock_speed = knock_speed * Value(0.6);
    } else {
      explode();
    }
  }
}

void eff_giblet::explode() {
  // A method of the giblet: it bursts, and its splat sounds on its own emitter, whoever calls.
  const SelfScope as_self(*this);
  // A scale of 1 and radius of 60 give 0.2 as the size that vary works from.
  const double size = real(vary(scale * radius / Value(300), 0.5));
  // Without gore a burst leaves nothing on the floor: a bloodless piece makes no splatter.
  if (static_cast<bool>(GORE)) {
    eff_create_blood_splatter(x, y, size);
  }
  combatant_sound_play("sfx_explode_small_flesh");
  instance_add_to_pool(id, "giblets", true);
  // Each call lowers the count, so explode must run once per flight.
  NUM_GIBLETS = NUM_GIBLETS - 1;
}

void eff_giblet::on_draw() {
  rotation = rotation + rotation_speed * SLOMO_SECONDS;
  const int frames = static_cast<int>(sprite_get_number(sprite_index));
  // image_index was picked from the frame count of sp_giblets even when the bloodless sprite is
  // shown, so it is wrapped: index 7 of 6 frames shows frame 1. The test for 0 frames avoids a
  // remainder by zero.
  const double frame = frames > 0 ? std::fmod(image_index, frames) : 0;
  draw_sprite_ext(sprite_index, frame, x, y - real(z), real(scale), real(scale), real(rotation),
                  16777215, 1);
}

void eff_giblet::on_clean_up() {
  if (emitter != Value(-1)) sonavel_emitter_cleanup(emitter, 5);
  // Cleared so that a second clean-up does not release the same emitter again.
  emitter = -1;
}

}  // namespace skirmada
