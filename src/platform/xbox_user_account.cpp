#include "src/platform/xbox_user_account.h"

#include "engine/core/array.h"
#include "engine/input/gamepad.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "engine/world/room.h"
#include "src/core/log/echo.h"
#include "src/platform/device_users.h"
#include "src/platform/o_xbox_controller.h"
#include "src/platform/xbox_layer.h"
#include "src/startup/init_qlory.h"
#include "src/startup/o_init.h"

namespace skirmada {

using namespace engine;

namespace {

// The sign-in menu state in which it starts a platform sign-in, and the Xbox sign-in method.
constexpr double kLoginMenuPlatformSignIn = 8;
constexpr double kXboxLoginMethod = 7;

bool change_state(const Value& state, const Value& message_text) {
  bool changed = false;
  with<o_xbox_controller>(o_xbox_controller_object(), [&](o_xbox_controller& c) {
    if (c.state == state) return true;
    c.state = state;
    const Value name =
        is_array(c.state_names) && real(state) >= 0 && real(state) < array_length(c.state_names)
            ? c.state_names.at(static_cast<int64_t>(real(state)))
            : Value();
    echo("Changed xbox controller state:", name, message_text);
    changed = true;
    return false;
  });
  return changed;
}

// The sign-in menu (of the accounts screens) waiting in its platform sign-in with the Xbox
// method. The menu is looked up by its object's name, so that this holds whatever else the
// menu carries; without such an object there is no menu.
bool login_menu_signing_in_with_xbox() {
  const Value menu = object_get_index("o_tandry_login_menu");
  if (!object_exists(menu)) return false;
  bool found = false;
  with(menu, [&](const Value& self) {
    if (variable_instance_get(self, "ui_state") == Value(kLoginMenuPlatformSignIn) &&
        variable_instance_get(self, "login_method") == Value(kXboxLoginMethod)) {
      found = true;
      return false;
    }
    return true;
  });
  return found;
}

}  // namespace

bool xbox_controller_change_state(const Value& state) { return change_state(state, ""); }

bool xbox_controller_change_state(const Value& state, const Value& message) {
  return change_state(state, Value("-- Message:" + string(message)));
}

bool xbox_is_checking_identity() {
  auto* c = instance_get<o_xbox_controller>(instance_find(o_xbox_controller_object(), 0));
  return c && c->state == Value(0);
}

void xbox_request_user_account(const Value& message) {
  with<o_xbox_controller>(o_xbox_controller_object(), [&](o_xbox_controller& c) {
    if (c.state == Value(0)) {
      echo("Game is checking identity currently.");
      return;
    }
    xbox_controller_change_state(0, message);
    double pad = real(XBOX_MAIN_PAD);
    if (!gamepad_is_connected(pad)) {
      echo("The main pad is no longer connected. Searching for a new pad to be main.");
      pad = xbox_find_a_viable_pad();
      if (pad == -1) {
        xbox_controller_change_state(
            1, "There are no gamepad connected. Cannot continue the request.");
        return;
      }
    }
    c.identity_query_id = xbox_layer_show_account_picker(pad, 0);
  });
}

double xbox_find_a_viable_pad() {
  for (double i = 0; i < gamepad_get_device_count(); ++i) {
    if (gamepad_is_connected(i)) {
      echo("Found a viable gamepad:", i);
      return i;
    }
  }
  echo("Did not find any viable gamepad");
  return -1;
}

void xbox_uwp_handle_identity_change(const Value& user) {
  XBOX_MAIN_ID = user;
  DEVICE_TARGET_USER = user;
  xbox_controller_change_state(1, "Handling identity change.");
  if (login_menu_signing_in_with_xbox()) return;
  handle_user_transition();
}

void xbox_init_privileges_to_check(Args privileges) {
  if (!is_array(XBOX_PRIVILEGES_TO_CHECK)) XBOX_PRIVILEGES_TO_CHECK = array_create(0);
  for (size_t i = 0; i < privileges.size(); ++i) {
    array_push(XBOX_PRIVILEGES_TO_CHECK, privileges[i]);
  }
}

void handle_user_transition() { room_goto(room_user_transition()); }

}  // namespace skirmada
