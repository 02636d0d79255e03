#pragma once
// The account room's own object: it opens the sign-in menu, draws the backdrop behind the
// service screens and, once no service screen and no service dialog is left, leaves for the
// user transition (a different user was chosen) or the saves screen. The least form: it opens
// the sign-in menu only, as no other account screen exists yet.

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
