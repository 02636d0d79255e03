#pragma once
// The order in which the run's items were acquired: one AcquiredItem per relic, trinket bound to
// a dude type and food eaten, oldest first; its re-sync with the relics gained from accepted
// scavenger offers; and its rebuild from the owned items for a run loaded without one.

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class AcquiredItem : public engine::Struct {
 public:
  engine::Value id;    // relic id, trinket id, or the eaten-food record's own id
  engine::Value type;  // "relic", "trinket" or "food"

  AcquiredItem() : Struct(type_info()) {}
  // Sets id and type only; the adders add `dude_type` (trinkets) or `food` (food) afterwards.
  explicit AcquiredItem(const engine::Value& item_id,
                        const engine::Value& item_type = engine::undefined);
  static const engine::StructType& type_info();
};

inline engine::Value ITEM_ACQUISITION_ORDER = engine::array_create(0);

// Appends an entry of the relic id, type "relic".
void relic_add_to_item_acquisition_order(const engine::Value& relic_id);
// Appends an entry of the trinket id, type "trinket", whose `dude_type` is the dude type the
// trinket is bound to now (undefined when none).
void trinket_add_to_item_acquisition_order(const engine::Value& trinket_id);
// Appends an entry of the eaten-food record's id, type "food", whose `food` is the record itself.
void food_add_to_item_acquisition_order(const engine::Value& food);
// With accepted scavenger offers, moves the relic each promises (in offer order, once) to the end
// of RELIC_ACQUISITION_ORDER, and every "relic" entry of those relics to the end of
// ITEM_ACQUISITION_ORDER, keeping their relative order; both lists change in place. Without any,
// nothing changes.
void item_acquisition_order_refresh_scavenger();
// When ITEM_ACQUISITION_ORDER is empty: the owned relics (RELIC_ACQUISITION_ORDER), then the
// bound trinkets (TRINKET_IDS_OWNED), then the eaten food (FOOD_IDS, records from FOOD), each
// in its own list's order. A food id without its record is skipped.
void item_acquisition_order_backfill();

}  // namespace skirmada
