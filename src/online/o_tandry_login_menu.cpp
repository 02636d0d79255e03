#include "src/online/o_tandry_login_menu.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/hash.h"
#include "engine/core/json.h"
#include "engine/core/method.h"
#include "engine/core/strings.h"
#include "engine/core/struct.h"
#include "engine/graphics/display.h"
#include "engine/io/dialog.h"
#include "engine/io/file.h"
#include "engine/io/os.h"
#include "engine/world/async.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "engine/world/room.h"
#include "src/core/log/echo.h"
#include "src/core/log/vantor_internal.h"
#include "src/online/http_queries.h"
#include "src/online/http_query_string.h"
#include "src/online/http_records.h"
#include "src/online/http_send.h"
#include "src/online/o_tandry_alias_retriever.h"
#include "src/online/o_tandry_user_manager.h"
#include "src/online/tandry_aliases.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_connectivity.h"
#include "src/online/tandry_http_request.h"
#include "src/online/tandry_login_menu.h"
#include "src/online/tandry_notices.h"
#include "src/online/tandry_staff_credentials.h"
#include "src/online/tandry_texts.h"
#include "src/online/tandry_timestamps.h"
#include "src/online/tandry_tl.h"
#include "src/online/tandry_user_key.h"
#include "src/online/tandry_users.h"
#include "src/platform/device_users.h"
#include "src/platform/o_steam_controller.h"
#include "src/platform/on_mobile.h"
#include "src/platform/platform_checks.h"
#include "src/platform/platform_controllers.h"
#include "src/platform/switch_openid.h"
#include "src/platform/xbox_user_account.h"
#include "src/startup/dev_config.h"
#include "src/startup/init_qlory.h"
#include "src/startup/o_init.h"
#include "src/startup/wrappers.h"
#include "src/ui_kit/skd_infostream.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr const char* kDevConfigFile = "Tandry/gmsdevconfig.json";
// The fixed state and nonce of the Nintendo account authorisation.
constexpr const char* kSwitchOpenIdState = "skd";
constexpr const char* kSwitchOpenIdNonce = "skdlogin";

int state_of(const Value& v) { return static_cast<int>(real(v)); }

bool text_is_clean(const std::string& s, size_t max_length) {
  if (s.empty() || s.size() > max_length) return false;
  for (unsigned char c : s) {
    if (c < 0x20 || c == 0x7f) return false;
  }
  return true;
}

// A field's value as text for an optional field: "" when absent or null, the text of a number.
bool optional_text(const Value& v, size_t max_length, std::string& out) {
  out.clear();
  if (v.is_undefined()) return true;
  if (v.is_string()) {
    out = string(v);
  } else if (v.is_numeric()) {
    out = string(v);
  } else {
    return false;
  }
  return out.empty() || text_is_clean(out, max_length);
}

// The answer's JSON copy without secrets, for the log.
Value without_secrets(const Value& v) {
  if (v.is_struct_value()) {
    Value copy = struct_create();
    for (const std::string& name : struct_get_names_list(v)) {
      if (name == "token" || name == "nonce") {
        struct_set(copy, name, "<hidden>");
      } else {
        struct_set(copy, name, without_secrets(struct_get(v, name)));
      }
    }
    return copy;
  }
  if (v.is_array()) {
    Value copy = array_create(0);
    for (size_t i = 0; i < array_length(v); ++i) {
      array_push(copy, without_secrets(v.at(static_cast<int64_t>(i))));
    }
    return copy;
  }
  return v;
}

Value body_data(const HTTPResponse* r) {
  if (!r || !r->body.is_struct_value()) return undefined;
  return struct_get(r->body, "data");
}

std::string header_value(const HTTPResponse* r, const char* name) {
  if (!r || !r->headers.is_struct_value()) return "";
  for (const std::string& key : struct_get_names_list(r->headers)) {
    std::string lower = key;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == name) {
      const Value v = struct_get(r->headers, key);
      return v.is_undefined() ? std::string() : string(v);
    }
  }
  return "";
}

