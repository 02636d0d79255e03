#include "src/online/tandry_users.h"
#include "src/online/http_answer_max.h"

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/method.h"
#include "engine/core/strings.h"
#include "engine/core/struct.h"
#include "engine/io/environment.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "engine/world/room.h"
#include "src/core/data/array_basics.h"
#include "src/core/log/echo.h"
#include "src/core/text/string_utils.h"
#include "src/online/http_queries.h"
#include "src/online/http_query_string.h"
#include "src/online/http_records.h"
#include "src/online/o_save_and_exit.h"
#include "src/online/tandry_aliases.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_config.h"
#include "src/online/tandry_confirmation.h"
#include "src/online/tandry_files.h"
#include "src/online/tandry_hash.h"
#include "src/online/tandry_http_request.h"
#include "src/online/tandry_texts.h"
#include "src/online/tandry_timestamps.h"
#include "src/platform/platform_checks.h"
#include "src/platform/platform_controllers.h"
#include "src/platform/switch_layer.h"
#include "src/platform/xbox_layer.h"
#include "src/startup/init_qlory.h"
#include "src/startup/o_init.h"
#include "src/text/loctext.h"
#include "src/ui_kit/skd_infostream.h"

namespace skirmada {

using namespace engine;

namespace {

Value record_of(const Value& user_id) {
  return tandry_user_has_credentials(user_id) ? struct_get(TANDRY_USERS, string(user_id)) : Value();
}

double level_of(const Value& type) {
  const Value level =
      is_struct(TANDRY_USER_LEVELS) ? struct_get(TANDRY_USER_LEVELS, string(type)) : Value();
  return level.is_numeric() ? real(level) : 0;
}

}  // namespace

QloryDev::QloryDev() : Struct(type_info()) {}

QloryDev::QloryDev(const Value& user_id, const Value& colour) : QloryDev() {
  id = user_id;
  color = colour;
  if (!is_struct(DEV_COLORS)) DEV_COLORS = struct_create();
  struct_set(DEV_COLORS, string(user_id), colour);
}

const StructType& QloryDev::type_info() {
  static const StructType t("QloryDev", nullptr,
                            {ENGINE_FIELD(QloryDev, id), ENGINE_FIELD(QloryDev, color)},
                            struct_factory<QloryDev>);
  return t;
}

void tandry_devs_init() {
  DEV_COLORS = struct_create();
  DEVS = struct_create();
  const TandryConfig& config = tandry_config();
  for (int i = 0; i < 8; ++i) {
    struct_set(DEVS, "member_" + std::to_string(i + 1),
               Value(struct_new<QloryDev>(config.staff_ids[i], config.staff_colors[i])));
  }
}

void tandry_users_init() {
  TANDRY_USERS = struct_create();
  TANDRY_CURRENT_USER = "";
  TANDRY_TARGET_USER = "";
  TANDRY_USER_LEVELS = struct_create({{"staff", 3}, {"admin", 4}, {"super", 5}});
}

void tandry_users_clear() { TANDRY_USERS = struct_create(); }

bool tandry_is_logged_in() { return tandry_user_has_credentials(TANDRY_CURRENT_USER); }

bool tandry_has_users() {
  return is_struct(TANDRY_USERS) && array_length(struct_get_names(TANDRY_USERS)) > 0;
}

Value tandry_get_logged_in_userids() {
  return is_struct(TANDRY_USERS) ? struct_get_names(TANDRY_USERS) : array_create(0);
}

bool tandry_user_has_credentials(const Value& user_id) {
  if (user_id.is_undefined()) return false;
  const std::string id = string(user_id);
  return !id.empty() && is_struct(TANDRY_USERS) && struct_exists(TANDRY_USERS, id);
}

Value tandry_user_get_info(const Value& user_id, StrArg key) {
  if (key.view() == "userId") return user_id;
  const Value record = record_of(user_id);
  if (is_struct(record) && struct_exists(record, key.view())) return struct_get(record, key.view());
  if (key.view() == "emcount") return -1;
  if (key.view() == "telegrams") return array_create(0);
  return "";
}

void tandry_user_set_info(const Value& user_id, StrArg key, const Value& value) {
  if (!is_struct(TANDRY_USERS)) TANDRY_USERS = struct_create();
  if (!tandry_user_has_credentials(user_id)) {
    struct_set(TANDRY_USERS, string(user_id), struct_create());
  }
  struct_set(struct_get(TANDRY_USERS, string(user_id)), key.view(), value);
}

bool tandry_user_record_credentials(const Value& user_id, const Value& token, const Value& usertype,
                                    const Value& alias, const Value& qlidx) {
  if (string(user_id).empty()) return false;
  if (!tandry_user_has_credentials(user_id)) {
    if (!is_struct(TANDRY_USERS)) TANDRY_USERS = struct_create();
    struct_set(TANDRY_USERS, string(user_id), struct_create());
  }
  tandry_user_set_info(user_id, "token", token);
  tandry_user_set_info(user_id, "usertype", usertype);
  tandry_user_set_info(user_id, "alias", alias);
  tandry_user_set_info(user_id, "userId", user_id);
  const std::string q = qlidx.is_undefined() ? "undefined" : string(qlidx);
  if (!q.empty() && q != "undefined") tandry_user_set_info(user_id, "qlidx", q);
  with(o_apple_controller_object(), [&](Instance& apple) {
    const Value using_siwa = variable_instance_get(apple.id.value(), "using_siwa");
    if (using_siwa.is_undefined()) return;
    if (static_cast<bool>(using_siwa)) {
      const Value apple_id = variable_instance_get(apple.id.value(), "siwa_userId");
      if (!string(apple_id).empty()) tandry_user_set_info(user_id, "siwa", apple_id);
    } else {
      tandry_user_set_info(user_id, "siwa", "skip_cached_siwa_check");
    }
  });
  const std::string type = string(usertype);
  if (type == "admin" || type == "super" || type == "staff") {
    tandry_user_set_info(user_id, "hash", tandry_generate_credential_hash(user_id, usertype));
  }
  tandry_save_master(true);
  return true;
}

bool tandry_user_delete(const Value& user_id) {
  if (!tandry_user_has_credentials(user_id)) return false;
  struct_remove(TANDRY_USERS, string(user_id));
  return true;
}

bool tandry_nuke_all_credentials() {
  echo_heading("TANDRY NUKING ALL CREDENTIALS");
  if (!tandry_has_users() && string(TANDRY_CURRENT_USER).empty()) return false;
  TANDRY_USERS = struct_create();
  TANDRY_TARGET_USER = "";
  tandry_save_master();
  google_sign_in_log_out();
  return true;
}

Value tandry_user_get_qlidx(const Value& user_id) {
  return tandry_user_get_info(user_id.is_undefined() ? TANDRY_CURRENT_USER : user_id, "qlidx");
}

bool tandry_user_is_subscribed_to_telegram(const Value& user_id, const Value& telegram) {
  const Value list = tandry_user_get_info(user_id, "telegrams");
  if (!list.is_array()) return false;
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(list)); ++i) {
    if (list.at(i) == telegram) return true;
  }
  return false;
}

