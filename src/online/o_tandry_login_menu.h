#pragma once
// The sign-in object: while it exists the sign-in menu is shown. It starts in state 0 and builds
// the screen at the end of its create event; its destroy and clean-up events remove the screen.
// This is the object's least form, its fields and the two methods the screens call; of the
// sign-in itself its step event only opens the e-mail screen for the e-mail method and resets
// the menu for any other.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_tandry_login_menu : public engine::Instance {
 public:
  engine::Value ui_state = 0;
  engine::Value login_method = -1;
  engine::Value nonce = "";
  engine::Value nonce_http_id = -1;
  engine::Value login_http_id = -1;
  engine::Value nonce_consume_http_id = -1;
  engine::Value confirmation_attempts = 0;
  engine::Value confirmation_timer = 0;
  engine::Value user_email_address = "";
  engine::Value attempted_link = false;
  engine::Value jumped_to_interface = false;
  engine::Value login_succeeded = false;
  engine::Value ui_state_names;
  // Methods: reset() and submit_email_address_for_login(text).
  engine::Value reset;
  engine::Value submit_email_address_for_login;

  void on_create() override;
  void on_step() override;
  void on_destroy() override;
  void on_clean_up() override;

  // Echoes "Resetting tandry login menu.", clears the link attempt, the jump flag, the method,
  // the request ids and the confirmation counters, then switches the menu to state 0.
  void do_reset();
  // Stores the address; when the service accepts it (tandry_email_is_allowed, with messages)
  // switches the menu to state 3. The address itself is never logged.
  void do_submit_email_address(const engine::Value& text);
};

engine::Value o_tandry_login_menu_register();
engine::Value o_tandry_login_menu_object();

}  // namespace skirmada
