/*
 * Forwards timeline events to the Steam layer and decides when Steam's statistics may be written.
 * The version check has to run once the statistics are ready: it accepts or wipes what Steam
 * holds, then sets the shared matched flag. The update query reads that flag and answers false
 * until then.
 */
#include "src/platform/steam_functions.h"

#include "src/core/log/echo.h"
#include "src/platform/platform_checks.h"
#include "src/platform/steam_layer.h"
#include "src/platform/store_achievements.h"

namespace skirmada {

using namespace engine;

namespace {

// Raising this number makes the next check find a difference and wipe the user's statistics and
// achievements.
constexpr double kClientVersion = 2;
constexpr const char* kVersionStat = "stat_version_dev_use";
constexpr double kClipPriority = 2;

double real_or(const Value& v, double fallback) { return v.is_undefined() ? fallback : real(v); }

}  // namespace

void steam_timeline_trigger(const Value& icon, const Value& title, const Value& description,
                            const Value& priority, const Value& start_offset,
                            const Value& duration) {
  steam_layer_timeline_add_event(
      string(icon), string(title), description.is_undefined() ? "" : string(description),
      real_or(priority, 10), real_or(start_offset, 0), real_or(duration, 0), kClipPriority);
}

void steam_timeline_mark(const Value& icon, const Value& title, const Value& start_offset,
                         const Value& duration) {
  if (!on_steam()) return;
  steam_layer_timeline_add_event(string(icon), string(title), "", 10, real(start_offset),
                                 real(duration), kClipPriority);
}

void steam_achievement_check_server_client_version_match() {
  if (!steam_layer_stats_ready()) return;
  // Any value but 0 ends the check, so a later call in the same run can't wipe progress made
  // since.
  if (steam_stats_and_achievement_version_matched != Value(0)) return;
  const double server = steam_layer_get_stat_int(kVersionStat);
  if (server != kClientVersion) {
    echo("Steam stats version mismatch. Server/Client:", server, "/", kClientVersion);
    // The wipe must come before the write, as it clears the version statistic too; in the other
    // order the next run would find a difference and wipe again.
    steam_layer_reset_all_stats_achievements();
    echo(
        "Wiped all stats and achievements. Setting the server version to the same as client "
        "version.");
    steam_layer_set_stat_int(kVersionStat, kClientVersion);
  } else {
    echo("Steam stats version matched.");
  }
  // Set after a mismatch as well, because the wipe and write have brought both sides to the same
  // version.
  steam_stats_and_achievement_version_matched = 1;
}

bool steam_achievement_can_be_updated() {
  return steam_layer_stats_ready() && steam_stats_and_achievement_version_matched == Value(1);
}

}  // namespace skirmada
