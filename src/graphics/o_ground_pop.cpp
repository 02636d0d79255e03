/*
 * Shows a sprite that grows, holds, shrinks and removes itself, driven by the state, timer and
 * times of the state machine. Each draw advances that timer first and then picks the scale of the
 * current state. eff_spawn_ground_pop hands over the sprite and scale after creation, because
 * on_create does not receive them.
 */
#include "src/graphics/o_ground_pop.h"

#include <algorithm>

#include "engine/core/array.h"
#include "engine/graphics/sprite.h"
#include "engine/world/object.h"
#include "src/core/instances/instance_create.h"
#include "src/core/patterns/state_manager.h"
#include "src/graphics/depths.h"
#include "src/graphics/easing_sf.h"

namespace skirmada {

using namespace engine;

Value o_ground_pop_register() {
  return object_register<o_ground_pop>("o_ground_pop", {.vars = {ENGINE_VAR(o_ground_pop, scale)}});
}

Value o_ground_pop_object() { return object_of<o_ground_pop>(); }

void o_ground_pop::on_create() {
  set_depth_default();
  scale = 1;
  init_states();
  set("state_maxtimes", array_of({0.5, 1, 0.25, 1}));
}

void o_ground_pop::on_draw() {
  update_state_timer();
  const double state = real(get("state"));
  const double maxtime = real(get("state_maxtimes").at(state));
  // Capped at 1 in case the timer passes the state's time. In state 2 a timer of 0.1 out of 0.25
  // gives p 0.4 and a scale of 0.6; state 1 has no branch below and keeps 1.
  const double p = std::min(real(get("state_timer")) / maxtime, 1.0);
  double s = 1;
  if (state == 0) {
    s = ease_out_elastic_sf(0.5, 1, p);
  } else if (state == 2) {
    s = 1 - p;
  } else if (state == 3) {
    instance_destroy();
    return;
  }
  draw_sprite_ext(sprite_index, 0, x, y, s * real(scale), s * real(scale), 0, 16777215, 1);
}

void eff_spawn_ground_pop(const Value& x, const Value& y, const Value& sprite, const Value& scale) {
  const Value pop = instance_create(x, y, o_ground_pop_object());
  if (o_ground_pop* g = instance_get<o_ground_pop>(pop)) {
    g->sprite_index = sprite;
    g->scale = scale.is_undefined() ? Value(1) : scale;
  }
}

}  // namespace skirmada
