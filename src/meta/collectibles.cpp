#include "src/meta/collectibles.h"

#include <string>

#include "engine/io/file.h"
#include "src/files/json_files.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinkets.h"
#include "src/run/tiers.h"
#include "src/zuvov/dude_type.h"

namespace skirmada {

using namespace engine;

void init_collectibles() {
  COLLECTIBLES = struct_create();
  COLLECTIBLE_IDS = array_create(0);
  for (const Value& ids : {DUDE_TYPE_IDS, RELIC_IDS, TRINKET_IDS}) {
    for (int64_t i = 0; i < static_cast<int64_t>(array_length(ids)); ++i) {
      const Value id = ids.at(i);
      struct_set(COLLECTIBLES, engine::string(id), struct_create({{"id", id}}));
      array_push(COLLECTIBLE_IDS, id);
    }
  }
}

void init_unlocks() { UNLOCKABLE_ITEMS = array_create(0); }

void init_skd_achievements() {
  const char* file = "achievements/achievements.json";
  ACHIEVEMENT_INFO = file_exists(file) ? json_load(Value(file)) : struct_create();
  ACHIEVEMENT_TEAMS = struct_create();
}

void achievement_progress_change(const Value& achievement_id, const Value& delta) {
  if (delta == Value(0)) return;
  const std::string id = engine::string(achievement_id);
  const Value before = struct_get(ACHIEVEMENT_PROGRESS, id);
  double progress = (is_numeric(before) ? real(before) : 0.0) + real(delta);
  if (progress < 0) progress = 0;
  const Value goal = ACHIEVEMENT_INFO.get(id).get("goal");
  if (is_numeric(goal) && progress > real(goal)) progress = real(goal);
  struct_set(ACHIEVEMENT_PROGRESS, id, progress);
}

Value gold_star_round(const Value& tier) {
  const Value t = tier.is_undefined() ? TIER : tier;
  const bool listed =
      TIER_INFO.is_array() && is_numeric(t) && real(t) >= 0 && real(t) < array_length(TIER_INFO);
  const Value info = listed ? TIER_INFO.at(t.integer()) : Value();
  const Value round = info.get("winning_round");
  return round.is_undefined() ? Value(105) : round;
}

void collectible_set_discovered(const Value& /*thing_id*/) {}

void base_stat_achievements_refresh() {}

}  // namespace skirmada
