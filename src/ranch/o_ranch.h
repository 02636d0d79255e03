#pragma once
// o_ranch: the ranch room's object. Its create event sizes the item sidebar, builds the ranch
// screen and saves the run; the room's end takes the screen down.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_ranch : public engine::Instance {
 public:
  void on_create() override;
  void on_room_end() override;
};

engine::Value o_ranch_register();
engine::Value o_ranch_object();

}  // namespace skirmada
