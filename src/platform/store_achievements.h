#pragma once
// The stores' achievement services as the game sees them: Steam's stats and achievements, Game
// Center and Google Play Games. On this system none of them is signed in, so each call gets the
// engine's answer (nothing ready, nothing reported), unless a stand-in was set. Tests set one to
// reach the reports and read back what each store was sent.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/value.h"

namespace skirmada {

// What a store is sent, in order: "stat NAME VALUE", "get stat NAME", "set NAME", "clear NAME",
// "reset all" (Steam),
// "report NAME PERCENT" and "reset" (Game Center), "steps NAME STEPS" (Google Play Games), and
// the views opened (below).
struct StoreAchievementsStandIn {
  bool steam_stats_ready = false;
  bool game_center_signed_in = false;
  // The Steam achievements already unlocked (set adds, clear removes).
  std::set<std::string> steam_unlocked = {};
  // Steam's integer statistics of the user (set writes, get reads; a missing one reads 0).
  std::map<std::string, double> steam_stats = {};
  std::vector<std::string> sent = {};
};

// Sets the stand-in; nullopt puts the engine's answers back.
void store_achievements_stand_in(std::optional<StoreAchievementsStandIn> stand_in);
// The stand-in set, if any (to read what it recorded).
const std::optional<StoreAchievementsStandIn>& store_achievements_stand_in_get();

// Steam (steam_stats_ready, steam_set_stat_int, steam_get_stat_int, steam_get_achievement,
// steam_set_achievement, steam_clear_achievement, steam_reset_all_stats_achievements, which
// wipes every statistic and achievement of the user).
bool steam_layer_stats_ready();
void steam_layer_set_stat_int(const std::string& name, double value);
double steam_layer_get_stat_int(const std::string& name);
void steam_layer_reset_all_stats_achievements();
bool steam_layer_get_achievement(const std::string& name);
void steam_layer_set_achievement(const std::string& name);
void steam_layer_clear_achievement(const std::string& name);
// Game Center: whether the local player is signed in, an achievement's report (its percentage,
// with the completion banner) and the reset of every achievement.
bool game_center_layer_is_signed_in();
void game_center_layer_report_achievement(const std::string& name, double percent);
void game_center_layer_reset_achievements();
// Google Play Games: an incremental achievement's steps (its fixed 100 steps standing for the
// percentage). Whether a Play Games user is signed in is the Google controller's.
void google_gpgs_set_achievement_steps(const std::string& name, double steps);

// The stores' own achievements views: the Steam overlay's page ("overlay PAGE"), Game Center's
// view ("view ARGUMENT") or Google Play Games' sign-in ("sign in"); Play Games' own view is the
// Google controller's.
void steam_layer_activate_overlay(double page);
void game_center_layer_show_achievements(double view);
void google_gpgs_sign_in();

// Opens the platform's own achievements view, on the first platform that fits (the platform
// checks, test mode honoured): on Steam the overlay's achievements page; on iOS Game Center's view
// (argument 1); on Google Play, Play Games' view while a Play Games user is signed in, else Play
// Games' sign-in. Elsewhere nothing happens.
void platform_achievements_view_open();

}  // namespace skirmada
