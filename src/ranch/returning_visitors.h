#pragma once
// The returning ranch visitors' visits as the ranch asks about them, and their run state: the
// cash invested with the business dude, and the family and relic choices of the smuggler's order.

#include "engine/core/array.h"
#include "engine/core/value.h"

namespace skirmada {

inline engine::Value BUSINESS_DUDE_INVESTMENT = 0;  // 0 for none
// The base factor of an investment's return.
inline engine::Value BUSINESS_DUDE_PAYOFF_MULTIPLIER = 2;
inline engine::Value SMUGGLER_FAMILY;  // a family id, undefined when none
inline engine::Value SMUGGLER_RELICS_CHOSEN = engine::array_create(0);

// The factor an investment is multiplied by: BUSINESS_DUDE_PAYOFF_MULTIPLIER, plus with the bonus
// asked for and "r_financial_calculator" owned its payout_increase per finance dude on the roster.
double business_dude_get_payoff_multiplier(bool include_bonus);
// The investment's return, rounded up: with the relic bonus unless include_bonus is false.
double business_get_return(const engine::Value& include_bonus = engine::undefined);
// The part of the return the Financial Calculator adds; 0 without the relic or an investment.
double business_get_financial_calculator_bonus();
// The business dude visits this round with no investment running.
bool business_dude_can_spawn();
// Opens "business_dude_ui".
void business_dude_spawn();
// The business dude returns this round with an investment running.
bool returning_business_can_spawn();
// Opens "business_dude_profit_ui".
void business_dude_spawn_profit();
// The smuggler takes orders this round and none is open.
bool smuggler_can_spawn();
// Opens "smuggler_ui".
void smuggler_spawn();
// The smuggler returns this round with at least one ordered relic.
bool returning_smuggler_can_spawn();
// Opens "smuggler_return_ui".
void smuggler_dude_spawn_return_frame();
// "Relic Choose Cell" [width, -1]: a column holding the relic's card, full width, its icon panel
// height high.
engine::Value _smuggler_relic_choose_cell(const engine::Value& relic_id, const engine::Value& width,
                                          const engine::Value& height);

// The run map's summary of the investment, undefined while none is outstanding: "You invested!"
// over the invested cash ("Investment"), every size times the scale (1 when undefined).
engine::Value business_dude_summary_tooltip_frame(const engine::Value& scale = engine::undefined);
// The run map's summary of the smuggler's order, undefined while SMUGGLER_RELICS_CHOSEN is empty
// or SMUGGLER_FAMILY undefined: the paid-fee text over the ordered family's header and the relics
// of the order, every size times the scale (1 when undefined).
engine::Value smuggler_summary_tooltip_frame(const engine::Value& scale = engine::undefined);

}  // namespace skirmada
