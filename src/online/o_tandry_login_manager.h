#pragma once
// o_tandry_login_manager: the object of the account screens' room. It opens the first screen
// (the e-mail adder when the signed-in user should give an address, the sign-in menu when nobody
// has signed in on this device, else the user manager), draws the sign-in backdrop behind the
// screens and, once no screen object and no service dialog is left, leaves for the user
// transition (another user was chosen) or the saves screen.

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
