#pragma once
// o_user_transitioner: the object of the user-transition room, which every change of player or
// loaded data passes through. Its create event refreshes the developer mode, loads the signed-in
// user's settings file, global save and run save, resets the developer-only settings unless
// developer mode is on, applies every setting, sizes the screen (resolution_set) and makes a
// forced cloud sync attempt (a newer cloud save is imported in this room at once). Its draw-GUI
// event paints the sign-in backdrop. The way on to the studio splash or the main menu comes with
// the account subsystem; until then the transition stays in its room.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_user_transitioner : public engine::Instance {
 public:
  void on_create() override;
  void on_draw_gui() override;
};

engine::Value o_user_transitioner_register();
engine::Value o_user_transitioner_object();

}  // namespace skirmada
