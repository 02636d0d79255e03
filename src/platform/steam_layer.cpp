#include "src/platform/steam_layer.h"

#include "engine/core/buffer.h"
#include "engine/core/struct.h"
#include "engine/platform/steam.h"
#include "engine/world/async.h"
#include "engine/world/instance.h"

namespace skirmada {

namespace {

// The optional is allocated once and never deleted, so calls made while other static objects are
// being destroyed at exit still find it valid. Empty means that the engine answers.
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
  // Modes go to a list of their own and not to the general call list, so their order relative to
  // other calls isn't kept.
  if (stand_in()) {
    stand_in()->timeline_game_modes.push_back(mode);
  } else {
    engine::steam_timeline_set_game_mode(mode);
  }
}

bool steam_layer_initialised() {
  return stand_in() ? stand_in()->initialised : engine::steam_initialised();
}

bool steam_layer_present() { return stand_in() ? stand_in()->present : engine::steam_present(); }

namespace {

// Records the call when a stand-in stands; whether one does.
bool recorded(const std::string& call) {
  if (!stand_in()) return false;
  stand_in()->calls.push_back(call);
  return true;
}

std::string number_text(double v) { return engine::string(engine::Value(v)); }

}  // namespace

void steam_layer_init() {
  if (!recorded("init")) engine::steam_init();
}

void steam_layer_input_init(bool explicitly_call_run_frame) {
  if (!recorded(std::string("input_init ") + (explicitly_call_run_frame ? "true" : "false"))) {
    engine::steam_input_init(explicitly_call_run_frame);
  }
}

void steam_layer_enable_callbacks() {
  if (!recorded("enable_callbacks")) engine::steam_utils_enable_callbacks();
}

void steam_layer_update() {
  if (!recorded("update")) engine::steam_update();
}

void steam_layer_shutdown() {
  if (!recorded("shutdown")) engine::steam_shutdown();
}

double steam_layer_get_current_battery_power() {
  if (!recorded("battery_power")) return engine::steam_utils_get_current_battery_power();
  return stand_in()->battery_power;
}

std::string steam_layer_get_steam_ui_language() {
  if (!stand_in()) return engine::steam_utils_get_steam_ui_language();
  return stand_in()->ui_language;
}

double steam_layer_user_get_auth_session_ticket() {
  if (!recorded("get_auth_session_ticket")) return engine::steam_user_get_auth_session_ticket();
  const SteamStandIn& s = *stand_in();
  const double buffer = engine::buffer_create_from_bytes(s.ticket_bytes);
  // When unanswered, the caller still gets its buffer but no event, which imitates a Steam that
  // stays silent.
  if (s.ticket_answered) {
    engine::Value event = engine::struct_create({{"event_type", "ticket_response"}});
    // An undefined handle leaves the key out altogether, so a listener can be tried with an event
    // that lacks it.
    if (!s.ticket_handle.is_undefined()) {
      engine::struct_set(event, "auth_ticket_handle", s.ticket_handle);
    }
    engine::async_post(engine::Value(engine::all), engine::AsyncKind::Steam, event);
  }
  return buffer;
}

void steam_layer_user_cancel_auth_ticket(const engine::Value& handle) {
  if (!recorded("cancel_auth_ticket " + engine::string(handle))) {
    engine::steam_user_cancel_auth_ticket(handle);
  }
}

void steam_layer_timeline_add_event(const std::string& icon, const std::string& title,
                                    const std::string& description, double priority,
                                    double start_offset, double duration, double clip_priority) {
  const std::string call = "timeline_add_event " + icon + "|" + title + "|" + description + "|" +
                           number_text(priority) + "|" + number_text(start_offset) + "|" +
                           number_text(duration) + "|" + number_text(clip_priority);
  if (!recorded(call)) {
    engine::steam_timeline_add_event(icon, title, description, priority, start_offset, duration,
                                     clip_priority);
    return;
  }
  stand_in()->timeline_marks.push_back(
      {icon, title, description, priority, start_offset, duration, clip_priority});
}

void steam_layer_activate_overlay_browser(const std::string& url) {
  if (!recorded("overlay_browser " + url)) engine::steam_activate_overlay_browser(url);
}

// Reading the request also clears it: with the flag set, the first call answers true and the next
// false, until the flag is set again.
bool steam_layer_is_screenshot_requested() {
  if (!stand_in()) return engine::steam_is_screenshot_requested();
  const bool asked = stand_in()->screenshot_requested;
  stand_in()->screenshot_requested = false;
  return asked;
}

void steam_layer_send_screenshot(const std::string& file_name, double width, double height) {
  if (!stand_in()) {
    engine::steam_send_screenshot(file_name, width, height);
    return;
  }
  stand_in()->screenshots_sent.push_back(file_name + "|" + number_text(width) + "|" +
                                         number_text(height));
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
  // With two types listed, slots 0 and 1 give handles 1 and 2, while slot 2 or a negative slot
  // gives 0.
  return index >= 0 && index < static_cast<double>(types.size()) ? index + 1 : 0;
}

double steam_layer_input_type_for_handle(const engine::Value& handle) {
  if (!input_stand_in()) return engine::steam_input_get_input_type_for_handle(handle);
  const std::vector<double>& types = *input_stand_in();
  // A handle that isn't a number becomes 0 and so falls into the unknown case below.
  const double h = handle.is_numeric() ? handle.number() : 0;
  // Written as a negated range test so that NaN, which fails both comparisons, is rejected before
  // the cast to an index. Handle 2 of two types passes and reads element 1; handle 3 is unknown.
  if (!(h >= 1 && h <= static_cast<double>(types.size()))) return engine::steam_input_type_unknown;
  return types[static_cast<size_t>(h) - 1];
}

}  // namespace skirmada
