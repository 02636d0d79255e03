#pragma once
// The Steam extension as the game sees it: the engine's answers (on this system Steam is never
// initialised, has no user and is no Steam Deck; a ticket request fails and Steam Input reports
// that it does not carry the gamepads), unless a stand-in was set. Tests set one to reach the
// code that depends on a running Steam, and read back the calls it was sent.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/value.h"

namespace skirmada {

struct SteamStandIn {
  bool initialised = false;
  engine::Value user_steam_id = engine::Value::int64(0);
  bool steam_deck = false;
  // The timeline game modes set while the stand-in stands, in order.
  std::vector<double> timeline_game_modes = {};
  // The timeline events added while the stand-in stands, in order.
  struct TimelineMark {
    std::string icon, title, description;
    double priority = 0, start_offset = 0, duration = 0, clip_priority = 0;
  };
  std::vector<TimelineMark> timeline_marks = {};
  // What steam_utils_get_current_battery_power answers: 255 on mains power (a docked Steam
  // Deck), else the battery's charge.
  double battery_power = 255;
  // What steam_utils_get_steam_ui_language answers: the Steam client's interface language as
  // one of Steam's language names ("german", "schinese", ...).
  std::string ui_language = "english";
  // The answer to a session-ticket request: the request gets a new buffer holding the bytes and,
  // when ticket_answered, a Steam event "ticket_response" for every instance whose
  // "auth_ticket_handle" is ticket_handle (left out of the event when undefined).
  engine::Value ticket_handle = 0;
  std::vector<uint8_t> ticket_bytes = {};
  bool ticket_answered = true;
  // The calls made through the layer while the stand-in stands, in order: "init",
  // "input_init false", "enable_callbacks", "update", "battery_power",
  // "get_auth_session_ticket", "cancel_auth_ticket HANDLE", "timeline_add_event ICON TITLE
  // DESCRIPTION PRIORITY START DURATION CLIP" (fields separated by "|"), "overlay_browser URL" and
  // "shutdown".
  std::vector<std::string> calls = {};
  // A stand-in stands for a build that carries Steam, which may or may not have started.
  bool present = true;
  // Whether the Steam overlay asks the game for a screenshot; the request is answered once.
  bool screenshot_requested = false;
  // The screenshots handed to Steam's screenshot library, each "FILE|WIDTH|HEIGHT", in order.
  std::vector<std::string> screenshots_sent = {};
};

// Sets the stand-in; nothing puts the engine's answers back.
void steam_layer_stand_in(std::optional<SteamStandIn> stand_in);
// Sets a stand-in for Steam Input: the controller type of the pad in each engine gamepad slot
// (from slot 0; a slot past the end has no Steam Input controller). nullopt puts the engine's
// answers back.
void steam_layer_input_stand_in(std::optional<std::vector<double>> input_types);

// The stand-in set, if any (to read what it recorded).
const std::optional<SteamStandIn>& steam_layer_stand_in_get();
// Puts Steam's timeline in a game mode (steam_timeline_set_game_mode; 3: the menus).
void steam_layer_timeline_set_game_mode(double mode);
// Whether the Steam layer is up (the engine's steam_initialised).
bool steam_layer_initialised();
// Whether the build carries Steam at all (the engine's steam_present): a build without it has
// no Steam that could have failed to start.
bool steam_layer_present();
// Start-up, callbacks, the frame pump and shutdown (steam_init, steam_input_init,
// steam_utils_enable_callbacks, steam_update, steam_shutdown).
void steam_layer_init();
void steam_layer_input_init(bool explicitly_call_run_frame);
void steam_layer_enable_callbacks();
void steam_layer_update();
void steam_layer_shutdown();
// steam_utils_get_current_battery_power: 255 is mains power.
double steam_layer_get_current_battery_power();
// steam_utils_get_steam_ui_language: the Steam client's interface language ("" without Steam).
std::string steam_layer_get_steam_ui_language();
// steam_user_get_auth_session_ticket: the buffer that holds the ticket's bytes once Steam's
// "ticket_response" event has come (-1 without Steam, whose event reports the failure).
double steam_layer_user_get_auth_session_ticket();
// steam_user_cancel_auth_ticket.
void steam_layer_user_cancel_auth_ticket(const engine::Value& handle);
// steam_timeline_add_event: icon, title, description, priority, start offset and duration in
// seconds, clip priority.
void steam_layer_timeline_add_event(const std::string& icon, const std::string& title,
                                    const std::string& description, double priority,
                                    double start_offset, double duration, double clip_priority);
// steam_activate_overlay_browser: opens the address in the Steam overlay's web browser.
void steam_layer_activate_overlay_browser(const std::string& url);
// steam_is_screenshot_requested: whether the Steam overlay asks the game for a screenshot.
bool steam_layer_is_screenshot_requested();
// steam_send_screenshot: hands a saved screenshot of the given size to Steam's screenshot
// library.
void steam_layer_send_screenshot(const std::string& file_name, double width, double height);
// The signed-in Steam user's id (the engine's steam_get_user_steam_id); 0 without Steam.
engine::Value steam_layer_user_steam_id();
// Whether Steam reports a Steam Deck (steam_utils_is_steam_running_on_steam_deck).
bool steam_layer_on_steam_deck();
// Steam Input's handle of the controller in an engine gamepad slot
// (steam_input_get_controller_for_gamepad_index); 0 when there is none.
double steam_layer_input_controller_for_gamepad_index(double index);
// Steam Input's controller type of a handle (steam_input_get_input_type_for_handle); 0, unknown,
// for a handle that names no controller.
double steam_layer_input_type_for_handle(const engine::Value& handle);

}  // namespace skirmada
