#include "src/screens/merchant_shop.h"

#include <algorithm>

#include "src/items/relics.h"

namespace skirmada {

double shop_get_reroll_cost() {
  double used = SHOP_REROLLS_USED.number();
  if (relic_owned("loyalty_card")) used -= 1;
  const double cost = static_cast<bool>(SHOP_NEXT_REROLL_FREE) ? 0 : 25 * (1 + used);
  return std::max(0.0, cost);
}

}  // namespace skirmada
