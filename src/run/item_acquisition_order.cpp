#include "src/run/item_acquisition_order.h"

#include <cstdint>

#include "src/items/consumables.h"
#include "src/items/relics.h"
#include "src/items/trinkets.h"
#include "src/run/scavenger_offers.h"

namespace skirmada {

using namespace engine;

const StructType& AcquiredItem::type_info() {
  static const StructType t("AcquiredItem", nullptr,
                            {ENGINE_FIELD(AcquiredItem, id), ENGINE_FIELD(AcquiredItem, type)},
                            struct_factory<AcquiredItem>);
  return t;
}

AcquiredItem::AcquiredItem(const Value& item_id, const Value& item_type) : Struct(type_info()) {
  id = item_id;
  type = item_type;
}

void relic_add_to_item_acquisition_order(const Value& relic_id) {
  array_push(ITEM_ACQUISITION_ORDER, Value(struct_new<AcquiredItem>(relic_id, Value("relic"))));
}

namespace {

int64_t index_of(const Value& array, const Value& v) {
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(array)); ++i) {
    if (array.at(i) == v) return i;
  }
  return -1;
}

}  // namespace

void item_acquisition_order_refresh_scavenger() {
  const int64_t offers = static_cast<int64_t>(array_length(SCAVENGER_OFFERS_ACCEPTED));
  if (offers == 0) return;
  const Value promised = array_create(0);
  for (int64_t i = 0; i < offers; ++i) {
    const Value gain = SCAVENGER_OFFERS_ACCEPTED.at(i)["relic_to_gain"];
    array_push(promised, gain);
    const int64_t at = index_of(RELIC_ACQUISITION_ORDER, gain);
    if (at >= 0) array_delete(RELIC_ACQUISITION_ORDER, at, 1);
    array_push(RELIC_ACQUISITION_ORDER, gain);
  }
  const Value kept = array_create(0);
  const Value moved = array_create(0);
  // Rewritten in place: holders of the array see the new order.
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(ITEM_ACQUISITION_ORDER)); ++i) {
    const Value item = ITEM_ACQUISITION_ORDER.at(i);
    const bool promised_relic =
        item["type"] == Value("relic") && index_of(promised, item["id"]) >= 0;
    array_push(promised_relic ? moved : kept, item);
  }
  array_delete(ITEM_ACQUISITION_ORDER, 0,
               static_cast<double>(array_length(ITEM_ACQUISITION_ORDER)));
  for (const Value& part : {kept, moved}) {
    for (int64_t i = 0; i < static_cast<int64_t>(array_length(part)); ++i) {
      array_push(ITEM_ACQUISITION_ORDER, part.at(i));
    }
  }
}

void item_acquisition_order_backfill() {
  if (!ITEM_ACQUISITION_ORDER.is_array()) ITEM_ACQUISITION_ORDER = array_create(0);
  if (array_length(ITEM_ACQUISITION_ORDER) > 0) return;
  const std::pair<const Value*, const char*> lists[] = {
      {&RELIC_ACQUISITION_ORDER, "relic"}, {&TRINKET_IDS_OWNED, "trinket"}, {&FOOD_IDS, "food"}};
  for (const auto& [list, type] : lists) {
    if (!list->is_array()) continue;
    for (int64_t i = 0; i < static_cast<int64_t>(array_length(*list)); ++i) {
      array_push(ITEM_ACQUISITION_ORDER, Value(struct_new<AcquiredItem>(list->at(i), Value(type))));
    }
  }
}

}  // namespace skirmada
