#pragma once
// The parent of the battle's buff effect objects: for now only its place in the depth table,
// which its children inherit (nearest ancestor with a row wins).

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_buff_effect : public engine::Instance {
 public:
  // Takes its depth from the depth table (99995).
  void on_create() override;
};

// Registers the object (the start-up registration table calls it) and answers it.
engine::Value o_buff_effect_register();
// The registered object; the engine's error before o_buff_effect_register has run.
engine::Value o_buff_effect_object();

}  // namespace skirmada
