/*
 * Wraps Google and Apple sign-in in free functions whose state lives on the first instance of each
 * controller object. A sign-in is started, polled for its result or state, read through its token
 * and then reset or disabled. Without a controller instance the setters do nothing, and the
 * getters answer false, 0 or empty text. The controller objects are also registered here, but
 * registering creates no instance.
 */
#include "src/platform/platform_controllers.h"

#include "engine/core/strings.h"
#include "engine/platform/apple_signin.h"
#include "engine/platform/google_play.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "src/online/tandry_client.h"
#include "src/platform/platform_checks.h"

namespace skirmada {

using namespace engine;

namespace {

// Looks up the first instance on every call instead of keeping a pointer, so callers must test the
// result for null each time.
o_google_controller* google_controller() {
  return instance_get<o_google_controller>(instance_find(o_google_controller_object(), 0));
}
o_apple_controller* apple_controller() {
  return instance_get<o_apple_controller>(instance_find(o_apple_controller_object(), 0));
}

}  // namespace

void google_spawn_controller() {}

void google_sign_in_log_out() {
  // Off Android nothing happens, and the stored result stays too. on_google_play is asked without
  // a flag, so an active test mode decides the answer.
  if (!on_google_play()) return;
  google_signin_sign_out();
  // Clears the stored token and success flag as well, so they do not outlive the signed-in
  // account.
  google_sign_in_reset();
}

void google_sign_in_start() {
  o_google_controller* c = google_controller();
  if (!c) return;
  c->google_sign_in_active = true;
  google_signin_show();
  // Only the availability flag is cleared. A token or success flag from an earlier sign-in
  // remains, so ask google_sign_in_result_is_available before relying on either.
  c->google_sign_in_result_available = false;
}
bool google_sign_in_result_is_available() {
  const o_google_controller* c = google_controller();
  // No controller and no result yet look the same to the caller: both give false.
  return c && static_cast<bool>(c->google_sign_in_result_available);
}
bool google_sign_in_succeeded() {
  const o_google_controller* c = google_controller();
  return c && static_cast<bool>(c->google_sign_in_success);
}
std::string google_sign_in_get_token() {
  const o_google_controller* c = google_controller();
  return c ? string(c->google_sign_in_token) : std::string();
}
// Clears the result only; google_sign_in_active keeps its value and is switched off by
// google_sign_in_disable.
void google_sign_in_reset() {
  o_google_controller* c = google_controller();
  if (!c) return;
  c->google_sign_in_result_available = false;
  c->google_sign_in_token = "";
  c->google_sign_in_success = false;
}
void google_sign_in_disable() {
  if (o_google_controller* c = google_controller()) c->google_sign_in_active = false;
}

void apple_siwa_login() {
  o_apple_controller* c = apple_controller();
  if (!c) return;
  // Runs before the request so that the state is 0 and the token empty when it starts; an earlier
  // login's answer cannot pass for the new one.
  apple_siwa_reset();
  c->using_siwa = true;
  apple_signin_authorise();
}
double apple_siwa_get_state() {
  const o_apple_controller* c = apple_controller();
  // 0 is also the value after a reset, so it does not tell a missing controller from a login
  // without an answer.
  return c ? real(c->siwa_state) : 0;
}
std::string apple_siwa_get_token() {
  const o_apple_controller* c = apple_controller();
  return c ? string(c->siwa_token) : std::string();
}
void apple_siwa_disable() {
  // The state and token stay readable after this; apple_siwa_reset is what clears them.
  if (o_apple_controller* c = apple_controller()) c->using_siwa = false;
}

// Leaves using_siwa alone, so a reset during an active login does not switch the login off.
void apple_siwa_reset() {
  o_apple_controller* c = apple_controller();
  if (!c) return;
  c->siwa_state = 0;
  c->siwa_token = "";
  c->siwa_userId = "";
}

Value o_apple_controller_register() {
  using A = o_apple_controller;
  return object_register<A>("o_apple_controller",
                            {.persistent = true,
                             .vars = {ENGINE_VAR(A, siwa_state), ENGINE_VAR(A, siwa_token),
                                      ENGINE_VAR(A, siwa_userId), ENGINE_VAR(A, using_siwa)}});
}
Value o_google_controller_register() {
  using G = o_google_controller;
  return object_register<G>(
      "o_google_controller",
      {.persistent = true,
       .vars = {ENGINE_VAR(G, google_sign_in_active),
                ENGINE_VAR(G, google_sign_in_result_available), ENGINE_VAR(G, google_sign_in_token),
                ENGINE_VAR(G, google_sign_in_success)}});
}
Value o_google_controller_object() { return object_of<o_google_controller>(); }
Value o_apple_controller_object() { return object_of<o_apple_controller>(); }

Value o_switch_controller_register() {
  return object_register<o_switch_controller>("o_switch_controller", {.persistent = true});
}
Value o_xbox_controller_register() {
  return object_register<o_xbox_controller>("o_xbox_controller", {.persistent = true});
}
Value o_switch_controller_object() { return object_of<o_switch_controller>(); }
Value o_xbox_controller_object() { return object_of<o_xbox_controller>(); }

// Makes no query: the flag is simply set, and SWITCH_CAN_USE_INTERNET keeps its value.
void o_switch_controller::on_create() { QUERIED_SWITCH_ONLINE_STATE = true; }

}  // namespace skirmada