void write_fail_log(const std::vector<std::string>& lines) {
  const double f = file_text_open_write(kTandryLoginFailLog);
  if (f < 0) return;
  for (size_t i = 0; i < lines.size(); ++i) {
    file_text_write_string(f, lines[i]);
    if (i + 1 < lines.size()) file_text_writeln(f);
  }
  file_text_close(f);
}

void write_fail_log_for(const HTTPResponse* r) {
  if (r && static_cast<bool>(r->success)) {
    write_fail_log(
        {string(r->content_type), string(without_secrets(r->headers)), string(r->http_code)});
  } else {
    write_fail_log({"Received no output from server."});
  }
}

o_tandry_login_menu* menu_of(const Value& self) { return instance_get<o_tandry_login_menu>(self); }

}  // namespace

std::string tandry_login_method_helptext_key(double method) {
  if (method == 0) return "login_sending_email";
  if (method == 1) return "google_waiting";
  if (method >= 2 && method <= 7) return "oauth_waiting";
  return "";
}

std::string tandry_login_method_account_name_key(double method) {
  if (method == 1 || method == 2) return "tandry_account_type_google";
  if (method == 3) return "tandry_account_type_steam";
  if (method == 4) return "tandry_account_type_nintendo";
  if (method == 6) return "tandry_account_type_apple";
  if (method == 7) return "tandry_account_type_xbox";
  return "";
}

namespace {

// The user id and the optional fields of login data that go into the account's record: a user id
// that is a sane text (or number) without path separators, and a user type and index of sane
// length without control characters. The alias is only shown: one that is no sane text is left
// out (the account's id shows in its place), never a reason to refuse the login.
bool login_fields_are_valid(const Value& data) {
  if (!data.is_struct_value()) return false;
  const Value id = struct_get(data, "userId");
  std::string id_text;
  if (id.is_undefined() || !optional_text(id, 128, id_text) || id_text.empty()) return false;
  if (id_text.find('/') != std::string::npos || id_text.find('\\') != std::string::npos ||
      id_text.find("..") != std::string::npos) {
    return false;
  }
  std::string text;
  return optional_text(struct_get(data, "usertype"), 64, text) &&
         optional_text(struct_get(data, "qlidx"), 64, text);
}

bool token_is_valid(const Value& token) {
  return token.is_string() && text_is_clean(string(token), 4096);
}

}  // namespace

bool tandry_login_data_is_valid(const Value& data) {
  return login_fields_are_valid(data) && token_is_valid(struct_get(data, "token"));
}

std::string tandry_login_new_account_path(const Value& location) {
  if (!location.is_string()) return "";
  std::string path = string(location);
  const std::string base = tandry_get_base_url();
  if (!base.empty() && path.rfind(base, 0) == 0) path = path.substr(base.size());
  if (path.empty() || path[0] != '/' || (path.size() > 1 && path[1] == '/')) return "";
  for (unsigned char c : path) {
    if (c <= 0x20 || c == 0x7f || c == '\\') return "";
  }
  return path;
}

std::string tandry_login_json_for_log(const Value& value) {
  return json_stringify(without_secrets(value));
}

std::string tandry_login_mask_email(const Value& address) {
  const std::string a = address.is_undefined() ? std::string() : string(address);
  const size_t at = a.rfind('@');
  if (a.empty()) return "";
  return a.substr(0, 1) + "***" + (at == std::string::npos ? std::string() : a.substr(at));
}

// --- Methods --------------------------------------------------------------------------------

void o_tandry_login_menu::do_set_login_method(const Value& method) {
  if (state_of(ui_state) == 0) login_method = method;
}

void o_tandry_login_menu::do_attempt_login_begin(const Value& method) {
  if (is_online(false)) {
    do_set_login_method(method);
    return;
  }
  if (tandry_handle_offline_status() && on_switch()) do_set_login_method(method);
}

void o_tandry_login_menu::do_submit_email_address_for_login(const Value& address) {
  user_email_address = address;
  if (!tandry_email_is_allowed(address, true)) return;
  echo("Submitting email address for login:", tandry_login_mask_email(address));
  url_to_submit_email_login_info = "/login/email?email=" + uri_encode(address);
  tandry_login_menu_set_ui_state(3);
}

