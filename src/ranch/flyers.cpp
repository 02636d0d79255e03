#include "src/ranch/flyers.h"

#include <algorithm>
#include <vector>

#include "engine/core/struct.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/array_random.h"
#include "src/core/log/echo.h"
#include "src/meta/best_runs.h"
#include "src/run/tier_availability.h"
#include "src/run/tiers.h"
#include "src/startup/game_globals.h"
#include "src/zuvov/dude_type.h"

namespace skirmada {

using namespace engine;

namespace {

// A number field of a definition, 0 when it holds no number.
double number_field(const Value& record, const char* name) {
  const Value v = struct_get(record, name);
  return v.is_numeric() ? v.real() : 0.0;
}

// The family (first tag) of the dude type when it may be offered in the tier, else undefined.
// The type's record is looked up once.
Value offerable_family(const Value& id, const Value& tier) {
  if (array_contains(FLYERS_POSTED, id)) return undefined;
  const Value type = dude_type_get(id);
  if (static_cast<bool>(struct_get(type, "temporary"))) return undefined;
  const double required = number_field(type, "best_run_required");
  if (BEST_RUN < Value(required) && required > 1) return undefined;
  if (static_cast<bool>(struct_get(type, "developer")) && !static_cast<bool>(DEVELOPER_MODE)) {
    return undefined;
  }
  const Value tags = struct_get(type, "tags");
  if (array_empty(tags)) return undefined;  // a type without a family is never offered
  if (!dude_type_is_available_in_tier(id, tier)) return undefined;
  return tags.at(0);
}

// The available dude types of the tier in DUDE_TYPE_IDS order, with their families.
void available(const Value& tier, std::vector<Value>& ids, std::vector<Value>& families) {
  const Value in_tier = tier.is_undefined() ? TIER : tier;
  for (const Value& id : array_items(DUDE_TYPE_IDS)) {
    Value family = offerable_family(id, in_tier);
    if (family.is_undefined()) continue;
    ids.push_back(id);
    families.push_back(std::move(family));
  }
}

}  // namespace

Value flyers_get_available_dude_types(const Value& tier) {
  std::vector<Value> ids, families;
  available(tier, ids, families);
  const Value pool = array_create(0);
  for (Value& id : ids) array_push(pool, std::move(id));
  return pool;
}

Value flyers_get_dude_type_ids(const Value& exclude) {
  // The pool and the family of each of its ids.
  std::vector<Value> ids, family;
  available(TIER, ids, family);
  const size_t size = WEEK < Value(3) && BEST_RUN < Value(20) ? 2 : 3;
  if (exclude.is_array()) {
    for (const Value& id : array_items(exclude)) {
      if (ids.size() <= size) break;  // the pool no longer exceeds the offer size
      const auto at = std::find(ids.begin(), ids.end(), id);
      if (at == ids.end()) continue;
      family.erase(family.begin() + (at - ids.begin()));
      ids.erase(at);
    }
  }
  std::vector<bool> in_offer(ids.size(), false);
  std::vector<Value> families;  // of the ids drawn
  const Value offer = array_create(0);
  for (size_t draw = 0; draw < size; ++draw) {
    const bool family_rule = families.size() < 2;  // the first two: distinct families
    const Value candidates = array_create(0);
    for (size_t i = 0; i < ids.size(); ++i) {
      if (in_offer[i]) continue;
      if (family_rule && std::find(families.begin(), families.end(), family[i]) != families.end()) {
        continue;
      }
      array_push(candidates, ids[i]);
    }
    if (array_empty(candidates)) {
      // Every family left is used: the family rule gives way.
      for (size_t i = 0; i < ids.size(); ++i) {
        if (!in_offer[i]) array_push(candidates, ids[i]);
      }
    }
    if (array_empty(candidates)) continue;
    const Value pick = array_get_random(candidates);
    const size_t i = static_cast<size_t>(std::find(ids.begin(), ids.end(), pick) - ids.begin());
    in_offer[i] = true;
    families.push_back(family[i]);
    array_push(offer, pick);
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
  // Flyers all of types this build lacks (a save or a challenge roster from another build) leave
  // the regular dude, as no flyer does: the recruitment step, which has no way off but a
  // recruit, always offers one.
  if (array_empty(types)) array_push(types, Value("basic"));
  array_remove_duplicates(types);
  return types;
}

}  // namespace skirmada
