/*
 * Keeps one list of the run's items across relics, trinkets and food, where an entry's array
 * position is its acquisition order. The add functions each append one tagged entry to
 * ITEM_ACQUISITION_ORDER. The refresh moves promised relics to the end of both that list and
 * RELIC_ACQUISITION_ORDER, and the backfill rebuilds an empty list from the per-kind lists through
 * the same add functions.
 */
#include "src/run/item_acquisition_order.h"

#include <cstdint>

#include "src/items/consumables/consumables.h"
#include "src/items/food/food.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinket_binding.h"
#include "src/items/trinkets/trinkets.h"
#include "src/run/scavenger_offers.h"

namespace skirmada {

using namespace engine;

const StructType& AcquiredItem::type_info() {
  static const StructType t("AcquiredItem", nullptr,
                            {ENGINE_FIELD(AcquiredItem, id), ENGINE_FIELD(AcquiredItem, type)},
                            struct_factory<AcquiredItem>);
  return t;
}

AcquiredItem::AcquiredItem(const Value& item_id, const Value& item_type) : AcquiredItem() {
  id = item_id;
  type = item_type;
}

void relic_add_to_item_acquisition_order(const Value& relic_id) {
  array_push(ITEM_ACQUISITION_ORDER, Value(struct_new<AcquiredItem>(relic_id, Value("relic"))));
}

void trinket_add_to_item_acquisition_order(const Value& trinket_id) {
  const Value entry = Value(struct_new<AcquiredItem>(trinket_id, Value("trinket")));
  // Not a declared field of AcquiredItem, so only trinket entries carry it; the type is looked up
  // once, at this call.
  struct_set(entry, "dude_type", trinket_get_dude_type(trinket_id));
  array_push(ITEM_ACQUISITION_ORDER, entry);
}

void food_add_to_item_acquisition_order(const Value& food) {
  const Value entry = Value(struct_new<AcquiredItem>(food.get("id"), Value("food")));
  struct_set(entry, "food", food);
  array_push(ITEM_ACQUISITION_ORDER, entry);
}

namespace {

// Counts a value that is no array as empty, so the loops below skip it.
int64_t length_of(const Value& a) {
  return a.is_array() ? static_cast<int64_t>(array_length(a)) : 0;
}

}  // namespace

void item_acquisition_order_refresh_scavenger() {
  const int64_t offers = length_of(SCAVENGER_OFFERS_ACCEPTED);
  if (offers == 0) return;
  const Value gained = array_create(0);
  for (int64_t i = 0; i < offers; ++i) {
    const Value gain = SCAVENGER_OFFERS_ACCEPTED.at(i).get("relic_to_gain");
    array_push(gained, gain);
    // Runs backwards so that a deletion shifts only entries already checked. With gain a, the
    // order a, b, a becomes b, and the push below makes it b, a. A relic promised twice still ends
    // up listed once.
    for (int64_t j = length_of(RELIC_ACQUISITION_ORDER) - 1; j >= 0; --j) {
      if (RELIC_ACQUISITION_ORDER.at(j) == gain) array_delete(RELIC_ACQUISITION_ORDER, j, 1);
    }
    array_push(RELIC_ACQUISITION_ORDER, gain);
  }
  const Value moved = array_create(0);
  for (int64_t i = length_of(ITEM_ACQUISITION_ORDER) - 1; i >= 0; --i) {
    const Value entry = ITEM_ACQUISITION_ORDER.at(i);
    if (entry.get("type") == Value("relic") && array_contains(gained, entry.get("id"))) {
      array_push(moved, entry);
      array_delete(ITEM_ACQUISITION_ORDER, i, 1);
    }
  }
  // The scan above collected from the back, so reading moved backwards restores the order. From A,
  // x, B with A and B promised, moved is B, A and the list ends as x, A, B.
  for (int64_t i = length_of(moved) - 1; i >= 0; --i)
    array_push(ITEM_ACQUISITION_ORDER, moved.at(i));
}

void item_acquisition_order_backfill() {
  // Makes a repeated call harmless: once entries exist, nothing is added twice.
  if (length_of(ITEM_ACQUISITION_ORDER) > 0) return;
  for (int64_t i = 0; i < length_of(RELIC_ACQUISITION_ORDER); ++i) {
    relic_add_to_item_acquisition_order(RELIC_ACQUISITION_ORDER.at(i));
  }
  for (int64_t i = 0; i < length_of(TRINKET_IDS_OWNED); ++i) {
    trinket_add_to_item_acquisition_order(TRINKET_IDS_OWNED.at(i));
  }
  for (int64_t i = 0; i < length_of(FOOD_IDS); ++i) {
    const Value id = FOOD_IDS.at(i);
    // An id that is no string, or that finds no food record, adds no entry.
    const Value food = id.is_string() ? struct_get(FOOD, id.str()) : Value();
    if (food.is_struct_value()) food_add_to_item_acquisition_order(food);
  }
}

}  // namespace skirmada
