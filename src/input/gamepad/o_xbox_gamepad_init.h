#pragma once
// The console start screen. On Xbox it waits on the title screen (the title popping in over the
// sign-in backdrop, a bobbing "press any button" prompt beneath) for the first pad press, which
// seats that pad as player 0, and then asks the Xbox controller for the main account on every
// step while that pad is seated, the picker opening on that pad; moving on is the controller's.
// Every other build passes straight on to the user transition at its first step. Leaving the room
// plays the service's "back" sound.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_xbox_gamepad_init : public engine::Instance {
 public:
  engine::Value title_scale = 1;
  engine::Value timer = -0.5;
  // The pop-in factor the last draw used.
  double drawn_pop = 0;

  void on_create() override;
  void on_step() override;
  void on_room_end() override;
  void on_draw() override {}
  void on_draw_gui() override;
};

engine::Value o_xbox_gamepad_init_register();
engine::Value o_xbox_gamepad_init_object();

// The English text of the start screen's prompt.
void init_xbox_gamepad_init_loctext();

}  // namespace skirmada
