/*
 * Decides whether the client may talk to the service and brings it back after an outage. The gates
 * combine the game's web switch, the console's sign-in state, the device's network and the shared
 * flag TANDRY_IS_AVAILABLE. The recovery object clears that flag when created, pings the service
 * from its step, and sets the flag again once a usable answer arrives, after which it destroys
 * itself.
 */
#include "src/online/tandry_connectivity.h"
#include "src/online/http_answer_max.h"

#include "engine/io/os.h"
#include "engine/world/game.h"
#include "engine/world/object.h"
#include "src/core/instances/instance_create.h"
#include "src/core/log/echo.h"
#include "src/core/time/ql_delta_time.h"
#include "src/online/http_queries.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_http_request.h"
#include "src/online/tandry_texts.h"
#include "src/online/tandry_timestamps.h"
#include "src/online/tandry_users.h"
#include "src/platform/platform_checks.h"
#include "src/platform/switch_layer.h"
#include "src/startup/init_qlory.h"
#include "src/ui_kit/skd_infostream.h"

namespace skirmada {

using namespace engine;

bool is_online(const Value& check_available) {
  // Passing false leaves the availability flag out of the result. The recovery object needs this:
  // it has cleared the flag itself and would otherwise never send a ping.
  const bool available = check_available.is_undefined() || static_cast<bool>(check_available)
                             ? static_cast<bool>(TANDRY_IS_AVAILABLE)
                             : true;
  if (!static_cast<bool>(TANDRY_WEB_FUNCTION_ENABLED)) return false;
  if (on_switch(false) && !static_cast<bool>(SWITCH_CAN_USE_INTERNET)) return false;
  return os_is_network_connected(true) && available;
}

// Tests run in the order login, connection, cool-down, and the first that fails ends the call, so
// only one reason is echoed.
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
  // The cool-down counts only with a number of minutes above 0 and a name that is not empty. The
  // default minutes are an empty text, so a call without them skips this test.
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
      // With a working network the fault lies with the service, so the text differs from the one
      // for a disconnected device.
      tandry_show_message(
          tandry_get_text(os_is_network_connected(true) ? "tandry_unavailable" : "not_connected"),
          -1);
    }
    return false;
  }
  if (!switch_layer_can_use_internet_now()) {
    tandry_show_message(tandry_get_text("not_connected"), -1);
    return false;
  }
  if (static_cast<bool>(SWITCH_CAN_USE_INTERNET)) {
    tandry_show_message(tandry_get_text("switch_can_use_internet_now"), 1);
    return true;
  }
  // The flag works once: this call clears it and skips the sign-in, and the next call that gets
  // this far goes on to the sign-in below.
  if (static_cast<bool>(QUERIED_SWITCH_ONLINE_STATE)) {
    QUERIED_SWITCH_ONLINE_STATE = false;
    return false;
  }
  // The login is attempted only if the account is open, since the second call is skipped when the
  // first gives false. The result is stored for is_online to read.
  SWITCH_CAN_USE_INTERNET = switch_layer_accounts_is_user_open(SWITCH_MAINID) &&
                            switch_layer_accounts_login_user(SWITCH_MAINID);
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
  return object_register<o_tandry_connection_recovery>(
      "o_tandry_connection_recovery",
      {.persistent = true,
       .vars = {ENGINE_VAR(o_tandry_connection_recovery, ping_timer),
                ENGINE_VAR(o_tandry_connection_recovery, http_id)}});
}
Value o_tandry_connection_recovery_object() { return object_of<o_tandry_connection_recovery>(); }

void o_tandry_connection_recovery::on_create() {
  // A timer of 0 makes the first online step send a ping at once; -1 in http_id means that no
  // request is pending.
  ping_timer = 0;
  http_id = -1;
  if (static_cast<bool>(TANDRY["show_connection_recovery_message"])) {
    tandry_show_message(tandry_get_text("tandry_unavailable"), -1);
  }
  echo("Spawned!");
  TANDRY_IS_AVAILABLE = false;
}

void o_tandry_connection_recovery::on_step() {
  // 1.
  if (!is_online(false)) {
    // Forgets the pending request and rewinds the timer, so a ping goes out in the first step
    // after the network returns.
    http_id = -1;
    ping_timer = 0;
    return;
  }
  // 2.
  if (real(ping_timer) <= 0)
    http_id = tandry_http_request("/api/version", TANDRY_CURRENT_USER, "GET", "", "", "", undefined,
                                  undefined, kHttpAnswerMaxRecord);
  // 3.
  if (real(http_id) != -1) {
    if (http_request_succeeded(http_id)) {
      const Value response = http_parse_response(http_id);
      const double code = real(response["http_code"]);
      // Any answer from 1 to 501 shows that the service is reachable, even an error: 404 ends the
      // recovery, 503 does not.
      if (code > 0 && code < 502) {
        echo("Tandry is once again available!");
        TANDRY_IS_AVAILABLE = true;
      } else {
        echo("Got a 502 or higher from the server. Trying again in a bit!");
      }
      // Clearing the id keeps a finished request from being read again in the next step; the next
      // ping waits for the timer.
      http_id = -1;
    } else if (http_request_failed(http_id)) {
      echo("Connection recovery failed. Trying again once the timer is up!");
      http_id = -1;
    }
  }
  // 4-5.
  ping_timer = real(ping_timer) + real(SECONDS_SINCE_UPDATE);
  // A request still unanswered after 20 seconds is abandoned here, and the next online step sends
  // a new one.
  if (real(ping_timer) >= 20) {
    ping_timer = 0;
    http_id = -1;
  }
  // 6.
  if (static_cast<bool>(TANDRY_IS_AVAILABLE)) {
    // The test reads the shared flag and not this step's answer, so the recovery also ends when
    // other code marks the service available.
    if (static_cast<bool>(TANDRY["show_connection_recovery_message"])) {
      tandry_show_message(tandry_get_text("tandry_reconnected"), 1);
    }
    instance_destroy(id.value());
  }
}

}  // namespace skirmada
