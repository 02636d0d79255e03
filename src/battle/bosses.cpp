/*
 * Keeps a table of designed enemy line-ups, scales each to a difficulty budget as it is defined,
 * and hands one to the matchup of a boss round. init_bosses fills BOSS_FIGHTS and BOSS_FIGHT_IDS,
 * and needs the enemy types registered first, since open counts are derived from their difficulty.
 * boss_fight_get_for_round picks among those fights and keeps the pick, with its arena modifier,
 * in BOSS_FIGHTS_FOR_ROUNDS, so that asking again for a round gives the same answer. The modifier
 * ids must be registered before the first pick. boss_matchup_generate then copies the picked
 * line-up and modifier into a Matchup.
 */
#include "src/battle/bosses.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "src/battle/animal_type.h"
#include "src/battle/arena_modifiers.h"
#include "src/battle/combatant_traits.h"
#include "src/battle/matchup.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/array_random.h"
#include "src/core/log/assertions.h"
#include "src/core/log/echo.h"
#include "src/meta/collectibles.h"
#include "src/run/acts.h"
#include "src/run/tiers.h"
#include "src/startup/game_globals.h"
#include "src/text/glossary.h"

namespace skirmada {

using namespace engine;

namespace {

// Props that are no struct read as undefined, so the optional properties fall back to their
// defaults in the constructor. The week has no default there.
Value prop(const Value& props, const char* name) {
  return props.is_struct_value() ? props[name] : Value();
}

}  // namespace

// The fields listed here are the ones the functions below read by name, as in info["tiers"] or
// info["week"]; a renamed member needs those strings changed with it.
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

// Makes an empty record that is not entered in BOSS_FIGHTS; only the constructor with an id
// registers.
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
  id = fight_id;
  const Value banned = prop(props, "banned_modifiers");
  banned_modifiers = banned.is_undefined() ? array_create(0) : banned;
  enemies_base = prop(props, "enemies");
  // A missing or malformed list becomes an empty one, so enemies_populate can take its length and
  // ends with no enemies.
  if (!enemies_base.is_array()) enemies_base = array_create(0);
  week = prop(props, "week");
  const Value boost = prop(props, "difficulty_boost");
  difficulty_boost = boost.is_undefined() ? Value(1) : boost;
  difficulty_score = 0;
  enemies = struct_create();
  enemies_populate();
  // Registered once its enemies are scaled: a definition whose week, boost or counts are no
  // numbers fails above and leaves the table without a record that never came to be.
  struct_set(BOSS_FIGHTS, fight_id.str(), Value(this));
  // The id joins the list only after the record is in the table, so an id found in the list can be
  // looked up.
  array_push(BOSS_FIGHT_IDS, fight_id);
}

// Works in two passes over the id and count pairs. The first enters the fixed counts, takes their
// cost off the budget and counts the open pairs; the second turns an equal share of the rest into
// a count for each open pair. The share needs both totals, so the passes can't be merged.
void BossFightInfo::enemies_populate() {
  enemies = struct_create();
  const double w = real(week), boost = real(difficulty_boost);
  // Below round 100 the boost multiplies the score; from round 100 on it multiplies the round
  // number put into the score function, together with a factor of 1.4. Week 20 with boost 1.3
  // gives 1.3 times the score of round 20, while week 102 with boost 1.01 gives the score of round
  // 144.228. The small margin keeps week 100 itself in the second case.
  const double budget = w < 100 - 0.00001 ? round_get_difficulty_score(w, true) * boost
                                          : round_get_difficulty_score(w * 1.4 * boost, true);
  difficulty_score = budget;
  double remaining = budget;
  int unfilled = 0;
  const int n = array_length(enemies_base);
  // Steps by pairs; the bound i + 1 < n leaves out a last id that has no count slot after it.
  for (int i = 0; i + 1 < n; i += 2) {
    const Value type_id = enemies_base[i], count = enemies_base[i + 1];
    if (!animal_type_get(type_id).is_struct_value()) {
      echo("WARNING: Boss fight", id, "names an unknown enemy type, skipped:", type_id);
      continue;
    }
    // Open pairs are counted after the unknown types are skipped, so an unknown type takes no
    // share of the budget.
    if (count.is_undefined()) {
      ++unfilled;
      continue;
    }
    struct_set(enemies, type_id.str(), count);
    // This may go below zero when the fixed enemies cost more than the whole budget; the minimum
    // of one in the second pass covers that case.
    remaining -= real(animal_type_get_difficulty(type_id)) * real(count);
  }
  // A fight whose counts are all fixed, such as boss_final_10, skips this block: its week and
  // boost then have no effect on its numbers.
  if (unfilled > 0) {
    // The budget is split by cost, not by head count. With 900 left and two open pairs, each gets
    // 450: a type of cost 40 comes to ceil(11.25) = 12 enemies and one of cost 100 to ceil(4.5) =
    // 5.
    const double share = remaining / unfilled;
    for (int i = 0; i + 1 < n; i += 2) {
      const Value type_id = enemies_base[i];
      if (!enemies_base[i + 1].is_undefined()) continue;
      const double cost = animal_type_get(type_id).is_struct_value()
                              ? real(animal_type_get_difficulty(type_id))
                              : 0;
      if (cost <= 0) continue;  // unknown, or free: no count can be derived
      // Rounding up lets a fight cost somewhat more than its budget: the 12 and 5 enemies above
      // cost 980 against 900. A negative share, left by costly fixed enemies, still gives one
      // enemy.
      struct_set(enemies, type_id.str(), std::max(1.0, std::ceil(share / cost)));
    }
  }
  // Comes last because the record is passed with its final enemies in place.
  matchup_calculate_difficulty_score(Value(this));
}

