/*
 * Guards the main user in on_step and takes in the console's answers through the async handlers.
 * Each handler first filters the event, by request id or event type, and ignores whatever is not
 * its own. The picker's answer sets the pad before the user, then either returns to state 1 or
 * hands over to xbox_uwp_handle_identity_change. XBOX_MAIN_ID and XBOX_MAIN_PAD are the shared
 * values that the step checks read.
 */
#include "src/platform/o_xbox_controller.h"

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/input/gamepad.h"
#include "engine/io/environment.h"
#include "engine/world/async.h"
#include "engine/world/object.h"
#include "src/core/log/echo.h"
#include "src/platform/xbox_layer.h"
#include "src/platform/xbox_user_account.h"
#include "src/startup/init_qlory.h"

namespace skirmada {

using namespace engine;

Value o_xbox_controller_register() {
  using X = o_xbox_controller;
  return object_register<X>("o_xbox_controller",
                            {.persistent = true,
                             .vars = {ENGINE_VAR(X, state), ENGINE_VAR(X, state_names),
                                      ENGINE_VAR(X, identity_query_id)}});
}

Value o_xbox_controller_object() { return object_of<o_xbox_controller>(); }

void o_xbox_controller::on_create() {
  state = -1;
  // Indexed by state, so the order must match: 0 is "Checking Identity", 1 is "Identity
  // Established". State -1 has no name.
  state_names = array_of({"Checking Identity", "Identity Established"});
  identity_query_id = -1;
}

void o_xbox_controller::on_step() {
  // 1
  if (state == Value(1)) {
    // The order matters: the id and the pad are tested against their empty values, 0 and -1,
    // before either is passed to the Xbox layer.
    if (XBOX_MAIN_ID == Value(0)) {
      xbox_request_user_account("Missing main user ID.");
    } else if (XBOX_MAIN_PAD == Value(-1)) {
      xbox_request_user_account("Main user does not have an active pad");
    } else if (!xbox_layer_user_is_signed_in(XBOX_MAIN_ID)) {
      xbox_request_user_account("Main user is not signed in.");
    } else {
      // Three outcomes: the main user still holds the pad, nobody is signed in on it (0), or
      // another user holds it and is taken over directly.
      const Value pad_user = xbox_layer_user_for_pad(real(XBOX_MAIN_PAD));
      if (pad_user == XBOX_MAIN_ID) {
        // all is well
      } else if (pad_user == Value(0)) {
        xbox_request_user_account("Current pad user is not signed-in.");
      } else {
        echo("Player switched xbox account");
        xbox_uwp_handle_identity_change(pad_user);
      }
    }
  }
  // 2
  if (debug_mode()) {
    for (double i = 0; i < gamepad_get_device_count(); ++i) {
      if (gamepad_button_check_pressed(i, gp_select)) {
        echo("XBOX_MAIN_ID", XBOX_MAIN_ID);
        echo("XBOX_MAIN_PAD", XBOX_MAIN_PAD);
        echo("current pad:", i);
      }
    }
  }
  // 3
  if (xbox_layer_is_suspending()) xbox_layer_suspend();
}

void o_xbox_controller::on_async_dialog() {
  const Value load = async_load();
  // A dialog event with another id answers some other request and is left alone.
  if (!load.is_struct_value() || load["id"] != identity_query_id) return;
  const Value user = load["user"];
  // User 0 means that nobody was identified: the account is requested again, and the return skips
  // the pad and user handling below.
  if (user == Value(0)) {
    xbox_controller_change_state(1, "Cannot identify, retry");
    xbox_request_user_account();
    return;
  }
  const Value pad = load["pad_index"];
  if (pad.is_undefined() || pad == Value(-1)) {
    echo("Somehow we get an user but no pad");
    const double found = xbox_find_a_viable_pad();
    // If no pad is found, XBOX_MAIN_PAD keeps its old value. Should that be -1, the check in
    // on_step requests an account again once the state is 1.
    if (found != -1) {
      XBOX_MAIN_PAD = found;
    } else {
      echo("No gamepad is connected. Retry");
    }
  } else {
    XBOX_MAIN_PAD = pad;
  }
  // The pad is already updated here, so an unchanged user needs only the state change, even after
  // picking up another gamepad.
  if (user == XBOX_MAIN_ID) {
    xbox_controller_change_state(1, "Not changing user. Already logged in!");
  } else {
    xbox_uwp_handle_identity_change(user);
  }
}

void o_xbox_controller::on_async_system() {
  const Value load = async_load();
  if (!load.is_struct_value() || load["event_type"] != Value("check_privilege_result")) return;
  if (!XBOX_PRIVILEGE_CHECK_RESULTS.is_struct_value())
    XBOX_PRIVILEGE_CHECK_RESULTS = struct_create();
  // Keyed by the privilege as text, with true only for result 0: result 0 stores true, result 1
  // stores false. A later answer for the same privilege replaces the earlier one.
  struct_set(XBOX_PRIVILEGE_CHECK_RESULTS, string(load["privilege"]),
             Value(load["result"] == Value(0)));
}

void o_xbox_controller::on_async_social() {
  const Value load = async_load();
  if (!load.is_struct_value() || load["event_type"] != Value("user_profile_result")) return;
  const Value user = load["userid_string"];
  const Value name = load["game_display_name"];
  // Keeps unusable entries out of the lookup: a missing or "0" user id, or a name that is missing
  // or empty.
  if (!user.is_string() || user == Value("0") || !name.is_string() || string(name).empty()) return;
  if (!XBOX_GAMERTAG_LOOKUP.is_struct_value()) XBOX_GAMERTAG_LOOKUP = struct_create();
  struct_set(XBOX_GAMERTAG_LOOKUP, string(user), name);
}

}  // namespace skirmada