std::string tandry_generate_credential_hash(const Value& user_id, const Value& usertype) {
  return tandry_make_hash(string(user_id), string(usertype), tandry_config().credential_salt);
}

bool tandry_user_validate_hash() {
  const Value type = tandry_user_get_info(TANDRY_CURRENT_USER, "usertype");
  if (string(type).empty()) return true;
  const Value hash = tandry_user_get_info(TANDRY_CURRENT_USER, "hash");
  return tandry_generate_credential_hash(TANDRY_CURRENT_USER, type) == string(hash);
}

bool tandry_user_has_permissions(StrArg level) {
  const double have = level_of(tandry_user_get_info(TANDRY_CURRENT_USER, "usertype"));
  const double need = level_of(std::string(level.view()));
  return have >= need && tandry_user_validate_hash();
}

bool tandry_user_is_staff() { return tandry_user_has_permissions("staff"); }
bool tandry_user_is_admin() { return tandry_user_has_permissions("admin"); }
bool tandry_user_is_super() { return tandry_user_has_permissions("super"); }

void tandry_set_current_user(const Value& user_id) { TANDRY_CURRENT_USER = user_id; }
void tandry_set_target_user(const Value& user_id) { TANDRY_TARGET_USER = user_id; }

void tandry_clear_auto_login_method() { TANDRY_AUTO_LOGIN_METHOD = -1; }

bool tandry_is_auto_logging_in() { return TANDRY_AUTO_LOGIN_METHOD != Value(-1); }

bool tandry_set_auto_login_method(const Value& method) {
  const double os = platform_os_type();
  double accepted = -1;
  if (os == os_switch) {
    accepted = 4;
  } else if (os == os_xboxone || os == os_uwp || os == os_xboxseriesxs) {
    accepted = 7;
  }
  if (accepted < 0 || !method.is_numeric() || real(method) != accepted) return false;
  TANDRY_AUTO_LOGIN_METHOD = method;
  TANDRY_SHOULD_PICK_PLATFORM_ACCOUNT = false;
  echo("Enabling Tandry Auto Login to trigger after user transition.");
  return true;
}

