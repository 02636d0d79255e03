#pragma once
// The battle object: for now only what the drawing toolkit needs of it. It takes its depth from
// the depth table, and when the battle room ends it removes every layer sprite (the bodies of
// knocked-out dudes), so that each battle ends with the layer-sprite tables empty.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_gameplay : public engine::Instance {
 public:
  // Takes its depth from the depth table (99000).
  void on_create() override;
  // Deletes every layer sprite and, with the last sprite of each layer, the layer.
  void on_room_end() override;
};

// Registers the object (the start-up registration table calls it) and answers it.
engine::Value o_gameplay_register();
// The registered object; the engine's error before o_gameplay_register has run.
engine::Value o_gameplay_object();

}  // namespace skirmada