const StructType& BossFight::type_info() {
  static const StructType t("BossFight", nullptr,
                            {ENGINE_FIELD(BossFight, id), ENGINE_FIELD(BossFight, arena_modifiers)},
                            struct_factory<BossFight>);
  return t;
}

BossFight::BossFight() : Struct(type_info()) { arena_modifiers = array_create(0); }

// The modifier is rolled here, once, and stays with the record. An id without a registered fight
// has no bans, so the roll is then made from the full list.
BossFight::BossFight(const Value& fight_id) : Struct(type_info()) {
  id = fight_id;
  arena_modifiers = boss_get_random_arena_modifiers(fight_id);
}

// The type check comes before str(), so an undefined or numeric id gives undefined without a
// lookup.
Value boss_fight_get(const Value& id) {
  if (!id.is_string()) return undefined;
  return struct_get(BOSS_FIGHTS, id.str());
}

Value boss_get_random_arena_modifiers(const Value& fight_id) {
  Value result = array_create(0);
  const Value info = boss_fight_get(fight_id);
  // A copy is needed because both the bans and the pick are deleted from it; working on
  // ARENA_MODIFIER_IDS itself would take those modifiers away from later rolls.
  Value candidates = variable_clone(ARENA_MODIFIER_IDS);
  if (info.is_struct_value()) {
    const Value banned = info["banned_modifiers"];
    for (int i = 0; i < array_length(banned); ++i) array_delete_element(candidates, banned[i]);
  }
  // The bound of 1 is the number of modifiers per fight. Deleting each pick from the candidates
  // keeps the picks distinct should the bound be raised.
  for (int n = 0; n < 1; ++n) {
    if (array_length(candidates) == 0) break;  // every modifier banned: none is rolled
    const Value pick = array_get_random(candidates);
    array_push(result, pick);
    array_delete_element(candidates, pick);
  }
  return result;
}

// Rounds that differ only in sign or fraction share a key: 20, 20.7 and -20 all give "20".
// Truncating first matters, as "%.0f" alone would round 20.7 to "21".
std::string boss_round_key(const Value& round) {
  const double r = std::trunc(std::abs(real(round)));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.0f", r);
  return buf;
}

