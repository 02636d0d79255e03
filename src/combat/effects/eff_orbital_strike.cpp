#include "src/combat/effects/eff_orbital_strike.h"

#include <algorithm>

#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/sprite.h"
#include "engine/world/object.h"
#include "src/assets/sprites.h"
#include "src/battle/arena.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/easing.h"
#include "src/zuvov/dude_type.h"

namespace skirmada {

using namespace engine;

Value eff_orbital_strike_beam_register() {
  return object_register<eff_orbital_strike_beam>(
      "eff_orbital_strike_beam", {.vars = {ENGINE_VAR(eff_orbital_strike_beam, timer)}});
}
Value eff_orbital_strike_beam_object() { return object_of<eff_orbital_strike_beam>(); }

Value eff_orbital_strike_ground_register() {
  return object_register<eff_orbital_strike_ground>(
      "eff_orbital_strike_ground",
      {.vars = {ENGINE_VAR(eff_orbital_strike_ground, timer),
                ENGINE_VAR(eff_orbital_strike_ground, radius),
                ENGINE_VAR(eff_orbital_strike_ground, radius_target)}});
}
Value eff_orbital_strike_ground_object() { return object_of<eff_orbital_strike_ground>(); }

void eff_orbital_strike_beam::on_create() {
  sprite_index = assets_sprite_find("sp_orbital_beam");
  timer = 0;
  depth = -y;
}

void eff_orbital_strike_beam::on_step() {
  timer += real(SLOMO_SECONDS);
  depth = -y;
  if (timer >= maxtime) instance_destroy();
}

void eff_orbital_strike_beam::on_draw() {
  const double t = std::clamp(timer / maxtime, 0.0, 1.0);
  gpu_set_blendmode(bm_add);
  draw_sprite_ext(sprite_index, 0, x, y, 1 - 0.7 * t, 1, 0, 16777215, 1 - t);
  gpu_set_blendmode(bm_normal);
}

void eff_orbital_strike_ground::on_create() {
  sprite_index = assets_sprite_find("sp_orbital_ring");
  timer = 0;
  radius = pulse_base_width / 2;
  radius_target = 400;
  const Value type = dude_type_get("trooper");
  if (type.is_struct_value()) {
    const Value r = type["synergies"].at(0)["variables"]["orbital_radius"];
    if (r.is_numeric()) radius_target = real(r);
  }
  depth = -y + 1;
}

void eff_orbital_strike_ground::on_step() {
  timer += real(SLOMO_SECONDS);
  const double base = pulse_base_width / 2;
  radius = ease_out_back(std::min(timer, maxtime), base, radius_target - base, maxtime);
  if (timer >= maxtime) instance_destroy();
}

void eff_orbital_strike_ground::on_draw() {
  const double scale = radius / (pulse_base_width / 2);
  const double fade = 1 - std::clamp(timer / maxtime, 0.0, 1.0) * 0.6;
  gpu_set_blendmode(bm_add);
  draw_sprite_ext(sprite_index, 0, x, y, scale, scale * real(ARENA_RATIO), 0, 16777215, fade);
  gpu_set_blendmode(bm_normal);
}

}  // namespace skirmada
