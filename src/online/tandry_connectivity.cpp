#include "src/online/tandry_connectivity.h"

#include "engine/io/os.h"
#include "engine/platform/switch.h"
#include "engine/world/game.h"
#include "engine/world/object.h"
#include "src/core/instances/instance_create.h"
#include "src/core/log/echo.h"
#include "src/online/http_queries.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_http_request.h"
#include "src/online/tandry_texts.h"
#include "src/online/tandry_timestamps.h"
#include "src/online/tandry_users.h"
#include "src/platform/platform_checks.h"
#include "src/screens/skd_infostream.h"
#include "src/startup/init_qlory.h"

namespace skirmada {

using namespace engine;

bool is_online(const Value& check_available) {
  const bool available = check_available.is_undefined() || static_cast<bool>(check_available)
                             ? static_cast<bool>(TANDRY_IS_AVAILABLE)
                             : true;
  if (!static_cast<bool>(TANDRY_WEB_FUNCTION_ENABLED)) return false;
  if (on_switch(false) && !static_cast<bool>(SWITCH_CAN_USE_INTERNET)) return false;
  return os_is_network_connected(true) && available;
}

bool tandry_can_perform_request(const Value& name, const Value& minutes,
                                const Value& requires_login) {
  if (static_cast<bool>(requires_login) && !tandry_is_logged_in()) {
    echo("Not logged in.");
    return false;
  }
  if (!is_online()) {
    echo("Not online.");
    return false;
  }
  if (minutes.is_numeric() && real(minutes) > 0 && !string(name).empty() &&
      tandry_timestamp_on_cooldown(name, minutes)) {
    echo("On cooldown.");
    return false;
  }
  return true;
}

bool tandry_handle_offline_status() {
  if (!on_switch(false)) {
    if (static_cast<bool>(TANDRY["show_connection_recovery_message"])) {
      tandry_show_message(
          tandry_get_text(os_is_network_connected(true) ? "tandry_unavailable" : "not_connected"),
          -1);
    }
    return false;
  }
  if (!switch_can_use_internet_now()) {
    tandry_show_message(tandry_get_text("not_connected"), -1);
    return false;
  }
  if (static_cast<bool>(SWITCH_CAN_USE_INTERNET)) {
    tandry_show_message(tandry_get_text("switch_can_use_internet_now"), 1);
    return true;
  }
  if (static_cast<bool>(QUERIED_SWITCH_ONLINE_STATE)) {
    QUERIED_SWITCH_ONLINE_STATE = false;
    return false;
  }
  SWITCH_CAN_USE_INTERNET =
      switch_accounts_is_user_open(SWITCH_MAINID) && switch_accounts_login_user(SWITCH_MAINID);
  if (static_cast<bool>(SWITCH_CAN_USE_INTERNET)) {
    tandry_show_message(tandry_get_text("switch_can_use_internet_now"), 1);
    return true;
  }
  return false;
}

void tandry_spawn_connection_recovery() {
  instance_create_unique(o_tandry_connection_recovery_object());
}

Value o_tandry_connection_recovery_register() {
  return object_register<o_tandry_connection_recovery>("o_tandry_connection_recovery",
                                                       {.persistent = true});
}
Value o_tandry_connection_recovery_object() { return object_of<o_tandry_connection_recovery>(); }

void o_tandry_connection_recovery::on_create() {
  http_id = -1;
  wait = 0;
}

void o_tandry_connection_recovery::on_step() {
  if (static_cast<bool>(TANDRY_IS_AVAILABLE)) {
    instance_destroy(id.value());
    return;
  }
  if (http_request_succeeded(http_id)) {
    http_parse_response(http_id);
    TANDRY_IS_AVAILABLE = true;
    instance_destroy(id.value());
    return;
  }
  if (real(http_id) >= 0 && !http_request_failed(http_id)) return;  // waiting
  wait = real(wait) - 1.0 / game_get_speed(gamespeed_fps);
  if (real(wait) > 0) return;
  wait = 5;
  // The version endpoint answers without sign-in; is_online(false) lets it out while the
  // service is believed unavailable.
  http_id = tandry_http_request("/api/version");
}

}  // namespace skirmada
