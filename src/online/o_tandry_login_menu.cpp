#include "src/online/o_tandry_login_menu.h"

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/world/object.h"
#include "src/core/log/echo.h"
#include "src/online/tandry_login_menu.h"
#include "src/online/tandry_users.h"

namespace skirmada {

using namespace engine;

Value o_tandry_login_menu_register() {
  return object_register<o_tandry_login_menu>(
      "o_tandry_login_menu",
      {.vars = {
           ENGINE_VAR(o_tandry_login_menu, ui_state), ENGINE_VAR(o_tandry_login_menu, login_method),
           ENGINE_VAR(o_tandry_login_menu, nonce), ENGINE_VAR(o_tandry_login_menu, nonce_http_id),
           ENGINE_VAR(o_tandry_login_menu, login_http_id),
           ENGINE_VAR(o_tandry_login_menu, nonce_consume_http_id),
           ENGINE_VAR(o_tandry_login_menu, confirmation_attempts),
           ENGINE_VAR(o_tandry_login_menu, confirmation_timer),
           ENGINE_VAR(o_tandry_login_menu, user_email_address),
           ENGINE_VAR(o_tandry_login_menu, attempted_link),
           ENGINE_VAR(o_tandry_login_menu, jumped_to_interface),
           ENGINE_VAR(o_tandry_login_menu, login_succeeded),
           ENGINE_VAR(o_tandry_login_menu, ui_state_names), ENGINE_VAR(o_tandry_login_menu, reset),
           ENGINE_VAR(o_tandry_login_menu, submit_email_address_for_login)}});
}
Value o_tandry_login_menu_object() { return object_of<o_tandry_login_menu>(); }

void o_tandry_login_menu::on_create() {
  ui_state = 0;
  ui_state_names = array_of(
      {"", "", "Email", "", "Awaiting Confirmation", "Link Account", "New Account", "", "", ""});
  reset = method(id.value(), NativeFunction([](const Value& self, Args) {
                   if (auto* m = instance_get<o_tandry_login_menu>(self)) m->do_reset();
                   return Value();
                 }));
  submit_email_address_for_login =
      method(id.value(), NativeFunction([](const Value& self, Args args) {
               if (auto* m = instance_get<o_tandry_login_menu>(self)) {
                 m->do_submit_email_address(args.empty() ? Value("") : args[0]);
               }
               return Value();
             }));
  tandry_login_menu_spawn();
}

void o_tandry_login_menu::on_step() {
  if (ui_state != Value(static_cast<double>(TandryLoginUiState::login_begin))) return;
  if (login_method == Value(0)) {
    tandry_login_menu_set_ui_state(static_cast<double>(TandryLoginUiState::email));
  } else {
    do_reset();
  }
}

void o_tandry_login_menu::on_destroy() { tandry_login_menu_despawn(); }
void o_tandry_login_menu::on_clean_up() { tandry_login_menu_despawn(); }

void o_tandry_login_menu::do_reset() {
  echo("Resetting tandry login menu.");
  attempted_link = false;
  jumped_to_interface = false;
  login_method = -1;
  nonce_http_id = -1;
  login_http_id = -1;
  nonce_consume_http_id = -1;
  confirmation_attempts = 0;
  confirmation_timer = -1;
  tandry_login_menu_set_ui_state(static_cast<double>(TandryLoginUiState::method_chooser));
}

void o_tandry_login_menu::do_submit_email_address(const Value& text) {
  user_email_address = text.is_string() ? text : Value("");
  if (!tandry_email_is_allowed(user_email_address, true)) return;
  echo("Submitting email address for login.");
  tandry_login_menu_set_ui_state(static_cast<double>(TandryLoginUiState::nonce_request));
}

}  // namespace skirmada
