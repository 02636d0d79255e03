#include "src/screens/merchant_shop.h"

#include <algorithm>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/battle/economy.h"
#include "src/items/relics.h"
#include "src/ranch/visitor_popup.h"
#include "src/ranch/visitor_portraits.h"
#include "src/run/round_schedule.h"
#include "src/startup/game_globals.h"

namespace skirmada {

void ranch_shop_populate(const engine::Value& reroll) {
  if (static_cast<bool>(reroll))
    RANCH_SHOP_REROLL_PREVIOUS_ITEMS = engine::variable_clone(RANCH_SHOP_ITEMS);
  engine::array_resize(COUPON_RELICS, 0);
  engine::array_resize(RANCH_SHOP_ITEMS, 0);
}

double shop_get_reroll_cost() {
  double used = SHOP_REROLLS_USED.number();
  if (relic_owned("loyalty_card")) used -= 1;
  const double cost = static_cast<bool>(SHOP_NEXT_REROLL_FREE) ? 0 : 25 * (1 + used);
  return std::max(0.0, cost);
}

bool ranch_shop_can_spawn() { return round_has_shop(WEEK); }

void ranch_shop_spawn() {
  ranch_visitor_popup_spawn("ranch_shop_ui", ranch_merchant_portrait(), "sfx_ui_merchant_show",
                            "sfx_ui_merchant_hide");
}

}  // namespace skirmada
