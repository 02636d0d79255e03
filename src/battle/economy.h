#pragma once
// The economy: the constants every price and payout is derived from (set once at start-up), the
// battle payout, the price of a relic and of training a dude, and the one way cash is spent.

#include "engine/core/array.h"
#include "engine/core/value.h"

namespace skirmada {

inline engine::Value MATCHUP_PAYOUT_BASE;
inline engine::Value MATCHUP_PAYOUT_WEEKLY_GROWTH;
inline engine::Value DUDE_RECRUITMENT_BASE_COST;
inline engine::Value RELIC_BASE_COST;
inline engine::Value ITEM_BASE_COST;
inline engine::Value DUDE_TRAINING_COST;
// The relics the coupon relic discounts now; the merchant shop fills it when it restocks.
inline engine::Value COUPON_RELICS = engine::array_create(0);

// Payout base 100 and growth 1; recruitment 4, relics 5, items and training 0.5 times the base.
void init_economy();
// ceil((MATCHUP_PAYOUT_BASE + MATCHUP_PAYOUT_WEEKLY_GROWTH x (round - 1)) x 2.5 on a boss round);
// the boss bonus applies unless boss_bonus is false (undefined counts as true).
double matchup_get_payout(const engine::Value& round,
                          const engine::Value& boss_bonus = engine::undefined);
// Whether the coupon relic is owned and COUPON_RELICS lists the relic.
bool relic_is_discounted_by_coupon(const engine::Value& relic_id);
// ceil(RELIC_BASE_COST x cost_modifier x (1 + 0.007 x (WEEK - 5)) x 1.007^(WEEK - 60) from round
// 60 on, x (1 - the coupon's discount) when the coupon discounts the relic).
double relic_get_cost(const engine::Value& relic_id);
// ceil((DUDE_TRAINING_COST + 2 x roster dudes of the type + 3 x its dudes in training, as
// get_num_zuvov_training_of_type counts them)
// x (1 + the tier's mut_dude_whisperer_cost_increase)).
double dude_training_get_cost(const engine::Value& dude_type_id);
// Spends a positive amount: adds it to the run statistic (when given), takes it from CASH (which
// may go below 0), emits the UI event "cash_spend" unless send_event is false, and recalculates
// the dudes' stats. A zero or negative amount does nothing and answers false; otherwise
// undefined.
engine::Value cash_spend(const engine::Value& amount,
                         const engine::Value& send_event = engine::undefined,
                         const engine::Value& run_stat = engine::undefined);

}  // namespace skirmada
