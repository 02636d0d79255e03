/*
 * Turns Sign in with Apple and Game Center requests into calls on the Apple layer, and their later
 * answers into state that callers poll. A request first resets the state to 0; on_async_social
 * then moves it to 100 or to a failure number when the answer event arrives. The free functions
 * reach the state through controller(), which finds the object anew on each call.
 */
#include "src/platform/o_apple_controller.h"

#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/io/environment.h"
#include "engine/world/async.h"
#include "engine/world/object.h"
#include "src/core/data/json_helpers.h"
#include "src/core/data/struct_fields.h"
#include "src/core/log/echo.h"
#include "src/core/log/vantor_internal.h"
#include "src/platform/apple_layer.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kAuthorized = 100;
constexpr double kRevoked = 101;
constexpr double kNotFound = 102;
constexpr double kFailed = 103;

o_apple_controller* controller() {
  // Looks up the first instance only; callers test the result for null before using it.
  return instance_get<o_apple_controller>(instance_find(o_apple_controller_object(), 0));
}

void console(const char* line) { show_debug_message(Value(line)); }

Value member_or(const Value& s, const char* name, const Value& fallback) {
  // A member that is absent and one that is present but undefined both give the fallback.
  const Value v = struct_exists(s, name) ? struct_get(s, name) : Value();
  return v.is_undefined() ? fallback : v;
}

}  // namespace

Value o_apple_controller_register() {
  using A = o_apple_controller;
  return object_register<A>(
      "o_apple_controller",
      {.persistent = true,
       .vars = {ENGINE_VAR(A, siwa_state), ENGINE_VAR(A, siwa_token), ENGINE_VAR(A, siwa_userId),
                ENGINE_VAR(A, using_siwa), ENGINE_VAR(A, game_center_showing),
                ENGINE_VAR(A, game_center_show_overlay)}});
}

Value o_apple_controller_object() { return object_of<o_apple_controller>(); }

void o_apple_controller::on_create() {
  // The scope goes in before any sign-in can be requested, since it applies to later requests. The
  // quotation marks are part of the text passed on.
  apple_layer_signin_add_scope("\"email\"");
  siwa_state = 0;
  siwa_token = "";
  siwa_userId = "";
  using_siwa = true;
  // Headless runs skip the Game Center sign-in, as does a player who is already signed in.
  if (!apple_layer_game_center_is_authenticated() && !vantor_headless) {
    apple_layer_game_center_authenticate();
  }
  game_center_showing = false;
  game_center_show_overlay = method(id, [](const Value& self, Args) -> Value {
    apple_layer_game_center_present_view();
    // The instance is looked up again through self instead of capturing this, so the method holds
    // no raw pointer to the controller.
    if (auto* c = instance_get<o_apple_controller>(self)) c->game_center_showing = true;
    return undefined;
  });
}

void o_apple_controller::on_async_social() {
  const Value load = async_load();
  if (!load.is_struct_value()) return;
  const Value id_of_answer = load["id"];
  if (id_of_answer == Value(1) || id_of_answer == Value(2)) {
    bool failed = false;
    const Value text = member_or(load, "response_json", "");
    // Stays undefined when the text is empty; the failed flag then keeps both answer branches
    // below from reading it.
    Value response;
    if (string(text).empty()) {
      failed = true;
    } else {
      response = json_parse_safe(text);
      // Text that does not parse to a struct and an empty struct such as {} both count as a failed
      // request.
      if (!response.is_struct_value() || struct_is_empty(response)) failed = true;
    }
    if (!failed && id_of_answer == Value(1)) {
      echo("applesignin_signin_response");
      const Value success = member_or(response, "success", false);
      if (!static_cast<bool>(success)) {
        // A well-formed answer without "success", or with it false, ends in state 103 through the
        // shared failure step below.
        failed = true;
      } else if (static_cast<bool>(using_siwa)) {
        // After apple_siwa_disable a success changes nothing here, so a state of 0 stays 0 and no
        // token is stored.
        siwa_userId = member_or(response, "userIdentifier", "");
        siwa_token = member_or(response, "identityToken", "");
        siwa_state = kAuthorized;
      }
    } else if (!failed) {
      echo("applesignin_credential_response");
      // The number is stored as reported: 101 is kept and logged as revoked, while a missing state
      // becomes 103. A number outside the three tested below is kept without a console line.
      siwa_state = member_or(response, "state", kFailed);
      if (siwa_state == Value(kAuthorized)) {
        console("Authorized!");
      } else if (siwa_state == Value(kRevoked)) {
        console("Revoked");
      } else if (siwa_state == Value(kNotFound)) {
        console("Not found");
      }
    }
    if (failed) {
      console("Apple Sign In Failed");
      siwa_state = kFailed;
    }
  }
  // Tested apart from the ids above, because this event is told by its type and not by a request
  // number.
  if (load["type"] == Value("GameCenter_PresentView_DidFinish")) {
    game_center_showing = false;
    console("GameCenter_PresentView_DidFinish");
  }
}

void apple_siwa_login() {
  o_apple_controller* c = controller();
  if (!c) return;
  // Resetting before the request keeps an earlier 100 or 103 from being taken for the new answer;
  // callers see 0 until the event comes.
  apple_siwa_reset();
  c->using_siwa = true;
  apple_layer_signin_authorise();
}

void apple_siwa_query_state_for_user_id(const Value& user_identifier) {
  if (!controller()) return;
  apple_siwa_reset();
  // using_siwa is left alone, and credential answers do not consult it, so this query also works
  // after apple_siwa_disable.
  apple_layer_signin_get_credential_state(string(user_identifier));
}

Value apple_siwa_get_state() {
  const o_apple_controller* c = controller();
  return c ? c->siwa_state : Value(0);
}

Value apple_siwa_get_token() {
  const o_apple_controller* c = controller();
  return c ? c->siwa_token : Value("");
}

void apple_siwa_reset() {
  o_apple_controller* c = controller();
  if (!c) return;
  c->siwa_state = 0;
  c->siwa_token = "";
  c->siwa_userId = "";
}

void apple_siwa_disable() {
  if (o_apple_controller* c = controller()) c->using_siwa = false;
}

}  // namespace skirmada