void tandry_logout(const Value& user_id, const Value& show_message) {
  google_sign_in_log_out();
  apple_siwa_reset();
  if (!tandry_user_has_credentials(user_id)) return;
  // Signed with the account's credentials before its record goes.
  tandry_http_request("/api/auth/logout", user_id, "GET", "", "", "", array_create(0), undefined,
                      kHttpAnswerMaxRecord);
  if (show_message.is_undefined() || static_cast<bool>(show_message)) {
    const Value alias =
        tandry_alias_get_cached(TANDRY_CURRENT_USER, TANDRY_LOGIN_MENU_ALIAS_CONTEXT);
    tandry_show_message(string_interpolate(tandry_get_text("logout_success"), alias), 1);
  }
  tandry_user_delete(user_id);
  tandry_set_target_user("");
  TANDRY_RECENTLY_LOGGED_OUT = true;
  tandry_save_master();
  for (const char* screen : {"o_tandry_user_manager", "o_tandry_account_deletion"}) {
    const Value object = object_get_index(screen);
    if (object != Value(-1) && instance_exists(object)) room_goto(room_user_transition());
  }
}

void tandry_finish_user_transition(const Value& offer_sign_in_in) {
  const bool offer_sign_in = offer_sign_in_in.is_undefined() || static_cast<bool>(offer_sign_in_in);
  const auto sign_in = [] { room_goto(room_get_index("rm_tandry_login")); };
  if (!platform_user_is_qualified_for_tandry()) {
    WARNING_UNQUALIFIED_USER = true;
    tandry_clear_auto_login_method();
    TANDRY_SHOULD_PICK_PLATFORM_ACCOUNT = true;
    load_into_game();
  } else if (!is_online(false)) {
    tandry_clear_auto_login_method();
    TANDRY_SHOULD_PICK_PLATFORM_ACCOUNT = true;
    load_into_game();
  } else if (static_cast<bool>(TANDRY_RECENTLY_LOGGED_OUT)) {
    TANDRY_RECENTLY_LOGGED_OUT = false;
    if (offer_sign_in) {
      sign_in();
    } else {
      load_into_game();
    }
  } else if (tandry_is_auto_logging_in()) {
    sign_in();
  } else if (offer_sign_in) {
    if ((tandry_is_logged_in() || static_cast<bool>(TANDRY_SWAPPING_USERS)) &&
        !static_cast<bool>(TANDRY_LOST_CREDENTIALS)) {
      load_into_game();
    } else {
      sign_in();
    }
  } else {
    load_into_game();
  }
}

bool platform_user_is_qualified_for_tandry(const Value& show_native_warning) {
  if (!show_native_warning.is_undefined() && static_cast<bool>(show_native_warning)) {
    platform_show_unqualified_user_warning_native_ui();
  }
  if (on_switch(false)) return switch_layer_user_is_qualified(false);
  if (on_xbox(false)) {
    const Value privileges = XBOX_PRIVILEGES_TO_CHECK;
    for (int64_t i = 0; i < static_cast<int64_t>(array_length_safe(privileges)); ++i) {
      const std::string key = string(privileges.at(i));
      const Value held = is_struct(XBOX_PRIVILEGE_CHECK_RESULTS)
                             ? struct_get(XBOX_PRIVILEGE_CHECK_RESULTS, key)
                             : Value();
      if (held.is_undefined() || !static_cast<bool>(held)) return false;
    }
  }
  return true;
}

void platform_show_unqualified_user_warning_native_ui() {
  if (on_switch(false)) {
    switch_layer_user_is_qualified(true);
  } else if (on_xbox(false)) {
    xbox_check_listed_privileges(true);
  }
}

void xbox_check_listed_privileges(bool prompt) {
  const Value privileges = XBOX_PRIVILEGES_TO_CHECK;
  for (int64_t i = 0; i < static_cast<int64_t>(array_length_safe(privileges)); ++i) {
    xbox_layer_check_privilege(XBOX_MAIN_ID, real(privileges.at(i)), prompt);
  }
}

