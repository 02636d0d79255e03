#pragma once
// The victory cash bonuses as the victory screen lists them: the extra cash the battle's dudes and
// relics earned, one line per bonus id of VICTORY_CASH_BONUS (each entry a record with its id,
// its icon sprite and its summed amount).

#include "engine/core/value.h"

namespace skirmada {

// The panel of the bonuses whose amount is not zero, sorted by id, two to a row, each its icon
// and its cash; undefined when there is none to show. Registers nothing.
engine::Value victory_cash_bonus_frame();

}  // namespace skirmada
