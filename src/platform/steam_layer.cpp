#include "src/platform/steam_layer.h"

#include "engine/platform/steam.h"

namespace skirmada {

namespace {

std::optional<SteamStandIn>& stand_in() {
  static std::optional<SteamStandIn>* s = new std::optional<SteamStandIn>();  // to the end
  return *s;
}

std::optional<std::vector<double>>& input_stand_in() {
  static auto* s = new std::optional<std::vector<double>>();  // to the end
  return *s;
}

}  // namespace

void steam_layer_stand_in(std::optional<SteamStandIn> s) { stand_in() = std::move(s); }

void steam_layer_input_stand_in(std::optional<std::vector<double>> input_types) {
  input_stand_in() = std::move(input_types);
}

const std::optional<SteamStandIn>& steam_layer_stand_in_get() { return stand_in(); }

void steam_layer_timeline_set_game_mode(double mode) {
  if (stand_in()) {
    stand_in()->timeline_game_modes.push_back(mode);
  } else {
    engine::steam_timeline_set_game_mode(mode);
  }
}

void steam_timeline_mark(const engine::Value& icon, const engine::Value& title,
                         const engine::Value& start_offset, const engine::Value& duration) {
  if (!steam_layer_initialised()) return;
  if (stand_in()) {
    stand_in()->timeline_marks.push_back({engine::string(icon), engine::string(title),
                                          engine::real(start_offset), engine::real(duration)});
    return;
  }
  engine::steam_timeline_add_event(engine::string(icon), engine::string(title), "", 10,
                                   engine::real(start_offset), engine::real(duration), 2);
}

bool steam_layer_initialised() {
  return stand_in() ? stand_in()->initialised : engine::steam_initialised();
}

engine::Value steam_layer_user_steam_id() {
  return stand_in() ? stand_in()->user_steam_id : engine::steam_get_user_steam_id();
}

bool steam_layer_on_steam_deck() {
  return stand_in() ? stand_in()->steam_deck : engine::steam_utils_is_steam_running_on_steam_deck();
}

// A stand-in's handles are the slot plus 1, so that 0 stays "no controller".
double steam_layer_input_controller_for_gamepad_index(double index) {
  if (!input_stand_in()) return engine::steam_input_get_controller_for_gamepad_index(index);
  const std::vector<double>& types = *input_stand_in();
  return index >= 0 && index < static_cast<double>(types.size()) ? index + 1 : 0;
}

double steam_layer_input_type_for_handle(const engine::Value& handle) {
  if (!input_stand_in()) return engine::steam_input_get_input_type_for_handle(handle);
  const std::vector<double>& types = *input_stand_in();
  const double h = handle.is_numeric() ? handle.number() : 0;
  if (!(h >= 1 && h <= static_cast<double>(types.size()))) return engine::steam_input_type_unknown;
  return types[static_cast<size_t>(h) - 1];
}

}  // namespace skirmada
