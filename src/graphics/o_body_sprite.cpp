/*
 * Draws a sprite that follows a fighter and pops in and out by scale. on_draw advances the timer
 * and on_end_step tests it, so an instance that is not drawn does not age. The end step either
 * renews the depth from the target or takes the instance off its fighter's list and hands it to
 * the pool.
 */
#include "src/graphics/o_body_sprite.h"

#include <algorithm>
#include <string>

#include "engine/graphics/sprite.h"
#include "engine/world/object.h"
#include "src/assets/sprites.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/effects/effect_target.h"
#include "src/core/data/struct_inherit.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/easing_sf.h"
#include "src/graphics/scalepop.h"

namespace skirmada {

using namespace engine;

Value o_body_sprite_register() {
  return object_register<o_body_sprite>(
      "o_body_sprite",
      {.vars = {ENGINE_VAR(o_body_sprite, instance_target), ENGINE_VAR(o_body_sprite, maxtime),
                ENGINE_VAR(o_body_sprite, timer), ENGINE_VAR(o_body_sprite, color),
                ENGINE_VAR(o_body_sprite, scale), ENGINE_VAR(o_body_sprite, rotation)}});
}

Value o_body_sprite_object() { return object_of<o_body_sprite>(); }

void o_body_sprite::on_create() {
  instance_target = noone;
  maxtime = 0.6;
  timer = 0;
  color = 16777215;
  scale = 1;
  rotation = 0;
}

void o_body_sprite::on_end_step() {
  // With a maxtime of 0 or less the inner test is false, so only the loss of the target ends the
  // sprite. With 0.6, a timer of exactly 0.6 already ends it.
  if (effect_target_exists(instance_target) && !(maxtime > Value(0) && timer >= maxtime)) {
    // Lower depths are drawn later, hence in front; it is read again each step because the
    // target's depth can change.
    depth = effect_target_depth(instance_target) - 1;
    return;
  }
  // Every occurrence; the fighter's emptied list stays under its key.
  struct_array_delete_element(INSTANCE_BODY_SPRITES, string(instance_target), id, false);
  instance_add_to_pool(id, "body_sprite", true);
  if (sprite_index == assets_sprite_find("sp_block")) {
    NUM_BLOCK_INSTANCES = NUM_BLOCK_INSTANCES - 1;
  }
}

void o_body_sprite::on_draw() {
  timer = timer + SLOMO_SECONDS;
  // One that stays until its target goes grows in over 0.3 s with a slight overshoot and holds;
  // one with a lifetime pops in along the back-ease over its first 40 % and shrinks away over
  // its last 10 %.
  const double pop = maxtime == Value(0)
                         ? ease_out_back_sf(0.4, 1, std::min(real(timer) / 0.3, 1.0))
                         : scalepop(std::min(real(timer) / real(maxtime), 1.0), 0.4, 0.1, 0.25, 1,
                                    &ease_out_back_sf);
  const double s = pop * real(scale);
  // Tested before z and height are read from the target; the timer above has advanced all the
  // same.
  if (!effect_target_exists(instance_target)) return;
  const double z = real(variable_instance_get(instance_target, "z"));
  const double height = real(variable_instance_get(instance_target, "height"));
  // z lifts the sprite with an airborne target and half the height brings it to mid-body: a target
  // at y 500 with z 40 and height 100 gives 410.
  draw_sprite_ext(sprite_index, 0, effect_target_x(instance_target),
                  effect_target_y(instance_target) - z - height * 0.5, s, s, real(rotation),
                  real(color), 1);
}

void o_body_sprite::on_clean_up() {
  if (sprite_index == assets_sprite_find("sp_block")) {
    NUM_BLOCK_INSTANCES = NUM_BLOCK_INSTANCES - 1;
  }
}

}  // namespace skirmada
