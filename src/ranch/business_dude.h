#pragma once
// The Business Dude: the cash invested with him and its return (doubled, more with the Financial
// Calculator for every Finance Dude on the roster), the rounds he offers and returns, his offer
// with its two packages, the confirmation, his return with the payout, and his run-map summary.

#include "engine/core/value.h"

namespace skirmada {

inline engine::Value BUSINESS_DUDE_INVESTMENT = 0;  // 0 for none
// The base factor of an investment's return.
inline engine::Value BUSINESS_DUDE_PAYOFF_MULTIPLIER = 2;

// He visits this round (38, 58, 78) with no investment running.
bool business_dude_can_spawn();
// He returns this round (business_dude_get_num_rounds after a visit) with an investment running.
bool returning_business_can_spawn();
// Spends the amount from CASH (nothing for 0 or less) and adds it to the investment either way.
void business_dude_invest(const engine::Value& amount);
// BUSINESS_DUDE_PAYOFF_MULTIPLIER, plus with the bonus asked for and "r_financial_calculator"
// owned its payout_increase per finance dude on the roster.
double business_dude_get_payoff_multiplier(bool include_bonus);
// The investment's return, rounded up: with the relic bonus unless include_bonus is false.
double business_get_return(const engine::Value& include_bonus = engine::undefined);
// The part of the return the Financial Calculator adds; 0 without the relic or an investment.
double business_get_financial_calculator_bonus();

// The cash bar: the amount between two cash icons (the right one mirrored) on crimson, or dark
// grey in the dark interface, [0, height] (height undefined: 0).
engine::Value business_dude_money_frame(const engine::Value& amount,
                                        const engine::Value& height = engine::undefined);

// Opens "business_dude_ui" on "ranch_main_area" while he may make his offer.
void business_dude_spawn();
// The offer's left panel: his pitch, then the dismiss row.
engine::Value business_dude_left_cells();
engine::Value business_dude_description_frame();
// "Business Dude Dismiss Button": its button sends him away and saves the run.
engine::Value business_dude_dismiss_frame();
// The offer's right panel: the coward package (half the cash, rounded up), then the baller one.
engine::Value business_dude_right_cells();
engine::Value business_dude_investment_cell(const engine::Value& index);
// "Business Dude Invest Button": its button invests the amount and opens the confirmation.
engine::Value business_dude_invest_frame(const engine::Value& amount);

// Opens "business_dude_confirmation_ui": his reaction, the sum invested and when he returns.
void business_dude_spawn_confirmation();
// The "NICE!" row of the confirmation and of the return popup: while "business_dude_profit_ui"
// stands its button pays the return out (run statistics, save, achievement) and closes that
// popup; otherwise it closes the confirmation.
engine::Value business_dude_confirmation_dismiss_frame();

// Opens "business_dude_profit_ui" while his return is due: the return without the calculator's
// share in the cash bar, and that share beside the relic's icon when there is one.
void business_dude_spawn_profit();

// The run map's summary of the investment, undefined while none is outstanding: "You invested!"
// over the invested cash and the return (the calculator's share after it), every row size times
// the scale (1 when undefined).
engine::Value business_dude_summary_tooltip_frame(const engine::Value& scale = engine::undefined);

}  // namespace skirmada
