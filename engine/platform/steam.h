#pragma once
// The Steam extension on a system without Steam: Steam is never initialised, every query
// answers false, 0 or "", every hand-off does nothing. Two requests that the game waits on are
// answered at once as Steam answers them when it cannot serve them: a session ticket request
// fails (a Steam asynchronous event "ticket_response" with "auth_ticket_handle" 0), and Steam
// Input reports that it does not carry the gamepads (a Steam event
// "steam_input_configuration_loaded" with "uses_steam_gamepad_api" false), so the engine's own
// gamepad descriptions are used.

#include <string>

#include "engine/core/value.h"

namespace engine {

// The Steam overlay's pages (steam_activate_overlay).
inline constexpr double ov_friends = 0;
inline constexpr double ov_community = 1;
inline constexpr double ov_players = 2;
inline constexpr double ov_settings = 3;
inline constexpr double ov_gamegroup = 4;
inline constexpr double ov_achievements = 5;

// Steam Input controller types (steam_input_get_input_type_for_handle).
inline constexpr double steam_input_type_unknown = 0;

// Whether this build carries the Steam client library: false here, so that "Steam did not
// start" (steam_initialised false with the library present) never describes this build.
bool steam_present();

// Start-up, the frame pump and shutdown.
void steam_init();
bool steam_initialised();
void steam_update();
void steam_shutdown();
void steam_utils_enable_callbacks();

// Statistics and achievements.
bool steam_stats_ready();
bool steam_set_stat_int(StrArg name, double value);
double steam_get_stat_int(StrArg name);
bool steam_get_achievement(StrArg name);
bool steam_set_achievement(StrArg name);
bool steam_clear_achievement(StrArg name);
bool steam_reset_all_stats_achievements(bool achievements_too = true);

// The overlay.
void steam_activate_overlay(double page);
void steam_activate_overlay_browser(StrArg url);
bool steam_is_overlay_activated();

// The timeline and screenshots.
void steam_timeline_set_game_mode(double mode);
void steam_timeline_add_event(StrArg icon, StrArg title, StrArg description, double priority,
                              double start_offset, double duration, double clip_priority);
bool steam_is_screenshot_requested();
bool steam_send_screenshot(StrArg file, double width, double height);

// Steam Input and the floating keyboard.
bool steam_input_init(bool explicitly_call_run_frame);
double steam_input_get_controller_for_gamepad_index(double index);
double steam_input_get_input_type_for_handle(const Value& handle);
bool steam_show_floating_gamepad_text_input(double mode, double x, double y, double width,
                                            double height);
bool steam_dismiss_floating_gamepad_text_input();

// The client, the machine and the user.
std::string steam_utils_get_steam_ui_language();
bool steam_utils_is_steam_in_big_picture_mode();
bool steam_utils_is_steam_running_on_steam_deck();
// 255, Steam's answer for a machine that runs on mains power (no battery).
double steam_utils_get_current_battery_power();
// 0: no Steam user.
Value steam_get_user_steam_id();
// -1 (no ticket buffer); the failure arrives as the "ticket_response" event.
double steam_user_get_auth_session_ticket();
void steam_user_cancel_auth_ticket(const Value& handle);

}  // namespace engine