// One pass over all fights collects the exact matches for the round and also tracks the tier's
// latest fight as a fallback. The result replaces whatever was stored for the round, so callers
// that want to keep a choice go through boss_fight_get_for_round.
void boss_fight_generate_for_round(const Value& round, const Value& tier) {
  const Value ti = tier.is_undefined() ? TIER : tier;
  Value candidates = array_create(0);
  double best_week = 0;
  Value best_id = "";
  for (int i = 0; i < array_length(BOSS_FIGHT_IDS); ++i) {
    const Value fid = BOSS_FIGHT_IDS[i];
    const Value info = boss_fight_get(fid);
    if (!info.is_struct_value() || !array_contains(info["tiers"], ti)) continue;
    // With the table below, round 20 has two candidates in tier 1, three in tier 2 and four in
    // tier 3.
    if (info["week"] == round) array_push(candidates, fid);
    // The comparison is strict, so among fights of the same latest week the first one defined
    // wins. The week is not limited by the round asked for: round 50 has no fight of its own and
    // falls back to boss_final_38, of week 138.
    if (info["week"] > Value(best_week)) {
      best_week = real(info["week"]);
      best_id = fid;
    }
  }
  Value chosen;
  if (array_length(candidates) == 0) {
    // If the tier has no fight at all, best_id still has its starting value; the record stored
    // below then names no registered fight, and boss_fight_get_for_round removes it.
    chosen = best_id;
    echo("WARNING: No boss fights found for round", round,
         "-- picking highest boss fight ID:", best_id);
  } else {
    // irandom includes its upper bound, hence the length minus one.
    chosen = candidates[static_cast<int>(irandom(array_length(candidates) - 1))];
  }
  struct_set(BOSS_FIGHTS_FOR_ROUNDS, boss_round_key(round), Value(make_ref<BossFight>(chosen)));
}

// The tier counts only when a choice is generated; a stored choice is returned whatever tier is
// passed.
Value boss_fight_get_for_round(const Value& round, const Value& tier, const Value& generate) {
  const Value r = round.is_undefined() ? WEEK : round;
  const std::string key = boss_round_key(r);
  Value record = struct_get(BOSS_FIGHTS_FOR_ROUNDS, key);
  // Drops an entry that is no struct or whose fight is not in BOSS_FIGHTS. This happens even when
  // generate is false, in which case the caller gets undefined.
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
      // Leaves the round without an entry, so the caller sees undefined, for which
      // boss_matchup_generate has its own line-up.
      struct_remove(BOSS_FIGHTS_FOR_ROUNDS, key);
      record = undefined;
    }
  }
  return record;
}

// Rounds that already have a valid choice keep it, since boss_fight_get_for_round generates only
// what is missing; calling this again fills gaps without rerolling.
void boss_fights_refresh() {
  // The step must be above zero, or the loop would never pass 100. A step of 20 visits 20, 40, 60,
  // 80 and 100.
  const double step = real(ROUNDS_PER_BOSS);
  for (double r = step; r <= 100; r += step) boss_fight_get_for_round(r);
  const double last = real(gold_star_round());
  // From here every round is a boss round. A last round of 110 adds ten choices, and one of 100 or
  // less adds none.
  for (double r = 101; r <= last; ++r) boss_fight_get_for_round(r);
}

// Reads the week, and in the fallback also the difficulty score, from the matchup, so both must be
// set before the call.
Value boss_matchup_generate(Matchup& matchup) {
  matchup.type = "boss";
  const Value fight = boss_fight_get_for_round(matchup.week);
  const Value info = fight.is_struct_value() ? boss_fight_get(fight["id"]) : Value();
  if (!info.is_struct_value()) {
    // No fight at all for the tier: the round is fought as toddlers for its budget.
    const Value toddler = animal_type_get("toddler");
    // Rounds up as the table's scaling does: a score of 95 at a cost of 10 gives 10 toddlers.
    // Without a usable cost the count is a flat 10, which avoids a division by zero.
    const double cost = toddler.is_struct_value() ? real(toddler["difficulty_index"]) : 0;
    matchup.enemies = struct_create(
        {{"toddler", cost > 0 ? std::ceil(real(matchup.difficulty_score) / cost) : 10.0}});
    matchup.arena_modifiers = array_create(0);
    return matchup.enemies;
  }
  // Copies keep later changes to this matchup's enemies or modifiers out of the fight table and
  // the stored choice.
  matchup.enemies = variable_clone(info["enemies"]);
  matchup.arena_modifiers = variable_clone(fight["arena_modifiers"]);
  return matchup.enemies;
}

namespace {

constexpr double kScaled = -1;  // a count filled from the budget the fixed counts leave

struct Pair {
  const char* type;
  double count;
};

// The rows of the table are filled by position, so the order of these members must match the order
// of the values in each row.
struct Row {
  const char* id;
  double week;
  std::vector<double> tiers;
  double boost;
  std::vector<const char*> banned;
  std::vector<Pair> enemies;
};

}  // namespace

