/*
 * Tracks how far each achievement has come, marks it complete at its goal and reports changes to
 * the signed-in platform. A set becomes a difference, which goes through change, and change alone
 * clamps, stores and submits. The records live in ACHIEVEMENT_PROGRESS, which loading rebuilds
 * without reporting anything.
 */
#include "src/meta/achievement_progress.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/core/math.h"
#include "src/core/log/echo.h"
#include "src/platform/o_google_controller.h"
#include "src/platform/store_achievements.h"

namespace skirmada {

using namespace engine;

const StructType& AchievementProgress::type_info() {
  static const StructType t(
      "AchievementProgress", nullptr,
      {ENGINE_FIELD(AchievementProgress, id), ENGINE_FIELD(AchievementProgress, progress),
       ENGINE_FIELD(AchievementProgress, complete)},
      struct_factory<AchievementProgress>);
  return t;
}

AchievementProgress::AchievementProgress(const Value& id_) : AchievementProgress() { id = id_; }

namespace {

// The definition of an id that set, change and submit are given. An id without one (a misspelt
// hook, a record missing from the data file) is logged once and skipped.
Value defined(const Value& id, const char* caller) {
  const Value info = achievement_get(id);
  if (info.is_struct_value()) return info;
  // One set serves all callers, so an id already logged by set is not logged again by change or
  // submit. It is allocated and never freed, which keeps it usable during program exit.
  static std::set<std::string>* logged = new std::set<std::string>();  // to the end
  if (logged->insert(string(id)).second) {
    echo(std::string(caller) + ": no achievement is defined as", id, "- it is skipped.");
  }
  return undefined;
}

double number_of(const Value& v) { return v.is_numeric() ? v.number() : 0; }

// Rounds down, so 199 of 200 gives 99 and an incomplete record does not show 100 early. A goal of
// 1 or less has no steps between and stays at 0 until complete, which also avoids dividing by
// zero.
double percentage(const Value& record, double goal) {
  if (static_cast<bool>(record.get("complete"))) return 100;
  if (goal > 1)
    return std::min(100.0, engine::floor(number_of(record.get("progress")) / goal * 100));
  return 0;
}

}  // namespace

void achievement_progress_parse(const Value& stored) {
  ACHIEVEMENT_PROGRESS = struct_create();
  if (!stored.is_struct_value()) return;
  const Value names = struct_get_names(stored);
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(names)); ++i) {
    const Value key = names.at(i);
    const Value entry = struct_get(stored, string(key));
    if (!entry.is_struct_value()) continue;
    const Value info = achievement_get(key);
    if (!info.is_struct_value()) continue;
    const double goal = number_of(info.get("goal"));
    // Completion outlasts a changed goal: a record completed at 10 whose goal is now 20 is loaded
    // as 20 and complete. An incomplete 15 with the goal lowered to 10 is cut to 10 and then
    // completed below.
    if (static_cast<bool>(entry.get("complete"))) {
      entry.set("progress", goal);
    } else {
      entry.set("progress", std::min(number_of(entry.get("progress")), goal));
      // A record at its goal yet incomplete (a goal lowered in the file, an edited save) could
      // never complete later: it is complete now.
      if (number_of(entry.get("progress")) >= goal) entry.set("complete", true);
    }
    struct_set(ACHIEVEMENT_PROGRESS, string(key), entry);
  }
}

// A miss creates and stores a fresh record, so the result can be changed in place and is kept.
// Plain reads, such as achievement_is_complete, therefore add records too.
Value achievement_progress_get(const Value& id) {
  const std::string key = string(id);
  Value record = struct_get(ACHIEVEMENT_PROGRESS, key);
  if (!record.is_struct_value()) {
    record = Value(struct_new<AchievementProgress>(id));
    struct_set(ACHIEVEMENT_PROGRESS, key, record);
  }
  return record;
}

double achievement_progress_get_value(const Value& id) {
  return number_of(achievement_progress_get(id).get("progress"));
}

