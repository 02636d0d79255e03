#include "src/battle/bosses.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "src/battle/animal_type.h"
#include "src/battle/arena_modifiers.h"
#include "src/battle/matchup.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/array_random.h"
#include "src/core/log/assertions.h"
#include "src/core/log/echo.h"
#include "src/meta/collectibles.h"
#include "src/run/acts.h"
#include "src/run/tiers.h"
#include "src/startup/game_globals.h"

namespace skirmada {

using namespace engine;

namespace {

Value prop(const Value& props, const char* name) {
  return props.is_struct_value() ? props[name] : Value();
}

}  // namespace

const StructType& BossFightInfo::type_info() {
  static const StructType t(
      "BossFightInfo", nullptr,
      {ENGINE_FIELD(BossFightInfo, tiers), ENGINE_FIELD(BossFightInfo, id),
       ENGINE_FIELD(BossFightInfo, banned_modifiers), ENGINE_FIELD(BossFightInfo, enemies_base),
       ENGINE_FIELD(BossFightInfo, week), ENGINE_FIELD(BossFightInfo, difficulty_boost),
       ENGINE_FIELD(BossFightInfo, difficulty_score), ENGINE_FIELD(BossFightInfo, enemies)},
      struct_factory<BossFightInfo>);
  return t;
}

BossFightInfo::BossFightInfo() : Struct(type_info()) {
  tiers = array_create(0);
  banned_modifiers = array_create(0);
  enemies_base = array_create(0);
  enemies = struct_create();
}

BossFightInfo::BossFightInfo(const Value& fight_id, const Value& props) : Struct(type_info()) {
  assert(Value(!struct_exists(BOSS_FIGHTS, fight_id.str())), "Boss fight ID", fight_id,
         "already exists.");
  const Value t = prop(props, "tiers");
  tiers = t.is_undefined() ? Value(array_of({1, 2, 3})) : t;
  struct_set(BOSS_FIGHTS, fight_id.str(), Value(this));
  array_push(BOSS_FIGHT_IDS, fight_id);
  id = fight_id;
  const Value banned = prop(props, "banned_modifiers");
  banned_modifiers = banned.is_undefined() ? array_create(0) : banned;
  enemies_base = prop(props, "enemies");
  if (!enemies_base.is_array()) enemies_base = array_create(0);
  week = prop(props, "week");
  const Value boost = prop(props, "difficulty_boost");
  difficulty_boost = boost.is_undefined() ? Value(1) : boost;
  difficulty_score = 0;
  enemies = struct_create();
  enemies_populate();
}

void BossFightInfo::enemies_populate() {
  enemies = struct_create();
  const double w = real(week), boost = real(difficulty_boost);
  const double budget = w < 100 - 0.00001 ? round_get_difficulty_score(w, true) * boost
                                          : round_get_difficulty_score(w * 1.4 * boost, true);
  difficulty_score = budget;
  double remaining = budget;
  int unfilled = 0;
  const int n = array_length(enemies_base);
  for (int i = 0; i + 1 < n; i += 2) {
    const Value type_id = enemies_base[i], count = enemies_base[i + 1];
    if (!animal_type_get(type_id).is_struct_value()) {
      echo("WARNING: Boss fight", id, "names an unknown enemy type, skipped:", type_id);
      continue;
    }
    if (count.is_undefined()) {
      ++unfilled;
      continue;
    }
    struct_set(enemies, type_id.str(), count);
    remaining -= real(animal_type_get_difficulty(type_id)) * real(count);
  }
  if (unfilled > 0) {
    const double share = remaining / unfilled;
    for (int i = 0; i + 1 < n; i += 2) {
      const Value type_id = enemies_base[i];
      if (!enemies_base[i + 1].is_undefined()) continue;
      const double cost = animal_type_get(type_id).is_struct_value()
                              ? real(animal_type_get_difficulty(type_id))
                              : 0;
      if (cost <= 0) continue;  // unknown, or free: no count can be derived
      struct_set(enemies, type_id.str(), std::max(1.0, std::ceil(share / cost)));
    }
  }
  matchup_calculate_difficulty_score(Value(this));
}

const StructType& BossFight::type_info() {
  static const StructType t("BossFight", nullptr,
                            {ENGINE_FIELD(BossFight, id), ENGINE_FIELD(BossFight, arena_modifiers)},
                            struct_factory<BossFight>);
  return t;
}

BossFight::BossFight() : Struct(type_info()) { arena_modifiers = array_create(0); }

BossFight::BossFight(const Value& fight_id) : Struct(type_info()) {
  id = fight_id;
  arena_modifiers = boss_get_random_arena_modifiers(fight_id);
}

Value boss_fight_get(const Value& id) {
  if (!id.is_string()) return undefined;
  return struct_get(BOSS_FIGHTS, id.str());
}

Value boss_get_random_arena_modifiers(const Value& fight_id) {
  Value result = array_create(0);
  const Value info = boss_fight_get(fight_id);
  Value candidates = variable_clone(ARENA_MODIFIER_IDS);
  if (info.is_struct_value()) {
    const Value banned = info["banned_modifiers"];
    for (int i = 0; i < array_length(banned); ++i) array_delete_element(candidates, banned[i]);
  }
  for (int n = 0; n < 1; ++n) {
    if (array_length(candidates) == 0) break;  // every modifier banned: none is rolled
    const Value pick = array_get_random(candidates);
    array_push(result, pick);
    array_delete_element(candidates, pick);
  }
  return result;
}

std::string boss_round_key(const Value& round) {
  const double r = std::trunc(std::abs(real(round)));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.0f", r);
  return buf;
}

void boss_fight_generate_for_round(const Value& round, const Value& tier) {
  const Value ti = tier.is_undefined() ? TIER : tier;
  Value candidates = array_create(0);
  double best_week = 0;
  Value best_id = "";
  for (int i = 0; i < array_length(BOSS_FIGHT_IDS); ++i) {
    const Value fid = BOSS_FIGHT_IDS[i];
    const Value info = boss_fight_get(fid);
    if (!info.is_struct_value() || !array_contains(info["tiers"], ti)) continue;
    if (info["week"] == round) array_push(candidates, fid);
    if (info["week"] > Value(best_week)) {
      best_week = real(info["week"]);
      best_id = fid;
    }
  }
  Value chosen;
  if (array_length(candidates) == 0) {
    chosen = best_id;
    echo("WARNING: No boss fights found for round", round,
         "-- picking highest boss fight ID:", best_id);
  } else {
    chosen = candidates[static_cast<int>(irandom(array_length(candidates) - 1))];
  }
  struct_set(BOSS_FIGHTS_FOR_ROUNDS, boss_round_key(round), Value(make_ref<BossFight>(chosen)));
}

Value boss_fight_get_for_round(const Value& round, const Value& tier, const Value& generate) {
  const Value r = round.is_undefined() ? WEEK : round;
  const std::string key = boss_round_key(r);
  Value record = struct_get(BOSS_FIGHTS_FOR_ROUNDS, key);
  if (!record.is_undefined() && !(record.is_struct_value() && record["id"].is_string() &&
                                  struct_exists(BOSS_FIGHTS, record["id"].str()))) {
    struct_remove(BOSS_FIGHTS_FOR_ROUNDS, key);
    record = undefined;
  }
  if (record.is_undefined() && (generate.is_undefined() || static_cast<bool>(generate))) {
    boss_fight_generate_for_round(r, tier);
    record = struct_get(BOSS_FIGHTS_FOR_ROUNDS, key);
    // A tier without any fight names the empty id: no valid choice exists.
    if (record.is_struct_value() && !struct_exists(BOSS_FIGHTS, record["id"].str())) {
      struct_remove(BOSS_FIGHTS_FOR_ROUNDS, key);
      record = undefined;
    }
  }
  return record;
}

void boss_fights_refresh() {
  const double step = real(ROUNDS_PER_BOSS);
  for (double r = step; r <= 100; r += step) boss_fight_get_for_round(r);
  const double last = real(gold_star_round());
  for (double r = 101; r <= last; ++r) boss_fight_get_for_round(r);
}

Value boss_matchup_generate(Matchup& matchup) {
  matchup.type = "boss";
  const Value fight = boss_fight_get_for_round(matchup.week);
  const Value info = fight.is_struct_value() ? boss_fight_get(fight["id"]) : Value();
  if (!info.is_struct_value()) {
    // No fight at all for the tier: the round is fought as toddlers for its budget.
    const Value toddler = animal_type_get("toddler");
    const double cost = toddler.is_struct_value() ? real(toddler["difficulty_index"]) : 0;
    matchup.enemies = struct_create(
        {{"toddler", cost > 0 ? std::ceil(real(matchup.difficulty_score) / cost) : 10.0}});
    matchup.arena_modifiers = array_create(0);
    return matchup.enemies;
  }
  matchup.enemies = variable_clone(info["enemies"]);
  matchup.arena_modifiers = variable_clone(fight["arena_modifiers"]);
  return matchup.enemies;
}

void init_bosses() {
  BOSS_FIGHTS = struct_create();
  BOSS_FIGHT_IDS = array_create(0);
  BOSS_FIGHTS_FOR_ROUNDS = struct_create();
}

void init_the_goat() {}
void init_vevizodaz() {}
void init_the_vozezer() {}
void init_vevizodaz_traits() {}

}  // namespace skirmada
