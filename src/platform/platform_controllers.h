#pragma once
// The platform controller objects: one persistent instance per store or sign-in service that
// the build talks to. The Steam controller has a file of its own; this system has none of the
// other services, so their controllers only stand for them (and answer as absent through the
// platform layer).

#include "engine/core/value.h"
#include "engine/world/instance.h"
#include "src/platform/o_google_controller.h"
#include "src/platform/o_steam_controller.h"
#include "src/platform/o_switch_controller.h"
#include "src/platform/o_xbox_controller.h"

namespace skirmada {

class o_apple_controller : public engine::Instance {
 public:
  // Sign in with Apple: the sign-in's state, token and user id.
  engine::Value siwa_state = 0;
  engine::Value siwa_token = "";
  engine::Value siwa_userId = "";
};
// Clears the Sign in with Apple state, token and user id of the Apple controller, when it exists.
void apple_siwa_reset();

engine::Value o_apple_controller_register();
engine::Value o_apple_controller_object();

}  // namespace skirmada
