/*
 * Runs a flat ring that grows to a radius taken from a unit type's data, fades and destroys
 * itself. A derived effect calls start from its create event, which sets every value that size,
 * color and on_draw depend on. After that the draw event does all the work: it advances the timer,
 * draws, and ends the ring.
 */
#include "src/combat/effects/eff_ground_ring.h"

#include <algorithm>

#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/sprite.h"
#include "src/combat/o_buff_effect.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/blend_modes.h"
#include "src/graphics/depths.h"
#include "src/graphics/easing_sf.h"
#include "src/zuvov/dude_type.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kBuffEffectDepth = 99995;
constexpr double kFadeTime = 0.1;

// Reads from the type's first synergy only; an unknown type or a value that is not a number gives
// the fallback.
double synergy_variable(const char* type_id, const char* name, double fallback) {
  const Value type = dude_type_get(type_id);
  if (!type.is_struct_value()) return fallback;
  const Value v = type["synergies"].at(0)["variables"][name];
  return v.is_numeric() ? real(v) : fallback;
}

}  // namespace

double underfoot_effect_depth() {
  if (ds_exists(DEPTHS, ds_type_map)) {
    const Value row = ds_map_find_value(DEPTHS, o_buff_effect_object());
    if (row.is_numeric()) return row.number() - 1;
  }
  // A row of 5000 in DEPTHS would give 4999; with no usable row the result is 99994.
  return kBuffEffectDepth - 1;
}

void eff_ground_ring::start(const char* sprite, double base_width, const char* dude_type,
                            const char* variable, double fallback_radius, double life,
                            double pop_from, double pop_time) {
  sprite_index = asset_get_index(sprite);
  timer = 0;
  depth = underfoot_effect_depth();
  pulse_base_width = base_width;
  base_radius = pulse_base_width * 0.5;
  final_radius = synergy_variable(dude_type, variable, fallback_radius);
  // The scale that makes the sprite reach the wanted radius: 660 over a base radius of 550 gives
  // 1.2.
  final_scale = final_radius / base_radius;
  maxtime = life;
  pop_from_ = pop_from;
  pop_time_ = pop_time;
}

double eff_ground_ring::size() const {
  // final_scale is read at each draw, so a creator may still change it after start. The cap at 1
  // holds the full size once pop_time_ has passed.
  return ease_out_back_sf(final_scale * pop_from_, final_scale, std::min(1.0, timer / pop_time_));
}

double eff_ground_ring::color() const {
  const double fade_start = maxtime - kFadeTime;
  if (real_lt(timer, fade_start)) return c_white;
  // Black adds nothing in additive mode, so this darkening is the fade. With a maxtime of 0.35 it
  // starts at 0.25 s and is half done at 0.3 s.
  return merge_color(c_white, c_black, (timer - fade_start) / kFadeTime);
}

void eff_ground_ring::on_draw() {
  // Capping at maxtime keeps the blend amount in color from passing 1 on the last draw.
  timer = std::min(timer + real(SLOMO_SECONDS), maxtime);
  const double s = size();
  blend_additive();
  draw_sprite_ext(sprite_index, 0, x, y, s, s, 0, color(), 1);
  blend_normal();
  if (real_ge(timer, maxtime)) instance_destroy(id.value());
}

}  // namespace skirmada
