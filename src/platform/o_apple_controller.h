#pragma once
// o_apple_controller: Sign in with Apple on iOS. It holds the state of the last sign-in or
// credential request and answers the extension's events; it also signs the local player in to
// Game Center when it is created and notes when Game Center's view closes. The apple_siwa_
// functions start requests and read the state without touching the object; without a
// controller (every build but iOS) they do nothing and answer state 0 and the empty token.
//
// siwa_state: 0 nothing yet (waiting), 100 authorised (the token and user id are set), 101
// revoked, 102 not found, 103 failed or no state reported; a credential answer stores whatever
// number the extension reports, and callers take every value but 0 and 100 as a failure.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_apple_controller : public engine::Instance {
 public:
  engine::Value siwa_state = 0;
  // The identity token and the Apple user identifier of the last successful sign-in.
  engine::Value siwa_token = "";
  engine::Value siwa_userId = "";
  // Sign-in answers are taken; false after apple_siwa_disable.
  engine::Value using_siwa = true;
  // Game Center's view is being presented.
  engine::Value game_center_showing = false;
  // A method: asks Game Center to present its view, and notes that it shows.
  engine::Value game_center_show_overlay;

  void on_create() override;
  void on_async_social() override;
};

engine::Value o_apple_controller_register();
engine::Value o_apple_controller_object();

// On the controller: resets, takes sign-in answers again and starts a sign-in.
void apple_siwa_login();
// On the controller: resets and asks for the user's credential state.
void apple_siwa_query_state_for_user_id(const engine::Value& user_identifier);
// The state (0 without a controller) and the token ("" without one).
engine::Value apple_siwa_get_state();
engine::Value apple_siwa_get_token();
// On the controller: state 0 and no token or user id; whether answers are taken stays.
void apple_siwa_reset();
// On the controller: later sign-in successes are ignored (failures still count).
void apple_siwa_disable();

}  // namespace skirmada
