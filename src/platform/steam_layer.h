#pragma once
// The Steam extension as the game sees it: the engine's answers (on this system Steam is never
// initialised, has no user and is no Steam Deck), unless a stand-in was set. Tests set one to
// reach the code that depends on a running Steam.

#include <optional>

#include "engine/core/value.h"

namespace skirmada {

struct SteamStandIn {
  bool initialised = false;
  engine::Value user_steam_id = engine::Value::int64(0);
  bool steam_deck = false;
};

// Sets the stand-in; nothing puts the engine's answers back.
void steam_layer_stand_in(std::optional<SteamStandIn> stand_in);

// Whether the Steam layer is up (the engine's steam_initialised).
bool steam_layer_initialised();
// The signed-in Steam user's id (the engine's steam_get_user_steam_id); 0 without Steam.
engine::Value steam_layer_user_steam_id();
// Whether Steam reports a Steam Deck (steam_utils_is_steam_running_on_steam_deck).
bool steam_layer_on_steam_deck();

}  // namespace skirmada
