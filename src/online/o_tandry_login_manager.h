#pragma once
// o_tandry_login_manager: the object of the account room. It opens the first account screen
// (the e-mail adder when the signed-in user should give an address, the sign-in menu when nobody
// has signed in on this device, the user manager otherwise), draws the sign-in backdrop behind
// the screens, and leaves the room once no account screen and no service dialog is left: to the
// user transition when another user was chosen, else to the saves screen.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_tandry_login_manager : public engine::Instance {
 public:
  void on_create() override;
  void on_step() override;
  void on_draw_gui() override;
  void on_room_end() override;
  void on_clean_up() override;
};

engine::Value o_tandry_login_manager_register();
engine::Value o_tandry_login_manager_object();

}  // namespace skirmada
