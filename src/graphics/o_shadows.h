#pragma once
// The shadow object of the visual effects: for now only its place in the depth table, the
// furthest back of the battlefield's layers.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_shadows : public engine::Instance {
 public:
  // Takes its depth from the depth table (100000).
  void on_create() override;
};

// Registers the object (the start-up registration table calls it) and answers it.
engine::Value o_shadows_register();
// The registered object; the engine's error before o_shadows_register has run.
engine::Value o_shadows_object();

}  // namespace skirmada