void o_tandry_login_menu::do_reset() {
  echo("Resetting tandry login menu.");
  attempted_link = false;
  jumped_to_interface = false;
  nonce_http_id = -1;
  login_method = -1;
  login_http_id = -1;
  nonce_consume_http_id = -1;
  confirmation_attempts = 0;
  confirmation_timer = 0;
  platform_ticket_timer = 0;
  mobile_platform_account_picker_timer = 0;
  tandry_login_menu_set_ui_state(0);
}

void o_tandry_login_menu::do_jump_to_interface(const Value& state) {
  jumped_to_interface = true;
  login_method = 6;
  tandry_login_menu_set_ui_state(state);
  const Value name = array_length(ui_state_names) > static_cast<size_t>(real(ui_state))
                         ? ui_state_names.at(static_cast<int64_t>(real(ui_state)))
                         : Value("");
  tandry_show_message("Jumped to interface: " + string(name), 1);
}

bool o_tandry_login_menu::do_attempt_final_login(const Value& data) {
  echo("Attempting to finalize Tandry login.");
  if (data.is_undefined()) {
    echo("   Missing data. Can't log in.");
    return false;
  }
  const Value id = data.is_struct_value() ? struct_get(data, "userId") : Value();
  if (id.is_undefined()) {
    echo("   Missing userID. Can't log in.");
    return false;
  }
  if (!login_fields_are_valid(data)) {
    echo("   Login data refused: malformed fields.");
    return false;
  }
  const Value user_id = Value(string(id));
  const Value type_value = struct_get(data, "usertype");
  const Value usertype =
      type_value.is_undefined() ? Value("authenticated") : Value(string(type_value));
  const Value token_value = struct_get(data, "token");
  const Value token = token_value.is_undefined() ? Value("") : token_value;
  std::string alias_text;
  if (!optional_text(struct_get(data, "alias"), 128, alias_text)) {
    echo("   The login's alias is no display name; it is left out.");
    alias_text.clear();
  }
  const Value alias = Value(alias_text);
  const Value qlidx_value = struct_get(data, "qlidx");
  const Value qlidx = qlidx_value.is_undefined() ? Value("") : Value(string(qlidx_value));
  tandry_alias_cache(user_id, "tandry", alias);
  if ((token.is_string() && string(token).empty()) || string(usertype).empty()) {
    echo("  Login failed -- missing auth token and/or user type.");
    return false;
  }
  if (!token_is_valid(token)) {
    echo("   Login data refused: malformed token.");
    return false;
  }
  echo("  Login success!");
  tandry_set_target_user(user_id);
  tandry_timestamp_purge_oldest(0);
  tandry_user_record_credentials(user_id, token, usertype, alias, qlidx);
  tandry_show_message(tandry_get_text("login_success"), 1);
  login_succeeded = true;
  TANDRY_LOST_CREDENTIALS = false;
  tandry_alias_get_cached(user_id, TANDRY_LOGIN_MENU_ALIAS_CONTEXT);
  tandry_send_alias_request_all();
  echo("Tandry users:", tandry_login_json_for_log(TANDRY_USERS));
  return true;
}

// --- Events ---------------------------------------------------------------------------------