bool achievement_is_complete(const Value& id) {
  return static_cast<bool>(achievement_progress_get(id).get("complete"));
}

void achievement_progress_clear(const Value& id) {
  if (struct_exists(ACHIEVEMENT_PROGRESS, string(id))) {
    struct_remove(ACHIEVEMENT_PROGRESS, string(id));
  }
}

void achievement_progress_set(const Value& id, const Value& target, bool allow_decrease) {
  if (!target.is_numeric() || !std::isfinite(target.number())) {
    echo("achievement_progress_set: the target", target, "of", id, "is no number; ignored.");
    return;
  }
  if (!defined(id, "achievement_progress_set").is_struct_value()) return;
  // With progress 3, a target of 7 becomes a change of 4, while a target of 2 is dropped unless
  // allow_decrease is set.
  const double difference = target.number() - achievement_progress_get_value(id);
  if (!allow_decrease && difference < 0) return;
  achievement_progress_change(id, difference);
}

void achievement_progress_change(const Value& id, const Value& amount_arg) {
  if (!amount_arg.is_numeric() || !std::isfinite(amount_arg.number())) {
    echo("achievement_progress_change: the amount", amount_arg, "of", id, "is no number; ignored.");
    return;
  }
  const double amount = engine::round(amount_arg.number());
  if (amount == 0) return;
  const Value info = defined(id, "achievement_progress_change");
  if (!info.is_struct_value()) return;
  const Value record = achievement_progress_get(id);
  const double goal = number_of(info.get("goal"));
  const double old = number_of(record.get("progress"));
  // At goal 10, progress 8 plus 5 is cut from 13 to 10 and completes. The inner max keeps the
  // upper bound from falling below 0, which std::clamp requires.
  const double progress = std::clamp(engine::ceil(old + amount), 0.0, std::max(goal, 0.0));
  // Further gains at the goal stop here, so they cause no platform calls.
  if (progress == old) return;
  record.set("progress", progress);
  // Set but not cleared here, so a later decrease lowers the progress and leaves the achievement
  // complete.
  if (progress >= goal) record.set("complete", true);
  achievement_submit_to_platform(id, false);
}

void achievement_submit_to_platform(const Value& id, bool reset) {
  const Value info = defined(id, "achievement_submit_to_platform");
  if (!info.is_struct_value()) return;
  const Value record = achievement_progress_get(id);
  const double progress = number_of(record.get("progress"));
  const bool complete = static_cast<bool>(record.get("complete"));
  const double percent = percentage(record, number_of(info.get("goal")));
  const Value stores = info.get("store_ids");
  const Value google = stores.get("google");
  const Value steam = stores.get("steam");
  const Value steam_stat = stores.get("steam_stat");
  const Value ios = stores.get("ios");
  // Only the first available platform is served, in the order Google, Steam, Game Center. A
  // missing store id ends the call without trying the next one.
  if (google_gpgs_is_signed_in()) {
    if (progress == 0 || google.is_undefined()) return;
    // Progress too small for a whole percent is held back: 2 of 300 rounds down to 0.
    if (percent > 0) google_gpgs_set_achievement_steps(string(google), percent);
  } else if (steam_layer_stats_ready()) {
    if (steam.is_undefined()) return;
    if (progress == 0) {
      if (reset) steam_layer_clear_achievement(string(steam));
      return;
    }
    if (!steam_stat.is_undefined()) steam_layer_set_stat_int(string(steam_stat), progress);
    if (complete && !steam_layer_get_achievement(string(steam))) {
      steam_layer_set_achievement(string(steam));
    }
  } else if (game_center_layer_is_signed_in()) {
    if (ios.is_undefined()) return;
    if (progress == 0) {
      // The reset call takes no id, so unlike the Steam branch it is not limited to this
      // achievement.
      if (reset) game_center_layer_reset_achievements();
      return;
    }
    game_center_layer_report_achievement(string(ios), percent);
  }
}

}  // namespace skirmada
