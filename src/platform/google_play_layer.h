#pragma once
// The Google Play extensions as the game sees them: the services' start-up, in-app updates, the
// Play Games sign-in, achievements screen and saved games, and Google Sign-In. On this system
// they are the engine's answers (the services never initialise, every call answers 0 or "" and
// no answer event ever comes), unless a stand-in was set. Tests set one to play the device (its
// answers below; the extensions' answer events are posted by the test) and read back the calls
// it was sent.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/value.h"

namespace skirmada {

struct GooglePlayStandIn {
  // What the services' start-up answers: true when they are usable.
  bool services_usable = true;
  // The in-app update information of the last request.
  bool update_info_valid = true;
  engine::Value available_version_code = 1;
  std::string package_name = "com.example.game";
  double update_priority = 0;
  // 2: an update is available.
  double update_availability = 1;
  bool immediate_update_allowed = false;
  bool flexible_update_allowed = false;
  // What a saved-game commit answers.
  double commit_result = 1;
  // The calls made through the layer, in order: "services_init", "inappupdate_request_info",
  // "inappupdate_show_update_flow TYPE", "gpgs_is_authenticated", "gpgs_sign_in",
  // "gpgs_show_achievements", "gpgs_commit_and_close JSON", "gpgs_commit_new JSON",
  // "signin_show" and "signin_sign_out". The update information's queries are not recorded.
  std::vector<std::string> calls = {};
};

// Sets the stand-in; nullopt puts the engine's answers back.
void google_play_layer_stand_in(std::optional<GooglePlayStandIn> stand_in);
// The stand-in set, if any (to read what it recorded, or to change the device's answers).
std::optional<GooglePlayStandIn>& google_play_layer_stand_in_get();

// Starts the Google Play services; true when they are usable.
bool google_play_layer_services_init();
// In-app updates: the request (answer: event "inappupdate_request_info"), the information it
// brought, and the update flow (answer: event "inappupdate_show").
void google_play_layer_inappupdate_request_info();
bool google_play_layer_inappupdate_info_is_valid();
engine::Value google_play_layer_inappupdate_available_version_code();
std::string google_play_layer_inappupdate_package_name();
double google_play_layer_inappupdate_update_priority();
double google_play_layer_inappupdate_update_availability();
bool google_play_layer_inappupdate_is_update_type_allowed(double update_type);
void google_play_layer_inappupdate_show_update_flow(double update_type);
// Play Games: is-authenticated (answer "GooglePlayServices_IsAuthenticated"), sign-in (answer
// "GooglePlayServices_SignIn"), the achievements screen, and the saved-game commits, which take
// the saved-game record as JSON text and answer the extension's result.
void google_play_layer_gpgs_is_authenticated();
void google_play_layer_gpgs_sign_in();
void google_play_layer_gpgs_show_achievements();
double google_play_layer_gpgs_commit_and_close(const std::string& saved_game_json);
double google_play_layer_gpgs_commit_new(const std::string& saved_game_json);
// Google Sign-In: show its sign-in (answer "GoogleSignIn_Show") and sign out (answer
// "GoogleSignIn_SignOut").
void google_play_layer_signin_show();
void google_play_layer_signin_sign_out();

}  // namespace skirmada
