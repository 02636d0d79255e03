#pragma once
// The platform controller objects: one persistent instance per store or sign-in service that
// the build talks to. The Steam controller has a file of its own; this system has none of the
// other services, so their controllers only stand for them (and answer as absent through the
// platform layer).

#include <string>

#include "engine/core/value.h"
#include "engine/world/instance.h"
#include "src/platform/o_steam_controller.h"

namespace skirmada {

class o_apple_controller : public engine::Instance {
 public:
  // Sign in with Apple: the sign-in's state (0 pending or idle, 100 authorised, anything else
  // failed), token and user id; whether sign-in answers are taken.
  engine::Value siwa_state = 0;
  engine::Value siwa_token = "";
  engine::Value siwa_userId = "";
  engine::Value using_siwa = true;
};
class o_switch_controller : public engine::Instance {
 public:
  void on_create() override;
};
class o_xbox_controller : public engine::Instance {};
// Google Sign-In; exists only on the Google Play build once its services started. The sign-in's
// answer (the extension's "GoogleSignIn_Show" event) lands in the result fields.
class o_google_controller : public engine::Instance {
 public:
  engine::Value google_sign_in_active = false;
  engine::Value google_sign_in_result_available = false;
  engine::Value google_sign_in_token = "";
  engine::Value google_sign_in_success = false;
};

// On the Google Play build, starts the Google Play services and creates their controller; every
// other build (this one) does nothing.
void google_spawn_controller();
// On the Google Play build, signs out of Google Sign-In and resets the client's Google sign-in
// state; every other build (this one) does nothing.
void google_sign_in_log_out();
// Clears the Sign in with Apple state, token and user id of the Apple controller, when it exists.
void apple_siwa_reset();

// Google Sign-In through the Google controller; without one nothing happens and the queries
// answer false or "". Start marks the sign-in active, asks the extension to show its sign-in and
// clears the result until the answer arrives; reset clears result, token and success; disable
// marks the sign-in inactive.
void google_sign_in_start();
bool google_sign_in_result_is_available();
bool google_sign_in_succeeded();
std::string google_sign_in_get_token();
void google_sign_in_reset();
void google_sign_in_disable();

// Sign in with Apple through the Apple controller; without one nothing happens, the state is 0
// and the token "". Login resets the sign-in, takes answers again and asks the extension to
// authorise; disable makes later answers be ignored.
void apple_siwa_login();
double apple_siwa_get_state();
std::string apple_siwa_get_token();
void apple_siwa_disable();

engine::Value o_apple_controller_register();
engine::Value o_apple_controller_object();
engine::Value o_switch_controller_register();
engine::Value o_xbox_controller_register();
engine::Value o_switch_controller_object();
engine::Value o_xbox_controller_object();
engine::Value o_google_controller_register();
engine::Value o_google_controller_object();

}  // namespace skirmada
