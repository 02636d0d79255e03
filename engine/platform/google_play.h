#pragma once
// The Google Play extensions (in-app updates, Play Games, Google Sign-In) on a system without
// Google Play: the services never initialise, every call answers 0 or "" and no answer event
// ever comes.

#include <string>

#include "engine/core/value.h"

namespace engine {

// Update types of the in-app update flow.
inline constexpr double inappupdate_FLEXIBLE = 0;
inline constexpr double inappupdate_IMMEDIATE = 1;

// 0: the services are not usable.
double google_play_services_init();

// In-app updates.
std::string inappupdate_request_info();
double inappupdate_info_is_valid();
double inappupdate_available_version_code();
std::string inappupdate_package_name();
double inappupdate_update_priority();
double inappupdate_UpdateAvailability();
double inappupdate_IsUpdateTypeAllowed(double update_type);
std::string inappupdate_show_update_flow(double update_type);

// Play Games.
double google_play_games_is_authenticated();
double google_play_games_sign_in();
double google_play_games_show_achievements();
double google_play_games_set_achievement_steps(StrArg achievement, double steps);
double google_play_games_commit_and_close(StrArg saved_game_json);
double google_play_games_commit_new(StrArg saved_game_json);

// Google Sign-In.
std::string google_signin_show();
std::string google_signin_sign_out();

}  // namespace engine
