#pragma once
// o_user_transitioner: the object of the user-transition room, which every change of player or
// loaded data passes through. Its create event refreshes the developer mode, loads the signed-in
// user's settings file, global save and run save, resets the developer-only settings unless
// developer mode is on, applies every setting and sizes the screen (resolution_set), then goes on
// to the studio-splash room while the splash has not been seen (the "splash_screen" setting off
// counts as seen) and to the main-menu room otherwise. The cloud sync comes with the account
// subsystem.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_user_transitioner : public engine::Instance {
 public:
  void on_create() override;
};

engine::Value o_user_transitioner_register();
engine::Value o_user_transitioner_object();

}  // namespace skirmada
