/*
 * Answers, by arithmetic on the round number, what a round brings. A predicate turns its argument
 * into a number and tests it against a list, fixed rounds or a repeating pattern, and some also
 * consult GAME_MODE, PROMOTER_FIGHTING or the current tier's mutators. The returning visitors have
 * no schedule of their own: their predicates subtract the time away and ask about the round of the
 * first visit.
 */
#include "src/run/round_schedule.h"

#include <cmath>

#include "engine/core/struct.h"
#include "src/ranch/flyers.h"
#include "src/ranch/promoter.h"
#include "src/run/game_modes.h"
#include "src/run/tiers.h"
#include "src/startup/game_globals.h"

namespace skirmada {

using namespace engine;

namespace {

double round_or_week(const Value& round) { return real(round.is_undefined() ? WEEK : round); }

// The remainder with the dividend's sign.
double mod(double a, double b) { return std::fmod(a, b); }

// Position of the round in the array, -1 when absent.
double index_of(const Value& array, double round) {
  const double n = array_length(array);
  for (double i = 0; i < n; ++i) {
    if (array_get(array, i) == Value(round)) return i;
  }
  return -1;
}

}  // namespace

Value tier_mutator_value(const char* mutator_id) {
  if (!TIER_INFO.is_array() || !TIER.is_numeric()) return undefined;
  const double t = real(TIER);
  if (t < 0 || t >= array_length(TIER_INFO)) return undefined;
  const Value tier = array_get(TIER_INFO, t);
  if (!tier.is_struct_value()) return undefined;
  const Value mutators = struct_get(tier, "mutators");
  return mutators.is_struct_value() ? struct_get(mutators, mutator_id) : Value();
}

bool tier_mutator_is_set(const char* mutator_id) {
  const Value v = tier_mutator_value(mutator_id);
  return !v.is_undefined() && static_cast<bool>(v);
}

double smuggler_dude_get_num_rounds() { return 10; }
double scavenger_dude_get_num_rounds() { return 11; }
double dude_trainer_get_num_rounds() { return 5; }

double business_dude_get_num_rounds() {
  const Value extra = tier_mutator_value("mut_business_dude_return_time");
  return 15 + (extra.is_numeric() ? real(extra) : 0);
}

bool round_has_boss(const Value& round) {
  const double r = round_or_week(round);
  // With 20 rounds per boss, 40 matches and 41 does not; r > 0 keeps round 0 out, whose remainder
  // is 0 as well.
  return r >= 100 || (r > 0 && mod(r, real(ROUNDS_PER_BOSS)) == 0);
}

bool round_has_free_trinket(const Value& round) {
  const double r = round_or_week(round);
  return r <= 100 && round_has_boss(r);
}

bool round_has_free_relic(const Value& round) {
  if (static_cast<bool>(PROMOTER_FIGHTING)) return false;
  const double r = real(round);
  if (!(r <= 100)) return false;
  if (r >= 20) return mod(r, 10) == 0;
  return index_of(RELIC_ROUNDS, r) >= 0;
}

bool round_has_flyer(const Value& round) {
  const double r = round_or_week(round);
  if (GAME_MODE == Value("daily_challenge") || GAME_MODE == Value("rematch")) return false;
  if (GAME_MODE == Value("custom")) {
    const double i = index_of(FLYER_ROUNDS, r);
    // With two flyers posted at the start, rounds 1 and 3 (positions 0 and 1) are used up and
    // round 6 (position 2) is the first to bring one.
    return i != -1 && i >= array_length(ENSEMBLE_FLYERS_POSTED);
  }
  return index_of(FLYER_ROUNDS, r) >= 0;
}

bool round_has_shop(const Value& round) {
  const double r = round_or_week(round);
  return r > 0 && mod(r, real(ROUNDS_PER_SHOP)) == 0;
}

bool round_has_promoter(const Value& round) {
  const double r = round_or_week(round);
  return r == 22 || r == 62;
}

bool round_has_food(const Value& round) {
  const double r = round_or_week(round);
  return r == 32 || r == 72 || (r == 107 && tier_mutator_is_set("mut_food_endgame"));
}

bool round_has_smuggler(const Value& round) {
  const double r = round_or_week(round);
  return r == 42 || r == 82 || (r == 102 && tier_mutator_is_set("mut_smuggler_endgame"));
}

bool round_has_returning_smuggler(const Value& round) {
  // The round is resolved to a number before the subtraction, so an omitted one means WEEK - 10.
  // The 10 is the figure smuggler_dude_get_num_rounds gives and must change with it; the trainer's
  // 5 and the scavenger's 11 below follow the same rule.
  return round_has_smuggler(round_or_week(round) - 10);
}

bool round_has_dude_trainer(const Value& round) {
  const double r = round_or_week(round);
  // The lower bound is needed: for round 9 the remainder of -20 by 20 is -0, which equals 0 and
  // would match.
  return r >= 29 && mod(r - 29, 20) == 0;
}

bool round_has_returning_trained_zuvov(const Value& round) {
  return round_has_dude_trainer(round_or_week(round) - 5);
}

bool round_has_scavenger(const Value& round) {
  const double r = round_or_week(round);
  return r < 100 && r >= 26 && mod(r - 26, 20) == 0;
}

bool round_has_returning_scavenger(const Value& round) {
  return round_has_scavenger(round_or_week(round) - 11);
}

bool round_has_business(const Value& round) {
  const double r = round_or_week(round);
  // Gives 38, 58 and 78; 98 fits the pattern but lies past 90.
  return r <= 90 && r >= 38 && mod(r - 38, 20) == 0;
}

bool round_has_returning_business(const Value& round) {
  // With the plain 15 the returns fall on 53, 73 and 93.
  return round_has_business(round_or_week(round) - business_dude_get_num_rounds());
}

}  // namespace skirmada