void o_tandry_login_menu::on_create() {
  instance_destroy(o_tandry_user_manager_object());
  REQUEST_SIGNING_ACTIVE = false;
  if (static_cast<bool>(TANDRY_LOST_CREDENTIALS)) {
    tandry_show_message(tandry_get_text("credentials_expired"), -1);
  }
  TANDRY_LOST_CREDENTIALS = false;
  TANDRY_RECENTLY_LOGGED_OUT = false;

  login_method_helptext = array_create(8, 0);
  for (int m = 0; m < 8; ++m) {
    const std::string key = tandry_login_method_helptext_key(m);
    if (!key.empty()) array_set(login_method_helptext, m, key);
  }
  login_account_names = struct_create();
  for (int m : {1, 2, 3, 4, 6, 7}) {
    struct_set(login_account_names, std::to_string(m), tandry_login_method_account_name_key(m));
  }
  ui_state_names = array_create(7, undefined);
  array_set(ui_state_names, 2, "Email");
  array_set(ui_state_names, 4, "Awaiting Confirmation");
  array_set(ui_state_names, 5, "Link Account");
  array_set(ui_state_names, 6, "New Account");

  get_dev_server_credentials();

  const Value me = id.value();
  jump_to_interface = method(me, [](const Value& self, Args a) -> Value {
    if (auto* m = menu_of(self)) m->do_jump_to_interface(a.empty() ? Value() : a[0]);
    return undefined;
  });
  _set_login_method = method(me, [](const Value& self, Args a) -> Value {
    if (auto* m = menu_of(self)) m->do_set_login_method(a.empty() ? Value() : a[0]);
    return undefined;
  });
  _attempt_login_begin = method(me, [](const Value& self, Args a) -> Value {
    if (auto* m = menu_of(self)) m->do_attempt_login_begin(a.empty() ? Value() : a[0]);
    return undefined;
  });
  attempt_final_login = method(me, [](const Value& self, Args a) -> Value {
    auto* m = menu_of(self);
    return Value(m && m->do_attempt_final_login(a.empty() ? Value() : a[0]));
  });
  submit_email_address_for_login = method(me, [](const Value& self, Args a) -> Value {
    if (auto* m = menu_of(self)) m->do_submit_email_address_for_login(a.empty() ? Value() : a[0]);
    return undefined;
  });
  reset = method(me, [](const Value& self, Args) -> Value {
    if (auto* m = menu_of(self)) m->do_reset();
    return undefined;
  });

  tandry_login_menu_spawn();
}

void o_tandry_login_menu::get_dev_server_credentials() {
  if (TANDRY_SERVER != Value(0) || !string(TANDRY_DEV_SERVER_TOKEN).empty()) return;
  if (dev_config()) {
    set_tandry_dev_server_token_from_json_file(included_file_get_path(kDevConfigFile));
  } else if (!vantor_headless) {
    if (file_exists(included_file_get_path(kDevConfigFile))) {
      show_error(std::string(kDevConfigFile) +
                     " should not be available in non-dev config. Current config is: " +
                     string(BUILD_CONFIGURATION),
                 true);
    }
    if (!set_tandry_dev_server_token_from_staff_credentials()) {
      dev_token_query_id = get_string_async(
          "You are trying to connect to the Tandry Dev Server. Please input your developer "
          "server username and password, separated by a colon (:).",
          "");
      dev_token_dialog_open_ = true;
    }
  }
}

void o_tandry_login_menu::on_async_dialog() {
  const Value event = async_load();
  if (event["id"] != dev_token_query_id) return;
  // Answered: a later attempt without credentials may ask again.
  dev_token_dialog_open_ = false;
  const Value result = event["result"];
  if (event["status"] == Value(true) && result.is_string() && !string(result).empty()) {
    TANDRY_DEV_SERVER_TOKEN = base64_encode(string(result));
  }
}

void o_tandry_login_menu::on_destroy() {
  tandry_login_menu_despawn();
  if (tandry_has_users() && !static_cast<bool>(login_succeeded)) {
    instance_create_depth(0, 0, 0, o_tandry_user_manager_object());
  }
}

void o_tandry_login_menu::on_clean_up() {
  tandry_login_menu_despawn();
  REQUEST_SIGNING_ACTIVE = true;
}

void o_tandry_login_menu::send_login(const std::string& path) {
  login_http_id = tandry_http_request(path);
  tandry_login_menu_set_ui_state(7);
}

void o_tandry_login_menu::abandon_nonce() {
  tandry_show_message(tandry_get_text("login_failed_nonce"), -1);
  tandry_login_menu_set_ui_state(0);
  login_method = -1;
  nonce_http_id = -1;
}

