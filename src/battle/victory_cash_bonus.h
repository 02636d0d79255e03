#pragma once
// The victory cash bonuses as the victory screen lists them: the extra cash the battle's dudes and
// relics earned, one line per bonus id of VICTORY_CASH_BONUS (each entry a record with its id,
// its icon sprite and its summed amount).

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// One line of extra earnings: the id of the dude type or relic that brought the cash, the icon
// shown beside it and the cash summed over the battle (zero or negative too).
class VictoryCashBonus : public engine::Struct {
 public:
  engine::Value id;
  engine::Value sprite;
  engine::Value amount;

  VictoryCashBonus();
  VictoryCashBonus(const engine::Value& id_, const engine::Value& sprite_,
                   const engine::Value& amount_);
  static const engine::StructType& type_info();
};

// Adds the amount to the bonus of the id, making it with this sprite when the battle has none
// yet (a later sprite is ignored). Only records: the earner changes CASH itself.
void victory_cash_bonus_increment(const engine::Value& id, const engine::Value& sprite,
                                  const engine::Value& amount);

// The panel of the bonuses whose amount is not zero, sorted by id, two to a row, each its icon
// and its cash; undefined when there is none to show. Registers nothing.
engine::Value victory_cash_bonus_frame();

}  // namespace skirmada
