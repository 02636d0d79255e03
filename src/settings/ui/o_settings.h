#pragma once
// o_settings: the object of the settings room. Its Create event fades the screen in from black,
// spawns the drawn cursor and opens the settings screen; its Room End event closes it (which
// saves the settings file).

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_settings : public engine::Instance {
 public:
  void on_create() override;
  void on_room_end() override;
};

engine::Value o_settings_register();
engine::Value o_settings_object();

}  // namespace skirmada
