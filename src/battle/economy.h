#pragma once
// The economy constants every price and payout is derived from, set once at start-up.

#include "engine/core/value.h"

namespace skirmada {

inline engine::Value MATCHUP_PAYOUT_BASE;
inline engine::Value MATCHUP_PAYOUT_WEEKLY_GROWTH;
inline engine::Value DUDE_RECRUITMENT_BASE_COST;
inline engine::Value RELIC_BASE_COST;
inline engine::Value ITEM_BASE_COST;
inline engine::Value DUDE_TRAINING_COST;

// Payout base 100 and growth 1; recruitment 4, relics 5, items and training 0.5 times the base.
void init_economy();

}  // namespace skirmada
