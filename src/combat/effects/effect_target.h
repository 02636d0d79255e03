#pragma once
// What battle effects read of the fighter they follow: whether it still exists and where it
// stands and draws. The fighter is any instance (an id, or noone).

#include "engine/core/value.h"
#include "engine/world/instance.h"

#include <string_view>

namespace skirmada {

inline bool effect_target_exists(const engine::Value& target) {
  return engine::instance_exists(target);
}
inline double effect_target_depth(const engine::Value& target) {
  const engine::Instance* t = engine::instance_get(target);
  return t ? t->depth : 0;
}
inline double effect_target_x(const engine::Value& target) {
  const engine::Instance* t = engine::instance_get(target);
  return t ? t->x.value() : 0.0;
}
inline double effect_target_y(const engine::Value& target) {
  const engine::Instance* t = engine::instance_get(target);
  return t ? t->y.value() : 0.0;
}
// A numeric field of the fighter by name (z, height, radius, yscale_draw, team, ...); 0 when the
// fighter is gone or the field is not a number.
inline double effect_target_real(const engine::Value& target, std::string_view name) {
  if (!engine::instance_exists(target)) return 0;
  const engine::Value v = engine::variable_instance_get(target, name);
  return v.is_numeric() ? engine::real(v) : 0;
}

}  // namespace skirmada
