#include "engine/platform/steam.h"

#include "engine/core/struct.h"
#include "engine/world/async.h"
#include "engine/world/instance.h"

namespace engine {

namespace {

void post_steam_event(std::initializer_list<std::pair<std::string_view, Value>> fields) {
  async_post(Value(all), AsyncKind::Steam, struct_create(fields));
}

}  // namespace

bool steam_present() { return false; }
void steam_init() {}
bool steam_initialised() { return false; }
void steam_update() {}
void steam_shutdown() {}
void steam_utils_enable_callbacks() {}

bool steam_stats_ready() { return false; }
bool steam_set_stat_int(StrArg /*name*/, double /*value*/) { return false; }
double steam_get_stat_int(StrArg /*name*/) { return 0; }
bool steam_get_achievement(StrArg /*name*/) { return false; }
bool steam_set_achievement(StrArg /*name*/) { return false; }
bool steam_clear_achievement(StrArg /*name*/) { return false; }
bool steam_reset_all_stats_achievements(bool /*achievements_too*/) { return false; }

void steam_activate_overlay(double /*page*/) {}
void steam_activate_overlay_browser(StrArg /*url*/) {}
bool steam_is_overlay_activated() { return false; }

void steam_timeline_set_game_mode(double /*mode*/) {}
void steam_timeline_add_event(StrArg /*icon*/, StrArg /*title*/, StrArg /*description*/,
                              double /*priority*/, double /*start_offset*/, double /*duration*/,
                              double /*clip_priority*/) {}
bool steam_is_screenshot_requested() { return false; }
bool steam_send_screenshot(StrArg /*file*/, double /*width*/, double /*height*/) { return false; }

bool steam_input_init(bool /*explicitly_call_run_frame*/) {
  post_steam_event({{"event_type", Value("steam_input_configuration_loaded")},
                    {"uses_steam_gamepad_api", Value(false)}});
  return false;
}

double steam_input_get_controller_for_gamepad_index(double /*index*/) { return 0; }
double steam_input_get_input_type_for_handle(const Value& /*handle*/) {
  return steam_input_type_unknown;
}
bool steam_show_floating_gamepad_text_input(double /*mode*/, double /*x*/, double /*y*/,
                                            double /*width*/, double /*height*/) {
  return false;
}
bool steam_dismiss_floating_gamepad_text_input() { return false; }

std::string steam_utils_get_steam_ui_language() { return {}; }
bool steam_utils_is_steam_in_big_picture_mode() { return false; }
bool steam_utils_is_steam_running_on_steam_deck() { return false; }
double steam_utils_get_current_battery_power() { return 255; }
Value steam_get_user_steam_id() { return Value::int64(0); }

double steam_user_get_auth_session_ticket() {
  post_steam_event({{"event_type", Value("ticket_response")}, {"auth_ticket_handle", Value(0)}});
  return -1;
}

void steam_user_cancel_auth_ticket(const Value& /*handle*/) {}

}  // namespace engine
