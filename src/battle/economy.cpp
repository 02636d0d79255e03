/*
 * Prices and payouts are worked out from shared constants, and spending is taken out of CASH.
 * init_economy has to run before the others, which read those globals afresh at each call. The
 * three price and payout methods round up once, at the very end.
 */
#include "src/battle/economy.h"

#include <cmath>

#include "engine/core/struct.h"
#include "src/items/relics.h"
#include "src/ranch/dude_trainer.h"
#include "src/run/acts.h"
#include "src/run/run_stats.h"
#include "src/run/tiers.h"
#include "src/startup/game_globals.h"
#include "src/ui/core/trellane_events.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/zuvov_recalculate_stats.h"

namespace skirmada {

using namespace engine;

void init_economy() {
  // The base comes first because the costs below are computed from it once: 400, 500, 50 and 50.
  // Changing it later moves none of them.
  MATCHUP_PAYOUT_BASE = 100;
  MATCHUP_PAYOUT_WEEKLY_GROWTH = 1;
  DUDE_RECRUITMENT_BASE_COST = MATCHUP_PAYOUT_BASE * Value(4);
  RELIC_BASE_COST = MATCHUP_PAYOUT_BASE * Value(5);
  ITEM_BASE_COST = MATCHUP_PAYOUT_BASE * Value(0.5);
  DUDE_TRAINING_COST = MATCHUP_PAYOUT_BASE * Value(0.5);
}

double matchup_get_payout(const Value& round, const Value& boss_bonus) {
  const bool bonus = boss_bonus.is_undefined() || static_cast<bool>(boss_bonus);
  double payout =
      MATCHUP_PAYOUT_BASE.number() + MATCHUP_PAYOUT_WEEKLY_GROWTH.number() * (round.number() - 1);
  // With a boss, round 20 pays 119 x 2.5 = 297.5, rounded up to 298.
  if (bonus && round_has_boss(round)) payout *= 2.5;
  return std::ceil(payout);
}

bool relic_is_discounted_by_coupon(const Value& relic_id) {
  return relic_owned("r_coupon") && array_contains(COUPON_RELICS, relic_id);
}

double relic_get_cost(const Value& relic_id) {
  const Value relic = relic_get(relic_id);
  const Value modifier = relic.is_struct_value() ? relic["cost_modifier"] : Value();
  double cost = RELIC_BASE_COST.number() * (modifier.is_undefined() ? 1 : modifier.number());
  const double week = WEEK.number();
  cost *= 1 + 0.007 * (week - 5);
  // At week 60 the exponent is 0, so the price doesn't jump: 500 x 1.385 = 692.5, giving 693.
  if (week >= 60) cost *= std::pow(1.007, week - 60);
  if (relic_owned("r_coupon") && relic_is_discounted_by_coupon(relic_id)) {
    cost *= 1 - relic_get_variables("r_coupon")["discount"].number();
  }
  return std::ceil(cost);
}

double dude_training_get_cost(const Value& dude_type_id) {
  const double cost = DUDE_TRAINING_COST.number() + 2 * roster_get_num_zuvov_of_type(dude_type_id) +
                      3 * get_num_zuvov_training_of_type(dude_type_id);
  double increase = 0;
  // Without a tier entry the increase stays 0. With 3 dudes owned and 1 training, the cost is 50 +
  // 6 + 3 = 59.
  if (TIER_INFO.is_array() && TIER.number() >= 0 && TIER.number() < array_length(TIER_INFO)) {
    const Value tier = TIER_INFO.at(static_cast<int64_t>(TIER.number()));
    const Value mutators = tier.is_struct_value() ? tier["mutators"] : Value();
    const Value v = mutators.is_struct_value()
                        ? struct_get(mutators, "mut_dude_whisperer_cost_increase")
                        : Value();
    if (!v.is_undefined()) increase = v.number();
  }
  return std::ceil(cost * (1 + increase));
}

Value cash_spend(const Value& amount, const Value& send_event, const Value& run_stat) {
  // Tested before any side effect, so a refused amount leaves the statistic, CASH and stats alone.
  if (amount <= Value(0)) return false;
  if (!run_stat.is_undefined()) run_stat_increment(run_stat, amount);
  CASH = CASH - amount;
  if (send_event.is_undefined() || static_cast<bool>(send_event)) tl_event_emit("cash_spend");
  // Runs after CASH has dropped, so the recalculation sees the new balance.
  zuvov_recalculate_stats();
  return undefined;
}

}  // namespace skirmada