void o_tandry_login_menu::step_idle() {
  nonce_http_id = -1;
  login_http_id = -1;
  nonce_consume_http_id = -1;
  user_email_address = "";
  nonce = "";
  confirmation_attempts = 0;
  confirmation_timer = -1;
  if (real(login_method) >= 0) {
    // A failed attempt dropped the developer server's credentials: this one gets them again,
    // unless their dialog is still waiting for an answer.
    if (!dev_token_dialog_open_) get_dev_server_credentials();
    if (login_method == Value(3) && on_steam(false)) {
      tandry_login_menu_set_ui_state(10);
      with<o_steam_controller>(o_steam_controller_object(),
                               [](o_steam_controller& c) { c._steam_query_session_token(); });
    } else {
      tandry_login_menu_set_ui_state(1);
    }
    return;
  }
  if (tandry_is_auto_logging_in()) do_attempt_login_begin(TANDRY_AUTO_LOGIN_METHOD);
  tandry_clear_auto_login_method();
}

void o_tandry_login_menu::step_start(StepFailure&) {
  switch (state_of(login_method)) {
    case 0:
      google_sign_in_disable();
      apple_siwa_disable();
      tandry_login_menu_set_ui_state(2);
      break;
    case 1:
      google_sign_in_disable();
      url_to_submit_google_login_info = tandry_get_base_url() + "/login/google?" +
                                        tandry_language_get_query_parameter() +
                                        "&user-agent=" + uri_encode(USER_AGENT);
      tandry_login_menu_set_ui_state(3);
      break;
    case 3: {
      std::string ticket;
      with<o_steam_controller>(o_steam_controller_object(), [&ticket](o_steam_controller& c) {
        ticket = string(c.auth_ticket_token);
        return false;
      });
      if (ticket.empty()) {
        tandry_show_message(tandry_get_text("steam_token_missing"), -1);
        login_method = -1;
      } else {
        url_to_submit_steam_login_info = "/login/app/steam?ticket=" + uri_encode(ticket);
        send_login(string(url_to_submit_steam_login_info));
      }
      break;
    }
    case 4:
      if (static_cast<bool>(SWITCH_CAN_USE_INTERNET)) {
        tandry_login_menu_set_ui_state(9);
      } else {
        tandry_handle_offline_status();
        login_method = -1;
      }
      break;
    case 7:
      tandry_login_menu_set_ui_state(static_cast<bool>(TANDRY_SHOULD_PICK_PLATFORM_ACCOUNT) ? 8
                                                                                            : 9);
      TANDRY_SHOULD_PICK_PLATFORM_ACCOUNT = true;
      break;
    case 6:
      echo("Logging in through Sign In with Apple");
      apple_siwa_login();
      tandry_login_menu_set_ui_state(8);
      break;
    case 2:
      echo("Logging in through Google Play Games Service");
      google_sign_in_start();
      tandry_login_menu_set_ui_state(8);
      break;
    default:
      do_reset();
      break;
  }
}

void o_tandry_login_menu::step_nonce() {
  nonce = "";
  if (nonce_http_id == Value(-1)) {
    nonce_http_id = tandry_http_request("/api/auth/nonces", "", "POST", "", "",
                                        tandry_get_text("checking_connectivity"));
    return;
  }
  if (!http_request_succeeded(nonce_http_id)) {
    if (http_request_failed(nonce_http_id)) {
      abandon_nonce();
      if (on_desktop()) write_fail_log({"Http request failed completely."});
    }
    return;
  }
  const Value answer = http_parse_response(nonce_http_id);
  const auto* r = struct_cast<HTTPResponse>(answer);
  if (!r || r->content_type != Value("application/json")) {
    if (on_desktop()) write_fail_log_for(r);
    abandon_nonce();
    return;
  }
  const Value data = body_data(r);
  nonce = data.is_undefined() ? std::string() : string(data);
  if (login_method == Value(0)) {
    url_to_submit_email_login_info =
        string(url_to_submit_email_login_info) + "&nonce=" + string(nonce);
    login_http_id = tandry_http_request(url_to_submit_email_login_info, "", "GET", "", "",
                                        tandry_get_text("login_email_waiting"));
  } else if (login_method == Value(1)) {
    const std::string page = string(url_to_submit_google_login_info);
    url_to_submit_google_login_info = page + "&nonce=" + string(nonce);
    echo("Opening URL:", page + "&nonce=<hidden>");
    scr_open_url(url_to_submit_google_login_info);
  }
  tandry_login_menu_set_ui_state(4);
}