std::string tandry_get_unqualifed_account_message(const Value& os_in) {
  const double os = os_in.is_undefined() ? platform_os_type() : real(os_in);
  if (os == os_xboxseriesxs || os == os_xboxone || os == os_switch) {
    return tandry_get_text("unqualified_user_parental");
  }
  const char* type = "tandry_account_type_generic";
  if (os == os_ios) {
    type = "tandry_account_type_apple";
  } else if (os == os_android) {
    type = "tandry_account_type_google";
  }
  return string(string_interpolate(tandry_get_text("unqualified_user"), tandry_get_text(type)));
}

void platform_handle_unqualified_user() {
  if (tandry_is_logged_in()) tandry_logout(TANDRY_CURRENT_USER);
  if (!static_cast<bool>(WARNING_UNQUALIFIED_USER)) return;
  WARNING_UNQUALIFIED_USER = false;
  if (on_xbox(false)) {
    platform_show_unqualified_user_warning_native_ui();
    return;
  }
  tandry_spawn_confirmation(
      "", Value(tandry_get_unqualifed_account_message()), undefined,
      array_of({Value(struct_new<TandryConfirmationButton>(Value(tandry_get_text("okay"))))}));
}

bool tandry_user_has_email_address() {
  const Value count = tandry_user_get_info(TANDRY_CURRENT_USER, "emcount");
  return count.is_numeric() && real(count) > 0;
}

bool tandry_user_needs_email_address() {
  if (!tandry_is_logged_in()) return false;
  if (tandry_user_has_email_address() && !debug_mode()) return false;
  if (!tandry_text_is_translated("email_secure_user_page")) return false;
  return !static_cast<bool>(TANDRY_EMAIL_RECENTLY_ADDED);
}

bool tandry_user_email_counter_answer(const Value& request_id, const Value& status,
                                      const Value& user_id) {
  if (!status.is_numeric() || real(status) <= 0) return false;
  const Value response = http_parse_response(request_id);
  auto* r = struct_cast<HTTPResponse>(response);
  if (!r || !r->content_type.is_string() || string(r->content_type) != "application/json" ||
      !r->http_code.is_numeric() || real(r->http_code) != 200) {
    return false;
  }
  const Value n = is_struct(r->body) ? struct_get(r->body, "data") : Value();
  if (n.is_undefined()) return false;
  // The count is the asking account's; another user may be current by now, and an account
  // signed out meanwhile is not written back.
  if (!tandry_user_has_credentials(user_id)) return true;
  if (tandry_user_get_info(user_id, "emcount") != n) {
    tandry_user_set_info(user_id, "emcount", n);
    tandry_save_master();
  }
  return true;
}

double tandry_user_send_email_counter(const Value& force) {
  const bool forced = !force.is_undefined() && static_cast<bool>(force);
  const Value user = TANDRY_CURRENT_USER;
  const std::string key = "email_check_" + string(user);
  echo("Checking to spawn Tandry email counter.");
  if (!is_online()) {
    echo("  Not online. Abort!");
    return -1;
  }
  if (!tandry_is_logged_in()) {
    echo("  Not logged in. Abort!");
    return -1;
  }
  if (tandry_user_has_email_address()) {
    echo("  We have enough email addresses. Abort!");
    return -1;
  }
  if (!forced && tandry_timestamp_on_cooldown(key, 20)) {
    echo("  On cooldown. Abort!");
    return -1;
  }
  tandry_timestamp_record(key, undefined);
  const std::string path =
      string_replace_all("/api/auth/accounts/{0}/emails?count=true", "{0}", uri_encode(user));
  return tandry_http_request(
      path, user, "GET", "", "", "", array_create(0),
      function_value([user](const Value&, Args args) {
        return Value(tandry_user_email_counter_answer(arg(args, 0), arg(args, 1), user));
      }),
      kHttpAnswerMaxRecord);
}

bool tandry_email_is_allowed(const Value& address, const Value& show_message) {
  const bool show = !show_message.is_undefined() && static_cast<bool>(show_message);
  const std::string text = string(address);
  if (text.find('@') == std::string::npos || text.find('.') == std::string::npos) {
    if (show) tandry_show_message(tandry_get_text("email_address_invalid"), -1);
    return false;
  }
  const Value refused = tandry_email_refused_domains();
  for (int64_t i = 0; i < static_cast<int64_t>(array_length_safe(refused)); ++i) {
    if (text.find(string(refused.at(i))) != std::string::npos) {
      if (show) tandry_show_message(tandry_get_text("login_use_other_email"), -1);
      return false;
    }
  }
  return true;
}

Value tandry_email_refused_domains() { return array_of({"mailinator.com", "guerrillamail.com"}); }

}  // namespace skirmada
