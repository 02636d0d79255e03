#pragma once
// The ground pop of the visual effects: for now only its place in the depth table, behind
// the buff effects and in front of the shadows.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_ground_pop : public engine::Instance {
 public:
  // Takes its depth from the depth table (99997).
  void on_create() override;
};

// Registers the object (the start-up registration table calls it) and answers it.
engine::Value o_ground_pop_register();
// The registered object; the engine's error before o_ground_pop_register has run.
engine::Value o_ground_pop_object();

}  // namespace skirmada