void o_tandry_login_menu::step_awaiting_confirmation(StepFailure& f, double dt) {
  const bool in_front = on_mobile() ? !os_is_paused() : (window_has_focus() || vantor_headless);
  if (!in_front) return;
  if (nonce_consume_http_id == Value(-1)) {
    confirmation_timer = real(confirmation_timer) + dt;
    const double wait = std::min(4.0, 1 + 0.5 * real(confirmation_attempts));
    if (real(confirmation_timer) >= wait - 0.00001) {
      confirmation_attempts = real(confirmation_attempts) + 1;
      if (real(confirmation_attempts) > 30) {
        tandry_show_message(tandry_get_text("login_failed_no_confirmation"), -1);
        tandry_login_menu_set_ui_state(0);
        confirmation_attempts = 0;
      } else {
        echo("Attempting to confirm login.");
        nonce_consume_http_id =
            tandry_http_request("/api/auth/nonces/" + string(nonce) + "?onlyIfPayload=true", "",
                                "DELETE", "", "", tandry_get_text("login_waiting"));
        confirmation_timer = 0;
      }
    }
    return;
  }
  if (!http_request_succeeded(nonce_consume_http_id)) {
    if (http_request_failed(nonce_consume_http_id)) {
      echo("HTTP REQUEST FAILED.");
      f.fail(32);
    }
    return;
  }
  const Value answer = http_parse_response(nonce_consume_http_id);
  const auto* r = struct_cast<HTTPResponse>(answer);
  if (!r || r->content_type != Value("application/json")) {
    echo("Body wasn't json. FAILED");
    f.fail(31);
    return;
  }
  echo("LOGIN CONFIRM SUCCESS");
  echo("  Response code:", r->http_code);
  echo("  Headers:", tandry_login_json_for_log(r->headers));
  echo("  Body:", tandry_login_json_for_log(r->body));
  const double code = real(r->http_code);
  if (code == 200) {
    if (do_attempt_final_login(body_data(r))) {
      instance_destroy(id.value());
      return;
    }
    f.fail(29);
  } else if (code == 412) {
    echo("Got a 412. Still waiting for response!");
    nonce_consume_http_id = -1;
  } else {
    f.fail(30);
  }
}

void o_tandry_login_menu::step_steam_ticket(StepFailure& f, double dt) {
  if (real(platform_ticket_timer) >= real(platform_ticket_timer_max) - 0.00001) {
    platform_ticket_timer = 0;
    f.fail(7);
  } else {
    platform_ticket_timer = real(platform_ticket_timer) + dt;
  }
  if (!on_steam(false)) {
    echo("This should not happen!");
    f.fail(6);
  }
  bool complete = false;
  with<o_steam_controller>(o_steam_controller_object(), [&complete](o_steam_controller& c) {
    complete = static_cast<bool>(c.query_complete);
    return false;
  });
  if (complete) {
    echo("Retrieved steam session token. Proceed!");
    tandry_login_menu_set_ui_state(1);
  } else {
    echo("Still waiting for steam session token");
  }
}

