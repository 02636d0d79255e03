#pragma once
// The finance dudes' victory earnings. Their earning rule comes with the finance dudes' own
// class; until then a victory pays them nothing.

namespace skirmada {

// At a victory outside the underground match: each finance dude's gain into CASH, its run
// statistic and its line among the victory cash bonuses. No finance dude earns yet.
void finance_zuvov_perform_payout();

}  // namespace skirmada
