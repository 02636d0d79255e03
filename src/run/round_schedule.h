#pragma once
// The round schedule of every run: which rounds bring a boss, a free trinket or relic, a flyer,
// the Merchant and each ranch visitor with their returns. The answers depend only on the round,
// the game mode, the current tier's mutators and the run's flags; nothing is stored, so the same
// question may be asked for past, present and future rounds alike.
//
// Each predicate's round defaults to WEEK, except round_has_free_relic's, which is required.
// mod keeps the dividend's sign, so rounds of 0 and below never match a repeating visit.

#include "engine/core/array.h"
#include "engine/core/value.h"

namespace skirmada {

// The run's shape: a boss closes every ROUNDS_PER_BOSS rounds (an act), the Merchant visits
// every ROUNDS_PER_SHOP rounds; the flyer and free-relic rounds of the first act.
inline engine::Value ROUNDS_PER_BOSS = 20;
inline engine::Value ROUNDS_PER_SHOP = 5;
inline engine::Value FLYER_ROUNDS = engine::array_of({1, 3, 6, 9, 17});
inline engine::Value RELIC_ROUNDS = engine::array_of({2, 8, 11, 13, 18});

// The current tier's value of that mutator (its entry in TIER_INFO[TIER].mutators), undefined
// when the tier has none; tier_mutator_get gives the mutator's own record.
engine::Value tier_mutator_value(const char* mutator_id);
// True when the current tier has the mutator and it is true.
bool tier_mutator_is_set(const char* mutator_id);

// The rounds after which a visitor comes back.
double smuggler_dude_get_num_rounds();   // 10
double scavenger_dude_get_num_rounds();  // 11
double dude_trainer_get_num_rounds();    // 5
// 15, plus the tier's mut_business_dude_return_time when it has one.
double business_dude_get_num_rounds();

// From round 100 every round; before, each positive multiple of ROUNDS_PER_BOSS.
bool round_has_boss(const engine::Value& round = engine::undefined);
// The boss rounds up to 100.
bool round_has_free_trinket(const engine::Value& round = engine::undefined);
// Never in the promoter's match; up to round 100: each multiple of 10 from 20, and the
// RELIC_ROUNDS below 20.
bool round_has_free_relic(const engine::Value& round);
// The FLYER_ROUNDS in the classic mode; in ensemble mode ("custom") the flyer rounds left after
// the flyers posted at the run's start used up the first ones; never in the daily challenge or a
// rematch.
bool round_has_flyer(const engine::Value& round = engine::undefined);
// Each positive multiple of ROUNDS_PER_SHOP.
bool round_has_shop(const engine::Value& round = engine::undefined);
// Rounds 22 and 62.
bool round_has_promoter(const engine::Value& round = engine::undefined);
// Rounds 32 and 72, and 107 on a tier with mut_food_endgame.
bool round_has_food(const engine::Value& round = engine::undefined);
// Rounds 42 and 82, and 102 on a tier with mut_smuggler_endgame; the returns 10 rounds later.
bool round_has_smuggler(const engine::Value& round = engine::undefined);
bool round_has_returning_smuggler(const engine::Value& round = engine::undefined);
// Every 20 rounds from 29, without end; the trained dudes return 5 rounds later.
bool round_has_dude_trainer(const engine::Value& round = engine::undefined);
bool round_has_returning_trained_zuvov(const engine::Value& round = engine::undefined);
// Every 20 rounds from 26 while below 100; the returns 11 rounds later.
bool round_has_scavenger(const engine::Value& round = engine::undefined);
bool round_has_returning_scavenger(const engine::Value& round = engine::undefined);
// Every 20 rounds from 38 up to 90; the returns business_dude_get_num_rounds() later.
bool round_has_business(const engine::Value& round = engine::undefined);
bool round_has_returning_business(const engine::Value& round = engine::undefined);

}  // namespace skirmada
