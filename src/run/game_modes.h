#pragma once
// The game modes: "classic" (shown as Standard), "daily_challenge", "rematch" and "custom" (shown
// as Ensemble), each a GameMode in GAME_MODES, and the current run's mode GAME_MODE.

#include <string>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class GameMode : public engine::Struct {
 public:
  engine::Value id;
  engine::Value name;         // the text key "game_mode_" + id + "_name"
  engine::Value description;  // the text key "game_mode_" + id + "_description"
  engine::Value icon = -1;    // -1: no icon
  // Discovered collectibles needed before the mode is unlocked.
  engine::Value discoveries_required = 0;

  GameMode() : Struct(type_info()) {}
  // name and description are the English texts; registers both keys under the sort key
  // "game_modes" (which stays set) and stores itself in GAME_MODES, replacing a mode of that id.
  GameMode(const engine::Value& id, const engine::Value& name, const engine::Value& icon,
           const engine::Value& description);
  static const engine::StructType& type_info();
};

inline engine::Value GAME_MODES = engine::struct_create();  // id -> GameMode
// Per tier index (as TIER_INFO), the flyers last chosen on the ensemble screen.
inline engine::Value ENSEMBLE_FLYERS_CACHE_BY_TIER = engine::array_create(0);
// The current run's mode id.
inline engine::Value GAME_MODE = "classic";

// The four modes, then one empty ensemble cache per index of TIER_INFO.
void init_game_modes();
// The GameMode of the id, or undefined.
engine::Value gamemode_get_info(const engine::Value& id);
// The mode's name and description in the current language; "" for an unregistered id.
std::string gamemode_get_name(const engine::Value& id);
std::string gamemode_get_description(const engine::Value& id);
// The mode's icon; -1 for an unregistered id.
engine::Value gamemode_get_icon(const engine::Value& id);
// Whether the discovered collectibles reach the mode's discoveries_required; false for an
// unregistered id.
bool gamemode_is_unlocked(const engine::Value& id);
// A frame definition of the current mode's icon at 0.6 of the ranch top bar's height, or
// undefined for a mode without one.
engine::Value game_mode_frame();

}  // namespace skirmada
