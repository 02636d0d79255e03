#pragma once
// The merchant's model: the shop's state, the stock entry RanchShopItem, the stock builder, the
// restock price, the name and price of one entry, and the merchant's texts.

#include <string>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// One stock entry: what kind of thing is sold ("relic" or "consumable"; other kinds such as
// "dude" when another screen reuses the shop's tooltip frames), its id, and whether it was
// bought. Prices are never stored in an entry.
class RanchShopItem : public engine::Struct {
 public:
  engine::Value type;
  engine::Value value;
  engine::Value purchased = false;

  RanchShopItem() : Struct(type_info()) {}
  RanchShopItem(const engine::Value& item_type, const engine::Value& item_value) : RanchShopItem() {
    type = item_type;
    value = item_value;
  }
  static const engine::StructType& type_info();
};

// A new heap entry of that kind and id.
engine::Value ranch_shop_item_create(const engine::Value& type, const engine::Value& value);

// The current stock, in display order.
inline engine::Value RANCH_SHOP_ITEMS = engine::array_create(0);
// A deep copy of the stock taken at the start of the latest restock; that restock leaves its
// relics out of the new stock. Never saved.
inline engine::Value RANCH_SHOP_REROLL_PREVIOUS_ITEMS = engine::array_create(0);
// Restocks counted towards the restock price since the last won battle.
inline engine::Value SHOP_REROLLS_USED = 0;
// The next restock costs nothing.
inline engine::Value SHOP_NEXT_REROLL_FREE = false;
// The width of a ranch visitor popup's content section.
inline engine::Value RANCH_SHOP_SECTION_WIDTH = 1100;

// Registers the merchant's texts under the sort key "merchant".
void init_merchant_loctext();

// Whether the merchant visits this round (round_has_shop of WEEK).
bool ranch_shop_can_spawn();

// Rebuilds the stock for the round: off shop rounds it ends empty (and the coupon list too);
// on a shop round it holds the dude juice, up to two relics of the available pool (a restock
// leaves out the relics of the stock it replaces) and one consumable plus one for each missing
// relic. A restock (true) first keeps a deep copy of the stock it replaces. An undefined
// argument counts as false.
void ranch_shop_populate(const engine::Value& reroll = engine::undefined);

// 0 when the next restock is free; else 25 for each restock used plus one, one fewer with the
// Loyalty Card; never below 0.
double shop_get_reroll_cost();

// The display name and the cash price of an entry, by its type.
std::string ranch_shop_item_get_name(const engine::Value& entry);
double ranch_shop_item_get_cost(const engine::Value& entry);

}  // namespace skirmada
