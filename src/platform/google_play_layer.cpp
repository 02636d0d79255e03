#include "src/platform/google_play_layer.h"

#include "engine/platform/google_play.h"

namespace skirmada {

namespace {

std::optional<GooglePlayStandIn>& stand_in() {
  // The object is never destroyed, so references handed out by google_play_layer_stand_in_get stay
  // usable until the process ends.
  static auto* s = new std::optional<GooglePlayStandIn>();  // to the end
  return *s;
}

// Records the call when a stand-in stands; whether one does.
bool recorded(const std::string& call) {
  if (!stand_in()) return false;
  stand_in()->calls.push_back(call);
  return true;
}

// Uses the engine's own number-to-text conversion, so recorded arguments read the same as numbers
// the game turns into text itself.
std::string number_text(double v) { return engine::string(engine::Value(v)); }

}  // namespace

void google_play_layer_stand_in(std::optional<GooglePlayStandIn> s) { stand_in() = std::move(s); }

std::optional<GooglePlayStandIn>& google_play_layer_stand_in_get() { return stand_in(); }

bool google_play_layer_services_init() {
  if (!recorded("services_init")) return engine::google_play_services_init() != 0;
  return stand_in()->services_usable;
}

void google_play_layer_inappupdate_request_info() {
  if (!recorded("inappupdate_request_info")) engine::inappupdate_request_info();
}

bool google_play_layer_inappupdate_info_is_valid() {
  return stand_in() ? stand_in()->update_info_valid : engine::inappupdate_info_is_valid() != 0;
}

engine::Value google_play_layer_inappupdate_available_version_code() {
  // The engine's answer is wrapped in a Value so that both branches of the conditional have the
  // same type.
  return stand_in() ? stand_in()->available_version_code
                    : engine::Value(engine::inappupdate_available_version_code());
}

std::string google_play_layer_inappupdate_package_name() {
  return stand_in() ? stand_in()->package_name : engine::inappupdate_package_name();
}

double google_play_layer_inappupdate_update_priority() {
  return stand_in() ? stand_in()->update_priority : engine::inappupdate_update_priority();
}

double google_play_layer_inappupdate_update_availability() {
  return stand_in() ? stand_in()->update_availability : engine::inappupdate_UpdateAvailability();
}

bool google_play_layer_inappupdate_is_update_type_allowed(double update_type) {
  if (!stand_in()) return engine::inappupdate_IsUpdateTypeAllowed(update_type) != 0;
  return update_type == engine::inappupdate_IMMEDIATE ? stand_in()->immediate_update_allowed
                                                      : stand_in()->flexible_update_allowed;
}

void google_play_layer_inappupdate_show_update_flow(double update_type) {
  if (!recorded("inappupdate_show_update_flow " + number_text(update_type))) {
    engine::inappupdate_show_update_flow(update_type);
  }
}

void google_play_layer_gpgs_is_authenticated() {
  if (!recorded("gpgs_is_authenticated")) engine::google_play_games_is_authenticated();
}

void google_play_layer_gpgs_sign_in() {
  if (!recorded("gpgs_sign_in")) engine::google_play_games_sign_in();
}

void google_play_layer_gpgs_show_achievements() {
  if (!recorded("gpgs_show_achievements")) engine::google_play_games_show_achievements();
}

double google_play_layer_gpgs_commit_and_close(const std::string& saved_game_json) {
  // The whole JSON text becomes part of the recorded entry, so a test can check exactly what would
  // have been saved.
  if (!recorded("gpgs_commit_and_close " + saved_game_json)) {
    return engine::google_play_games_commit_and_close(saved_game_json);
  }
  return stand_in()->commit_result;
}

double google_play_layer_gpgs_commit_new(const std::string& saved_game_json) {
  if (!recorded("gpgs_commit_new " + saved_game_json)) {
    return engine::google_play_games_commit_new(saved_game_json);
  }
  // Both kinds of commit share this one result, so a test that needs them to differ must change it
  // between the calls.
  return stand_in()->commit_result;
}

void google_play_layer_signin_show() {
  if (!recorded("signin_show")) engine::google_signin_show();
}

void google_play_layer_signin_sign_out() {
  if (!recorded("signin_sign_out")) engine::google_signin_sign_out();
}

}  // namespace skirmada
