#include "src/combat/effects/eff_static_beam.h"

#include "engine/core/math.h"
#include "engine/graphics/asset.h"
#include "engine/world/object.h"
#include "src/combat/effects/effect_target.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/time/ql_delta_time.h"

namespace skirmada {

using namespace engine;

namespace {

const Value kPool("static_beams");

// The beam sprites' length along x.
constexpr double kSpriteLength = 1958;

void aim(eff_static_beam& b) {
  if (effect_target_exists(b.source)) {
    b.x = effect_target_x(b.source);
    b.y = effect_target_y(b.source);
    b.depth = effect_target_depth(b.source) - 1;
  }
  if (effect_target_exists(b.target)) {
    b.x2 = effect_target_x(b.target);
    b.y2 = effect_target_y(b.target);
  }
  b.image_angle = point_direction(b.x, b.y, b.x2, b.y2);
  b.image_xscale = point_distance(b.x, b.y, b.x2, b.y2) / kSpriteLength;
}

}  // namespace

Value eff_static_beam_register() {
  return object_register<eff_static_beam>(
      "eff_static_beam",
      {.vars = {ENGINE_VAR(eff_static_beam, source), ENGINE_VAR(eff_static_beam, target),
                ENGINE_VAR(eff_static_beam, timer)}});
}

Value eff_static_beam_object() { return object_of<eff_static_beam>(); }

namespace {

eff_static_beam* spawn(const Value& source, const Value& target, const Value& sprite,
                       const Value& duration) {
  auto* b = instance_get<eff_static_beam>(instance_create_pooled(
      effect_target_x(source), effect_target_y(source), eff_static_beam_object(), kPool));
  if (!b) return nullptr;
  b->source = source;
  b->target = target;
  b->timer = duration;
  b->sprite_index = sprite;
  b->image_blend = 16777215;
  b->x2 = b->x;
  b->y2 = b->y;
  aim(*b);
  return b;
}

}  // namespace

void eff_spawn_static_beam(const Value& source, const Value& target, const Value& sprite,
                           const Value& duration) {
  spawn(source, target, sprite, duration);
}

void eff_spawn_static_discharge(const Value& source, const Value& target, const Value& duration,
                                const Value& color, const Value& alternative) {
  const Value sprite = asset_get_index(static_cast<bool>(alternative) ? "sp_discharge_core_alt"
                                                                      : "sp_discharge_core");
  if (eff_static_beam* b = spawn(source, target, sprite, duration)) b->image_blend = real(color);
}

void eff_static_beam::on_end_step() {
  timer = timer - SLOMO_SECONDS;
  if (real(timer) <= 0) {
    instance_add_to_pool(id, kPool, true);
    return;
  }
  aim(*this);
}

}  // namespace skirmada
