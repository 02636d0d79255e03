#pragma once
// The order in which the run's items (relics, trinkets, food) were acquired, as AcquiredItem
// entries, and its re-sync with the relics that accepted scavenger offers promise.

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class AcquiredItem : public engine::Struct {
 public:
  engine::Value id;
  engine::Value type;  // "relic", "trinket" or "food"

  AcquiredItem() : Struct(type_info()) {}
  AcquiredItem(const engine::Value& item_id, const engine::Value& item_type);
  static const engine::StructType& type_info();
};

inline engine::Value ITEM_ACQUISITION_ORDER = engine::array_create(0);

// Appends a new AcquiredItem of the relic id with the type "relic".
void relic_add_to_item_acquisition_order(const engine::Value& relic_id);
// With accepted scavenger offers, moves the relic each promises (in offer order) to the end of
// RELIC_ACQUISITION_ORDER, and the relic entries of ITEM_ACQUISITION_ORDER of those relics to
// its end, keeping their relative order. Without any, nothing changes.
void item_acquisition_order_refresh_scavenger();
// When ITEM_ACQUISITION_ORDER is empty: one entry per relic of RELIC_ACQUISITION_ORDER, then per
// trinket of TRINKET_IDS_OWNED, then per id of FOOD_IDS, each in its list's order. A list with
// entries is left as it is.
void item_acquisition_order_backfill();

}  // namespace skirmada
