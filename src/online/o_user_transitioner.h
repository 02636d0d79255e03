#pragma once
// o_user_transitioner: the object of the user-transition room, which every change of player or
// loaded data passes through. Its create event refreshes the developer mode, loads the signed-in
// user's settings file, global save and run save, resets the developer-only settings unless
// developer mode is on, applies every setting, sizes the screen (resolution_set) and makes a
// forced cloud sync attempt (a newer cloud save is imported in this room at once). When no sync
// starts it goes on at once, else once the sync has ended: to the studio-splash room while the
// splash has not been seen (the "splash_screen" setting off counts as seen) and to the main-menu
// room otherwise. Its draw-GUI event paints the sign-in backdrop.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_user_transitioner : public engine::Instance {
 public:
  // The cloud syncer this transition waits for, or noone.
  engine::Value syncer = -4;
  void on_create() override;
  void on_step() override;
  void on_draw_gui() override;

 private:
  void go_on();
};

engine::Value o_user_transitioner_register();
engine::Value o_user_transitioner_object();

}  // namespace skirmada
