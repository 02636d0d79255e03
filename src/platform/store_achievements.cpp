#include "src/platform/store_achievements.h"

#include "engine/core/value.h"
#include "engine/platform/game_center.h"
#include "engine/platform/google_play.h"
#include "engine/platform/steam.h"
#include "src/platform/o_google_controller.h"
#include "src/platform/platform_checks.h"

namespace skirmada {

namespace {

std::optional<StoreAchievementsStandIn>& stand_in() {
  static auto* s = new std::optional<StoreAchievementsStandIn>();  // to the end
  return *s;
}

std::string number_text(double v) { return engine::string(engine::Value(v)); }

}  // namespace

void store_achievements_stand_in(std::optional<StoreAchievementsStandIn> s) {
  stand_in() = std::move(s);
}

const std::optional<StoreAchievementsStandIn>& store_achievements_stand_in_get() {
  return stand_in();
}

bool steam_layer_stats_ready() {
  return stand_in() ? stand_in()->steam_stats_ready : engine::steam_stats_ready();
}

void steam_layer_set_stat_int(const std::string& name, double value) {
  if (!stand_in()) {
    engine::steam_set_stat_int(name, value);
    return;
  }
  stand_in()->steam_stats[name] = value;
  stand_in()->sent.push_back("stat " + name + " " + number_text(value));
}

// Reads are recorded too, so a version check shows up in the record as a get even when it writes
// nothing. Looking up with find keeps a missing name from being added to the map, as indexing
// would do.
double steam_layer_get_stat_int(const std::string& name) {
  if (!stand_in()) return engine::steam_get_stat_int(name);
  stand_in()->sent.push_back("get stat " + name);
  const auto it = stand_in()->steam_stats.find(name);
  return it == stand_in()->steam_stats.end() ? 0 : it->second;
}

void steam_layer_reset_all_stats_achievements() {
  if (!stand_in()) {
    engine::steam_reset_all_stats_achievements(true);
    return;
  }
  // Statistics and unlocked achievements go together, but the record of sent calls stays and gains
  // the reset, so the calls before it can still be read.
  stand_in()->steam_stats.clear();
  stand_in()->steam_unlocked.clear();
  stand_in()->sent.push_back("reset all");
}

// Unlike a statistic's read, this query leaves no line in the record.
bool steam_layer_get_achievement(const std::string& name) {
  if (!stand_in()) return engine::steam_get_achievement(name);
  return stand_in()->steam_unlocked.count(name) > 0;
}

void steam_layer_set_achievement(const std::string& name) {
  if (!stand_in()) {
    engine::steam_set_achievement(name);
    return;
  }
  // Setting an achievement twice leaves one entry in the set but two lines in the record, so
  // repeated reports remain visible.
  stand_in()->steam_unlocked.insert(name);
  stand_in()->sent.push_back("set " + name);
}

void steam_layer_clear_achievement(const std::string& name) {
  if (!stand_in()) {
    engine::steam_clear_achievement(name);
    return;
  }
  stand_in()->steam_unlocked.erase(name);
  stand_in()->sent.push_back("clear " + name);
}

bool game_center_layer_is_signed_in() {
  if (stand_in()) return stand_in()->game_center_signed_in;
  // The engine answers with a number; anything but 0 counts as signed in.
  return engine::game_center_local_player_is_authenticated() != 0;
}

void game_center_layer_report_achievement(const std::string& name, double percent) {
  if (!stand_in()) {
    engine::game_center_report_achievement(name, percent, true);
    return;
  }
  stand_in()->sent.push_back("report " + name + " " + number_text(percent));
}

void game_center_layer_reset_achievements() {
  if (!stand_in()) {
    engine::game_center_reset_achievements();
    return;
  }
  stand_in()->sent.push_back("reset");
}

void google_gpgs_set_achievement_steps(const std::string& name, double steps) {
  if (!stand_in()) {
    engine::google_play_games_set_achievement_steps(name, steps);
    return;
  }
  stand_in()->sent.push_back("steps " + name + " " + number_text(steps));
}

void steam_layer_activate_overlay(double page) {
  if (!stand_in()) {
    engine::steam_activate_overlay(page);
    return;
  }
  stand_in()->sent.push_back("overlay " + number_text(page));
}

void game_center_layer_show_achievements(double view) {
  if (!stand_in()) {
    engine::game_center_show_achievements(view);
    return;
  }
  stand_in()->sent.push_back("view " + number_text(view));
}

void google_gpgs_sign_in() {
  if (!stand_in()) {
    engine::google_play_games_sign_in();
    return;
  }
  stand_in()->sent.push_back("sign in");
}

void platform_achievements_view_open() {
  // The tests form one chain, so at most one store's view is opened, and Steam wins if several
  // checks hold.
  if (on_steam()) {
    steam_layer_activate_overlay(engine::ov_achievements);
  } else if (on_ios()) {
    game_center_layer_show_achievements(1);
  } else if (on_google_play()) {
    if (google_gpgs_is_signed_in()) {
      google_gpgs_show_achievements();
    } else {
      // This branch starts the sign-in and returns without opening the view.
      google_gpgs_sign_in();
    }
  }
}

}  // namespace skirmada
