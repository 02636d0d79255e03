#pragma once
// What battle effects read of the fighter they follow: whether it still exists and where it
// stands and draws. The fighter is any instance (an id, or noone).

#include "engine/core/value.h"
#include "engine/world/instance.h"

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
  return t ? t->x : 0;
}
inline double effect_target_y(const engine::Value& target) {
  const engine::Instance* t = engine::instance_get(target);
  return t ? t->y : 0;
}

}  // namespace skirmada