void o_tandry_login_menu::step_platform_sign_in(StepFailure& f, double dt) {
  const double max = real(mobile_platform_account_picker_timer_max);
  switch (state_of(login_method)) {
    case 2:
      if (real(mobile_platform_account_picker_timer) >= max - 0.00001) {
        echo("Google Sign In login timed out.");
        f.fail(9);
        mobile_platform_account_picker_timer = 0;
        google_sign_in_log_out();
        return;
      }
      mobile_platform_account_picker_timer = real(mobile_platform_account_picker_timer) + dt;
      if (!google_sign_in_result_is_available()) {
        echo("Still waiting for Google Sign In to resolve.");
        return;
      }
      if (!google_sign_in_succeeded()) {
        echo("Google Sign In login failed.");
        f.fail(8);
        mobile_platform_account_picker_timer = 0;
        google_sign_in_log_out();
        return;
      }
      echo("Successfully logged in to Google Sign In");
      mobile_platform_account_picker_timer = 0;
      tandry_login_menu_set_ui_state(9);
      return;
    case 6:
      if (real(mobile_platform_account_picker_timer) < max - 0.00001) {
        mobile_platform_account_picker_timer = real(mobile_platform_account_picker_timer) + dt;
        const double state = real(apple_siwa_get_state());
        if (state == 0) {
          echo("Still waiting for Siwa to resolve.");
        } else if (state == 100) {
          echo("Successfully logged in to Siwa");
          mobile_platform_account_picker_timer = 0;
          tandry_login_menu_set_ui_state(9);
        } else {
          echo("Siwa login failed.");
          f.fail(10);
          mobile_platform_account_picker_timer = 0;
        }
      } else {
        echo("Siwa login timed out.");
        f.fail(11);
        mobile_platform_account_picker_timer = 0;
      }
      return;
    case 7:
      echo("Logging in to Tandry with Xbox account");
      if (on_xbox() && !xbox_is_checking_identity()) {
        if (DEVICE_CURRENT_USER != DEVICE_TARGET_USER) {
          echo("Login menu handling xbox identity change");
          tandry_set_auto_login_method(7);
          // The switch to the target console user is the user transition's: it follows the
          // change of the console user, and the pending automatic login starts the Xbox login
          // again once the sign-in menu is back.
          goto_room(room_user_transition());
        } else {
          tandry_login_menu_set_ui_state(9);
        }
      }
      return;
    default:
      f.fail(14);
      return;
  }
}

void o_tandry_login_menu::step_platform_request(StepFailure& f) {
  if (!platform_user_is_qualified_for_tandry(true)) {
    f.text = tandry_get_unqualifed_account_message();
    f.fail(15);
    return;
  }
  switch (state_of(login_method)) {
    case 2: {
      const std::string token = uri_encode(google_sign_in_get_token());
      echo("Obtained a Google Sign In token.");
      google_sign_in_reset();
      echo("Requesting to Tandry for Google Sign In.");
      send_login("/login/app/google?auth=" + token);
      return;
    }
    case 6: {
      const std::string token = uri_encode(apple_siwa_get_token());
      echo("Obtained a Sign In with Apple token.");
      echo("Requesting to Tandry for SIWA login.");
      send_login("/login/app/apple?auth=" + token);
      return;
    }
    case 7:
      send_login("/login/app/xbox?auth=" + md5_string_utf8(string(XBOX_MAIN_ID)));
      return;
    case 4: {
      const std::string answer = switch_openid_authorise_account(
          SWITCH_MAINID, "user.email openid", kSwitchOpenIdState, kSwitchOpenIdNonce);
      const size_t bar = answer.find('|');
      if (bar == std::string::npos || answer.find('|', bar + 1) != std::string::npos) {
        f.fail(16);
        return;
      }
      send_login("/login/app/switch?&auth=" + uri_encode(answer.substr(0, bar)) +
                 "&code=" + uri_encode(answer.substr(bar + 1)));
      return;
    }
    default:
      f.fail(17);
      return;
  }
}

void o_tandry_login_menu::step_login_answer(StepFailure& f) {
  if (login_http_id == Value(-1)) {
    f.fail(28);
    return;
  }
  if (!http_request_succeeded(login_http_id)) {
    if (http_request_failed(login_http_id)) f.fail(27);
    return;
  }
  const Value answer = http_parse_response(login_http_id);
  const auto* r = struct_cast<HTTPResponse>(answer);
  if (!r || r->content_type != Value("application/json")) return;
  const double method = real(login_method);
  const Value key = method >= 0 && static_cast<size_t>(method) < array_length(login_method_helptext)
                        ? login_method_helptext.at(static_cast<int64_t>(method))
                        : Value("");
  http_echo("Completed waiting for", key);
  http_echo("    ", r->http_code, tandry_login_json_for_log(r->body));
  const double code = real(r->http_code);
  if (code == 202) {
    echo("Got a 202. This is a new account!");
    const Value data = body_data(r);
    if (data.is_undefined()) {
      f.fail(24);
      return;
    }
    new_account_url = tandry_login_new_account_path(Value(header_value(r, "location")));
    if (string(new_account_url).empty()) {
      f.fail(23);
      return;
    }
    tandry_login_menu_set_ui_state(static_cast<bool>(attempted_link) ? 5 : 6);
    return;
  }
  if (code == 200) {
    if (do_attempt_final_login(body_data(r))) {
      instance_destroy(id.value());
      return;
    }
    f.fail(25);
    return;
  }
  f.fail(26);
}

