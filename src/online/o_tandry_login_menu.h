#pragma once
// o_tandry_login_menu: the object behind the service's sign-in screens. While it exists the
// sign-in screens are shown; it owns one sign-in attempt at a time and drives it through the
// numbered states of its step event:
//
//   0 idle (the method chooser), 1 starting, 2 e-mail entry, 3 nonce request, 4 awaiting the
//   login done outside the game, 5 account linking, 6 new account, 7 waiting for the login
//   answer, 8 the platform's own sign-in, 9 sending the platform login, 10 the Steam ticket.
//
// Nonce logins (e-mail, Google in the browser) ask the service for a nonce and poll it until the
// login made outside the game hands back the login data; platform logins (Steam, Google Play,
// Apple, Xbox, Nintendo) get a credential from the platform and send it under "/login/app/".
// Both end in attempt_final_login, which checks the answer and records the user. A 202 answer
// for an unknown platform identity leads to the new-account and account-linking screens.
//
// Login data from the service is checked before anything is stored: the user id, token, user
// type and index must be texts of sane length without control characters (the user id also
// without path separators), an alias that is not is left out, and a new-account address must be
// a path on the service. Tokens,
// nonces and e-mail addresses never reach the log in the clear.

#include <string>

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
  engine::Value url_to_submit_email_login_info = "";
  engine::Value url_to_submit_google_login_info = "";
  engine::Value url_to_submit_steam_login_info = "";
  engine::Value new_account_url = "";
  engine::Value attempted_link = false;
  engine::Value login_succeeded = false;
  engine::Value jumped_to_interface = false;
  engine::Value platform_ticket_timer = 0;
  engine::Value platform_ticket_timer_max = 10;
  engine::Value mobile_platform_account_picker_timer = 0;
  engine::Value mobile_platform_account_picker_timer_max = 10;
  engine::Value dev_token_query_id = -1;
  engine::Value login_method_helptext;
  engine::Value login_account_names;
  engine::Value ui_state_names;
  // The methods bound to the instance (they run the member functions below).
  engine::Value jump_to_interface;
  engine::Value _set_login_method;
  engine::Value _attempt_login_begin;
  engine::Value attempt_final_login;
  engine::Value submit_email_address_for_login;
  engine::Value reset;

  void on_create() override;
  void on_step() override;
  void on_async_dialog() override;
  void on_destroy() override;
  void on_clean_up() override;

  void do_jump_to_interface(const engine::Value& state);
  void do_set_login_method(const engine::Value& method);
  void do_attempt_login_begin(const engine::Value& method);
  // True when the login data was accepted and recorded.
  bool do_attempt_final_login(const engine::Value& data);
  void do_submit_email_address_for_login(const engine::Value& address);
  void do_reset();

 private:
  struct StepFailure {
    bool failed = false;
    double code = -1;
    std::string text;
    void fail(double c) {
      failed = true;
      code = c;
    }
  };
  void step_idle();
  void step_start(StepFailure& f);
  void step_nonce();
  void step_awaiting_confirmation(StepFailure& f, double dt);
  void step_login_answer(StepFailure& f);
  void step_platform_sign_in(StepFailure& f, double dt);
  void step_platform_request(StepFailure& f);
  void step_steam_ticket(StepFailure& f, double dt);
  void send_login(const std::string& path);
  void abandon_nonce();
  // On the developer server without its credentials: takes them from the build's own file or
  // the staff file, else asks for them in a text dialog.
  void get_dev_server_credentials();
  // The credentials' dialog is open, its answer still to come.
  bool dev_token_dialog_open_ = false;
  // Ends the step after its state branch; false when the instance left (room change).
  void common_ending(const StepFailure& f);
};

// The sign-in menu's methods for login-method ids, as tables: the waiting help line's text key
// ("" for none) and the account type's text key ("" for none).
std::string tandry_login_method_helptext_key(double method);
std::string tandry_login_method_account_name_key(double method);

// Whether a login answer's data may be recorded: a user id and token that are non-empty texts
// (or, for the user id, a number), short enough and free of control characters, and a user id
// without "/", "\" or "..".
bool tandry_login_data_is_valid(const engine::Value& data);
// The new-account path of a 202 answer's "location": the path itself when it is a path on the
// service ("/..." and not "//..."), the path part of an address on the service's own origin,
// else "".
std::string tandry_login_new_account_path(const engine::Value& location);
// A copy of the JSON text for the log with every "token" and "nonce" value hidden.
std::string tandry_login_json_for_log(const engine::Value& value);
// An e-mail address for the log: its first character, "***" and its domain.
std::string tandry_login_mask_email(const engine::Value& address);

// The file the nonce login writes on a desktop when the service failed it.
inline constexpr const char* kTandryLoginFailLog = "Tandry/login_fail_log.txt";

engine::Value o_tandry_login_menu_register();
engine::Value o_tandry_login_menu_object();

}  // namespace skirmada
