/*
 * Plays a short frame animation by hand, with the engine's own animation switched off. The create
 * event builds the frame tables and takes the growth window from them, so the two agree. The end
 * step runs two clocks: timer counts the whole run and drives the growth, while frame_timer counts
 * within the current frame and drives the frame number. The draw only reads what the end step
 * left.
 */
#include "src/combat/effects/eff_explosion.h"

#include <algorithm>

#include "engine/core/array.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/graphics/sprite.h"
#include "engine/world/object.h"
#include "src/assets/sprites.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/time/ql_delta_time.h"

namespace skirmada {

using namespace engine;

Value eff_explosion_register() {
  return object_register<eff_explosion>(
      "eff_explosion",
      {.vars = {ENGINE_VAR(eff_explosion, z), ENGINE_VAR(eff_explosion, timer),
                ENGINE_VAR(eff_explosion, frame_timer), ENGINE_VAR(eff_explosion, color),
                ENGINE_VAR(eff_explosion, scale), ENGINE_VAR(eff_explosion, frame_end_times),
                ENGINE_VAR(eff_explosion, frame_durations), ENGINE_VAR(eff_explosion, rotation),
                ENGINE_VAR(eff_explosion, xscale), ENGINE_VAR(eff_explosion, frame),
                ENGINE_VAR(eff_explosion, scale_modifier_end),
                ENGINE_VAR(eff_explosion, scale_modifier_start_time),
                ENGINE_VAR(eff_explosion, scale_modifier_end_time),
                ENGINE_VAR(eff_explosion, tint_sprite)}});
}

Value eff_explosion_object() { return object_of<eff_explosion>(); }

void eff_explosion::on_create() {
  sprite_index = assets_sprite_find("sp_explosion");
  tint_sprite = assets_sprite_find("sp_explosion_tint");
  z = 0;
  timer = 0;
  frame_timer = 0;
  color = 852463;
  scale = 1;
  // Frame lengths in twenty-fourths of a second; each end time adds the frame's duration.
  frame_end_times = array_create(0);
  frame_durations = array_create(0);
  double end = 0;
  // The end times come to 1/24, 2/24, 4/24, 6/24 and 8/24, so a full run lasts a third of a
  // second.
  for (const double length : {1.0, 1.0, 2.0, 2.0, 2.0}) {
    const double duration = length / 24.0;
    end += duration;
    array_push(frame_durations, duration);
    array_push(frame_end_times, end);
  }
  rotation = irandom(360);
  xscale = choose({-1, 1});
  image_speed = 0;
  frame = 0;
  scale_modifier_end = 1.2;
  // Index 1 is the end of the second frame, 2/24 s, and index 4 the end of the fifth, 8/24 s;
  // changing the number of frames means changing these indices too.
  scale_modifier_start_time = array_get(frame_end_times, 1);
  scale_modifier_end_time = array_get(frame_end_times, 4);
}

void eff_explosion::on_end_step() {
  timer = timer + SLOMO_SECONDS;
  frame_timer = frame_timer + SLOMO_SECONDS;
  const Value duration = array_get(frame_durations, real(frame));
  // While SPD is 0 the frame cannot change, whatever frame_timer holds.
  if (frame_timer >= duration && SPD > Value(0)) {
    frame_timer = frame_timer - duration;  // the rest carries into the next frame
    frame = frame + 1;
    if (frame >= Value(array_length(frame_durations))) instance_add_to_pool(id, "explosions", true);
  }
}

double eff_explosion::drawn_scale() const {
  const double start = real(scale_modifier_start_time), end = real(scale_modifier_end_time);
  // Clamping keeps the factor at 1 before the window and at scale_modifier_end after it. At 5/24
  // s, t is (5 - 2) / (8 - 2) = 0.5 and a scale of 1 is drawn at 1.1.
  const double t = std::clamp((real(timer) - start) / (end - start), 0.0, 1.0);
  return real(scale) * lerp(1, real(scale_modifier_end), t);
}

void eff_explosion::on_draw() {
  const double s = drawn_scale();
  const double sub = real(frame);
  draw_sprite_ext(sprite_index, sub, x, y - real(z), s * real(xscale), s, real(rotation), 16777215,
                  1);
  draw_sprite_ext(tint_sprite, sub, x, y - real(z), s * real(xscale), s, real(rotation),
                  real(color), 1);
}

}  // namespace skirmada
