#include "src/ranch/flyers.h"

#include "engine/core/struct.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/array_random.h"
#include "src/core/log/echo.h"
#include "src/meta/best_runs.h"
#include "src/run/tier_availability.h"
#include "src/run/tiers.h"
#include "src/startup/game_globals.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"

namespace skirmada {

using namespace engine;

namespace {

// A number field of a definition, 0 when it holds no number.
double number_field(const Value& record, const char* name) {
  const Value v = struct_get(record, name);
  return v.is_numeric() ? v.real() : 0.0;
}

bool offerable(const Value& id, const Value& tier) {
  if (array_contains(FLYERS_POSTED, id)) return false;
  if (dude_type_is_temporary(id)) return false;
  const Value type = dude_type_get(id);
  const double required = number_field(type, "best_run_required");
  if (BEST_RUN < Value(required) && required > 1) return false;
  if (static_cast<bool>(struct_get(type, "developer")) && !static_cast<bool>(DEVELOPER_MODE)) {
    return false;
  }
  if (array_empty(struct_get(type, "tags"))) return false;
  return dude_type_is_available_in_tier(id, tier);
}

}  // namespace

Value flyers_get_available_dude_types(const Value& tier) {
  const Value in_tier = tier.is_undefined() ? TIER : tier;
  const Value pool = array_create(0);
  for (const Value& id : array_items(DUDE_TYPE_IDS)) {
    if (offerable(id, in_tier)) array_push(pool, id);
  }
  return pool;
}

Value flyers_get_dude_type_ids(const Value& exclude) {
  const Value pool = flyers_get_available_dude_types();
  const double size = WEEK < Value(3) && BEST_RUN < Value(20) ? 2 : 3;
  if (exclude.is_array()) {
    for (const Value& id : array_items(exclude)) {
      if (array_length(pool) > size) array_delete_element(pool, id, true);
    }
  }
  const Value offer = array_create(0);
  const Value families = array_create(0);
  for (double draw = 0; draw < size; ++draw) {
    const double taken = array_length(offer);
    Value candidates = array_create(0);
    for (const Value& id : array_items(pool)) {
      if (taken > 0 && array_contains(offer, id)) continue;
      if (taken > 0 && taken < 2 && array_contains(families, dude_type_get_family(id))) continue;
      array_push(candidates, id);
    }
    if (array_empty(candidates)) {
      // Every family left is used: the family rule gives way.
      for (const Value& id : array_items(pool)) {
        if (!array_contains(offer, id)) array_push(candidates, id);
      }
    }
    if (array_empty(candidates)) continue;
    const Value pick = array_get_random(candidates);
    array_push(offer, pick);
    array_push(families, dude_type_get_family(pick));
  }
  return offer;
}

bool flyers_can_reroll() { return array_length(flyers_get_available_dude_types(TIER)) > 3; }

Value get_recruitable_dude_types(const Value&) {
  const Value types = array_create(0);
  if (array_empty(FLYERS_POSTED)) array_push(types, Value("basic"));
  for (const Value& id : array_items(FLYERS_POSTED)) {
    if (dude_type_get(id).is_undefined()) {
      echo("get_recruitable_dude_types: skipped the posted flyer of", id,
           "which is not registered.");
      continue;
    }
    array_push(types, id);
  }
  array_remove_duplicates(types);
  return types;
}

}  // namespace skirmada
