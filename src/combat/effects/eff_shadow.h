#pragma once
// A marker on the ground where something will land: it draws nothing itself; the shadow pass
// (o_shadows) draws a round shadow of its `radius` under it. Its owner grows or destroys it.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class eff_shadow : public engine::Instance {
 public:
  engine::Value radius = 100;

  void on_create() override { radius = 100; }
};

engine::Value eff_shadow_register();
engine::Value eff_shadow_object();

}  // namespace skirmada