// Clearing all three tables first lets this run again: the ids are then new to the constructor's
// assertion, and the choices made from the old fights go too.
void init_bosses() {
  BOSS_FIGHTS = struct_create();
  BOSS_FIGHT_IDS = array_create(0);
  BOSS_FIGHTS_FOR_ROUNDS = struct_create();
  static const Row kRows[] = {
      {"boss_horse_sized_duck",
       20,
       {1, 2, 3},
       1.3,
       {},
       {{"horse_sized_duck", 1}, {"duck_sized_horse", kScaled}}},
      {"boss_bee_swarm", 20, {1, 2, 3}, 0.8, {}, {{"bee", kScaled}}},
      {"boss_crocs", 20, {3}, 1.2, {}, {{"crocodile", 1}, {"poison_dart_frog", kScaled}}},
      {"boss_shrimp", 20, {2, 3}, 1.2, {}, {{"jumbo_shrimp", 1}, {"mantis_shrimp", kScaled}}},
      {"boss_wolf_pack", 40, {1, 2, 3}, 1, {}, {{"king_cobra", 1}, {"rattlesnake", kScaled}}},
      {"boss_giant_rats", 40, {1, 2, 3}, 1, {}, {{"snapping_turtle", kScaled}, {"crab", kScaled}}},
      {"boss_cass", 40, {2, 3}, 1, {}, {{"cassowary", kScaled}}},
      {"boss_bullfrogs", 40, {3}, 1, {}, {{"bullfrog", kScaled}}},
      {"boss_alpha_pack",
       60,
       {1, 2, 3},
       1,
       {},
       {{"honey_badger", kScaled}, {"bigcat_panther", kScaled}}},
      {"boss_canada_goose", 60, {1, 2, 3}, 1, {}, {{"grizzly_bear", kScaled}, {"raven", kScaled}}},
      {"boss_wherewolf", 60, {1, 2, 3}, 1, {}, {{"wherewolf", 2}, {"wolf", kScaled}}},
      {"boss_kungroo", 60, {2, 3}, 1, {}, {{"kangaroo", kScaled}, {"Kung Roo", kScaled}}},
      {"boss_megacroc", 60, {3}, 1, {}, {{"mega_croc", 1}, {"crocodile", kScaled}}},
      {"boss_big_bees", 80, {1, 2, 3}, 1, {}, {{"big_bee", kScaled}, {"bee", 500}}},
      {"boss_silverback_gorilla", 80, {1, 2, 3}, 1, {}, {{"gorilla_silverback", kScaled}}},
      {"boss_lion_pride", 80, {1, 2, 3}, 1, {}, {{"bigcat_lioness", kScaled}, {"bigcat_lion", 2}}},
      {"boss_shotgun_turtle", 80, {1, 2, 3}, 1, {}, {{"shotgun_turtle", kScaled}}},
      {"boss_t2_80", 80, {2, 3}, 1, {}, {{"cassowary", kScaled}, {"woolly_rhino", 1}}},
      {"boss_t3_80", 80, {3}, 1, {}, {{"elephant", 1}, {"hyena", kScaled}}},
      {"endboss_bears",
       100,
       {1, 2, 3},
       1,
       {},
       {{"gorilla_diamondback", 2}, {"gorilla_silverback", kScaled}, {"toddler", 1}}},
      {"boss_final_1", 101, {1}, 1, {}, {{"horse_sized_duck", kScaled}, {"raven", 400}}},
      {"boss_final_1b", 101, {2, 3}, 1, {}, {{"jumbo_shrimp", kScaled}, {"stab_crab", kScaled}}},
      {"boss_wild_horses2",
       102,
       {1, 2, 3},
       1.01,
       {},
       {{"horse_unicorn", kScaled}, {"horse_stallion", kScaled}}},
      {"boss_final_2", 103, {1, 2}, 1.02, {}, {{"honey_badger", 400}, {"feral_hog", kScaled}}},
      {"boss_final_2b", 103, {3}, 1.02, {}, {{"hippo", kScaled}}},
      {"boss_final_3", 104, {1}, 1.03, {}, {{"bigcat_lion", 5}, {"bigcat_lioness", kScaled}}},
      {"boss_final_3b", 104, {2, 3}, 1.03, {}, {{"woolly_rhino", kScaled}, {"Kung Roo", kScaled}}},
      {"boss_final_10", 105, {1, 2, 3}, 1, {"arenamod_separator"}, {{"the_goat", 1}, {"ram", 250}}},
      {"boss_final_5",
       106,
       {1, 2},
       1.08,
       {},
       {{"bigcat_sabertooth", kScaled}, {"king_cobra", kScaled}}},
      {"boss_final_5b", 106, {3}, 1.08, {}, {{"mega_croc", kScaled}, {"bullfrog", kScaled}}},
      {"boss_final_7", 107, {1, 2, 3}, 1.09, {}, {{"stab_crab", kScaled}, {"seagull", 500}}},
      {"boss_final_6",
       108,
       {1},
       1.1,
       {},
       {{"grizzly_bear", 20}, {"big_bee", kScaled}, {"bee", 500}}},
      {"boss_final_6b", 108, {2, 3}, 1.1, {}, {{"giant_moose", kScaled}}},
      {"boss_final_8", 109, {1, 2, 3}, 1.11, {}, {{"wherewolf", kScaled}, {"porcupine", kScaled}}},
      {"boss_final_9", 110, {1}, 1.12, {}, {{"zombie_bear", 10}, {"bigcat_panther", kScaled}}},
      {"boss_big_2",
       110,
       {2, 3},
       1.12,
       {"arenamod_separator", "arenamod_raging"},
       {{"vevizodaz", 1}}},
      {"boss_final_11",
       111,
       {1, 2, 3},
       1.16,
       {},
       {{"shotgun_turtle", kScaled}, {"snapping_turtle", kScaled}}},
      {"boss_final_12", 112, {1, 2, 3}, 1.17, {}, {{"big_bee", kScaled}, {"giga_wasp", 5}}},
      {"boss_final_13",
       113,
       {1, 2},
       1.18,
       {},
       {{"gorilla_diamondback", kScaled}, {"king_cobra", kScaled}}},
      {"boss_final_13b", 113, {3}, 1.18, {}, {{"mammoth", kScaled}, {"lowyena", kScaled}}},
      {"boss_final_14", 114, {1, 2, 3}, 1.19, {}, {{"demon_goat", 10}}},
      {"boss_final_15",
       115,
       {1, 2},
       1.2,
       {},
       {{"bigcat_sabertooth", kScaled}, {"polar_bear", kScaled}}},
      {"boss_big_3", 115, {3}, 1.2, {"arenamod_separator", "arenamod_raging"}, {{"vozezer", 1}}},
      {"boss_final_16",
       116,
       {1, 2, 3},
       1.25,
       {},
       {{"bigcat_lion", kScaled}, {"bigcat_tiger", kScaled}, {"grizzly_bear", kScaled}}},
      {"boss_final_17",
       117,
       {1, 2, 3},
       1.26,
       {},
       {{"wherewolf", kScaled}, {"zombie_bear", kScaled}}},
      {"boss_final_18",
       118,
       {1},
       1.27,
       {},
       {{"polar_bear", kScaled}, {"gorilla_diamondback", kScaled}}},
      {"boss_final_18b",
       118,
       {2, 3},
       1.27,
       {},
       {{"woolly_rhino", kScaled}, {"jumbo_shrimp", kScaled}}},
      {"boss_final_19",
       119,
       {1, 2, 3},
       1.28,
       {},
       {{"bigcat_sabertooth", kScaled}, {"giga_wasp", kScaled}}},
      {"boss_final_20",
       120,
       {1, 2, 3},
       1.35,
       {},
       {{"demon_goat", kScaled}, {"horse_unicorn", kScaled}}},
      {"boss_final_21",
       121,
       {1, 2},
       1.36,
       {},
       {{"zombie_bear", kScaled}, {"bigcat_tiger", kScaled}}},
      {"boss_final_21b", 121, {3}, 1.36, {}, {{"zombie_bear", kScaled}, {"mammoth", kScaled}}},
      {"boss_final_22", 122, {1, 2, 3}, 1.37, {}, {{"shotgun_turtle", kScaled}}},
      {"boss_final_23",
       123,
       {1, 2, 3},
       1.38,
       {},
       {{"stab_crab", 500}, {"demon_goat", kScaled}, {"bigcat_lion", 100}}},
      {"boss_final_24", 124, {1}, 1.39, {}, {{"zombie_bear", kScaled}, {"giga_wasp", kScaled}}},
      {"boss_final_24b",
       124,
       {2, 3},
       1.39,
       {},
       {{"zombie_bear", kScaled}, {"giga_wasp", kScaled}, {"woolly_rhino", kScaled}}},
      {"boss_final_25",
       125,
       {1, 2, 3},
       1.4,
       {},
       {{"bigcat_sabertooth", kScaled}, {"honey_badger", 400}}},
      {"boss_final_26", 126, {1, 2, 3}, 1.5, {}, {{"demon_goat", kScaled}, {"giga_wasp", kScaled}}},
      {"boss_final_27", 127, {1, 2, 3}, 1.5, {}, {{"giga_wasp", kScaled}}},
      {"boss_final_28",
       128,
       {1, 2, 3},
       1.51,
       {},
       {{"giga_wasp", kScaled}, {"gorilla_diamondback", 100}}},
      {"boss_final_29",
       129,
       {1, 2},
       1.52,
       {},
       {{"king_cobra", 200}, {"zombie_bear", kScaled}, {"giga_wasp", kScaled}}},
      {"boss_final_29b",
       129,
       {3},
       1.52,
       {},
       {{"king_cobra", 200}, {"mammoth", 100}, {"giga_wasp", kScaled}}},
      {"boss_final_30",
       130,
       {1, 2, 3},
       1.53,
       {},
       {{"giga_wasp", 500}, {"zombie_bear", kScaled}, {"gorilla_diamondback", 100}}},
      {"boss_final_31",
       131,
       {1, 2, 3},
       1.55,
       {},
       {{"shotgun_turtle", 200}, {"wherewolf", 400}, {"bigcat_sabertooth", kScaled}}},
      {"boss_final_32", 132, {1, 2, 3}, 1.55, {}, {{"giga_wasp", kScaled}}},
      {"boss_final_33", 133, {1, 2, 3}, 1.58, {}, {{"demon_goat", kScaled}}},
      {"boss_final_34", 134, {1, 2, 3}, 1.6, {}, {{"demon_goat", kScaled}, {"giga_wasp", kScaled}}},
      {"boss_final_35",
       135,
       {1, 2, 3},
       1.65,
       {},
       {{"demon_goat", kScaled}, {"giga_wasp", kScaled}, {"zombie_bear", kScaled}}},
      {"boss_final_36",
       136,
       {1, 2, 3},
       1.7,
       {},
       {{"demon_goat", kScaled}, {"giga_wasp", kScaled}, {"zombie_bear", kScaled}}},
      {"boss_final_37",
       137,
       {1, 2, 3},
       1.75,
       {},
       {{"demon_goat", kScaled}, {"giga_wasp", kScaled}, {"zombie_bear", kScaled}}},
      {"boss_final_38",
       138,
       {1, 2, 3},
       1.8,
       {},
       {{"demon_goat", kScaled}, {"giga_wasp", kScaled}, {"zombie_bear", kScaled}}},
  };
  for (const Row& row : kRows) {
    Value enemies = array_create(0), tiers = array_create(0);
    // Flattens the pairs into the alternating list enemies_populate reads; boss_big_bees becomes
    // "big_bee", undefined, "bee", 500.
    for (const Pair& p : row.enemies) {
      array_push(enemies, p.type);
      // The marker has to become undefined here. Passed on as -1 it would be taken for a fixed
      // count and would add to the remaining budget instead of being filled from it.
      array_push(enemies, p.count == kScaled ? Value() : Value(p.count));
    }
    for (double t : row.tiers) array_push(tiers, t);
    const Value props = struct_create({{"week", row.week},
                                       {"difficulty_boost", row.boost},
                                       {"tiers", tiers},
                                       {"enemies", enemies}});
    // Set only when there are bans; otherwise the property stays undefined and the constructor
    // supplies an empty list.
    if (!row.banned.empty()) {
      Value banned = array_create(0);
      for (const char* b : row.banned) array_push(banned, b);
      struct_set(props, "banned_modifiers", banned);
    }
    // The returned reference is not kept: the constructor has already put the record into
    // BOSS_FIGHTS.
    make_ref<BossFightInfo>(row.id, props);
  }
}

}  // namespace skirmada
