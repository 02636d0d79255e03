#pragma once
// A room change that waits for the file manager: the room goer changes to room_destination at
// least 0.05 s after it was asked, in the first step in which the file manager has no save
// operations left and is not loading. A goer without a destination (-1) removes itself.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_room_goer : public engine::Instance {
 public:
  engine::Value room_destination = -1;
  engine::Value save_timer = 0.05;  // seconds still to wait

  void on_create() override;
  void on_step() override;
};

// Registers the object (the start-up registration table calls it) and answers it.
engine::Value o_room_goer_register();
// The registered object; the engine's error before o_room_goer_register has run.
engine::Value o_room_goer_object();

}  // namespace skirmada
