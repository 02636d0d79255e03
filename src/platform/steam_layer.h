#pragma once
// The Steam extension as the game sees it: the engine's answers (on this system Steam is never
// initialised, has no user and is no Steam Deck), unless a stand-in was set. Tests set one to
// reach the code that depends on a running Steam.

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
  std::vector<double> timeline_game_modes;
  // The timeline events added while the stand-in stands, in order.
  struct TimelineMark {
    std::string icon, title;
    double start_offset = 0, duration = 0;
  };
  std::vector<TimelineMark> timeline_marks;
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
// On Steam, marks the timeline: an event with the icon and the title, no description, priority
// 10, starting start_offset seconds from now (negative: in the past) and lasting duration
// seconds, clip priority 2. Without Steam nothing happens.
void steam_timeline_mark(const engine::Value& icon, const engine::Value& title,
                         const engine::Value& start_offset, const engine::Value& duration);

// Whether the Steam layer is up (the engine's steam_initialised).
bool steam_layer_initialised();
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
