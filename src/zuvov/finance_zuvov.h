#pragma once
// The finance dude: a plain single-target fighter whose ability, Dividend, pays cash for every
// finance dude on the roster after each won battle; offered once the best run has reached 60.
// His seven class relics turn the cash held, the cash spent restocking and the number of finance
// dudes into strength, and strength into cash: Line of Credit, Golden Parachute, NFT, Life
// Insurance, Tax Evasion, Diversified Portfolio and Financial Calculator.

namespace skirmada {

// Registers the finance dude type with its Dividend ability.
void init_finance_dude();
// Registers the seven finance relics in their order, then the roster text of Life Insurance.
void init_finance_relics();
// At a victory outside the underground match: the Dividend of every finance dude on the roster,
// knocked-out ones too, into CASH, the run statistic "collateral_earnings" and the victory cash
// bonus "finance".
void finance_zuvov_perform_payout();

}  // namespace skirmada