void o_tandry_login_menu::common_ending(const StepFailure& f) {
  if (static_cast<bool>(TANDRY_LOST_CREDENTIALS) && tandry_is_logged_in()) {
    tandry_show_message(tandry_get_text("credentials_expired"), -1);
    goto_room(room_user_transition());
    return;
  }
  if (is_online(false)) {
    if (f.failed) {
      if (!f.text.empty()) tandry_show_error_message(f.text, f.code);
      apple_siwa_reset();
      google_sign_in_log_out();
      do_reset();
      TANDRY_DEV_SERVER_TOKEN = "";
    }
    return;
  }
  tandry_handle_offline_status();
  TANDRY_DEV_SERVER_TOKEN = "";
  instance_destroy(id.value());
}

void o_tandry_login_menu::on_step() {
  StepFailure f;
  f.text = tandry_get_text("login_failed_nonce");
  const double dt = 1.0 / room_speed();
  const Value me = id.value();
  switch (state_of(ui_state)) {
    case 0:
      step_idle();
      break;
    case 1:
      step_start(f);
      break;
    case 2:
    case 5:
    case 6:
      break;
    case 3:
      step_nonce();
      break;
    case 4:
      step_awaiting_confirmation(f, dt);
      break;
    case 7:
      step_login_answer(f);
      break;
    case 8:
      step_platform_sign_in(f, dt);
      break;
    case 9:
      step_platform_request(f);
      break;
    case 10:
      step_steam_ticket(f, dt);
      break;
    default:
      instance_destroy(me);
      return;
  }
  if (!instance_exists(me)) return;
  common_ending(f);
}

Value o_tandry_login_menu_register() {
  using M = o_tandry_login_menu;
  return object_register<M>("o_tandry_login_menu",
                            {.vars = {ENGINE_VAR(M, ui_state),
                                      ENGINE_VAR(M, login_method),
                                      ENGINE_VAR(M, nonce),
                                      ENGINE_VAR(M, nonce_http_id),
                                      ENGINE_VAR(M, login_http_id),
                                      ENGINE_VAR(M, nonce_consume_http_id),
                                      ENGINE_VAR(M, confirmation_attempts),
                                      ENGINE_VAR(M, confirmation_timer),
                                      ENGINE_VAR(M, user_email_address),
                                      ENGINE_VAR(M, url_to_submit_email_login_info),
                                      ENGINE_VAR(M, url_to_submit_google_login_info),
                                      ENGINE_VAR(M, url_to_submit_steam_login_info),
                                      ENGINE_VAR(M, new_account_url),
                                      ENGINE_VAR(M, attempted_link),
                                      ENGINE_VAR(M, login_succeeded),
                                      ENGINE_VAR(M, jumped_to_interface),
                                      ENGINE_VAR(M, platform_ticket_timer),
                                      ENGINE_VAR(M, platform_ticket_timer_max),
                                      ENGINE_VAR(M, mobile_platform_account_picker_timer),
                                      ENGINE_VAR(M, mobile_platform_account_picker_timer_max),
                                      ENGINE_VAR(M, dev_token_query_id),
                                      ENGINE_VAR(M, login_method_helptext),
                                      ENGINE_VAR(M, login_account_names),
                                      ENGINE_VAR(M, ui_state_names),
                                      ENGINE_VAR(M, jump_to_interface),
                                      ENGINE_VAR(M, _set_login_method),
                                      ENGINE_VAR(M, _attempt_login_begin),
                                      ENGINE_VAR(M, attempt_final_login),
                                      ENGINE_VAR(M, submit_email_address_for_login),
                                      ENGINE_VAR(M, reset)}});
}
Value o_tandry_login_menu_object() { return object_of<o_tandry_login_menu>(); }

}  // namespace skirmada
