#pragma once
// The sign-in menu object o_tandry_login_menu and its screen "tandry_login_menu": for now the
// screen's shell alone (the game logo, an empty body "tandry_login_menu_body", the bottom text,
// the back button and the help links), shown while the object exists.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_tandry_login_menu : public engine::Instance {
 public:
  engine::Value ui_state = 0;
  void on_create() override;
  void on_clean_up() override;
};

engine::Value o_tandry_login_menu_register();
engine::Value o_tandry_login_menu_object();

void tandry_login_menu_spawn();
// Removes the sign-in screen's frame (nothing when it is not shown).
void tandry_login_menu_despawn();
// The sign-in menu's own back action: closes the menu. True when there was one.
bool tandry_login_perform_back_action();

}  // namespace skirmada
