#include "src/online/cloud_merging.h"

#include <algorithm>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/meta/achievement_progress.h"
#include "src/meta/best_runs.h"
#include "src/meta/collectibles.h"

namespace skirmada {

using namespace engine;

namespace {

// The engine's max of two: the first argument, unchanged and with its type, unless the second
// is strictly greater (bools count 0 and 1). A side that holds no number there (a field missing
// from a record) gives way to the other; with neither, the second stays.
Value max_keep_first(const Value& first, const Value& second) {
  if (!first.is_numeric()) return second;
  if (!second.is_numeric()) return first;
  return real(second) > real(first) ? second : first;
}

double number_or_zero(const Value& v) { return v.is_numeric() ? real(v) : 0; }

}  // namespace

void global_progress_merge(const Value& cloud_global) {
  achievements_merge(cloud_global);
  best_runs_merge(cloud_global);
  collectibles_merge(cloud_global);
}

void achievements_merge(const Value& cloud_global) {
  if (!cloud_global.is_struct_value()) return;
  const Value c = cloud_global["achievement_progress"];
  if (!c.is_struct_value()) {
    cloud_global.set("achievement_progress", variable_clone(ACHIEVEMENT_PROGRESS));
    return;
  }
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(ACHIEVEMENT_IDS)); ++i) {
    const Value id = ACHIEVEMENT_IDS.at(i);
    const std::string key = string(id);
    const Value info = achievement_get(id);
    const Value local = achievement_progress_get(id);
    const Value cloud = struct_get(c, key);
    // A missing entry, or one that is no record, becomes a copy of the local one.
    if (!cloud.is_struct_value()) {
      struct_set(c, key, variable_clone(local));
      continue;
    }
    const double goal = info["goal"].is_numeric() ? real(info["goal"]) : 1;
    const double progress = std::min(
        goal, std::max(number_or_zero(cloud["progress"]), number_or_zero(local["progress"])));
    cloud.set("progress", progress);
    cloud.set("complete",
              static_cast<bool>(local["complete"]) || static_cast<bool>(cloud["complete"]));
    if (progress >= goal) cloud.set("complete", true);
  }
}

void best_runs_merge(const Value& cloud_global) {
  if (!cloud_global.is_struct_value()) return;
  Value r = cloud_global["best_runs"];
  if (r.is_undefined()) {
    cloud_global.set("best_runs", variable_clone(BEST_RUNS));
    return;
  }
  // A value that is present but no record cannot hold runs: the local runs replace it.
  if (!r.is_struct_value()) {
    cloud_global.set("best_runs", variable_clone(BEST_RUNS));
    return;
  }
  const Value names = struct_get_names(BEST_RUNS);
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(names)); ++i) {
    const std::string id = string(names.at(i));
    const Value local = struct_get(BEST_RUNS, id);
    const Value cloud = struct_get(r, id);
    if (!cloud.is_struct_value()) {
      struct_set(r, id, variable_clone(local));
    } else if (local.is_struct_value() && local["best_round"].is_numeric() &&
               cloud["best_round"].is_numeric() && local["best_round"] > cloud["best_round"]) {
      struct_set(r, id, variable_clone(local));
    }
  }
}

void collectibles_merge(const Value& cloud_global) {
  if (!cloud_global.is_struct_value()) return;
  const Value t = cloud_global["collectibles_by_tier"];
  if (!t.is_array()) {
    cloud_global.set("collectibles_by_tier", variable_clone(COLLECTIBLES_BY_TIER));
    return;
  }
  for (int64_t tier = 1; tier < static_cast<int64_t>(array_length(COLLECTIBLES_BY_TIER)); ++tier) {
    const Value local_tier = COLLECTIBLES_BY_TIER.at(tier);
    if (tier >= static_cast<int64_t>(array_length(t))) {
      array_set(t, static_cast<double>(tier), variable_clone(local_tier));
      continue;
    }
    Value cloud_tier = t.at(tier);
    // A slot that is no record becomes a copy of the local tier.
    if (!cloud_tier.is_struct_value()) {
      array_set(t, static_cast<double>(tier), variable_clone(local_tier));
      continue;
    }
    if (!local_tier.is_struct_value()) continue;
    const Value ids = struct_get_names(local_tier);
    for (int64_t k = 0; k < static_cast<int64_t>(array_length(ids)); ++k) {
      const std::string id = string(ids.at(k));
      const Value local = struct_get(local_tier, id);
      const Value cloud = struct_get(cloud_tier, id);
      if (!cloud.is_struct_value()) {
        struct_set(cloud_tier, id, variable_clone(local));
        continue;
      }
      for (const char* field : {"silver_star", "gold_star", "best_round", "rounds_played"}) {
        cloud.set(field, max_keep_first(local[field], cloud[field]));
      }
    }
  }
}

}  // namespace skirmada
